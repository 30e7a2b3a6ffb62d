/*
 * Tests the reading of text font descriptions, the sharing of loaded fonts, and arithmetic with
 * extreme metrics. Where only parsing matters, a font built with null arguments gets its text
 * through Parse, so no file or texture is involved; the manager and extreme-value tests write
 * files first and load them by path. The expectations look directly into the font's fields,
 * chiefly the character table, the page file name and the line height.
 */
#include "TestImages.h"

#include "engine/core/IGString.h"
#include "engine/core/IGWString.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGFontManager.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(FontParse, CommonPageAndCharLines)
{
    IGFont font(nullptr, nullptr);
    // The text mixes CRLF and LF endings, runs of spaces, a repeated id, and lines such as info
    // and kerning that must not disturb the rest.
    font.Parse("info face=\"x\" size=24\r\n"
               "common lineHeight=32 base=26 scaleW=256 flipped=1 pages=1\r\n"
               "page id=0 file=\"fonts/main_0.png\"\r\n"
               "chars count=2\r\n"
               "char id=65   x=10    y=20    width=8    height=12    xoffset=1    yoffset=3    xadvance=9    page=0  "
               "chnl=15\r\n"
               "char id=65   x=99    y=99    width=1    height=1     xoffset=0    yoffset=0    xadvance=1    page=0  "
               "chnl=15\r\n"
               "char id=66 x=-4 y=0 width=2 height=2 xoffset=-2 yoffset=0 xadvance=3\n"
               "kerning first=65 second=66 amount=-1\n");
    EXPECT_EQ(font.mCommonHeight, 32);
    EXPECT_TRUE(font.mFlipped);
    EXPECT_STREQ(font.mPageFile.CStr(), "fonts/main_0.png");
    ASSERT_EQ(font.mChars.Count(), 2);
    const IGCharDef& a = font.GetChar(65);
    EXPECT_EQ(a.id, 65);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.height, 12);
    EXPECT_EQ(a.xoffset, 1);
    EXPECT_EQ(a.yoffset, 3);
    EXPECT_EQ(a.xadvance, 9); // the first definition stays
    EXPECT_EQ(a.frame, -1);
    EXPECT_EQ(font.GetChar(66).x, -4);
    EXPECT_EQ(font.GetChar(66).xoffset, -2);
}

TEST(FontParse, MalformedLinesAreSkipped)
{
    // Each row gives a text and what must be in the font after it. A char line counts only with
    // all eight values, a page only with a non-empty name in closed quotes; a rejected line leaves
    // the defaults of 0, false and an empty name.
    struct Case
    {
        const char* text;
        int chars;
        const char* page;
        int height;
        bool flipped;
    } cases[] = {
        {"", 0, "", 0, false},
        {"common lineHeight=20\n", 0, "", 20, false},
        {"common lineHeight= flipped=\n", 0, "", 0, false},
        {"common lineHeight", 0, "", 0, false},
        {"char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6\n", 0, "", 0, false}, // seven values
        {"char id=65", 0, "", 0, false},
        {"char ", 0, "", 0, false},
        {"page id=0 file=\"unclosed.png\n", 0, "", 0, false},
        {"page id=0 file=noquotes.png\n", 0, "", 0, false},
        {"page id=0 file=\"\"\n", 0, "", 0, false},
        {"common flipped=0\npage file=\"a b.png\" x\n", 0, "a b.png", 0, false},
        {"char id=70 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7", 1, "", 0, false}, // no final line feed
    };
    for (const Case& c : cases)
    {
        IGFont font(nullptr, nullptr);
        font.Parse(c.text);
        EXPECT_EQ(font.mChars.Count(), c.chars) << c.text;
        EXPECT_STREQ(font.mPageFile.CStr(), c.page) << c.text;
        EXPECT_EQ(font.mCommonHeight, c.height) << c.text;
        EXPECT_EQ(font.mFlipped, c.flipped) << c.text;
    }
}

TEST(FontManager, SharesFontsByExactPath)
{
    std::string path = TestPath("shared.fnt");
    // The keys w, h, a, b and c differ from the names used above, yet c=4 is read as xadvance: the
    // eight values are taken by position.
    ASSERT_TRUE(
        WriteBytes(path, std::vector<unsigned char>{'c', 'h', 'a', 'r', ' ', 'i', 'd', '=', '6', '5', ' ', 'x', '=',
                                                    '0', ' ', 'y', '=', '0', ' ', 'w', '=', '1', ' ', 'h', '=', '1',
                                                    ' ', 'a', '=', '0', ' ', 'b', '=', '0', ' ', 'c', '=', '4', '\n'}));
    IGFontManager manager;
    IGFont* font = manager.LoadFont(nullptr, path.c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->mRefCount, 1);
    EXPECT_EQ(font->GetChar(65).xadvance, 4);
    EXPECT_STREQ(font->mName.CStr(), path.c_str());
    EXPECT_EQ(manager.LoadFont(nullptr, path.c_str()), font);
    EXPECT_EQ(font->mRefCount, 2);
    // The same file under another spelling is a separate font, as paths are compared as strings.
    IGFont* other = manager.LoadFont(nullptr, ("./" + path).c_str());
    EXPECT_NE(other, font);
    EXPECT_EQ(manager.mFonts.Count(), 2);
    // A file that cannot be read still yields an empty font, which is kept at index 2 after the
    // two loaded ones.
    IGFont* missing = manager.LoadFont(nullptr, "no/such.fnt");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->mChars.Count(), 0);
    int index = -1;
    EXPECT_TRUE(manager.FindFont("no/such.fnt", index));
    EXPECT_EQ(index, 2);
}

