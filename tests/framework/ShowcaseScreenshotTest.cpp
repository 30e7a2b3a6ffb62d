/*
 * Renders a real scene with an actual GL context, reads the window back and judges the picture by
 * counting pixels of certain colours in chosen rectangles. Fonts and textures are loaded first,
 * then the scene; an effect is attached and time is advanced before the single draw. The
 * thresholds are loose on purpose-built regions, so they test where things appear rather than
 * exact pixels. The image is also saved as a PNG, whether or not the later checks pass.
 */
#include <gtest/gtest.h>
#include <math.h>
#include <memory>
#include <png.h>
#include <stdio.h>
#include <sys/stat.h>

#include "FrameworkTestSupport.h"
#include "engine/render/GLContext.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGGraphics2D.h"
#include "framework/FWScene.h"

namespace
{
// Red, green, blue. The scene is cleared to this colour, and the background test below compares
// against it.
const unsigned char kBackground[3] = {0x3A, 0x26, 0x16};

// Expects tightly packed rows of 4 bytes per pixel, top row first. Returns false if the file
// cannot be opened or libpng reports an error.
bool WriteRgbaPng(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so one branch cleans up both after
    // failed creation and after a failed write. The file, png and info variables are set before it
    // and left unchanged after it, which keeps their values valid after the jump.
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &pixels[(size_t)y * width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return true;
}

struct Shot
{
    std::vector<unsigned char> mPixels;
    // No bounds check: the caller keeps x and y inside the window.
    const unsigned char* At(int x, int y) const { return &mPixels[((size_t)y * GLContext::kWidth + x) * 4]; }
    bool IsBackground(int x, int y) const
    {
        const unsigned char* p = At(x, y);
        // Allows a summed difference of up to 11 over the three channels: (62, 42, 25) is off by 4
        // + 4 + 3 and still counts as background.
        return abs(p[0] - kBackground[0]) + abs(p[1] - kBackground[1]) + abs(p[2] - kBackground[2]) < 12;
    }
    // Pixels of the rectangle for which the test holds.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const
    {
        // The right and bottom edges are excluded, so neighbouring rectangles share no pixel.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(At(x, y), x, y))
                    ++count;
        return count;
    }
};

// Looks at direct children only and returns the first match, or null.
FWSceneObject* FindByStrId(FWSceneObject* root, const char* id)
{
    for (FWSceneObject* child : root->mChildren)
        if (strcmp(child->mStrId.CStr(), id) == 0)
            return child;
    return nullptr;
}
} // namespace

// Draws the generated showcase scene through Mesa, writes "test-framework/showcase.png" for a look by
// eye, and finds the picture, the title, the medallion and the sparkle ring where the scene puts them.
TEST(ShowcaseScreenshot, TheSceneDrawsItsImageTextAnimationAndEffect)
{
    std::string reason;
    GLContext* context = GLContext::Get(&reason);
    ASSERT_NE(context, nullptr) << "no GL context: " << reason;

    int screen[6] = {1024, 768, 0, 0, 1024, 768};
    TestServices services(IGGetSystemGL());
    IGGraphics2D& graphics = services.mGraphics;
    graphics.Init(1024, 768, 0, screen);
    graphics.SetRotation(0);
    graphics.setViewport(0, 0, 1024, 768, false);
    // The clear colour is packed with red in the lowest byte, which gives 0xFF16263A.
    graphics.SetClearColor(0xFF000000u | (kBackground[2] << 16) | (kBackground[1] << 8) | kBackground[0]);
    ASSERT_NE(services.mFonts.LoadFont(&services.mTextures, "assets/fonts/40_name.fnt"), nullptr);
    ASSERT_NE(services.mTextures.LoadTextures("assets/framework/showcase.xml"), nullptr)
        << "are the generated assets there?";

    FWSceneContext sceneContext = services.Context();
    std::unique_ptr<FWScene> scene(FWLoadScene("assets/framework/showcase.sxm", &sceneContext));
    ASSERT_NE(scene, nullptr);
    FWSceneObject* anchor = FindByStrId(scene.get(), "effect_anchor");
    ASSERT_NE(anchor, nullptr);
    anchor->SetEffect("hint_effect.xml");
    ASSERT_NE(anchor->mEffect, nullptr);
    // Advances 90 * 16 = 1440 time units so that the effect has emitted sparkles before the
    // picture is taken.
    for (int frame = 0; frame < 90; ++frame)
        scene->Update(16);

    graphics.Clear();
    scene->Draw();
    Shot shot;
    shot.mPixels = context->ReadWindow();
    // The result is ignored because the directory may already exist; if it could not be made,
    // opening the PNG fails and the next check reports it.
    mkdir("test-framework", 0755);
    EXPECT_TRUE(WriteRgbaPng("test-framework/showcase.png", shot.mPixels, GLContext::kWidth, GLContext::kHeight));

    // The framed picture (280 x 200 around (300, 360)): covered, with a gilded frame at its edges.
    EXPECT_LT(
        shot.Count(165, 265, 435, 455, [&](const unsigned char*, int x, int y) { return shot.IsBackground(x, y); }),
        200);
    // A strip of 10 x 196 = 1960 pixels along the left edge.
    EXPECT_GT(shot.Count(162, 262, 172, 458,
                         [](const unsigned char* p, int, int)
                         { return p[0] > 110 && p[0] > p[2] + 40 && p[1] > p[2]; }),
              1500);
    // Both points lie 10 pixels outside the picture, which catches one drawn too wide or shifted.
    EXPECT_TRUE(shot.IsBackground(150, 360));
    EXPECT_TRUE(shot.IsBackground(450, 360));

    // The title in parchment-coloured glyphs, centred in its 520 x 64 box around (300, 150).
    auto light = [](const unsigned char* p, int, int) { return p[0] > 170 && p[1] > 160 && p[2] > 120; };
    int title = shot.Count(40, 118, 560, 182, light);
    EXPECT_GT(title, 400);
    EXPECT_GT(shot.Count(160, 118, 300, 182, light), title / 5) << "left half of a centred word";
    EXPECT_GT(shot.Count(300, 118, 440, 182, light), title / 5) << "right half of a centred word";
    // The band just below the title box must hold no glyph pixels, so the text has not slipped or
    // wrapped downwards.
    EXPECT_EQ(shot.Count(40, 190, 560, 230, light), 0);

    // The animated medallion around (760, 330), scaled at most 1.15.
    EXPECT_GT(
        shot.Count(720, 290, 800, 370, [](const unsigned char* p, int, int) { return p[0] > 150 && p[2] < p[0] - 50; }),
        1500);
    EXPECT_TRUE(shot.IsBackground(760, 330 + 52));

    // Warm sparkles in a ring of radius 44 around the chip at (760, 590), nothing far from it.
    auto sparkle = [](const unsigned char* p, int x, int y)
    {
        float r = hypotf(x - 760.0f, y - 590.0f);
        return r > 30 && r < 70 && p[0] > 150 && p[0] >= p[2] + 30;
    };
    EXPECT_GT(shot.Count(680, 510, 840, 670, sparkle), 300);
    // Top right, top left, bottom left, bottom right. Requiring sparkles in every quadrant rejects
    // a cluster on one side that would satisfy the total alone.
    int quadrants[4] = {shot.Count(760, 510, 840, 590, sparkle), shot.Count(680, 510, 760, 590, sparkle),
                        shot.Count(680, 590, 760, 670, sparkle), shot.Count(760, 590, 840, 670, sparkle)};
    for (int q = 0; q < 4; ++q)
        EXPECT_GT(quadrants[q], 20) << "quadrant " << q << " of the ring";
    EXPECT_EQ(
        shot.Count(560, 500, 640, 680, [&](const unsigned char*, int x, int y) { return !shot.IsBackground(x, y); }),
        0);
}
