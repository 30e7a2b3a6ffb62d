/*
 * Plain data for a timed scale change, with each axis given separately.
 */
#pragma once

#include "framework/IGVec2f.h"
#include "game/shell/SDescAnim.h"

struct SDescAnimScale : public SDescAnim
{
    IGVec2f a = {0.0f, 0.0f}; // from
    IGVec2f b = {0.0f, 0.0f}; // to
    float time = 0.0f;        // seconds
};
