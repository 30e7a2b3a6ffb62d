/*
 * A timed entry that carries one frame id and no duration.
 */
#pragma once

#include "game/shell/SDescAnim.h"

struct SDescFrameSeter : public SDescAnim
{
    int f = 0; // frame id
};
