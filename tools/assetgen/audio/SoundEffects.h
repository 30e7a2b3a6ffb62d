#pragma once

#include "tools/assetgen/audio/SynthBuffer.h"

// The game's six short effects, mono at SynthInstruments::kRate, peaking at kPeak.
class SoundEffects
{
public:
    enum Effect
    {
        kWarning = 0,
        kButtonClick = 1,
        kNumberFoundAgain = 2,
        kLevelEnd = 3,
        kNumberFound = 4,
        kMiss = 5,
        kEffectCount = 6
    };

    static constexpr float kPeak = 0.5f;

    // Frames of each effect; the tick is a whole number of IMA ADPCM blocks so no reader pads it.
    static int Frames(int effect);
    static SynthBuffer Render(int effect);
};
