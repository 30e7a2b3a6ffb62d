#pragma once

#include "engine/core/IGTypes.h"

// WAV files (PCM, IMA and MS ADPCM) through SDL's loader, converted to the device format.
class SDLWavLoader
{
public:
    // Interleaved 44.1 kHz stereo frames (malloc; free); false and a log line when unreadable.
    static bool Load(const char* path, s16** frames, int* frameCount);
};
