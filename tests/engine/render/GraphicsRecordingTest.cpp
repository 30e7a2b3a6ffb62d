/*
 * Checks the exact GL calls the 2D renderer makes, without a window or a driver. The renderer gets
 * a recording GL table that logs calls as text, loaded matrices and the last array pointers; the
 * tests compare that log with the expected sequence. The log is shared by the renderers built on
 * that table, so a test clears it just before the step it examines. Much of the checking concerns
 * state the renderer remembers between draws: what it may leave out, and what it must send again
 * after something else changed it.
 */
#include "RecordingGL.h"

#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRenderState.h"
#include "engine/render/IGTexture.h"

#include <gtest/gtest.h>

#include <cmath>

using Calls = std::vector<std::string>;

// Gives each test a fresh renderer in its freshly initialised state, plus a texture and a frame
// that satisfy the conditions for a textured draw. Tests then spoil one condition at a time.
class GraphicsRecording : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mGraphics.Init(1024, 768, 90, nullptr);
        mGraphics.SetRotation(90);
        mTexture.mGLName = 7;
        mTexture.mWidth = 64;
        mTexture.mHeight = 32;
        mFrame.mTexture = &mTexture;
        mFrame.mWidth = 64;
        mFrame.mHeight = 32;
        // Clearing comes last, so the calls made by Init do not show up in a test's expected list.
        ClearGLCalls();
    }

    // The image is attached whatever the flags say, so a state without IG_RS_TEXTURED shows that
    // the flag alone turns texturing off. Flags and blend mode are written after Init and
    // SetImage, so neither call can replace them. The state points at the fixture's frame, which a
    // test may still alter before drawing.
    IGRenderState MakeState(u32 flags, int blend = 1)
    {
        IGRenderState state;
        state.Init();
        state.mKind = IG_RS_KIND_FRAME;
        state.SetImage(&mFrame);
        state.mFlags = flags;
        state.mBlendMode = blend;
        return state;
    }

    IGGraphics2D mGraphics{RecordingGL()};
    IGTexture mTexture;
    IGImage mFrame;
};

