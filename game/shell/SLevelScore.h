#pragma once

#include "engine/core/IGTypes.h"
#include "game/shell/SLevelResult.h"

// One level's stored entry: 4 bytes of level id, then the 196 bytes of the result.
struct SLevelScore
{
    enum
    {
        kFileSize = 4 + SLevelResult::kValueCount * 4
    };

    s32 levelId;
    SLevelResult result;

    SLevelScore() : levelId(0) {}
    SLevelScore(s32 id, const SLevelResult& r) : levelId(id), result(r) {}
};
