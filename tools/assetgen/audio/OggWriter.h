#pragma once

#include <stdint.h>

#include <vector>

// Encodes PCM into an Ogg Vorbis file in memory with libvorbisenc (variable bit rate). The stream serial
// number is given, so the same samples always give the same bytes.
class OggWriter
{
public:
    // Interleaved samples in -1..1; `quality` is libvorbisenc's -0.1..1. Empty on an encoder error.
    static std::vector<uint8_t> Encode(const float* samples, int frames, int channels, int rate, float quality,
                                       int serial);
};
