/*
 * Steps one shared 32-bit state, so equal seeds give equal sequences.
 */
#include "engine/core/IGRandom.h"

namespace
{
u32 gRandomState = 1;
}

void IGSeedRandom(u32 seed)
{
    gRandomState = seed;
}

int IGRandom()
{
    gRandomState = gRandomState * 214013u + 2531011u;
    return static_cast<int>((gRandomState >> 16) & 0x7FFF);
}
