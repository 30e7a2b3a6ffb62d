#pragma once

#include <stdint.h>

#include <vector>

// Builds RIFF WAVE files in memory: 16-bit PCM, or IMA ADPCM (format tag 0x11) in the block layout
// SDL_LoadWAV reads.
class WavWriter
{
public:
    static const int kAdpcmBlockAlign = 512;
    // One sample in each block header plus two per data byte, mono.
    static const int kAdpcmSamplesPerBlock = 1 + (kAdpcmBlockAlign - 4) * 2;

    // Interleaved samples, `channels` 1 or 2.
    static std::vector<uint8_t> EncodePcm16(const std::vector<int16_t>& samples, int channels, int rate);
    // Mono only; the last block is filled with the last sample, and a "fact" chunk states the true length.
    static std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, int rate);
};
