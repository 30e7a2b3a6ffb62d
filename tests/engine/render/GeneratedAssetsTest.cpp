/*
 * Loads the generated fonts and the digit sheet from disk and checks that they are complete enough
 * to draw with. No graphics object is given to the texture manager, so the checks concern the
 * parsed data: sizes, advances, frames and atlas ids. Each test first makes sure the file exists,
 * so a skipped generator run is reported as such and not as a loader failure.
 */
#include "engine/core/OSFiles.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGFontManager.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

#include <gtest/gtest.h>

// The fonts the game preloads, as the asset generator writes them into the build folder.
const char* const kGameFonts[] = {
    "assets/fonts/15_name.fnt",          "assets/fonts/24_name_windows.fnt", "assets/fonts/28_text.fnt",
    "assets/fonts/24_numbes_yellow.fnt", "assets/fonts/24_numbes_red.fnt",   "assets/fonts/40_name.fnt",
    "assets/fonts/40_text.fnt",          "assets/fonts/48_name_windows.fnt", "assets/fonts/18_text.fnt",
};

TEST(GeneratedAssets, TheNineFontsLoadWithAGlyphFrameForEveryPrintableCharacter)
{
    IGTextureManager textures;
    IGFontManager fonts;
    for (const char* path : kGameFonts)
    {
        ASSERT_TRUE(OSFileExists(path)) << path << " (is the asset generator built?)";
        IGFont* font = fonts.LoadFont(&textures, path);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->mPageTexture, nullptr) << path;
        EXPECT_FALSE(font->mPageFile.IsEmpty()) << path;
        EXPECT_GT(font->mPageTexture->mWidth, 0) << path << " page " << font->mPageFile.CStr();
        EXPECT_GT(font->mCommonHeight, 0) << path;
        // Codes 33 to 126 are the 94 visible ASCII characters. The space is checked apart, for its
        // advance alone, because it has nothing to show.
        for (int c = 33; c < 127; ++c)
        {
            const IGCharDef& glyph = font->GetChar(c);
            EXPECT_GT(glyph.xadvance, 0) << path << " '" << (char)c << "'";
            EXPECT_NE(font->mPageTexture->GetFrame(glyph.frame), nullptr) << path << " '" << (char)c << "'";
        }
        EXPECT_GT(font->GetChar(' ').xadvance, 0) << path;
    }
}

TEST(GeneratedAssets, TheDigitSheetHasTenFramesInsideItsAtlas)
{
    const char* path = "assets/resource_win/480_digits0.rxm";
    ASSERT_TRUE(OSFileExists(path)) << path << " (is the asset generator built?)";
    IGTextureManager textures;
    IGTexture* sheet = textures.LoadTextures(path);
    ASSERT_NE(sheet, nullptr);
    // The id becomes the upper 16 bits of a frame key. Staying below 0x8000 leaves the top bit of
    // that key clear.
    EXPECT_GT(sheet->mAtlasId, 0);
    EXPECT_LT(sheet->mAtlasId, 0x8000);
    EXPECT_NE(sheet->mAtlasId, 0x2002);
    ASSERT_GE(sheet->GetFrameCount(), 10);
    for (int digit = 0; digit < 10; ++digit)
    {
        IGImage* frame = sheet->GetFrame(digit);
        ASSERT_NE(frame, nullptr) << digit;
        EXPECT_GE(frame->mX, 0);
        EXPECT_GE(frame->mY, 0);
        EXPECT_LE(frame->mX + frame->mWidth, sheet->mWidth) << digit;
        EXPECT_LE(frame->mY + frame->mHeight, sheet->mHeight) << digit;
        // The key is the atlas id shifted up with the frame index below it: id 0x12 and digit 3
        // give 0x00120003. The lookup must return the very same frame object, not an equal copy.
        EXPECT_EQ(textures.FindAtlasFrame(((u32)sheet->mAtlasId << 16) | (u32)digit), frame);
    }
}
