/*
 * Reads a text font description into a glyph map, then measures and draws strings with it. The
 * constructor parses the file first and hands the font to the texture manager afterwards, when the
 * page name and glyph rectangles are filled in. Drawing splits the text into lines, places the
 * block and each line in the box, and sends one textured quad per visible glyph. The layout
 * scratch and the glyph map are shared by these calls, and even measuring can add an empty glyph
 * to the map, so one font must not be used by two threads at once.
 */
#include "engine/render/IGFont.h"

#include "engine/core/IGWString.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRenderState.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace
{
// True when the line and the keyword agree over the shorter of the two.
bool HasPrefix(const char* line, int length, const char* keyword)
{
    // Because the shorter length decides, an empty line matches "common"; that branch then finds
    // no pieces and changes nothing.
    int n = (int)strlen(keyword);
    if (length < n)
        n = length;
    return memcmp(line, keyword, (size_t)n) == 0;
}

// Stricter than HasPrefix: a piece shorter than the keyword fails.
bool BeginsWith(const char* piece, int length, const char* keyword)
{
    int n = (int)strlen(keyword);
    return length >= n && memcmp(piece, keyword, (size_t)n) == 0;
}

int Count(const char* text, int length, char c)
{
    int count = 0;
    for (int i = 0; i < length; ++i)
        count += text[i] == c;
    return count;
}

// The decimal value of a piece that need not be terminated, clamped to +-limit.
int PieceInt(const char* piece, int length, int limit = IGFont::kMaxGlyphValue)
{
    // The copy supplies the terminator strtoll needs and is cut at 31 characters. Conversion stops
    // at the first character that cannot belong to the number, so "65 x" gives 65; text without a
    // number gives 0.
    char buffer[32];
    int n = length < (int)sizeof(buffer) - 1 ? length : (int)sizeof(buffer) - 1;
    memcpy(buffer, piece, (size_t)n);
    buffer[n] = 0;
    long long value = strtoll(buffer, nullptr, 10);
    return value < -limit ? -limit : value > limit ? limit : (int)value;
}

// A scaled length as an int, saturated instead of overflowing.
int ScaledInt(long long value, float scale)
{
    double scaled = (double)value * (double)scale;
    // Only NaN differs from itself. It and values outside the int range must be caught first,
    // since converting them is undefined; the rest is truncated, so 101 at scale 0.5 gives 50.
    if (!(scaled == scaled))
        return 0;
    if (scaled > (double)INT_MAX)
        return INT_MAX;
    if (scaled < (double)INT_MIN)
        return INT_MIN;
    return (int)scaled;
}

struct ParsedGlyph
{
    // The full first value of the line, used for sorting and lookup. The glyph's id keeps just the
    // low 16 bits: 65601 stays 65601 here but becomes 65 there.
    int key;
    IGCharDef glyph;
};
} // namespace

IGFont::IGFont(const char* path, IGTextureManager* textures)
    : mRefCount(0), mCommonHeight(0), mPageTexture(nullptr), mScale(1.0f), mTextureManager(textures), mFlipped(false)
{
    char* text = path ? OSReadTextFile(path) : nullptr;
    if (text)
    {
        Parse(text);
        delete[] text;
    }
    if (mTextureManager)
        mTextureManager->LoadFontTexture(this);
    // IGFontManager finds a loaded font by comparing this name, so it must stay exactly the path
    // that was passed in.
    if (path)
        mName = IGString(path);
}

IGFont::~IGFont()
{
    if (mTextureManager && mPageTexture)
        mTextureManager->Release(mPageTexture);
}

