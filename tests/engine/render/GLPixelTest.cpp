/*
 * Draws through the renderer into a GL window and compares single pixels with values worked out by
 * hand. A test fills an IGRenderState, has BuildMatrix prepare it, passes it to DrawQuad and reads
 * the result with Pixel, which counts y from the top as design space does. The window is shared by
 * all tests, so SetUp puts viewport, rotation and clear colour back each time. Window and design
 * space are both 1024 x 768, so at the full viewport one unit is one pixel.
 */
#include "GLContext.h"
#include "TestImages.h"

#include "engine/core/IGString.h"
#include "engine/core/IGWString.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRenderState.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

namespace
{
// Allows for rounding in 8-bit blending and colour conversion.
const int kTolerance = 3;

::testing::AssertionResult Near(const std::vector<unsigned char>& got, std::vector<int> want,
                                int tolerance = kTolerance)
{
    // Only as many channels as want holds are compared; three values leave alpha unchecked.
    for (size_t i = 0; i < want.size(); ++i)
        if (std::abs((int)got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << (int)got[0] << "," << (int)got[1] << "," << (int)got[2]
                                                 << "," << (int)got[3] << ") channel " << i << " wanted " << want[i];
    return ::testing::AssertionSuccess();
}

u32 Rgba(int r, int g, int b, int a)
{
    // Red is the lowest byte: Rgba(255, 0, 0, 128) is 0x800000FF.
    return (u32)r | ((u32)g << 8) | ((u32)b << 16) | ((u32)a << 24);
}
} // namespace

class GLPixels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        mContext = GLContext::Get(&reason);
        // A missing context fails the test rather than skipping it, and ends SetUp before the
        // renderer is used.
        ASSERT_NE(mContext, nullptr) << "no GL context: " << reason;
        mScreen[0] = 1024;
        mScreen[1] = 768;
        mScreen[2] = mScreen[3] = 0;
        mScreen[4] = 1024;
        mScreen[5] = 768;
        mGraphics.Init(1024, 768, 0, mScreen);
        mGraphics.SetRotation(0);
        mGraphics.setViewport(0, 0, 1024, 768, false);
        mGraphics.SetClearColor(Rgba(0, 0, 0, 255));
        mGraphics.Clear();
    }

    // A quad from (x0, y0) to (x1, y1) in design units.
    IGRenderState Rect(float x0, float y0, float x1, float y1, u32 colour, int blend = 1)
    {
        IGRenderState state;
        state.Init();
        // The order is bottom left, bottom right, top left, top right, with y growing downwards;
        // the texture coordinates follow the same order.
        const float corners[8] = {x0, y1, x1, y1, x0, y0, x1, y0};
        memcpy(state.mCorners, corners, sizeof(corners));
        const float coords[8] = {0, 1, 1, 1, 0, 0, 1, 0};
        memcpy(state.mTexCoords, coords, sizeof(coords));
        for (u32& c : state.mColors)
            c = colour;
        state.mBlendMode = blend;
        // Done here so that a caller may pass the returned state straight to DrawQuad.
        mGraphics.BuildMatrix(&state);
        return state;
    }

    GLContext* mContext = nullptr;
    int mScreen[6];
    IGGraphics2D mGraphics;
};

