/*
 * Runs the texture manager against the recording GL and judges it by the texture records and by
 * the text of the GL calls. The tests write their own lists, PNG pages and font text, load them,
 * and then follow reference counts, frames and GL names up to the release. The call log is global,
 * so a test clears it before a step whose calls it wants to count alone. Textures belong to the
 * manager, and a pointer to one must not be used after its last release.
 */
#include "RecordingGL.h"
#include "TestImages.h"

#include "engine/render/IGFont.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRestoreListener.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>

namespace
{
// Adds a second texture element with id 9 after the one described by the caller. The manager is
// expected to take the first, so the id, size and file of that one count.
std::string WriteList(const std::string& name, const std::string& textureAttributes, const std::string& images)
{
    std::string path = TestPath(name);
    FILE* file = fopen(path.c_str(), "w");
    fprintf(file,
            "<?xml version=\"1.0\"?>\n<list>\n  <textures>\n    <texture %s/>\n    <texture id=\"9\"/>\n"
            "  </textures>\n  <images>\n%s  </images>\n</list>\n",
            textureAttributes.c_str(), images.c_str());
    fclose(file);
    return path;
}

// The 256 x 128 size matches the w and h that the list test declares, so list coordinates and
// image pixels agree.
std::string AtlasPng()
{
    PngSpec spec;
    spec.width = 256;
    spec.height = 128;
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    spec.rows.assign(256 * 128 * 4, 200);
    std::string path = TestPath("atlas.png");
    WritePng(path, spec);
    return path;
}

// Compares the whole text of a call, arguments included; a call with one different argument is not
// counted.
int Count(const std::string& call)
{
    return (int)std::count(GLCalls().begin(), GLCalls().end(), call);
}

struct Listener : IGRestoreListener
{
    IGTexture* restored = nullptr;
    void OnRestore(IGTexture* texture) override { restored = texture; }
};
} // namespace

class TextureManager : public ::testing::Test
{
protected:
    // Runs after the members are constructed, so GL calls made while building them or by an
    // earlier test are dropped.
    void SetUp() override { ClearGLCalls(); }
    // Declared before the manager, which keeps a pointer to it: members are destroyed in reverse
    // order, so the graphics object outlives the manager.
    IGGraphics2D mGraphics{RecordingGL()};
    IGTextureManager mManager{&mGraphics};
};

