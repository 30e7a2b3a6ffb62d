#include "RecordingGL.h"

#include "engine/core/IGString.h"
#include "engine/core/IGWString.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTexture.h"

#include <gtest/gtest.h>

namespace
{
IGWString W(const char* text)
{
    return IGWString(IGString(text));
}
} // namespace

// Letters are 8 x 20 with yoffset 5 and advance 10 (line height 25); the space advances 10 and draws nothing.
class TextLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPage.mGLName = 3;
        mPage.mWidth = mPage.mHeight = 256;
        mPage.mFrames.Resize(64);
        int frame = 0;
        for (int c = 'a'; c <= 'z'; ++c)
            AddGlyph(c, frame++);
        AddGlyph('\\', frame++);
        IGCharDef space;
        space.id = ' ';
        space.xadvance = 10;
        mFont.mChars.Insert(' ', space);
        mFont.mPageTexture = &mPage;
        mGraphics.Init(1024, 768, 0, nullptr);
        ClearGLCalls();
    }

    void AddGlyph(int c, int frame)
    {
        IGCharDef glyph;
        glyph.id = (u16)c;
        glyph.width = 8;
        glyph.height = 20;
        glyph.yoffset = 5;
        glyph.xadvance = 10;
        glyph.frame = frame;
        mFont.mChars.Insert(c, glyph);
        IGImage& image = mPage.mFrames.mElements[frame];
        image.mTexture = &mPage;
        image.mWidth = 8;
        image.mHeight = 20;
        image.mPivotY = 20; // bottom-left pivot of an unflipped page
    }

    void Draw(const char* text, int boxWidth, int boxHeight, char hAlign, char vAlign, u8 alpha = 255,
              u32 colour = 0xFFFFFFFFu)
    {
        ClearGLCalls();
        const float position[2] = {100, 200};
        mFont.DrawText(&mGraphics, W(text), position, alpha, colour, boxWidth, boxHeight, hAlign, vAlign);
    }

    // Top left of each drawn glyph.
    std::vector<std::pair<float, float>> Tops()
    {
        std::vector<std::pair<float, float>> tops;
        for (const RecordedQuad& quad : RecordedQuads())
            tops.push_back({quad.x[2], quad.y[2]});
        return tops;
    }

    std::vector<int> LineWidths()
    {
        std::vector<int> widths;
        for (int i = 0; i < mFont.mLayout.mLines.Count(); ++i)
            widths.push_back(mFont.mLayout.mLines[i].mWidth);
        return widths;
    }

    IGTexture mPage;
    IGFont mFont{nullptr, nullptr};
    IGGraphics2D mGraphics{RecordingGL()};
};

TEST_F(TextLayout, Measurement)
{
    struct Case
    {
        const char* text;
        int width, height;
    } cases[] = {
        {"", 0, 0},
        {"ab<x>c", 30, 25},
        {"ab c", 40, 25},
        {"   ", 30, 0},
        {"a\\nb", 40, 25}, // the escape is not interpreted: four glyphs
        {"a\x01"
         "b",
         20, 25}, // a character the font lacks takes no room
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mFont.GetTextWidth(W(c.text)), c.width) << c.text;
        EXPECT_EQ(mFont.GetTextHeight(W(c.text)), c.height) << c.text;
    }
}

TEST_F(TextLayout, LinesBreaksAndWrapping)
{
    struct Case
    {
        const char* text;
        int boxWidth;
        std::vector<int> widths;
    } cases[] = {
        {"ab cd ef gh ij kl mn op qr st uv wx yz", -1, {380}},
        {"ab\\n", -1, {20, 0}},
        {"ab\\ncd", -1, {20, 20}},
        {"\\n\\n", -1, {0, 0, 0}},
        {"abcdef", 30, {0, 60}}, // a first word wider than the box leaves an empty line above it
        {"ab cd ef", 50, {30, 30, 20}},
        {"ab cd ef", 60, {30, 50}}, // 30 + 30 is not below 60; 30 + 20 is
        {"ab cd ef", 61, {60, 20}},
        {"a\\b", -1, {30}},        // a backslash without 'n' is a glyph
        {"ab\\ncd<c=1", -1, {20}}, // an unclosed tag swallows the rest; that line is not drawn
    };
    for (const Case& c : cases)
    {
        mFont.mLayout.Split(&mFont, W(c.text), 0, c.boxWidth);
        EXPECT_EQ(LineWidths(), c.widths) << c.text << " in " << c.boxWidth;
    }
}