TEST_F(GLPixels, DesignSpaceMapsOntoWindowedAndLetterboxedViewports)
{
    IGRenderState red = Rect(100, 100, 300, 200, Rgba(255, 0, 0, 255));
    mGraphics.DrawQuad(&red);
    EXPECT_TRUE(Near(mContext->Pixel(200, 150), {255, 0, 0}));
    EXPECT_TRUE(Near(mContext->Pixel(105, 105), {255, 0, 0}));
    EXPECT_TRUE(Near(mContext->Pixel(295, 195), {255, 0, 0}));
    EXPECT_TRUE(Near(mContext->Pixel(95, 150), {0, 0, 0}));
    EXPECT_TRUE(Near(mContext->Pixel(200, 205), {0, 0, 0}));

    // A centred 4:3 area at three quarters of the size: 768 x 576 from (128, 96).
    mGraphics.setViewport(128, 96, 768, 576, true);
    mGraphics.Clear();
    IGRenderState whole = Rect(0, 0, 1024, 768, Rgba(0, 255, 0, 255));
    mGraphics.DrawQuad(&whole);
    // 768 / 1024 is 0.75, so this 100-unit square covers 75 pixels: the probe 37 pixels in is
    // blue, the one at 80 is past it.
    IGRenderState mark = Rect(0, 0, 100, 100, Rgba(0, 0, 255, 255));
    mGraphics.DrawQuad(&mark);
    EXPECT_TRUE(Near(mContext->Pixel(120, 384), {0, 0, 0}));            // bar beside
    EXPECT_TRUE(Near(mContext->Pixel(512, 90), {0, 0, 0}));             // bar above
    EXPECT_TRUE(Near(mContext->Pixel(512, 384), {0, 255, 0}));          // design centre
    EXPECT_TRUE(Near(mContext->Pixel(128 + 37, 96 + 37), {0, 0, 255})); // design (50, 50) at the top left
    EXPECT_TRUE(Near(mContext->Pixel(128 + 80, 96 + 80), {0, 255, 0}));
}

TEST_F(GLPixels, BlendArithmetic)
{
    struct Case
    {
        // Alpha 128 is about 0.502. Mode 1 mixes: red 255 * 0.502 = 128, blue 200 * 0.498 = 100.
        // Mode 2 adds the same red and keeps the blue at 200. Mode 0 ignores alpha and overwrites.
        int blend;
        std::vector<int> want; // red at alpha 128 over (0, 0, 200)
    } cases[] = {{1, {128, 0, 100}}, {2, {128, 0, 200}}, {0, {255, 0, 0}}};
    for (const Case& c : cases)
    {
        mGraphics.Clear();
        IGRenderState below = Rect(0, 0, 1024, 768, Rgba(0, 0, 200, 255), 0);
        mGraphics.DrawQuad(&below);
        IGRenderState above = Rect(200, 200, 400, 400, Rgba(255, 0, 0, 128), c.blend);
        mGraphics.DrawQuad(&above);
        EXPECT_TRUE(Near(mContext->Pixel(300, 300), c.want)) << "blend " << c.blend;
    }
}

