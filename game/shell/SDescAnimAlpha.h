/*
 * Plain data for a timed alpha fade between two levels.
 */
#pragma once

#include "game/shell/SDescAnim.h"

struct SDescAnimAlpha : public SDescAnim
{
    float a = 0.0f;    // from, 0..255
    float b = 0.0f;    // to, 0..255
    float time = 0.0f; // seconds
};
