#pragma once

#include <stdint.h>

#include "tools/assetgen/audio/SynthBuffer.h"

// The menu theme and the seven level tunes: calm stereo loops (pad, plucked melody, soft bass) written
// from a small style table and a fixed seed each, rendered seamlessly at SynthInstruments::kRate.
class MusicComposer
{
public:
    static const int kTuneCount = 8;
    // Tune 0 is the menu theme, tunes 1..7 the levels.
    static const int kMenuTune = 0;
    static constexpr float kPeak = 0.4f;

    // Length of a tune's loop in frames (20 to 30 seconds).
    static int LoopFrames(int tune);
    static SynthBuffer Render(int tune);
};