TEST_F(TextLayout, PlacementAndAlignment)
{
    // No box: one line from the position; each glyph's top at pen y + yoffset.
    Draw("ab c", -1, -1, 'l', 't');
    EXPECT_EQ(Tops(), (std::vector<std::pair<float, float>>{{100, 205}, {110, 205}, {130, 205}}));

    // Right: two units between the measured width (trailing space included) and the box edge.
    Draw("ab ", 100, -1, 'r', 't');
    EXPECT_EQ(Tops()[0].first, 100 + 100 - 30 - 2);

    // Centred both ways: 3 lines of 25 in 100 give top 50 - 37 = 13; a 20-wide line in 101 starts at 50 - 10.
    Draw("ab\\ncd\\nef", 101, 100, 'c', 'c');
    ASSERT_EQ(Tops().size(), 6u);
    EXPECT_EQ(Tops()[0], std::make_pair(100.0f + 40, 200.0f + 13 + 5));
    EXPECT_EQ(Tops()[2].second, 200.0f + 13 + 25 + 5);
    EXPECT_EQ(Tops()[4].second, 200.0f + 13 + 50 + 5);

    Draw("ab\\n", 100, 100, 'l', 'b'); // the empty last line counts: top = 100 - 2 x 25
    EXPECT_EQ(Tops()[0].second, 200.0f + 50 + 5);

    // A missing character draws nothing and takes no room.
    Draw("a\x01"
         "b",
         -1, -1, 'l', 't');
    EXPECT_EQ(Tops(), (std::vector<std::pair<float, float>>{{100, 205}, {110, 205}}));

    Draw("", -1, -1, 'l', 't');
    EXPECT_TRUE(GLCalls().empty());
}

TEST_F(TextLayout, ColourTags)
{
    struct Case
    {
        const char* text;
        std::vector<u32> colours; // per drawn glyph, alpha 0x80 from the caller
    } cases[] = {
        {"a<c=255,255,0,0>b", {0x80332211u, 0x800000FFu}},
        {"<c=9,0,255,0>ab", {0x8000FF00u, 0x8000FF00u}},
        {"<c=0,255,0,0>a<c=1,2>b", {0x800000FFu, 0x80332211u}}, // two commas: back to the default
        {"<c=0,511,256,-1>a", {0x80FF00FFu}},                   // each value masked to a byte
        {"a<c=0,0,0,255>\\nb", {0x80332211u, 0x80FF0000u}},
        {"<c=0,255,0,0><c=0,0,255,0>a", {0x8000FF00u}},
    };
    for (const Case& c : cases)
    {
        Draw(c.text, -1, -1, 'l', 't', 0x80, 0xFF332211u);
        std::vector<u32> colours;
        for (const RecordedQuad& quad : RecordedQuads())
            colours.push_back(quad.color);
        EXPECT_EQ(colours, c.colours) << c.text;
    }
}

TEST_F(TextLayout, GlyphsWithoutAFrameAreNotDrawn)
{
    mFont.GetChar('a').frame = 63; // an empty frame
    mFont.GetChar('b').frame = 500;
    Draw("abc", -1, -1, 'l', 't');
    EXPECT_EQ(Tops(), (std::vector<std::pair<float, float>>{{120, 205}}));
    mFont.mPageTexture = nullptr;
    Draw("abc", -1, -1, 'l', 't');
    EXPECT_TRUE(RecordedQuads().empty());
}
