#pragma once

#include "engine/core/IGString.h"

class OSSoundSample;

// One entry of the sound list; owned by the sound manager.
struct OSSoundInfo
{
    enum
    {
        kTypeSample = 0,
        kTypeStream = 2,
        kTypeInvalid = 3
    };

    OSSoundInfo() : mSoundId(-1), mCategory(0), mSample(nullptr), mRefCount(0), mType(kTypeInvalid) {}

    int mSoundId;
    // Relative to the working folder, exactly as written in the list.
    IGString mFileName;
    int mCategory;
    // Owned; null while not loaded.
    OSSoundSample* mSample;
    int mRefCount;
    int mType;
};