TEST(FontParse, ExtremeValuesAreClampedAndTheirSumsStayInRange)
{
    const int big = IGFont::kMaxGlyphValue;
    PngSpec spec;
    spec.width = 64;
    spec.height = 64;
    spec.rows.assign(64 * 64 * 4, 255);
    std::string page = TestPath("extreme_0.png");
    ASSERT_TRUE(WritePng(page, spec));
    // Both page directions are run because an unflipped page counts y from the bottom, which means
    // a different sum with the extreme values.
    for (int flipped = 0; flipped < 2; ++flipped)
    {
        SCOPED_TRACE(flipped);
        std::string path = TestPath("extreme.fnt");
        // Glyph 65 has values at the top of the int range, 66 at the bottom, and some numbers
        // exceed 32 bits altogether; 67 is ordinary and must come through unchanged.
        std::string text = "common lineHeight=99999999999 flipped=" + std::to_string(flipped) + "\npage id=0 file=\"" +
                           page +
                           "\"\n"
                           "char id=65 x=2147483647 y=2147483647 width=2147483647 height=2147483647 xoffset=0 "
                           "yoffset=2147483647 xadvance=2147483647\n"
                           "char id=66 x=-2147483648 y=-99999999999999 width=1 height=1 xoffset=-2147483648 "
                           "yoffset=-2147483648 xadvance=-2147483648\n"
                           "char id=67 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n";
        ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end())));
        IGTextureManager textures(nullptr);
        IGFont font(path.c_str(), &textures);
        EXPECT_EQ(font.mCommonHeight, big);
        const IGCharDef& a = font.GetChar(65);
        EXPECT_EQ(a.x, big);
        EXPECT_EQ(a.height, big);
        EXPECT_EQ(a.xadvance, big);
        EXPECT_EQ(font.GetChar(66).y, -big);
        EXPECT_EQ(font.GetChar(66).xadvance, -big);
        const IGCharDef& c = font.GetChar(67);
        EXPECT_EQ(c.x + c.y + c.width + c.height + c.xoffset + c.yoffset + c.xadvance, 28) << "real values stay";

        // Page frames for every glyph, computed without overflow.
        ASSERT_NE(font.mPageTexture, nullptr);
        EXPECT_EQ(font.mPageTexture->GetFrameCount(), 3);

        IGWString many(IGString(std::string(5000, 'A').c_str()));
        // 5000 advances of big add up past INT_MAX, so the total must stop at the limit instead of
        // wrapping.
        EXPECT_EQ(font.GetTextWidth(many), INT_MAX);
        EXPECT_EQ(font.GetTextHeight(many), 2 * big);
        EXPECT_EQ(font.GetTextWidth(IGWString(IGString(std::string(5000, 'B').c_str()))), INT_MIN);
        // A huge scale sends even C's advance of 7 out of int range, and converting such a float
        // without clamping is undefined.
        font.mScale = 1e30f;
        EXPECT_EQ(font.GetTextWidth(IGWString(IGString("C"))), INT_MAX);
        EXPECT_EQ(font.GetTextHeight(IGWString(IGString("B"))), INT_MIN);
        font.mLayout.Split(&font, many, 0, 100);
        // Only this second layout is checked: it holds all 5000 glyphs on one line, whose width
        // must not turn negative.
        font.mLayout.Split(&font, many, 0, -1);
        ASSERT_EQ(font.mLayout.mLines.Count(), 1);
        EXPECT_GT(font.mLayout.mLines[0].mWidth, 0);
    }
}

TEST(FontParse, ManyGlyphsInDescendingOrderAreSortedAndBounded)
{
    struct Case
    {
        int lines;
        int kept;
    } cases[] = {{60000, 60000}, {IGFont::kMaxGlyphs + 100, IGFont::kMaxGlyphs}};
    for (const Case& c : cases)
    {
        std::string text;
        // Descending ids are the worst order for keeping a sorted table by insertion. The advance,
        // id % 7, stays between 0 and 6, so the 99 of the repeated line below would show at once
        // if it won.
        for (int id = c.lines; id > 0; --id)
            text += "char id=" + std::to_string(id) +
                    " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=" + std::to_string(id % 7) + "\n";
        text += "char id=" + std::to_string(c.lines) + " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=99\n";
        IGFont font(nullptr, nullptr);
        font.Parse(text.c_str());
        // 60000 ids plus the repeat give 60000 entries; in the second case the count stops at
        // kMaxGlyphs.
        ASSERT_EQ(font.mChars.Count(), c.kept) << c.lines;
        // The order is strictly ascending, so a duplicate id would fail here as well.
        for (int i = 1; i < font.mChars.Count(); ++i)
            ASSERT_LT(font.mChars.mPairs[i - 1].first, font.mChars.mPairs[i].first);
        if (c.lines == c.kept)
        {
            EXPECT_EQ(font.GetChar(c.lines).xadvance, c.lines % 7) << "the first line of an id wins";
        }
    }
}
