#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "game/shell/GLevelData.h"

// One level pack, read from the pack file numbered packId.
struct GLevelPackData
{
    IGVector<GLevelData> levels;
    s32 currentLevel;
    s32 packId;
    IGString name;
    IGString preview;
    IGString previewBlock;

    GLevelPackData() : currentLevel(0), packId(-1) {}
};
