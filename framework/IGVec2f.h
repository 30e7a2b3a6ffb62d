#pragma once

// A point or a pair of floats (a range from, to).
struct IGVec2f
{
    float x, y;
};
