/*
 * Breaks a text into characters, lines and colour runs in one pass. Split empties its three lists,
 * collects characters into words and words into lines, and turns tags into colour runs that take
 * up no characters. Lines point into mChars by start and length, and runs by a running character
 * count, so the lists belong together. ColorOf looks up the runs of the latest Split.
 */
#include "engine/render/IGTextLayout.h"

#include "engine/core/IGWString.h"
#include "engine/render/IGFont.h"

#include <stdlib.h>

namespace
{
// "a,r,g,b" (the 'c' and '=' already dropped); fewer than three commas: the default.
u32 TagColor(const char* tag, u32 defaultColor)
{
    // The first piece is not read and the result's top byte is 0: "255,255,128,0" gives
    // 0x000080FF. Pieces need no terminator because atoi stops at the comma.
    const char* pieces[4] = {tag, nullptr, nullptr, nullptr};
    int commas = 0;
    for (const char* p = tag; *p && commas < 3; ++p)
        if (*p == ',')
            pieces[++commas] = p + 1;
    if (commas < 3)
        return defaultColor;
    u32 r = (u32)atoi(pieces[1]) & 0xFF;
    u32 g = (u32)atoi(pieces[2]) & 0xFF;
    u32 b = (u32)atoi(pieces[3]) & 0xFF;
    return r | (g << 8) | (b << 16);
}

// Widths are summed in 64 bits and kept within this, so that aligning a line cannot overflow.
const long long kMaxWidth = 1 << 30;

int StoredWidth(long long width)
{
    return (int)(width < -kMaxWidth ? -kMaxWidth : width > kMaxWidth ? kMaxWidth : width);
}

// Converting an out-of-range double to an integer is undefined, so large values are clamped first.
// NaN fails every comparison and gives 0; 7 at scale 1.5 gives 10.
long long Advance(int xadvance, float scale)
{
    double scaled = (double)xadvance * (double)scale;
    return scaled == scaled && scaled < (double)kMaxWidth && scaled > (double)-kMaxWidth ? (long long)scaled
           : scaled > 0                                                                  ? kMaxWidth
                        : (scaled < 0 ? -kMaxWidth : 0);
}
} // namespace

void IGTextLayout::Split(IGFont* font, const IGWString& text, u32 defaultColor, int boxWidth)
{
    mChars.Clear();
    mLines.Clear();
    mColors.Clear();
    mColors.PushBack(IGTextColor{defaultColor, 0});

    const int n = text.mLength;
    bool inTag = false;
    bool skipNext = false;
    char tag[64];
    int tagLength = 0;
    int g = 0;
    // The line is mChars[lineStart, wordStart), the word mChars[wordStart, count).
    int lineStart = 0, wordStart = 0;
    long long lineWidth = 0, wordWidth = 0;

    auto finishLine = [&](int end) { mLines.PushBack(IGTextLine{lineStart, end - lineStart, StoredWidth(lineWidth)}); };
    auto wordEnd = [&]()
    {
        // With a box of 100, a line of 60 and a word of 50, the line closes at width 60 and the
        // word opens the next one. An exact fit wraps too, and a word wider than the box is not
        // split.
        if (boxWidth == -1 || lineWidth + wordWidth < boxWidth)
            lineWidth += wordWidth;
        else
        {
            finishLine(wordStart);
            lineStart = wordStart;
            lineWidth = wordWidth;
        }
        wordStart = mChars.mCount;
        wordWidth = 0;
    };

    // The extra pass at i == n closes the last word and line without reading a character.
    for (int i = 0; i <= n; ++i)
    {
        if (inTag)
        {
            if (i == n)
                break; // an unclosed tag swallows the rest, and its line is not drawn
            u16 c = text.mChars[i];
            if (c == '>')
            {
                // The length test below leaves room for this terminator; longer tags are cut at 63
                // characters.
                tag[tagLength] = 0;
                inTag = false;
                mColors.PushBack(IGTextColor{TagColor(tag, defaultColor), g});
            }
            else if (c != 'c' && c != '=' && tagLength < (int)sizeof(tag) - 1)
                tag[tagLength++] = (char)(c & 0xFF);
            continue;
        }
        if (skipNext)
        {
            skipNext = false;
            continue;
        }
        if (i == n)
        {
            wordEnd();
            finishLine(mChars.mCount);
            break;
        }
        u16 c = text.mChars[i];
        if (c == 0)
            wordEnd();
        else if (c == '\\' && i < n - 1 && text.mChars[i + 1] == 'n')
        {
            // The break is written as a backslash and an 'n', two characters. The pending word
            // joins this line without a width check, and skipNext drops the 'n'.
            lineWidth += wordWidth;
            finishLine(mChars.mCount);
            lineStart = wordStart = mChars.mCount;
            lineWidth = wordWidth = 0;
            skipNext = true;
        }
        else if (c == '<')
        {
            tagLength = 0;
            inTag = true;
        }
        else
        {
            mChars.PushBack(c);
            // A space is stored and measured before it ends its word, so its width counts in the
            // fit test.
            wordWidth += Advance(font->GetChar(c).xadvance, font->mScale);
            ++g;
            if (c == ' ')
                wordEnd();
        }
    }
}

// Here g counts from 1: if a tag follows two characters, its run has mStart 2, so characters 1 and
// 2 keep the earlier colour and 3 takes the new one. Of two adjacent tags the first covers no
// character.
u32 IGTextLayout::ColorOf(int g) const
{
    for (int k = 0; k < mColors.mCount; ++k)
        if (k == mColors.mCount - 1 || (mColors.mElements[k].mStart < g && g <= mColors.mElements[k + 1].mStart))
            return mColors.mElements[k].mColor;
    return 0;
}
