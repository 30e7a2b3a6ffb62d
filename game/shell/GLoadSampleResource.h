#pragma once

#include "engine/core/IGString.h"

// Kinds of a preload item.
enum
{
    kLoadTextureList = 1,
    kLoadSound = 2,
    kLoadFont = 3,
    kLoadLevelPacks = 4,
    kLoadGameConfig = 5
};

// One item of a preload list, copied by value.
struct GLoadSampleResource
{
    IGString path;
    int soundId; // -1 when the item is no sound
    int kind;

    GLoadSampleResource() : soundId(-1), kind(0) {}
    GLoadSampleResource(const char* itemPath, int itemSoundId, int itemKind)
        : path(itemPath), soundId(itemSoundId), kind(itemKind)
    {
    }
};
