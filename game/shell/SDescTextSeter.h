/*
 * A timed entry whose payload is one string, without a duration.
 */
#pragma once

#include "game/shell/SDescAnim.h"

struct SDescTextSeter : public SDescAnim
{
    IGString text; // UTF-8
};
