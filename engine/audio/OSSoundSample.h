#pragma once

#include "engine/core/IGString.h"

// One effect file loaded whole into the sound library; owned by its sound-list entry.
class OSSoundSample
{
public:
    enum
    {
        kFailedSample = -26
    };

    // Loads at once; an empty name or a library error leaves the sample failed.
    OSSoundSample(const IGString& fileName, void* engineKey);
    // Unloads from the library when loaded; safe to call more than once.
    void Release();

    int mSample;
    IGString mFileName;
    u8 mFailed;
    void* mEngineKey;
};
