/*
 * Writes small texture lists and images, loads them and checks which give a texture, a link mask
 * or neither, and how long both live. Masks come from the decoded pixels, so only the type_load
 * test, which looks at GL names, needs a GL context. The manager counts references per list, and a
 * mask leaves with the last reference to its texture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLContext.h"
#include "ObjectsTestSupport.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTexture.h"
#include "game/shell/GTextureManager.h"

namespace
{
// 13 x 3: opaque except pixels (1, 0), (12, 1) and the whole last row; alpha 1 counts as opaque.
std::vector<unsigned char> OddAlpha()
{
    // A width of 13 is no multiple of 8, so each mask row ends in a partly used byte.
    std::vector<unsigned char> alpha(13 * 3, 255);
    alpha[0 * 13 + 1] = 0;
    alpha[1 * 13 + 12] = 0;
    for (int x = 0; x < 13; ++x)
        alpha[2 * 13 + x] = 0;
    // The smallest non-zero alpha, in a row otherwise clear, shows that the mask tests for zero
    // and not for a threshold.
    alpha[2 * 13 + 5] = 1;
    return alpha;
}

std::string OddPng()
{
    std::string path = ObjectsTestPath("odd13x3.png");
    WriteAlphaPng(path, 13, 3, OddAlpha());
    return path;
}

// The sheet is declared as 16 x 4, larger than the 13 x 3 image, and the mask must still take the
// image's own size.
std::string OddList(const std::string& name, const std::string& extra)
{
    return WriteTextureList(name, OddPng(), 41, 16, 4, extra, {"0,0,13,3,0,0"});
}
} // namespace

TEST(GTextureManager, MaskOfAnOddWidthImageHasTheDocumentedBitLayout)
{
    GTextureManager manager;
    IGTexture* texture = manager.LoadTextures(OddList("odd_m.xml", "type_load=\"m\"").c_str());
    ASSERT_NE(texture, nullptr);
    SLinkMaskBits* mask = manager.FindMask(texture);
    ASSERT_NE(mask, nullptr);
    // 13 bits need (13 + 7) / 8 = 2 bytes, so row y starts at byte y * 2.
    EXPECT_EQ(mask->mStride, 2);
    EXPECT_EQ(mask->mWidth, 13);
    EXPECT_EQ(mask->mHeight, 3);
    // Pixel (12, 0) is bit 4 of byte 1; pixel (0, 1) is bit 0 of byte 2; (1, 0) is bit 1 of byte 0.
    EXPECT_EQ((mask->mBits[1] >> 4) & 1, 1);
    EXPECT_EQ(mask->mBits[2] & 1, 1);
    EXPECT_EQ((mask->mBits[0] >> 1) & 1, 0);
    // Byte 1 * 2 + 12 / 8 = 3, bit 12 % 8 = 4.
    EXPECT_EQ((mask->mBits[3] >> 4) & 1, 0); // (12, 1)

    const std::vector<unsigned char> alpha = OddAlpha();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(GTextureManager::TestLinkMask(mask, x, y), alpha[y * 13 + x] != 0) << x << "," << y;
    struct Outside
    {
        int x, y;
    };
    // One point beyond each edge. x = 13 still falls inside the two-byte row, so the limit has to
    // be the width, not the stride.
    for (Outside p : {Outside{13, 0}, Outside{0, 3}, Outside{-1, 0}, Outside{0, -1}})
        EXPECT_FALSE(GTextureManager::TestLinkMask(mask, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(GTextureManager::TestLinkMask(mask, 12, 0));
}

TEST(GTextureManager, TypeLoadIsExactAndMaskOnlyListsGetNoGLTexture)
{
    std::string reason;
    GLContext* context = GLContext::Get(&reason);
    ASSERT_NE(context, nullptr) << reason;
    IGGraphics2D graphics(IGGetSystemGL());
    GTextureManager manager(&graphics);
    struct Case
    {
        const char* name;
        const char* extra;
        bool glTexture;
        bool mask;
    };
    // Only "m" and "im" in lower case make a mask, and only "m" leaves out the GL texture. Any
    // other value here loads like a list without the attribute.
    const Case cases[] = {
        {"kind_m.xml", "type_load=\"m\"", false, true},
        {"kind_im.xml", "type_load=\"im\"", true, true},
        {"kind_M.xml", "type_load=\"M\"", true, false},
        {"kind_image.xml", "type_load=\"image\"", true, false},
        {"kind_none.xml", "", true, false},
    };
    // Each list gets an atlas id of its own, 50 to 54, because all of them stay loaded in one
    // manager.
    int atlas = 50;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IGTexture* texture =
            manager.LoadTextures(WriteTextureList(c.name, OddPng(), atlas++, 16, 4, c.extra, {"0,0,13,3,0,0"}).c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->mGLName != 0, c.glTexture);
        EXPECT_EQ(manager.FindMask(texture) != nullptr, c.mask);
        EXPECT_EQ(manager.FindLinkMask(texture) != nullptr, c.mask);
    }
}

TEST(GTextureManager, ReloadSharesTheMaskAndTheLastReleaseRemovesBoth)
{
    GTextureManager manager;
    std::string path = OddList("shared.xml", "type_load=\"im\"");
    IGTexture* first = manager.LoadTextures(path.c_str());
    IGTexture* second = manager.LoadTextures(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->mRefCount, 2);
    EXPECT_EQ(manager.mMasks.mCount, 1);

    // Drops one of the two references, so the texture and its mask both stay.
    manager.ReleaseByName(path.c_str());
    EXPECT_EQ(manager.GetTextureCount(), 1);
    EXPECT_EQ(manager.mMasks.mCount, 1);
    // No renderer is set: the mask still goes with its texture.
    manager.Release(first);
    EXPECT_EQ(manager.GetTextureCount(), 0);
    EXPECT_EQ(manager.mMasks.mCount, 0);
}

TEST(GTextureManager, RemovingOneListKeepsTheOtherMasksInOrder)
{
    GTextureManager manager;
    // These lists have no frames; the mask is built from the image alone.
    IGTexture* a =
        manager.LoadTextures(WriteTextureList("order_a.xml", OddPng(), 61, 16, 4, "type_load=\"m\"", {}).c_str());
    IGTexture* b =
        manager.LoadTextures(WriteTextureList("order_b.xml", OddPng(), 62, 16, 4, "type_load=\"m\"", {}).c_str());
    IGTexture* c =
        manager.LoadTextures(WriteTextureList("order_c.xml", OddPng(), 63, 16, 4, "type_load=\"m\"", {}).c_str());
    ASSERT_TRUE(a && b && c);
    // Removing the middle entry moves c from index 2 to 1, and FindMask must still find it there.
    manager.Release(b);
    ASSERT_EQ(manager.mMasks.mCount, 2);
    EXPECT_EQ(manager.mMasks.mElements[0].texture, a);
    EXPECT_EQ(manager.mMasks.mElements[1].texture, c);
    EXPECT_NE(manager.FindMask(c), nullptr);
}

// Masks read four-byte pixels: another decode format, or an image without pixels, gets no mask.
TEST(GTextureManager, NoMaskWithoutRGBA8888Pixels)
{
    GTextureManager manager;
    std::string noPixels = ObjectsTestPath("not_an_image.bmp");
    const std::string lists[] = {
        WriteTextureList("fmt4444.xml", OddPng(), 72, 16, 4, "type_load=\"m\" pixel_format=\"RGBA4444\"",
                         {"0,0,13,3,0,0"}),
        WriteTextureList("fmtA8.xml", OddPng(), 73, 16, 4, "type_load=\"im\" pixel_format=\"A8\"", {"0,0,13,3,0,0"}),
        WriteTextureList("empty_image.xml", noPixels, 71, 16, 4, "type_load=\"m\"", {"0,0,13,3,0,0"}),
        WriteTextureList("missing_image.xml", ObjectsTestPath("missing.png"), 74, 16, 4, "type_load=\"m\"",
                         {"0,0,13,3,0,0"}),
    };
    for (const std::string& list : lists)
    {
        SCOPED_TRACE(list);
        IGTexture* texture = manager.LoadTextures(list.c_str());
        // The list still registers its texture and its frame; only the mask is left out.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(manager.FindMask(texture), nullptr);
        EXPECT_EQ(texture->GetFrameCount(), 1);
    }
}

TEST(GTextureManager, MalformedListsRegisterNothing)
{
    GTextureManager manager;
    std::string noTexture = ObjectsTestPath("no_texture.xml");
    FILE* file = fopen(noTexture.c_str(), "w");
    fputs("<list><textures></textures></list>", file);
    // Closing flushes the text to disk before the manager reads it.
    fclose(file);
    std::string broken = ObjectsTestPath("broken.xml");
    file = fopen(broken.c_str(), "w");
    // The text stops inside a tag, so it is not well-formed XML.
    fputs("<list><textures><texture type_load=\"m\"", file);
    fclose(file);
    EXPECT_EQ(manager.LoadTextures(noTexture.c_str()), nullptr);
    EXPECT_EQ(manager.LoadTextures(broken.c_str()), nullptr);
    EXPECT_EQ(manager.LoadTextures(ObjectsTestPath("absent.xml").c_str()), nullptr);
    EXPECT_EQ(manager.GetTextureCount(), 0);
    EXPECT_EQ(manager.mMasks.mCount, 0);
}