TEST_F(TextureManager, ListFramesCoordinatesAndSharing)
{
    std::string atlas = AtlasPng();
    std::string list = WriteList(
        "list.xml", "id=\"12\" count=\"3\" w=\"256\" h=\"128\" file=\"" + atlas + "\" pixel_format=\"rgba4444\"",
        "    <image x=\"64\" y=\"0\" w=\"32\" h=\"16\" px=\"16\" py=\"8\"/>\n"
        "    <image x=\"0\" y=\"64\" w=\"256\" h=\"64\" px=\"-3\" py=\"0\"/>\n");
    IGTexture* texture = mManager.LoadTextures(list.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mRefCount, 1);
    EXPECT_EQ(texture->mAtlasId, 12);
    EXPECT_EQ(texture->mWidth, 256);
    EXPECT_STREQ(texture->mName.CStr(), list.c_str());
    EXPECT_NE(texture->mGLName, 0u);
    // Lower-case "rgba4444" is not a known name: the image uploads as RGBA8888.
    EXPECT_EQ(Count("TexImage2D(TEXTURE_2D,0,RGBA8,256,128,0,RGBA,UNSIGNED_BYTE,data)"), 1);

    ASSERT_EQ(texture->GetFrameCount(), 3);
    IGImage* frame = texture->GetFrame(0);
    ASSERT_NE(frame, nullptr);
    // The frame spans x 64 to 96 of 256, which is 0.25 to 0.375, and y 0 to 16 of 128, which is 0
    // to 0.125. The pairs with the larger v come first.
    const float expected[8] = {0.25f, 0.125f, 0.375f, 0.125f, 0.25f, 0.0f, 0.375f, 0.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(frame->mTexCoords[i], expected[i]) << i;
    EXPECT_EQ(frame->mPivotX, 16);
    EXPECT_EQ(frame->mTexture, texture);
    EXPECT_EQ(texture->GetFrame(1)->mPivotX, -3);
    // The third frame has no "image" element; indices outside the list do not exist.
    EXPECT_EQ(texture->GetFrame(2), nullptr);
    EXPECT_EQ(texture->GetFrame(3), nullptr);
    EXPECT_EQ(texture->GetFrame(-1), nullptr);
    // The key is the atlas id shifted by 16 plus the frame index. A frame without an image
    // element, an index past the count and an unknown id all give null.
    EXPECT_EQ(mManager.FindAtlasFrame((12u << 16) | 1), texture->GetFrame(1));
    EXPECT_EQ(mManager.FindAtlasFrame((12u << 16) | 2), nullptr);
    EXPECT_EQ(mManager.FindAtlasFrame((12u << 16) | 0xFFFF), nullptr);
    EXPECT_EQ(mManager.FindAtlasFrame(13u << 16), nullptr);

    // A second load shares the texture without reading the file.
    ClearGLCalls();
    EXPECT_EQ(mManager.LoadTextures(list.c_str()), texture);
    EXPECT_EQ(texture->mRefCount, 2);
    EXPECT_EQ(Count("GenTextures(1)"), 0);

    // The name is copied now because the texture is gone after the last release, while the check
    // for its deletion comes later.
    u32 name = texture->mGLName;
    // The count goes from 2 to 1: the record and the GL texture stay until the second release.
    mManager.ReleaseByName(list.c_str());
    EXPECT_EQ(mManager.GetTextureCount(), 1);
    EXPECT_EQ(Count("DeleteTextures(1," + std::to_string(name) + ")"), 0);
    mManager.ReleaseByName(list.c_str());
    EXPECT_EQ(mManager.GetTextureCount(), 0);
    EXPECT_EQ(Count("DeleteTextures(1," + std::to_string(name) + ")"), 1);
}

// Names match exactly and by case. The prefix is not optional in general: "A8" and "PF_RGB565" are
// known, "RGB565" is not. An unknown, empty or null name gives the fallback argument, which is
// RGBA8888 when left out.
TEST_F(TextureManager, PixelFormatNames)
{
    struct Case
    {
        const char* name;
        int format;
    } cases[] = {{"RGBA4444", PF_RGBA4444}, {"A8", PF_A8},           {"PF_RGB565", PF_RGB565}, {"PF_RGB5A1", PF_RGB5A1},
                 {"rgba4444", PF_RGBA8888}, {"RGB565", PF_RGBA8888}, {"", PF_RGBA8888},        {nullptr, PF_RGBA8888}};
    for (const Case& c : cases)
        EXPECT_EQ(IGTextureManager::PixelFormatFromName(c.name), c.format) << (c.name ? c.name : "null");
    EXPECT_EQ(IGTextureManager::PixelFormatFromName("x", PF_A8), PF_A8);
}

TEST_F(TextureManager, BrokenListsAndImages)
{
    EXPECT_EQ(mManager.LoadTextures(TestPath("no-such-list.xml").c_str()), nullptr);
    // Well-formed XML whose "textures" element is empty. It fails like a missing file and leaves
    // no record in the manager.
    std::string empty = TestPath("no-texture.xml");
    WriteBytes(empty, std::vector<unsigned char>{'<', 'a', '>', '<', 't', 'e', 'x', 't', 'u', 'r', 'e', 's', '/', '>',
                                                 '<', '/', 'a', '>'});
    EXPECT_EQ(mManager.LoadTextures(empty.c_str()), nullptr);
    EXPECT_EQ(mManager.GetTextureCount(), 0);

    // An image that does not decode: the texture stays, with no GL contents, and its frames draw nothing.
    std::string list =
        WriteList("no-image.xml", "id=\"3\" count=\"1\" w=\"64\" h=\"64\" file=\"" + TestPath("missing.png") + "\"",
                  "    <image x=\"0\" y=\"0\" w=\"8\" h=\"8\" px=\"0\" py=\"0\"/>\n");
    // A non-null start value tells a callback that received null from one that was never called.
    IGRawImage* seen = (IGRawImage*)1;
    IGTexture* texture = mManager.LoadTextures(
        list.c_str(), [](void* context, IGRawImage* image) { *(IGRawImage**)context = image; }, &seen);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(texture->mGLName, 0u);
    // The frames come from the list and not from the image, so they exist even though the texture
    // has no GL name to draw with.
    ASSERT_NE(texture->GetFrame(0), nullptr);
    EXPECT_FALSE(texture->GetFrame(0)->IsDrawable());

    // An image of an unknown extension decodes to an empty image: nothing is uploaded.
    std::string bmp =
        WriteList("bmp-image.xml", "id=\"4\" count=\"1\" w=\"64\" h=\"64\" file=\"" + TestPath("atlas.bmp") + "\"",
                  "    <image x=\"0\" y=\"0\" w=\"8\" h=\"8\" px=\"0\" py=\"0\"/>\n");
    // The load before this one is cut off from the log, so the GenTextures count below belongs to
    // this list.
    ClearGLCalls();
    texture = mManager.LoadTextures(bmp.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mGLName, 0u);
    EXPECT_EQ(Count("GenTextures(1)"), 0);
    EXPECT_FALSE(texture->GetFrame(0)->IsDrawable());
}

// Both sides grow to the next power of two, 100 to 128 and 60 to 64, while the frame keeps the
// image's size. Its coordinates stop at 100 / 128 = 0.78125 and 60 / 64 = 0.9375, so the padding
// is not drawn.
TEST_F(TextureManager, CreateFromImagePadsAndKeepsTheFrameSize)
{
    IGRawImage image;
    ASSERT_TRUE(image.Allocate(100, 60, PF_RGBA8888));
    IGTexture* texture = mManager.CreateFromImage(&image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mWidth, 128);
    EXPECT_EQ(texture->mHeight, 64);
    // Unlike a loaded list, a texture made from an image starts without a reference and without a
    // name, so it is released by pointer.
    EXPECT_EQ(texture->mRefCount, 0);
    EXPECT_TRUE(texture->mName.IsEmpty());
    IGImage* frame = texture->GetFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mWidth, 100);
    EXPECT_EQ(frame->mHeight, 60);
    EXPECT_FLOAT_EQ(frame->mTexCoords[2], 0.78125f);
    EXPECT_FLOAT_EQ(frame->mTexCoords[1], 0.9375f);
    EXPECT_FLOAT_EQ(frame->mTexCoords[5], 0.0f);
    EXPECT_EQ(Count("TexImage2D(TEXTURE_2D,0,RGBA8,128,64,0,RGBA,UNSIGNED_BYTE,data)"), 1);
    // Reference count 0: one release removes it.
    mManager.Release(texture);
    EXPECT_EQ(mManager.GetTextureCount(), 0);
}

