#pragma once
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"

class IGFont;
class IGWString;

// A laid-out line: a run of mChars with its measured width (trailing space included).
struct IGTextLine
{
    s32 mStart;
    s32 mCount;
    s32 mWidth;
};

// A colour of the text from the mStart-th counted character on (0xAABBGGRR, alpha unused).
struct IGTextColor
{
    u32 mColor;
    s32 mStart;
};

// The line split of IGFont::DrawText: colour tags, "\n" escapes and word wrapping.
// Buffers are kept between calls so steady-state drawing does not allocate.
class IGTextLayout
{
public:
    // boxWidth -1: no wrapping. Replaces the previous result.
    void Split(IGFont* font, const IGWString& text, u32 defaultColor, int boxWidth);
    // Colour of the counted character g (1-based, across all lines).
    u32 ColorOf(int g) const;

    IGVector<u16> mChars; // the counted characters, lines one after another
    IGVector<IGTextLine> mLines;
    IGVector<IGTextColor> mColors;
};
