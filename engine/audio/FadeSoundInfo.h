#pragma once

#include "engine/core/IGTypes.h"

class IGSound;

// One running volume fade; elapsed and duration in the unit of IGSoundManager::Update.
struct FadeSoundInfo
{
    int mElapsed;
    int mDuration;
    // Not owned.
    IGSound* mSound;
    float mTargetVolume;
    u8 mFadeOut;
    int mHandle;
};
