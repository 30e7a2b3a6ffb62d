#include "TestImages.h"

#include "engine/render/IGFont.h"
#include "engine/render/IGFontManager.h"

#include <gtest/gtest.h>

TEST(FontParse, CommonPageAndCharLines)
{
    IGFont font(nullptr, nullptr);
    font.Parse("info face=\"x\" size=24\r\n"
               "common lineHeight=32 base=26 scaleW=256 flipped=1 pages=1\r\n"
               "page id=0 file=\"fonts/main_0.png\"\r\n"
               "chars count=2\r\n"
               "char id=65   x=10    y=20    width=8    height=12    xoffset=1    yoffset=3    xadvance=9    page=0  chnl=15\r\n"
               "char id=65   x=99    y=99    width=1    height=1     xoffset=0    yoffset=0    xadvance=1    page=0  chnl=15\r\n"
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
    ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>{'c', 'h', 'a', 'r', ' ', 'i', 'd', '=', '6', '5', ' ', 'x',
                                                            '=', '0', ' ', 'y', '=', '0', ' ', 'w', '=', '1', ' ', 'h',
                                                            '=', '1', ' ', 'a', '=', '0', ' ', 'b', '=', '0', ' ', 'c',
                                                            '=', '4', '\n'}));
    IGFontManager manager;
    IGFont* font = manager.LoadFont(nullptr, path.c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->mRefCount, 1);
    EXPECT_EQ(font->GetChar(65).xadvance, 4);
    EXPECT_STREQ(font->mName.CStr(), path.c_str());
    EXPECT_EQ(manager.LoadFont(nullptr, path.c_str()), font);
    EXPECT_EQ(font->mRefCount, 2);
    IGFont* other = manager.LoadFont(nullptr, ("./" + path).c_str());
    EXPECT_NE(other, font);
    EXPECT_EQ(manager.mFonts.Count(), 2);
    IGFont* missing = manager.LoadFont(nullptr, "no/such.fnt");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->mChars.Count(), 0);
    int index = -1;
    EXPECT_TRUE(manager.FindFont("no/such.fnt", index));
    EXPECT_EQ(index, 2);
}
