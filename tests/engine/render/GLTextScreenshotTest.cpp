/*
 * Renders one line of text per font into a real GL window, saves the window as a picture and then
 * checks by pixel count that text appeared. The drawing loop records the rows each line covers,
 * and the final loop reads those bands back from the captured pixels. The capture therefore has to
 * come after the last line is drawn.
 */
#include "GLContext.h"
#include "TestImages.h"

#include "engine/core/IGString.h"
#include "engine/core/IGWString.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGFontManager.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTextureManager.h"

#include <gtest/gtest.h>
#include <png.h>

namespace
{
// Each path starts with the 13 characters "assets/fonts/", which the test skips when it prints the
// file name. A font from another folder would need a different offset.
const char* const kFonts[] = {
    "assets/fonts/15_name.fnt",          "assets/fonts/24_name_windows.fnt", "assets/fonts/28_text.fnt",
    "assets/fonts/24_numbes_yellow.fnt", "assets/fonts/24_numbes_red.fnt",   "assets/fonts/40_name.fnt",
    "assets/fonts/40_text.fnt",          "assets/fonts/48_name_windows.fnt", "assets/fonts/18_text.fnt",
};
} // namespace

// Draws one line in each game font and writes "test-render/fonts.png" for a look by eye.
TEST(GLTextScreenshot, ALineInEachOfTheNineFonts)
{
    std::string reason;
    GLContext* context = GLContext::Get(&reason);
    ASSERT_NE(context, nullptr) << "no GL context: " << reason;

    int screen[6] = {1024, 768, 0, 0, 1024, 768};
    IGGraphics2D graphics;
    graphics.Init(1024, 768, 0, screen);
    graphics.SetRotation(0);
    graphics.setViewport(0, 0, 1024, 768, false);
    // The packed colour holds red in its lowest byte: red 0x6A, green 0x5A, blue 0x4A. The pixel
    // check below compares against these values, so change both together.
    graphics.SetClearColor(0xFF4A5A6Au);
    graphics.Clear();

    IGTextureManager textures(&graphics);
    IGFontManager fonts;
    float y = 16;
    std::vector<std::pair<int, int>> bands;
    for (const char* path : kFonts)
    {
        IGFont* font = fonts.LoadFont(&textures, path);
        ASSERT_NE(font, nullptr);
        ASSERT_GT(font->mChars.Count(), 90) << path << " (is the asset generator built?)";
        IGString line =
            IGString::Format("%s  The quick brown fox 0123456789 +250 <c=255,255,200,0>Time -10", path + 13);
        IGWString text(line);
        const float position[2] = {16, y};
        font->DrawText(&graphics, text, position, 255, 0xFFFFFFFFu, -1, -1, 'l', 't');
        int height = font->GetTextHeight(text);
        bands.push_back({(int)y, (int)y + height});
        // The 12 extra rows keep neighbouring bands apart, so one font's glyphs are not counted
        // for the next.
        y += height + 12;
    }
    std::vector<unsigned char> pixels = context->ReadWindow();

    PngSpec shot;
    shot.width = GLContext::kWidth;
    shot.height = GLContext::kHeight;
    shot.colorType = PNG_COLOR_TYPE_RGBA;
    shot.rows = pixels;
    EXPECT_TRUE(WritePng(TestPath("fonts.png"), shot));

    // Each line changes a good share of its band away from the background.
    for (const auto& band : bands)
    {
        int changed = 0;
        // The limit on the window height keeps the index inside the pixel buffer if the lines run
        // past the bottom.
        for (int row = band.first; row < band.second && row < GLContext::kHeight; ++row)
            for (int x = 16; x < 600; ++x)
            {
                const unsigned char* p = &pixels[(row * GLContext::kWidth + x) * 4];
                if (std::abs(p[0] - 0x6A) + std::abs(p[1] - 0x5A) + std::abs(p[2] - 0x4A) > 60)
                    ++changed;
            }
        EXPECT_GT(changed, 200) << "band " << band.first << ".." << band.second;
    }
}