TEST_F(GraphicsRecording, InitSetsAKnownClientStateAndTheDesignProjection)
{
    // A second renderer is needed because SetUp has already initialised the fixture's one and
    // dropped its calls from the log.
    IGGraphics2D graphics(RecordingGL());
    graphics.Init(1024, 768, 90, nullptr);
    EXPECT_EQ(GLCalls(), (Calls{"EnableClientState(VERTEX_ARRAY)", "DisableClientState(COLOR_ARRAY)",
                                "DisableClientState(TEXTURE_COORD_ARRAY)", "Disable(TEXTURE_2D)",
                                "MatrixMode(PROJECTION)", "LoadMatrixf", "MatrixMode(MODELVIEW)", "LoadIdentity"}));
    // Design (0, 0) is the top left of clip space, (1024, 768) the bottom right.
    const std::vector<float>& p = LoadedMatrices()[0];
    // Matrices are column-major, so x becomes p[0] * x + p[12] and y becomes p[5] * y + p[13].
    // With p[0] = 2/1024 and p[12] = -1, x = 1024 gives 2 - 1 = 1. The y factor is negative
    // because design y grows downwards.
    EXPECT_FLOAT_EQ(p[0] * 0 + p[12], -1.0f);
    EXPECT_FLOAT_EQ(p[5] * 0 + p[13], 1.0f);
    EXPECT_FLOAT_EQ(p[0] * 1024 + p[12], 1.0f);
    EXPECT_FLOAT_EQ(p[5] * 768 + p[13], -1.0f);
    EXPECT_FLOAT_EQ(graphics.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(graphics.mViewportWidth, 1024.0f);
}

TEST_F(GraphicsRecording, DrawQuadCallSequences)
{
    // Init left texturing, texture coordinates and colours off, so this first draw has to switch
    // on all three and specify every array.
    IGRenderState textured = MakeState(IG_RS_TEXTURED | IG_RS_COLORS | IG_RS_TRANSLATE);
    mGraphics.DrawQuad(&textured);
    EXPECT_EQ(GLCalls(),
              (Calls{"DepthMask(FALSE)", "Enable(TEXTURE_2D)", "EnableClientState(TEXTURE_COORD_ARRAY)",
                     "TexCoordPointer(2,FLOAT,0)", "BindTexture(TEXTURE_2D,7)", "LoadMatrixf",
                     "VertexPointer(2,FLOAT,0)", "EnableClientState(COLOR_ARRAY)", "ColorPointer(4,UNSIGNED_BYTE,0)",
                     "BlendFunc(SRC_ALPHA,ONE_MINUS_SRC_ALPHA)", "Enable(BLEND)", "DrawArrays(TRIANGLE_STRIP,0,4)"}));
    // GL is given the addresses of the arrays inside the state itself, with no copy in between.
    // The state must therefore stay alive and in place until the draw call has been made.
    EXPECT_EQ(LastVertexPointer(), textured.mCorners);
    EXPECT_EQ(LastColorPointer(), textured.mColors);
    EXPECT_EQ(LastTexCoordPointer(), textured.mTexCoords);

    // The same state again: no array is specified a second time.
    ClearGLCalls();
    // Depth mask, texture binding, matrix and blending are sent on every draw. Only the array
    // pointers and the on/off switches for arrays and texturing are remembered and left out.
    mGraphics.DrawQuad(&textured);
    EXPECT_EQ(GLCalls(),
              (Calls{"DepthMask(FALSE)", "BindTexture(TEXTURE_2D,7)", "LoadMatrixf",
                     "BlendFunc(SRC_ALPHA,ONE_MINUS_SRC_ALPHA)", "Enable(BLEND)", "DrawArrays(TRIANGLE_STRIP,0,4)"}));

    // Untextured and without corner colours: both arrays and texturing go off.
    IGRenderState plain = MakeState(IG_RS_TRANSLATE, 0);
    ClearGLCalls();
    mGraphics.DrawQuad(&plain);
    EXPECT_EQ(GLCalls(), (Calls{"DepthMask(FALSE)", "Disable(TEXTURE_2D)", "DisableClientState(TEXTURE_COORD_ARRAY)",
                                "LoadMatrixf", "VertexPointer(2,FLOAT,0)", "DisableClientState(COLOR_ARRAY)",
                                "Disable(BLEND)", "DrawArrays(TRIANGLE_STRIP,0,4)"}));

    // Textured again after that: the remembered pointers were forgotten.
    ClearGLCalls();
    mGraphics.DrawQuad(&textured);
    // The positions 3, 6 and 8 are those of the first full sequence above, since this draw has to
    // repeat all of its set-up.
    EXPECT_EQ(GLCalls()[3], "TexCoordPointer(2,FLOAT,0)");
    EXPECT_EQ(GLCalls()[6], "VertexPointer(2,FLOAT,0)");
    EXPECT_EQ(GLCalls()[8], "ColorPointer(4,UNSIGNED_BYTE,0)");
}

TEST_F(GraphicsRecording, TexturedFlagWithoutImageDrawsUntextured)
{
    // A missing image is not a reason to skip the quad: it is still drawn, just without texturing.
    // The next test covers the other situation, where an image exists but its texture is unusable.
    IGRenderState state = MakeState(IG_RS_TEXTURED | IG_RS_COLORS);
    state.mImage = nullptr;
    mGraphics.DrawQuad(&state);
    for (const std::string& call : GLCalls())
    {
        EXPECT_NE(call, "Enable(TEXTURE_2D)");
        EXPECT_EQ(call.find("BindTexture"), std::string::npos);
        EXPECT_EQ(call.find("TexCoordPointer"), std::string::npos);
    }
    EXPECT_EQ(GLCalls().back(), "DrawArrays(TRIANGLE_STRIP,0,4)");
}

TEST_F(GraphicsRecording, QuadsOfTexturesWithoutContentsAreSkipped)
{
    // Each row breaks one condition: no GL name, zero width, zero height, or a frame with no
    // texture behind it. The other values stay valid, so a failure points to one check.
    struct Case
    {
        u32 glName;
        int width, height;
        bool owner;
    } cases[] = {{0, 64, 32, true}, {7, 0, 32, true}, {7, 64, 0, true}, {7, 64, 32, false}};
    for (const Case& c : cases)
    {
        mTexture.mGLName = c.glName;
        mTexture.mWidth = c.width;
        mTexture.mHeight = c.height;
        mFrame.mTexture = c.owner ? &mTexture : nullptr;
        IGRenderState state = MakeState(IG_RS_TEXTURED | IG_RS_COLORS);
        ClearGLCalls();
        mGraphics.DrawQuad(&state);
        // The skip has to happen before any state is touched, so even the depth mask call must be
        // absent.
        EXPECT_TRUE(GLCalls().empty()) << c.glName << " " << c.width << "x" << c.height;
    }
}

TEST_F(GraphicsRecording, BlendModes)
{
    // Only modes 1 and 2 blend. Any other value tried here, including the out-of-range 3 and -1,
    // turns blending off, yet mBlendMode still keeps the number as it was passed.
    struct Case
    {
        int mode;
        Calls calls;
    } cases[] = {
        {1, {"BlendFunc(SRC_ALPHA,ONE_MINUS_SRC_ALPHA)", "Enable(BLEND)"}},
        {2, {"BlendFunc(SRC_ALPHA,ONE)", "Enable(BLEND)"}},
        {0, {"Disable(BLEND)"}},
        {3, {"Disable(BLEND)"}},
        {-1, {"Disable(BLEND)"}},
    };
    for (const Case& c : cases)
    {
        for (int repeat = 0; repeat < 2; ++repeat) // not cached
        {
            ClearGLCalls();
            mGraphics.SetBlendMode(c.mode);
            EXPECT_EQ(GLCalls(), c.calls) << c.mode;
            EXPECT_EQ(mGraphics.mBlendMode, c.mode);
        }
    }
}

TEST_F(GraphicsRecording, ClearColourAndClear)
{
    // An alpha byte of 0 means that no clear colour is set: ClearColor is not called, and Clear
    // then leaves the colour buffer alone and wipes depth only.
    mGraphics.SetClearColor(0x00FF0000u); // pure blue, alpha byte 0
    mGraphics.Clear();
    EXPECT_EQ(GLCalls(), (Calls{"DepthMask(TRUE)", "Clear(DEPTH_BUFFER_BIT)"}));
    EXPECT_FALSE(mGraphics.mClearColorSet);

    ClearGLCalls();
    // Depth writing is switched on before the clear because GL ignores a depth clear while the
    // depth mask is off, and DrawQuad turns it off.
    mGraphics.SetClearColor(0xFF000000u); // opaque black
    mGraphics.Clear();
    EXPECT_EQ(GLCalls(),
              (Calls{"ClearColor(0,0,0,1)", "DepthMask(TRUE)", "Clear(COLOR_BUFFER_BIT)", "Clear(DEPTH_BUFFER_BIT)"}));

    ClearGLCalls();
    // Channels are divided by 255, so 0x33 = 51 becomes 0.2. GL receives alpha 1, while
    // mClearColor keeps the original byte 0x80.
    mGraphics.SetClearColor(0x80FF0033u); // red 0x33, blue 0xFF; alpha does not reach GL
    EXPECT_EQ(GLCalls(), (Calls{"ClearColor(0.2,0,1,1)"}));
    EXPECT_EQ(mGraphics.mClearColor[0], 0x33);
    EXPECT_EQ(mGraphics.mClearColor[2], 0xFF);
    EXPECT_EQ(mGraphics.mClearColor[3], 0x80);
}

TEST_F(GraphicsRecording, CreateTextureFormatTable)
{
    // Pixel format to the three GL arguments of the upload. The last row is an unknown format,
    // which is uploaded like PF_RGBA8888.
    struct Case
    {
        int format;
        const char* internalFormat;
        const char* format_;
        const char* type;
    } cases[] = {
        {PF_RGBA8888, "RGBA8", "RGBA", "UNSIGNED_BYTE"},
        {PF_RGBA4444, "RGBA", "RGBA", "UNSIGNED_SHORT_4_4_4_4"},
        {PF_RGB5A1, "RGBA", "RGBA", "UNSIGNED_SHORT_5_5_5_1"},
        {PF_RGB565, "RGB", "RGB", "UNSIGNED_SHORT_5_6_5"},
        {PF_A8, "ALPHA", "ALPHA", "UNSIGNED_BYTE"},
        {99, "RGBA8", "RGBA", "UNSIGNED_BYTE"},
    };
    for (const Case& c : cases)
    {
        IGRawImage image;
        // The odd width matters for the alignment call: a row of three PF_A8 pixels is 3 bytes and
        // one of PF_RGB565 is 6. GL's default alignment of 4 would expect rows padded to 4 and 8
        // bytes and read the image skewed.
        ASSERT_TRUE(image.Allocate(3, 2, c.format));
        ClearGLCalls();
        u32 name = mGraphics.CreateTexture(&image, false);
        EXPECT_NE(name, 0u);
        std::string upload = std::string("TexImage2D(TEXTURE_2D,0,") + c.internalFormat + ",3,2,0," + c.format_ + "," +
                             c.type + ",data)";
        EXPECT_EQ(
            GLCalls(),
            (Calls{"GenTextures(1)", "BindTexture(TEXTURE_2D," + std::to_string(name) + ")",
                   "TexParameteri(TEXTURE_2D,MIN_FILTER,LINEAR)", "TexParameteri(TEXTURE_2D,MAG_FILTER,LINEAR)",
                   "TexParameteri(TEXTURE_2D,GENERATE_MIPMAP,0)", "TexParameteri(TEXTURE_2D,WRAP_S,CLAMP_TO_EDGE)",
                   "TexParameteri(TEXTURE_2D,WRAP_T,CLAMP_TO_EDGE)", "PixelStorei(UNPACK_ALIGNMENT,1)", upload}))
            << c.format;
    }
    IGRawImage image;
    ASSERT_TRUE(image.Allocate(4, 4, PF_RGBA8888));
    ClearGLCalls();
    // With mipmaps the minifying filter changes and generation is switched on. That switch has to
    // precede the upload, because GL builds the smaller levels when the base level is specified.
    mGraphics.CreateTexture(&image, true);
    EXPECT_EQ(GLCalls()[2], "TexParameteri(TEXTURE_2D,MIN_FILTER,LINEAR_MIPMAP_LINEAR)");
    EXPECT_EQ(GLCalls()[4], "TexParameteri(TEXTURE_2D,GENERATE_MIPMAP,1)");

    ClearGLCalls();
    // A null image yields name 0, which GL never hands out for a texture, and no name is generated
    // on the way.
    EXPECT_EQ(mGraphics.CreateTexture(nullptr, false), 0u);
    EXPECT_TRUE(GLCalls().empty());

    ClearGLCalls();
    // The null data pointer makes GL reserve the storage without filling it, so the contents are
    // undefined until something is written.
    mGraphics.CreateEmptyTexture(16, 8, false);
    EXPECT_EQ(GLCalls().back(), "TexImage2D(TEXTURE_2D,0,RGBA8,16,8,0,RGBA,UNSIGNED_BYTE,null)");
}

TEST_F(GraphicsRecording, RenderTargetsDrawNothingAndRestoreTheScreen)
{
    // The last four numbers equal the viewport set below, so the restored viewport must be
    // 240,0,1440,1080 whichever of the two it is taken from.
    int screen[6] = {1024, 768, 240, 0, 1440, 1080};
    IGGraphics2D graphics(RecordingGL());
    graphics.Init(1024, 768, 90, screen);
    graphics.setViewport(240, 0, 1440, 1080, true);
    graphics.SetClearColor(0xFF804020u);
    IGTexture texture;
    texture.mWidth = 256;
    texture.mHeight = 64;
    EXPECT_EQ(graphics.CreateRenderTarget(5), -1);

    ClearGLCalls();
    graphics.ClearRenderTarget(&texture, 0.5f, 0.25f, 0, 0);
    // The first half switches viewport, projection and clear colour to the texture, the second
    // half puts the screen's values back after the flush. No Clear call appears between them. The
    // restored colour is 0xFF804020 read from the low byte: 0x20/255 = 0.12549, 0x40/255 =
    // 0.25098, 0x80/255 = 0.501961.
    EXPECT_EQ(GLCalls(), (Calls{"Viewport(0,0,256,64)", "MatrixMode(PROJECTION)", "LoadMatrixf",
                                "MatrixMode(MODELVIEW)", "LoadIdentity", "ClearColor(0.5,0.25,0,0)", "DepthMask(TRUE)",
                                "Flush", "Viewport(240,0,1440,1080)", "MatrixMode(PROJECTION)", "LoadMatrixf",
                                "MatrixMode(MODELVIEW)", "LoadIdentity", "ClearColor(0.12549,0.25098,0.501961,1)"}));
    // Target projection: y up over the texture; the restored one: the y-down design projection.
    const std::vector<float>& target = LoadedMatrices()[0];
    EXPECT_FLOAT_EQ(target[0] * 256 + target[12], 1.0f);
    EXPECT_FLOAT_EQ(target[5] * 64 + target[13], 1.0f);
    float design[16];
    IGGraphics2D::DesignProjection(1024, 768, design);
    // The second matrix loaded must equal the design projection exactly; otherwise later quads
    // would be placed by the texture's size and upside down.
    EXPECT_EQ(LoadedMatrices()[1], std::vector<float>(design, design + 16));
    EXPECT_FLOAT_EQ(graphics.mCurrentViewportX, 240.0f);
    EXPECT_FLOAT_EQ(graphics.mCurrentViewportWidth, 1440.0f);
}

TEST_F(GraphicsRecording, DrawIndexedModes)
{
    // A vertex takes 24 bytes: three position floats at offset 0, two texture coordinate floats at
    // 12 and four colour bytes at 20. The strides and pointer offsets checked below follow from
    // this layout, so a change to IGVertex must be matched there.
    IGVertex vertices[3] = {};
    u16 indices[3] = {0, 1, 2};
    struct Case
    {
        int mode;
        const char* draw;
    } cases[] = {{0, "DrawElements(TRIANGLES,3,UNSIGNED_SHORT)"},
                 {1, "DrawElements(TRIANGLE_FAN,3,UNSIGNED_SHORT)"},
                 {2, "DrawElements(TRIANGLE_STRIP,3,UNSIGNED_SHORT)"},
                 {3, nullptr}};
    // Mode 3 has no primitive, and it must be refused before any call is made, so that the array
    // state stays as it was.
    for (const Case& c : cases)
    {
        ClearGLCalls();
        mGraphics.DrawIndexed(c.mode, vertices, indices, 3);
        if (!c.draw)
        {
            EXPECT_TRUE(GLCalls().empty());
            continue;
        }
        // Texturing goes on whatever the quad before left, so a batch after an untextured quad
        // still shows its page.
        ASSERT_GE(GLCalls().size(), 5u);
        EXPECT_EQ(GLCalls()[0], "Enable(TEXTURE_2D)");
        EXPECT_EQ(GLCalls()[1], "VertexPointer(3,FLOAT,24)");
        EXPECT_EQ(GLCalls()[2], "TexCoordPointer(2,FLOAT,24)");
        EXPECT_EQ(GLCalls()[3], "ColorPointer(4,UNSIGNED_BYTE,24)");
        EXPECT_EQ(GLCalls().back(), c.draw);
        EXPECT_EQ(LastTexCoordPointer(), (const u8*)vertices + 12);
        EXPECT_EQ(LastColorPointer(), (const u8*)vertices + 20);
    }
    // The quad after it specifies its arrays again, and its colour array goes off; texturing is
    // known to be on already.
    IGRenderState textured = MakeState(IG_RS_TEXTURED);
    // The batch left GL pointing at its own interleaved vertices. Reusing the remembered quad
    // pointers here would draw the batch's memory as corners, so the vertex and texture coordinate
    // pointers must both be sent again.
    ClearGLCalls();
    mGraphics.DrawQuad(&textured);
    EXPECT_EQ(GLCalls(),
              (Calls{"DepthMask(FALSE)", "TexCoordPointer(2,FLOAT,0)", "BindTexture(TEXTURE_2D,7)", "LoadMatrixf",
                     "VertexPointer(2,FLOAT,0)", "DisableClientState(COLOR_ARRAY)",
                     "BlendFunc(SRC_ALPHA,ONE_MINUS_SRC_ALPHA)", "Enable(BLEND)", "DrawArrays(TRIANGLE_STRIP,0,4)"}));

    // An untextured quad after a batch that followed untextured quads switches texturing off
    // again, or it would sample the batch's texture.
    IGRenderState plain = MakeState(IG_RS_COLORS);
    // The order quad, batch, quad is what matters. The first plain quad leaves texturing recorded
    // as off and the batch turns it on; if the batch did not update that record, the last quad
    // would see nothing to change.
    mGraphics.DrawQuad(&plain);
    mGraphics.DrawIndexed(0, vertices, indices, 3);
    ClearGLCalls();
    mGraphics.DrawQuad(&plain);
    EXPECT_EQ(GLCalls()[1], "Disable(TEXTURE_2D)");
    EXPECT_EQ(GLCalls()[2], "DisableClientState(TEXTURE_COORD_ARRAY)");
}

TEST_F(GraphicsRecording, BuildMatrixPerFlag)
{
    // All transform values are set for every row, and the flags alone decide which ones count. In
    // the combined row, (10, 0) scales to (20, 0), turns to (0, 20) and moves by (100, 50) to
    // (100, 70). Another order would land elsewhere.
    struct Case
    {
        u32 flags;
        float px, py; // where local (10, 0) lands
    } cases[] = {
        {0, 10, 0},
        {IG_RS_TRANSLATE, 110, 50},
        {IG_RS_SCALE, 20, 0},
        {IG_RS_ROTATE_Z, 0, 10},                                   // 90 degrees turns x onto y
        {IG_RS_TRANSLATE | IG_RS_ROTATE_Z | IG_RS_SCALE, 100, 70}, // scale first, then turn, then move
        {IG_RS_ROTATE_X, 10, 0},
        {IG_RS_ROTATE_Y, 0, 0}, // x turns into depth
    };
    for (const Case& c : cases)
    {
        IGRenderState state;
        state.Init();
        state.mFlags = c.flags;
        state.mX = 100;
        state.mY = 50;
        state.mScaleX = 2;
        state.mScaleY = 3;
        state.mRotationX = state.mRotationY = state.mRotationZ = 90;
        EXPECT_TRUE(mGraphics.BuildMatrix(&state));
        // Building clears the changed mark, so the second call below returns false and does no
        // rebuild. Code that alters a transform value later has to set the mark again.
        EXPECT_EQ(state.mChanged, 0);
        const float* m = state.mMatrix;
        // A tolerance is used because the cosine of 90 degrees does not come out as exactly 0 in
        // floating point.
        EXPECT_NEAR(m[0] * 10 + m[12], c.px, 1e-4) << c.flags;
        EXPECT_NEAR(m[1] * 10 + m[13], c.py, 1e-4) << c.flags;
        EXPECT_FALSE(mGraphics.BuildMatrix(&state));
    }
}

TEST_F(GraphicsRecording, MultiplyMatrixAliasesAndLoads)
{
    float parent[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    float local[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1};
    // The result is written over the second operand, so the product must not read an element that
    // it has already replaced. Local is applied first: its offset (1, 1) plus the parent's (5, 6)
    // gives (6, 7). The reverse order would give 2 * 5 + 1 = 11 for x.
    mGraphics.MultiplyMatrix(parent, local, local);
    EXPECT_FLOAT_EQ(local[0], 2);
    EXPECT_FLOAT_EQ(local[12], 6);
    EXPECT_FLOAT_EQ(local[13], 7);
    EXPECT_EQ(GLCalls(), (Calls{"LoadMatrixf"}));
    EXPECT_EQ(LoadedMatrices()[0], std::vector<float>(local, local + 16));
}

TEST_F(GraphicsRecording, ViewportRotationAndScissor)
{
    // SetUp chose a rotation of 90, which swaps the 1024 by 768 design size. At 180 and 0 the
    // sides keep their places.
    EXPECT_FLOAT_EQ(mGraphics.GetWidth(), 768);
    EXPECT_FLOAT_EQ(mGraphics.GetHeight(), 1024);
    mGraphics.SetRotation(180);
    EXPECT_FLOAT_EQ(mGraphics.GetWidth(), 1024);
    mGraphics.SetRotation(0);
    EXPECT_FLOAT_EQ(mGraphics.GetHeight(), 768);

    ClearGLCalls();
    mGraphics.setViewport(0, 0, 1920, 1080, true);
    // The scale is viewport size over design size: 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625.
    EXPECT_FLOAT_EQ(mGraphics.mScaleX, 1.875f);
    EXPECT_FLOAT_EQ(mGraphics.mScaleY, 1.40625f);
    EXPECT_FLOAT_EQ(mGraphics.mViewportWidth, 1920);
    EXPECT_EQ(GLCalls(), (Calls{"Viewport(0,0,1920,1080)", "MatrixMode(PROJECTION)", "LoadMatrixf",
                                "MatrixMode(MODELVIEW)", "LoadIdentity"}));

    ClearGLCalls();
    // Fractions are cut off rather than rounded, so 800.9 becomes 800.
    mGraphics.setViewport(10.7f, 20.2f, 800.9f, 600.5f, false);
    EXPECT_EQ(GLCalls()[0], "Viewport(10,20,800,600)");

    ClearGLCalls();
    // The scissor origin is shifted by the viewport but not scaled: 10.7 + 5 gives 15 and 20.2 + 6
    // gives 26. The size is scaled: 100 * 800.9 / 1024 = 78.2 gives 78, and 10 * 600.5 / 768 = 7.8
    // gives 7.
    mGraphics.EnableScissor(5, 6, 100, 10);
    mGraphics.DisableScissor();
    EXPECT_EQ(GLCalls(), (Calls{"Enable(SCISSOR_TEST)", "Scissor(15,26,78,7)", "Disable(SCISSOR_TEST)"}));
}

TEST_F(GraphicsRecording, Reset2DStateRebuildsEverySwitch)
{
    // The viewport in the reset comes from the last four numbers. The renderer keeps a pointer to
    // this array, so it must outlive the calls that use it.
    int screen[6] = {1024, 768, 0, 0, 800, 600};
    mGraphics.mScreenInfo = screen;
    IGRenderState textured = MakeState(IG_RS_TEXTURED | IG_RS_COLORS);
    // This draw switches everything on first, so the reset has real state to undo and remembered
    // pointers to forget.
    mGraphics.DrawQuad(&textured);
    ClearGLCalls();
    mGraphics.Reset2DState(1);
    EXPECT_EQ(GLCalls(),
              (Calls{"Viewport(0,0,800,600)", "MatrixMode(PROJECTION)", "LoadMatrixf", "MatrixMode(MODELVIEW)",
                     "LoadIdentity", "EnableClientState(VERTEX_ARRAY)", "Disable(TEXTURE_2D)",
                     "DisableClientState(TEXTURE_COORD_ARRAY)", "DisableClientState(COLOR_ARRAY)", "Disable(BLEND)"}));
    float expected[16];
    // The projection loaded by this reset spans 1023 by 767, one less each way than the design
    // size used by Init.
    IGGraphics2D::DesignProjection(1023, 767, expected);
    EXPECT_EQ(LoadedMatrices()[0], std::vector<float>(expected, expected + 16));
    EXPECT_EQ(mGraphics.mCurrentVertexArray, nullptr);
    ClearGLCalls();
    // Although the same state was drawn just before the reset, its switches must be sent again,
    // because the reset turned them off in GL.
    mGraphics.DrawQuad(&textured);
    EXPECT_EQ(GLCalls()[1], "Enable(TEXTURE_2D)");
    EXPECT_EQ(GLCalls()[2], "EnableClientState(TEXTURE_COORD_ARRAY)");
}

// The lookup returns null for every name, and the check must still report success, so a missing
// entry point does not stop start-up here. There is no fixture in this test, so it clears the
// shared log itself. The single GetError is the only GL call allowed.
TEST(GLEntryPoints, MissingOnesAreLoggedAndTheCheckSucceeds)
{
    ClearGLCalls();
    EXPECT_TRUE(IGCheckGLEntryPoints([](const char*) -> void* { return nullptr; }, RecordingGL()));
    EXPECT_EQ(GLCalls(), (Calls{"GetError"}));
}
