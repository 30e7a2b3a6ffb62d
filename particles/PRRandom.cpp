/*
 * Maps generator integers onto float ranges: between 2 and 6, fraction 0.25 gives 3.
 */
#include "particles/PRRandom.h"

#include "engine/core/IGRandom.h"

float PRRandomFraction()
{
    return (float)IGRandom() / 32767.0f;
}

float PRRandomBetween(float lo, float hi)
{
    return lo + PRRandomFraction() * (hi - lo);
}
