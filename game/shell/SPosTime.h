#pragma once

// One drag sample: a position in design units and its time in seconds.
struct SPosTime
{
    float x, y;
    float time;
};
