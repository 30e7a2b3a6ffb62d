/*
 * Feeds small texture lists to a manager that has no graphics object and checks the numbers that
 * arrive in the textures and frames. The helpers build the XML text and write it under the test
 * folder, and LoadTextures reads it back. The last test also installs a log sink that collects
 * messages in a shared list, which has to be cleared before each load.
 */
#include "TestImages.h"

#include "engine/core/OSLog.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Texture-list values from the file, without a renderer (no GL upload, no image file needed).
namespace
{
// The sink is a plain function without a context argument, so the messages go to a static list
// that both it and the tests can reach.
std::vector<std::string>& Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void Record(const char*, const char* message)
{
    Lines().push_back(message);
}

std::string WriteText(const std::string& name, const std::string& text)
{
    std::string path = TestPath(name);
    FILE* file = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
    return path;
}

// The first argument is the attribute text of one texture element, the second a run of complete
// image elements.
std::string List(const std::string& texture, const std::string& images)
{
    return "<list><textures><texture " + texture + "/></textures><images>" + images + "</images></list>";
}

// Image i sits at x = i, which keeps the frames distinct.
std::string Images(int n)
{
    std::string images;
    for (int i = 0; i < n; ++i)
        images += "<image x=\"" + std::to_string(i) + "\" y=\"0\" w=\"1\" h=\"1\" px=\"0\" py=\"0\"/>";
    return images;
}
} // namespace

// Values are limited to 2^24 = 16777216 in both directions, also when the text exceeds 32 or 64
// bits. Smaller values pass unchanged, including a width of -1.
TEST(TextureListParse, ExtremeFrameValuesAreClampedWithoutOverflow)
{
    struct Case
    {
        const char* image;
        int x, y, w, h;
    } cases[] = {
        {"x=\"2147483647\" y=\"0\" w=\"1\" h=\"1\"", 1 << 24, 0, 1, 1},
        {"x=\"0\" y=\"2147483647\" w=\"1\" h=\"2147483647\"", 0, 1 << 24, 1, 1 << 24},
        {"x=\"-2147483648\" y=\"-99999999999999999999\" w=\"-1\" h=\"99999999999\"", -(1 << 24), -(1 << 24), -1,
         1 << 24},
        {"x=\"16\" y=\"32\" w=\"64\" h=\"8\"", 16, 32, 64, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.image);
        std::string path =
            WriteText("extreme.xml", List("id=\"5\" count=\"1\" w=\"2147483647\" h=\"128\"",
                                          std::string("<image ") + c.image + " px=\"2147483647\" py=\"0\"/>"));
        IGTextureManager manager(nullptr);
        IGTexture* texture = manager.LoadTextures(path.c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->mWidth, 1 << 24);
        IGImage& frame = texture->mFrames[0];
        EXPECT_EQ(frame.mX, c.x);
        EXPECT_EQ(frame.mY, c.y);
        EXPECT_EQ(frame.mWidth, c.w);
        EXPECT_EQ(frame.mHeight, c.h);
        EXPECT_EQ(frame.mPivotX, 1 << 24);
        // Clamped edges such as 2^24 + 2^24 = 2^25 still fit an int, and the division by the
        // texture size gives a finite result.
        for (float coord : frame.mTexCoords)
            EXPECT_TRUE(std::isfinite(coord));
    }
}

// A count up to 65535 is taken as it stands, even with fewer images. Above that the number of
// image elements decides, so 65536 with 3 images gives 3 frames. A negative count gives none,
// whatever is listed.
TEST(TextureListParse, CountAboveSixteenBitsKeepsTheListedFrames)
{
    struct Case
    {
        const char* count;
        int images;
        int frames;
    } cases[] = {
        {"3", 2, 3}, // frames past the images stay empty
        {"65535", 1, 65535}, {"65536", 3, 3}, {"2147483647", 4, 4}, {"99999999999", 2, 2}, {"-5", 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        std::string path = WriteText(
            "count.xml", List(std::string("id=\"7\" count=\"") + c.count + "\" w=\"256\" h=\"256\"", Images(c.images)));
        IGTextureManager manager(nullptr);
        IGTexture* texture = manager.LoadTextures(path.c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFrameCount(), c.frames);
        if (c.images > 1 && c.frames > 1)
        {
            // The key holds the atlas id above the low 16 bits and the frame index in them: id 7,
            // frame 1 is 458753.
            EXPECT_EQ(manager.FindAtlasFrame((7u << 16) | 1), &texture->mFrames[1]);
        }
    }
}

TEST(TextureListParse, AListThatDoesNotLoadIsLoggedByName)
{
    struct Case
    {
        const char* name;
        // Null means that no file is written for the case.
        const char* text;
    } cases[] = {
        {"broken.xml", "<list><textures><texture id=\"1\"</list>"},
        {"notexture.xml", "<list><images/></list>"},
        {"missing.xml", nullptr},
    };
    for (const Case& c : cases)
    {
        std::string path = c.text ? WriteText(c.name, c.text) : TestPath(c.name);
        // A file left by an earlier run would hide the missing-file case.
        if (!c.text)
            remove(path.c_str());
        Lines().clear();
        OSSetLogSink(Record);
        IGTextureManager manager(nullptr);
        EXPECT_EQ(manager.LoadTextures(path.c_str()), nullptr) << c.name;
        // The sink is removed before the ASSERT below, which can leave the test early and would
        // otherwise keep Record installed for later tests.
        OSSetLogSink(nullptr);
        // Each failure logs two messages, and the second names the list.
        ASSERT_EQ(Lines().size(), 2u) << c.name;
        EXPECT_EQ(Lines()[1], "IGTextureManager::LoadTextures - texture list " + path + " not loaded\n");
    }
}
