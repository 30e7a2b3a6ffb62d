#pragma once
#include "engine/core/IGTypes.h"

// One glyph of a bitmap font; all zero for a character the font lacks.
struct IGCharDef
{
    IGCharDef() : id(0), x(0), y(0), width(0), height(0), xoffset(0), yoffset(0), xadvance(0), frame(-1) {}

    u16 id;
    s32 x, y; // rectangle in the page image, as in the file
    s32 width, height;
    s32 xoffset, yoffset; // top left relative to the pen and the top of the line
    s32 xadvance;
    s32 frame; // frame in the page texture; -1 for none
};
