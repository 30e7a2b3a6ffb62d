#pragma once

#include "engine/core/IGTypes.h"

const int IG_RANDOM_MAX = 32767;

// The engine's seedable generator: x = x * 214013 + 2531011, value (x >> 16) & 0x7FFF.
// One thread; the game seeds it once at start-up.
void IGSeedRandom(u32 seed);
int IGRandom();
