#pragma once

#include "game/shell/SDescAnim.h"

struct SDescAnimFrame : public SDescAnim
{
    int f = 0;  // first frame id
    int cf = 0; // frame count
    float fps = 0.0f;
};