TEST_F(GLPixels, CornerColours)
{
    IGRenderState state = Rect(200, 200, 600, 600, 0);
    state.mColors[0] = Rgba(255, 0, 0, 255);     // bottom left
    state.mColors[1] = Rgba(0, 255, 0, 255);     // bottom right
    state.mColors[2] = Rgba(0, 0, 255, 255);     // top left
    state.mColors[3] = Rgba(255, 255, 255, 255); // top right
    mGraphics.DrawQuad(&state);
    // Each probe is 3 pixels in from a corner. A channel changes by 255 / 400, about 0.64, per
    // pixel along an edge, so the tolerance is widened to 8.
    EXPECT_TRUE(Near(mContext->Pixel(203, 597), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(mContext->Pixel(597, 597), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(mContext->Pixel(203, 203), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(mContext->Pixel(597, 203), {255, 255, 255}, 8));

    // Without the colour flag GL's current colour (white) applies.
    IGRenderState plain = Rect(700, 200, 800, 300, Rgba(255, 0, 0, 255));
    plain.mFlags &= ~(u32)IG_RS_COLORS;
    mGraphics.DrawQuad(&plain);
    EXPECT_TRUE(Near(mContext->Pixel(750, 250), {255, 255, 255}));
}

TEST_F(GLPixels, AtlasFrameRightWayUp)
{
    // A 64 x 64 list image: top rows red, bottom rows blue, the right half of the bottom green.
    PngSpec spec;
    spec.width = spec.height = 64;
    spec.colorType = PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            bool top = y < 32;
            spec.rows.push_back(top ? 255 : 0);
            spec.rows.push_back(!top && x >= 32 ? 255 : 0);
            spec.rows.push_back(!top && x < 32 ? 255 : 0);
        }
    ASSERT_TRUE(WritePng(TestPath("gl-atlas.png"), spec));
    std::string list = TestPath("gl-atlas.xml");
    FILE* file = fopen(list.c_str(), "w");
    // The list defines two images on one texture: the whole 64 x 64 page, and its lower half with
    // the pivot at (32, 16).
    fprintf(file,
            "<list><textures><texture id=\"77\" count=\"2\" w=\"64\" h=\"64\" file=\"%s\"/></textures>"
            "<images><image x=\"0\" y=\"0\" w=\"64\" h=\"64\" px=\"0\" py=\"0\"/>"
            "<image x=\"0\" y=\"32\" w=\"64\" h=\"32\" px=\"32\" py=\"16\"/></images></list>",
            TestPath("gl-atlas.png").c_str());
    fclose(file);

    IGTextureManager textures(&mGraphics);
    IGTexture* texture = textures.LoadTextures(list.c_str());
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->mGLName, 0u);

    struct Case
    {
        int frame;
        float x, y, scale;
        struct Probe
        {
            int x, y;
            std::vector<int> rgb;
        };
        // Frame 0 scaled by 4 covers 100 to 356 on both axes, with the colours changing at 228.
        // Frame 1 covers x 536 to 664 and y 368 to 432 around its pivot, so (600, 360) lies just
        // above it and stays black.
        std::vector<Probe> probes;
    } cases[] = {
        {0, 100, 100, 4, {{150, 150, {255, 0, 0}}, {150, 300, {0, 0, 255}}, {300, 300, {0, 255, 0}}}},
        // The second frame, pivot at its centre, placed at (600, 400) and scaled 2.
        {1, 600, 400, 2, {{560, 400, {0, 0, 255}}, {640, 400, {0, 255, 0}}, {600, 360, {0, 0, 0}}}},
    };
    for (const Case& c : cases)
    {
        mGraphics.Clear();
        IGRenderState state;
        state.Init();
        state.mKind = IG_RS_KIND_FRAME;
        state.mFlags = 0x73;
        state.SetImage(texture->GetFrame(c.frame));
        state.mX = c.x;
        state.mY = c.y;
        state.mScaleX = state.mScaleY = c.scale;
        mGraphics.BuildMatrix(&state);
        mGraphics.DrawQuad(&state);
        for (const auto& probe : c.probes)
            EXPECT_TRUE(Near(mContext->Pixel(probe.x, probe.y), probe.rgb, 6))
                << "frame " << c.frame << " at " << probe.x << "," << probe.y;
    }
}

TEST_F(GLPixels, FivePixelFormatsWithOddWidths)
{
    // Three rows of an odd width: opaque orange, transparent blue, opaque orange. A skewed
    // upload would smear the rows into each other.
    struct Case
    {
        // The expected orange shows what each format keeps of green 128: 4 bits give 8 * 17 = 136,
        // 5 bits give 16 / 31 of 255 = 132, 6 bits give 32 / 63 of 255 = 130. The middle row is
        // transparent and shows the black background, except in PF_RGB565, which has no alpha and
        // shows the blue. PF_A8 keeps no colour, so its opaque texels come out white.
        int format;
        std::vector<int> opaque;
        std::vector<int> middle;
    } cases[] = {
        {PF_RGBA8888, {255, 128, 0}, {0, 0, 0}}, {PF_RGBA4444, {255, 136, 0}, {0, 0, 0}},
        {PF_RGB5A1, {255, 132, 0}, {0, 0, 0}},   {PF_RGB565, {255, 130, 0}, {0, 0, 255}},
        {PF_A8, {255, 255, 255}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        IGRawImage image;
        // Five texels make rows of 10 bytes in the 16-bit formats and 5 in PF_A8. Neither is a
        // multiple of 4, GL's default row alignment, so an upload that left the alignment alone
        // would skew.
        ASSERT_TRUE(image.Allocate(5, 3, PF_RGBA8888));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
            {
                u8* p = image.mPixels + (y * 5 + x) * 4;
                p[0] = y == 1 ? 0 : 255;
                p[1] = y == 1 ? 0 : 128;
                p[2] = y == 1 ? 255 : 0;
                p[3] = y == 1 ? 0 : 255;
            }
        ASSERT_TRUE(image.ConvertTo(c.format));
        u32 name = mGraphics.CreateTexture(&image, false);
        ASSERT_NE(name, 0u);
        IGTexture texture;
        texture.mGLName = name;
        texture.mWidth = 5;
        texture.mHeight = 3;
        IGImage frame;
        frame.mTexture = &texture;
        frame.mWidth = 5;
        frame.mHeight = 3;
        frame.SetTexCoords(5, 3);

        mGraphics.Clear();
        IGRenderState state;
        state.Init();
        state.mKind = IG_RS_KIND_FRAME;
        state.mFlags = 0x63; // translate, scale, colours, textured
        state.SetImage(&frame);
        state.mX = 100;
        state.mY = 100;
        state.mScaleX = state.mScaleY = 100; // 500 x 300, each texel 100 units
        mGraphics.BuildMatrix(&state);
        mGraphics.DrawQuad(&state);
        // These columns are the centres of texels 0, 2 and 4, and the probed rows are centres too,
        // so filtering between neighbours does not change them.
        for (int column : {150, 350, 550})
        {
            EXPECT_TRUE(Near(mContext->Pixel(column, 150), c.opaque, 4)) << "format " << c.format << " row 0";
            EXPECT_TRUE(Near(mContext->Pixel(column, 250), c.middle, 4)) << "format " << c.format << " row 1";
            EXPECT_TRUE(Near(mContext->Pixel(column, 350), c.opaque, 4)) << "format " << c.format << " row 2";
        }
        mGraphics.DeleteTexture(name);
    }
}

TEST_F(GLPixels, TextLandsAtItsPosition)
{
    // Glyph 'A' is the opaque 16 x 16 square at (0, 0) of its page. An unflipped font counts its
    // page from the bottom, so its page holds the square in the bottom rows.
    IGTextureManager textures(&mGraphics);
    for (bool flipped : {false, true})
    {
        PngSpec spec;
        spec.width = spec.height = 32;
        spec.colorType = PNG_COLOR_TYPE_RGBA;
        // The rest of the page is transparent, so a probe beside a glyph reads the black
        // background.
        spec.rows.assign(32 * 32 * 4, 0);
        // Counted from the bottom, y=0 with height=16 means rows 16 to 31 of the PNG.
        int firstRow = flipped ? 0 : 16;
        for (int y = firstRow; y < firstRow + 16; ++y)
            for (int x = 0; x < 16; ++x)
                for (int k = 0; k < 4; ++k)
                    spec.rows[(y * 32 + x) * 4 + k] = 255;
        std::string page = TestPath(flipped ? "gl-font-flipped.png" : "gl-font.png");
        ASSERT_TRUE(WritePng(page, spec));

        IGFont font(nullptr, nullptr);
        std::string text = std::string("common lineHeight=20 flipped=") + (flipped ? "1" : "0") +
                           "\npage id=0 file=\"" + page +
                           "\"\nchar id=65 x=0 y=0 width=16 height=16 xoffset=2 yoffset=4 xadvance=24\n";
        font.Parse(text.c_str());
        // The font was built without a manager, so its texture is loaded as a separate step, after
        // Parse has set the page file name.
        font.mTextureManager = &textures;
        textures.LoadFontTexture(&font);
        ASSERT_NE(font.mPageTexture, nullptr);

        mGraphics.Clear();
        const float position[2] = {500, 300};
        // The first glyph starts at 500 + xoffset 2 = 502; the second is one xadvance of 24
        // further, at 526. The top is 300 + yoffset 4 = 304.
        font.DrawText(&mGraphics, IGWString(IGString("AA")), position, 255, Rgba(255, 255, 0, 255), -1, -1, 'l', 't');
        // Glyphs span x 502..518 and 526..542, y 304..320.
        EXPECT_TRUE(Near(mContext->Pixel(505, 307), {255, 255, 0}, 8)) << flipped;
        EXPECT_TRUE(Near(mContext->Pixel(515, 317), {255, 255, 0}, 8)) << flipped;
        EXPECT_TRUE(Near(mContext->Pixel(530, 310), {255, 255, 0}, 8)) << flipped;
        // The last three probes lie in the gap between the glyphs, above them and below them.
        EXPECT_TRUE(Near(mContext->Pixel(522, 310), {0, 0, 0}, 8)) << flipped;
        EXPECT_TRUE(Near(mContext->Pixel(510, 301), {0, 0, 0}, 8)) << flipped;
        EXPECT_TRUE(Near(mContext->Pixel(510, 323), {0, 0, 0}, 8)) << flipped;
    }
}
