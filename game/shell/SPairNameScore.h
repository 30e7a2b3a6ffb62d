/*
 * Pairs a name with a score; a default row scores zero.
 */
#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

// One ranking row.
struct SPairNameScore
{
    IGString name;
    s32 score;

    SPairNameScore() : score(0) {}
    SPairNameScore(const IGString& n, s32 s) : name(n), score(s) {}
};
