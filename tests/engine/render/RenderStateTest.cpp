/*
 * Checks a render state through its defaults, its reaction to a new image and its byte stream.
 * Each test builds its own state and calls Init first, then changes single fields and watches
 * whether mChanged and the geometry follow. The stream test writes a state, looks at fixed offsets
 * in the bytes, and loads them into a second state for a whole-memory comparison.
 */
#include "engine/render/IGBufferStream.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGRenderState.h"

#include <gtest/gtest.h>

TEST(RenderState, InitDefaults)
{
    IGRenderState state;
    // The fill pattern makes a field that Init skips show up as garbage instead of a lucky zero.
    memset(&state, 0x5A, sizeof(state));
    state.Init();
    EXPECT_EQ(state.mKind, IG_RS_KIND_CUSTOM);
    EXPECT_EQ(state.mFlags, 0x21u);
    EXPECT_EQ(state.mBlendMode, 1);
    EXPECT_EQ(state.mChanged, 1);
    EXPECT_EQ(state.mImage, nullptr);
    EXPECT_EQ(state.mColors[3], 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(state.mScaleY, 1.0f);
    EXPECT_FLOAT_EQ(state.mMatrix[15], 1.0f);
    EXPECT_FLOAT_EQ(state.mMatrix[12], 0.0f);
}

TEST(RenderState, CornersFollowTheFrameOnlyForKindFive)
{
    IGImage frame;
    frame.mWidth = 64;
    frame.mHeight = 32;
    frame.mPivotX = 32;
    frame.mPivotY = 16;
    for (int i = 0; i < 8; ++i)
        frame.mTexCoords[i] = 0.1f * (i + 1);

    IGRenderState custom;
    custom.Init();
    for (float& c : custom.mCorners)
        c = 7.0f;
    // Init leaves mChanged at 1, so it is cleared here to show whether SetImage raises it.
    custom.mChanged = 0;
    custom.SetImage(&frame);
    EXPECT_EQ(custom.mImage, &frame);
    EXPECT_FLOAT_EQ(custom.mCorners[0], 7.0f);
    EXPECT_EQ(custom.mChanged, 0);

    IGRenderState state;
    state.Init();
    state.mKind = IG_RS_KIND_FRAME;
    state.mChanged = 0;
    state.SetImage(&frame);
    // Corners are x, y pairs relative to the pivot: x runs from -32 to 64 - 32 = 32, y from -16 to
    // 32 - 16 = 16, with the y = 16 edge first.
    const float expected[8] = {-32, 16, 32, 16, -32, -16, 32, -16};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(state.mCorners[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(state.mTexCoords[i], frame.mTexCoords[i]) << i;
    }
    EXPECT_EQ(state.mChanged, 1);
    // The same frame again changes nothing.
    state.mChanged = 0;
    // 99 would be overwritten if the corners were computed again.
    state.mCorners[0] = 99;
    state.SetImage(&frame);
    EXPECT_EQ(state.mChanged, 0);
    EXPECT_FLOAT_EQ(state.mCorners[0], 99);
}

TEST(RenderState, StreamFormIs189BytesAndRoundTrips)
{
    IGRenderState state;
    memset(&state, 0, sizeof(state)); // padding compares equal below
    state.Init();
    float* floats = &state.mX;
    for (int i = 0; i < 8; ++i)
        floats[i] = 1.5f * (i + 1);
    for (int i = 0; i < 4; ++i)
        state.mColors[i] = 0x11223344u + i;
    for (int i = 0; i < 8; ++i)
    {
        state.mCorners[i] = -i * 2.0f;
        state.mTexCoords[i] = i / 8.0f;
    }
    for (int i = 0; i < 16; ++i)
        state.mMatrix[i] = i * 0.25f;
    state.mKind = 5;
    state.mFlags = 0x73;
    state.mBlendMode = 2;
    state.mChanged = 1;
    IGImage frame;
    state.mImage = &frame;

    IGBufferStream out;
    ASSERT_TRUE(state.Save(&out));
    ASSERT_EQ(out.Size(), IGRenderState::kStreamSize);
    // Offsets: 8 floats end at 32, 4 colours at 48, corners and texture coordinates at 112, the
    // matrix at 176; three 4-byte fields and one byte make 189.
    const u8* bytes = out.GetData();
    float x;
    memcpy(&x, bytes + 0, 4);
    EXPECT_FLOAT_EQ(x, 1.5f);
    u32 colour;
    memcpy(&colour, bytes + 32, 4);
    EXPECT_EQ(colour, 0x11223344u);
    float m1;
    memcpy(&m1, bytes + 116, 4);
    EXPECT_FLOAT_EQ(m1, 0.25f);
    s32 kind;
    memcpy(&kind, bytes + 176, 4);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(bytes[180], 0x73);
    EXPECT_EQ(bytes[184], 2);
    EXPECT_EQ(bytes[188], 1);

    IGRenderState loaded;
    memset(&loaded, 0, sizeof(loaded));
    loaded.Init();
    IGImage other;
    loaded.mImage = &other;
    IGBufferStream in(out.GetData(), out.Size());
    ASSERT_TRUE(loaded.Load(&in));
    // The image pointer is not part of the stream, so Load keeps the old one; it must be made
    // equal before memcmp.
    EXPECT_EQ(loaded.mImage, &other);
    loaded.mImage = state.mImage;
    EXPECT_EQ(memcmp(&loaded, &state, sizeof(state)), 0);

    IGBufferStream cut(out.GetData(), 100);
    EXPECT_FALSE(loaded.Load(&cut));
}