TEST_F(TextureManager, EmptyTexturesRenderTargetsAndRestore)
{
    Listener listener;
    // Sizes are not padded here: 510 x 350 is uploaded as it is, the coordinates reach 1.0, and
    // the pivot is the centre, 255 and 175.
    IGTexture* texture = mManager.CreateRenderTarget(510, 350, &listener);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mRenderTarget, -1);
    IGImage* frame = texture->GetFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mPivotX, 255);
    EXPECT_EQ(frame->mPivotY, 175);
    EXPECT_FLOAT_EQ(frame->mTexCoords[2], 1.0f);
    EXPECT_EQ(Count("TexImage2D(TEXTURE_2D,0,RGBA8,510,350,0,RGBA,UNSIGNED_BYTE,data)"), 1);

    // There is no file to read the contents from again, so the reload hands the texture to its
    // listener.
    mManager.ReloadAll(0);
    EXPECT_EQ(listener.restored, texture);

    u32 old = texture->mGLName;
    ClearGLCalls();
    // The old GL name is abandoned, not deleted. After a lost context that number can belong to
    // another object, and deleting it would destroy the wrong one.
    mManager.RecreateEmpty(texture);
    EXPECT_NE(texture->mGLName, old);
    EXPECT_EQ(Count("DeleteTextures(1," + std::to_string(old) + ")"), 0);

    ClearGLCalls();
    // Frees the GL texture but keeps the record and the number in mGLName, which the next check
    // still reads.
    mManager.UnloadAll();
    EXPECT_EQ(Count("DeleteTextures(1," + std::to_string(texture->mGLName) + ")"), 1);
    EXPECT_EQ(mManager.GetTextureCount(), 1);

    IGTexture stranger;
    mManager.Release(&stranger); // unknown: nothing happens
    EXPECT_EQ(mManager.GetTextureCount(), 1);
    mManager.Release(texture);
    EXPECT_EQ(mManager.GetTextureCount(), 0);
}

