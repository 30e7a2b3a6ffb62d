/*
 * Runs the asset generator once with --host-images and checks the C++ source it writes as plain
 * text, without compiling it. Two small parsers pull integer constants and byte arrays out of that
 * text. The test ties them together: the sizes must match the array lengths before the hot spot
 * and the opaque pixel counts are used to index or judge the pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GeneratedTree.h"

namespace
{
// The value of "extern const int <name> = <value>;".
int Constant(const std::string& source, const std::string& name)
{
    size_t at = source.find("extern const int " + name + " = ");
    EXPECT_NE(at, std::string::npos) << name;
    // The 20 is the 17 characters of "extern const int " plus the 3 of " = ", so atoi starts on
    // the first digit.
    return at == std::string::npos ? -1 : atoi(source.c_str() + at + name.size() + 20);
}

std::vector<int> Bytes(const std::string& source, const std::string& name)
{
    std::vector<int> bytes;
    size_t at = source.find("extern const unsigned char " + name + "[] = {");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos)
        return bytes;
    size_t end = source.find("};", at);
    const char* p = source.c_str() + source.find('{', at) + 1;
    const char* stop = source.c_str() + end;
    while (p < stop)
    {
        char* next = nullptr;
        long value = strtol(p, &next, 10);
        // strtol leaves next at p when no number starts there, so commas are stepped over one
        // character at a time.
        if (next == p)
        {
            ++p;
            continue;
        }
        bytes.push_back((int)value);
        p = next;
    }
    return bytes;
}
} // namespace

TEST(HostImagesTests, WritesCursorAndIconWithTheirSizesAndAnOpaqueHotSpot)
{
    TempFolder temp("host");
    const std::string& folder = temp.Path();
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/HostImages.cpp";
    ASSERT_TRUE(RunAssetgen({"--host-images", path}));
    std::string source;
    ASSERT_TRUE(ReadWhole(path, &source));

    int cursorW = Constant(source, "kHostCursorWidth"), cursorH = Constant(source, "kHostCursorHeight");
    int hotX = Constant(source, "kHostCursorHotX"), hotY = Constant(source, "kHostCursorHotY");
    int iconW = Constant(source, "kHostIconWidth"), iconH = Constant(source, "kHostIconHeight");
    EXPECT_EQ(cursorW, 32);
    EXPECT_EQ(cursorH, 32);
    EXPECT_TRUE((iconW == 64 && iconH == 64) || (iconW == 48 && iconH == 48));
    std::vector<int> cursor = Bytes(source, "kHostCursorRGBA");
    std::vector<int> icon = Bytes(source, "kHostIconRGBA");
    ASSERT_EQ(cursor.size(), (size_t)cursorW * cursorH * 4);
    ASSERT_EQ(icon.size(), (size_t)iconW * iconH * 4);
    ASSERT_TRUE(hotX >= 0 && hotX < cursorW && hotY >= 0 && hotY < cursorH);
    // The click lands where the brush's tip is drawn.
    EXPECT_GT(cursor[((size_t)hotY * cursorW + hotX) * 4 + 3], 128);
    // The icon fills its square; the cursor leaves most of its box clear.
    int iconOpaque = 0, cursorOpaque = 0;
    for (size_t i = 3; i < icon.size(); i += 4)
        iconOpaque += icon[i] > 200;
    for (size_t i = 3; i < cursor.size(); i += 4)
        cursorOpaque += cursor[i] > 200;
    // At least 80 percent: for a 64 x 64 icon the count must exceed 3276.
    EXPECT_GT(iconOpaque, iconW * iconH * 8 / 10);
    EXPECT_GT(cursorOpaque, 40);
    EXPECT_LT(cursorOpaque, cursorW * cursorH / 3);
}