void IGFont::Parse(const char* text)
{
    // Glyphs are gathered, then sorted once: inserting one by one is quadratic for some orders.
    std::vector<ParsedGlyph> glyphs;
    const char* line = text;
    while (line)
    {
        // The length leaves out the newline. A last line without one runs to the end of the text,
        // and the null feed then ends the loop.
        const char* feed = strchr(line, '\n');
        int length = feed ? (int)(feed - line) : (int)strlen(line);

        if (HasPrefix(line, length, "common"))
        {
            // Splits the line at spaces: "common lineHeight=32 flipped=1" gives three pieces, of
            // which the first has no "=" and is passed over. Doubled spaces give empty pieces,
            // which are passed over too.
            for (int start = 0; start < length;)
            {
                int end = start;
                while (end < length && line[end] != ' ')
                    ++end;
                const char* piece = line + start;
                int pieceLength = end - start;
                const char* equals = (const char*)memchr(piece, '=', (size_t)pieceLength);
                if (equals && equals + 1 < piece + pieceLength)
                {
                    const char* value = equals + 1;
                    int valueLength = (int)(piece + pieceLength - value);
                    // A second "=" inside the piece ends the value.
                    const char* next = (const char*)memchr(value, '=', (size_t)valueLength);
                    if (next)
                        valueLength = (int)(next - value);
                    if (BeginsWith(piece, pieceLength, "lineHeight"))
                    {
                        mCommonHeight = PieceInt(value, valueLength);
                        OSLog("mCommonHeight str %.*s", valueLength, value);
                        OSLog("mCommonHeight %d", mCommonHeight);
                    }
                    else if (BeginsWith(piece, pieceLength, "flipped"))
                        mFlipped = PieceInt(value, valueLength) != 0;
                }
                start = end + 1;
            }
        }
        else if (HasPrefix(line, length, "char "))
        {
            // Eight values after "=", in a fixed order; a line with fewer is skipped.
            if (Count(line, length, '=') >= 8)
            {
                // The count above guarantees that each search for "=" in this loop succeeds;
                // without it the + 1 would be applied to a null pointer.
                int values[8];
                const char* piece = line;
                for (int k = 0; k < 8; ++k)
                {
                    piece = (const char*)memchr(piece, '=', (size_t)(line + length - piece)) + 1;
                    const char* next = (const char*)memchr(piece, '=', (size_t)(line + length - piece));
                    // The stretch up to the next "=" still holds the next key's name, as in "65
                    // x", but PieceInt stops after the digits. Key names are not compared, so the
                    // order of the values alone decides their meaning.
                    values[k] = PieceInt(piece, (int)((next ? next : line + length) - piece),
                                         k == 0 ? INT_MAX : kMaxGlyphValue);
                }
                IGCharDef glyph;
                glyph.id = (u16)values[0];
                glyph.x = values[1];
                glyph.y = values[2];
                glyph.width = values[3];
                glyph.height = values[4];
                glyph.xoffset = values[5];
                glyph.yoffset = values[6];
                glyph.xadvance = values[7];
                if ((int)glyphs.size() < kMaxGlyphs)
                    glyphs.push_back(ParsedGlyph{values[0], glyph});
            }
        }
        else if (HasPrefix(line, length, "page "))
        {
            // The file name is what stands between the first two quotes: file="a.png" gives the
            // five characters a.png. With several such lines the last one stays.
            const char* open = (const char*)memchr(line, '"', (size_t)length);
            const char* close = open ? (const char*)memchr(open + 1, '"', (size_t)(line + length - open - 1)) : nullptr;
            if (close)
                mPageFile = IGString(open + 1, (int)(close - open - 1));
        }

        line = feed ? feed + 1 : nullptr;
    }

    // The first line of a character wins, as with one-by-one insertion.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const ParsedGlyph& a, const ParsedGlyph& b) { return a.key < b.key; });
    // An empty map can take the sorted glyphs directly, in rising key order. Equal keys are
    // neighbours after the sort, so comparing with the previous one drops duplicates. A map that
    // already has glyphs goes through Insert instead.
    if (mChars.mPairs.mCount == 0)
    {
        mChars.mPairs.Reserve((int)glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (i == 0 || glyphs[i].key != glyphs[i - 1].key)
                mChars.mPairs.PushBack(IGPair<int, IGCharDef>{glyphs[i].key, glyphs[i].glyph});
    }
    else
    {
        for (const ParsedGlyph& parsed : glyphs)
            mChars.Insert(parsed.key, parsed.glyph);
    }
}

int IGFont::GetTextWidth(const IGWString& text)
{
    if (text.mLength <= 0)
        return 0;
    long long sum = 0;
    bool inTag = false;
    for (int i = 0; i < text.mLength; ++i)
    {
        // Everything from "<" to the next ">" is left out, so "a<b>c" measures a and c. A tag that
        // is never closed hides the rest of the text. A character the font lacks adds 0.
        u16 c = text.mChars[i];
        if (inTag)
        {
            if (c == '>')
                inTag = false;
        }
        else if (c == '<')
            inTag = true;
        else
            sum += GetChar(c).xadvance;
    }
    return ScaledInt(sum, mScale);
}

int IGFont::GetTextHeight(const IGWString& text)
{
    int tallest = 0;
    bool found = false;
    for (int i = 0; i < text.mLength; ++i)
    {
        u16 c = text.mChars[i];
        if (c == ' ')
            continue;
        const IGCharDef& glyph = GetChar(c);
        int extent = glyph.yoffset + glyph.height;
        // The first glyph counts whatever its extent, so a text whose extents are all negative
        // reports the largest of them and not 0.
        if (!found || extent > tallest)
            tallest = extent;
        found = true;
    }
    return ScaledInt(tallest, mScale);
}

void IGFont::DrawText(IGGraphics2D* graphics, const IGWString& text, const float position[2], u8 alpha, u32 colour,
                      int boxWidth, int boxHeight, char hAlign, char vAlign)
{
    if (text.mLength <= 0 || !graphics)
        return;
    mLayout.Split(this, text, colour, boxWidth);

    // One height, taken from the whole text, serves for each line, so lines are evenly spaced
    // whatever letters they hold.
    int h = GetTextHeight(text);
    long long block = (long long)mLayout.mLines.mCount * h;
    long long top = 0;
    // With three lines of height 20 in a box of 100, 't' starts at 0, 'b' at 40 and centre at 50 -
    // 30 = 20. A block taller than the box gets a negative start for 'b' and centre.
    if (vAlign == 't' || boxHeight == -1)
        top = 0;
    else if (vAlign == 'b')
        top = boxHeight - block;
    else
        top = boxHeight / 2 - block / 2;
    float penY = position[1] + top;

    int g = 0;
    for (int l = 0; l < mLayout.mLines.mCount; ++l)
    {
        const IGTextLine& line = mLayout.mLines.mElements[l];
        long long offset = 0;
        if (hAlign == 'l' || boxWidth == -1)
            offset = 0;
        else if (hAlign == 'r')
            offset = (long long)boxWidth - line.mWidth - 2;
        else
            offset = boxWidth / 2 - line.mWidth / 2;
        float penX = position[0] + offset;

        for (int i = 0; i < line.mCount; ++i)
        {
            // Counts laid-out characters across all lines, starting at 1. It must advance before
            // the skips below, or a glyph that is not drawn would shift the colours of those after
            // it.
            ++g;
            const IGCharDef& glyph = GetChar(mLayout.mChars.mElements[line.mStart + i]);
            float x = penX + glyph.xoffset * mScale;
            // The quad is placed by its top edge in a flipped font and by its bottom edge
            // otherwise: yoffset 4 and height 10 at scale 1 give penY + 4 or penY + 14.
            float y = mFlipped ? penY + glyph.yoffset * mScale : penY + (glyph.yoffset + glyph.height) * mScale;
            // The pen moves before the skips, so a space or other glyph without a picture still
            // takes its room.
            penX += glyph.xadvance * mScale;
            if (glyph.width <= 0 || glyph.height <= 0)
                continue;
            const IGImage* frame = mPageTexture ? mPageTexture->GetFrame(glyph.frame) : nullptr;
            if (!frame)
                continue;

            IGRenderState state;
            state.Init();
            state.mKind = IG_RS_KIND_FRAME;
            state.mFlags = IG_RS_TRANSLATE | IG_RS_ROTATE_Z | IG_RS_COLORS | IG_RS_TEXTURED;
            state.mBlendMode = IG_BLEND_ALPHA;
            // The colour's own top byte is replaced by alpha: 0xFF0000FF with alpha 128 becomes
            // 0x800000FF.
            u32 rgba = (mLayout.ColorOf(g) & 0x00FFFFFFu) | ((u32)alpha << 24);
            for (int k = 0; k < 4; ++k)
                state.mColors[k] = rgba;
            state.SetImage(frame);
            state.mX = x;
            state.mY = y;
            state.mZ = 0.0f;
            state.mScaleX = state.mScaleY = mScale;
            // BuildMatrix does nothing while this is 0, and DrawQuad would then load a matrix that
            // was not built for this glyph.
            state.mChanged = 1;
            graphics->BuildMatrix(&state);
            graphics->DrawQuad(&state);
        }
        penY += h;
    }
}