// Loads the same page as flipped and as unflipped. Glyph positions in the font text count from the
// top; the two cases differ in whether the frame's y and v do so too.
TEST_F(TextureManager, FontPageFramesForBothOrientations)
{
    PngSpec spec;
    spec.width = 64;
    spec.height = 32;
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    spec.rows.assign(64 * 32 * 4, 255);
    std::string page = TestPath("page.png");
    ASSERT_TRUE(WritePng(page, spec));

    for (bool flipped : {false, true})
    {
        IGFont font(nullptr, nullptr);
        // The characters stand out of order and the space has no size. Frames are numbered by
        // ascending code and the space gets none, so 'A' is 0 and 'B' is 1.
        std::string text = std::string("common lineHeight=20 flipped=") + (flipped ? "1" : "0") +
                           "\npage id=0 file=\"" + page +
                           "\"\nchar id=65 x=8 y=4 width=16 height=8 xoffset=0 yoffset=0 xadvance=0\n"
                           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5\n"
                           "char id=66 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=0\n";
        font.Parse(text.c_str());
        IGTexture* texture = mManager.LoadFontTexture(&font);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(font.mPageTexture, texture);
        EXPECT_EQ(texture->mAtlasId, -1);
        EXPECT_EQ(texture->mWidth, 64);
        ASSERT_EQ(texture->GetFrameCount(), 2);
        EXPECT_EQ(font.GetChar(32).frame, -1);
        EXPECT_EQ(font.GetChar(65).frame, 0); // ascending codes: 'A' before 'B'
        EXPECT_EQ(font.GetChar(66).frame, 1);
        IGImage* frame = texture->GetFrame(0);
        EXPECT_EQ(frame->mX, 8);
        EXPECT_FLOAT_EQ(frame->mTexCoords[0], 8.0f / 64);
        // Right edge: x 8 plus width 16 gives 24 of 64.
        EXPECT_FLOAT_EQ(frame->mTexCoords[2], 24.0f / 64);
        if (flipped)
        {
            // Counted from the top, the glyph covers rows 4 to 4 + 8 = 12, and the pivot is at its
            // top edge.
            EXPECT_EQ(frame->mY, 4);
            EXPECT_EQ(frame->mPivotY, 0);
            EXPECT_FLOAT_EQ(frame->mTexCoords[1], 12.0f / 32); // bottom
            EXPECT_FLOAT_EQ(frame->mTexCoords[5], 4.0f / 32);  // top
        }
        else
        {
            // Counted from the bottom, the glyph's top is at 32 - 4 = 28 and its bottom at 28 - 8
            // = 20, giving v from 20 / 32 to 28 / 32. The pivot moves by the glyph height, 8.
            EXPECT_EQ(frame->mY, 32 - 4);
            EXPECT_EQ(frame->mPivotY, 8);
            EXPECT_FLOAT_EQ(frame->mTexCoords[1], (32.0f - 4 - 8) / 32);
            EXPECT_FLOAT_EQ(frame->mTexCoords[5], (32.0f - 4) / 32);
        }
        mManager.Release(texture);
        // The font is destroyed at the end of the pass and must not still point to the released
        // texture.
        font.mPageTexture = nullptr;
    }
    EXPECT_EQ(mManager.GetTextureCount(), 0);
}

// A failed page differs from a failed atlas image: the texture record exists, but it has no frames
// and the character keeps frame -1. The record still has to be released.
TEST_F(TextureManager, FontPageThatFailsGivesNoFrames)
{
    IGFont font(nullptr, nullptr);
    font.Parse("page id=0 file=\"test-render/missing-page.png\"\n"
               "char id=65 x=8 y=4 width=16 height=8 xoffset=0 yoffset=0 xadvance=9\n");
    IGTexture* texture = mManager.LoadFontTexture(&font);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mGLName, 0u);
    EXPECT_EQ(texture->GetFrameCount(), 0);
    EXPECT_EQ(font.GetChar(65).frame, -1);
    mManager.Release(texture);
    font.mPageTexture = nullptr;
}
