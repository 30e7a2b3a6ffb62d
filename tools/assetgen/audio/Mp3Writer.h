#pragma once

#include <stdint.h>

#include <vector>

// Encodes a loop of 16-bit stereo PCM into an MP3 file in memory with libmp3lame (constant bit rate and a
// LAME "Info" tag). The encoder is fed the loop's end before its start and its start after its end, and the
// tag's delay and padding are widened to cover them: a gapless decoder returns exactly the loop's frames,
// and the coded signal around the seam is the music itself rather than an edge into silence.
class Mp3Writer
{
public:
    // Frames of the loop's end fed ahead of it and of its start fed after it.
    static const int kSeamFrames = 1152;

    // `samples` interleaved stereo, `frames` frames. Empty on an encoder error.
    static std::vector<uint8_t> EncodeLoop(const std::vector<int16_t>& samples, int frames, int rate, int kbps);

    // CRC-16 as the LAME tag uses it (polynomial 0x8005, reflected, start 0).
    static uint16_t TagCrc(const uint8_t* data, int size);
};
