#pragma once

// One touch of a multi-touch call, in design units.
struct IGTouch
{
    float mX;
    float mY;
    int mId;
};
