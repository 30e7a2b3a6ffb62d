/*
 * Compares the atlas table in memory with the texture lists, images and id files found under
 * BuildTree(). AssetFiles gathers the paths, EndsWith keeps the .rxm lists, and ImageSize reads
 * each image's own header, so a list's stated size is tested against the file it points to. The
 * digit test goes further and decodes the pixels. Each test reads the tree afresh and shares no
 * state with the others. Where a later step would use a null pointer or an unread value, ASSERT
 * ends the test; elsewhere EXPECT lets it gather more failures.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <set>
#include <string>

#include "GeneratedTree.h"
#include "tools/assetgen/AtlasTable.h"

namespace
{
bool EndsWith(const std::string& text, const std::string& tail)
{
    // The length test has to come first: the sizes are unsigned, so a tail longer than the text
    // would wrap the subtraction to a huge offset and make compare throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Width and height from a PNG's header or a JPEG's start-of-frame segment.
bool ImageSize(const std::string& path, int* width, int* height)
{
    std::string bytes;
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so 24 bytes is the least
    // that can be read. Shorter files of either kind are refused.
    if (!ReadWhole(path, &bytes) || bytes.size() < 24)
        return false;
    const unsigned char* b = (const unsigned char*)bytes.data();
    if (b[0] == 0x89 && b[1] == 'P')
    {
        *width = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
        *height = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
        return true;
    }
    // Skips the two-byte start marker, then walks the JPEG segments. The bound keeps b[i + 8], the
    // last byte read below, inside the file.
    for (size_t i = 2; i + 9 < bytes.size();)
    {
        if (b[i] != 0xFF)
            return false;
        int marker = b[i + 1];
        int length = (b[i + 2] << 8) | b[i + 3];
        // Start-of-frame markers fill 0xC0 to 0xCF except for these three, which carry Huffman
        // tables, a reserved extension and arithmetic coding settings. A frame segment stores
        // height before width, the reverse of PNG.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
        {
            *height = (b[i + 5] << 8) | b[i + 6];
            *width = (b[i + 7] << 8) | b[i + 8];
            return true;
        }
        // A segment's length counts its own two bytes but not the two of the marker, so a length
        // of 16 moves on by 18.
        i += 2 + length;
    }
    return false;
}

// Paths below the build tree's assets/, as the lists name them.
std::vector<std::string> AssetFiles()
{
    std::vector<std::string> files = ListFiles(BuildTree() + "/assets");
    for (std::string& file : files)
        file = "assets/" + file;
    return files;
}

bool IsPowerOfTwo(int value)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, while 96 & 95
    // is 64. Zero would pass that test too, hence the check for a positive value.
    return value > 0 && (value & (value - 1)) == 0;
}
} // namespace

TEST(AtlasTableTests, IdsAreUniqueBelow0x8000AndNeverTheBannerAtlas)
{
    EXPECT_TRUE(GenCheckAtlasTable());
    std::set<int> ids;
    std::set<std::string> names;
    for (const GenAtlasEntry& entry : GenAtlasTable())
    {
        EXPECT_TRUE(ids.insert(entry.mId).second) << entry.mName;
        EXPECT_TRUE(names.insert(entry.mName).second) << entry.mName;
        EXPECT_GE(entry.mId, 1) << entry.mName;
        // Frame ids hold the atlas id in their upper 16 bits, so an id below 0x8000 keeps the
        // combined number positive in a signed 32-bit int.
        EXPECT_LT(entry.mId, 0x8000) << entry.mName;
        EXPECT_NE(entry.mId, 0x2002) << entry.mName;
    }
    // An unknown name gives -1, which lies outside the range checked above and so can't be taken
    // for a real atlas.
    EXPECT_EQ(GenAtlasId("no_such_atlas"), -1);
}

TEST(TextureListTests, EveryListsFramesLieInsideItsImage)
{
    const std::string& tree = BuildTree();
    std::set<int> tableIds;
    for (const GenAtlasEntry& entry : GenAtlasTable())
        tableIds.insert(entry.mId);
    // Maps each id to the first list that used it. A failed emplace leaves that entry alone, so
    // the message can name the earlier file.
    std::map<int, std::string> seen;
    int lists = 0;
    for (const std::string& file : AssetFiles())
    {
        if (!EndsWith(file, ".rxm"))
            continue;
        ++lists;
        SCOPED_TRACE(file);
        TiXmlDocument document((tree + "/" + file).c_str());
        ASSERT_TRUE(document.LoadFile());
        TiXmlElement* root = document.RootElement();
        ASSERT_NE(root, nullptr);
        TiXmlElement* texture = root->FirstChildElement("textures")
                                    ? root->FirstChildElement("textures")->FirstChildElement("texture")
                                    : nullptr;
        ASSERT_NE(texture, nullptr);
        int id = 0, count = -1, w = 0, h = 0;
        ASSERT_EQ(texture->QueryIntAttribute("id", &id), TIXML_SUCCESS);
        ASSERT_EQ(texture->QueryIntAttribute("count", &count), TIXML_SUCCESS);
        ASSERT_EQ(texture->QueryIntAttribute("w", &w), TIXML_SUCCESS);
        ASSERT_EQ(texture->QueryIntAttribute("h", &h), TIXML_SUCCESS);
        const char* image = texture->Attribute("file");
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(tableIds.count(id)) << "id " << id << " is not in the atlas table";
        EXPECT_TRUE(seen.emplace(id, file).second) << "id " << id << " also used by " << seen[id];

        int imageW = 0, imageH = 0;
        // The list's file attribute is a path from the tree's root, not from the folder of the
        // list.
        ASSERT_TRUE(ImageSize(tree + "/" + image, &imageW, &imageH)) << image;
        EXPECT_EQ(imageW, w);
        EXPECT_EQ(imageH, h);
        // The engine uploads list images unpadded.
        EXPECT_TRUE(IsPowerOfTwo(w) && IsPowerOfTwo(h)) << w << "x" << h;

        int frames = 0;
        TiXmlElement* images = root->FirstChildElement("images");
        ASSERT_NE(images, nullptr);
        for (TiXmlElement* frame = images->FirstChildElement("image"); frame;
             frame = frame->NextSiblingElement("image"))
        {
            // The corner starts at -1 and the size at 0 because a failed query leaves its variable
            // unchanged. An absent attribute then fails the bounds check too, while EXPECT lets
            // the remaining frames be tested.
            int x = -1, y = -1, fw = 0, fh = 0, px = 0, py = 0;
            EXPECT_EQ(frame->QueryIntAttribute("x", &x), TIXML_SUCCESS);
            EXPECT_EQ(frame->QueryIntAttribute("y", &y), TIXML_SUCCESS);
            EXPECT_EQ(frame->QueryIntAttribute("w", &fw), TIXML_SUCCESS);
            EXPECT_EQ(frame->QueryIntAttribute("h", &fh), TIXML_SUCCESS);
            EXPECT_EQ(frame->QueryIntAttribute("px", &px), TIXML_SUCCESS);
            EXPECT_EQ(frame->QueryIntAttribute("py", &py), TIXML_SUCCESS);
            // Right and bottom edges are exclusive: in a 64 wide image a frame at x 56 may be 8
            // wide, since 56 + 8 equals 64.
            EXPECT_TRUE(x >= 0 && y >= 0 && fw > 0 && fh > 0 && x + fw <= w && y + fh <= h)
                << "frame " << frames << " at " << x << "," << y << " " << fw << "x" << fh;
            ++frames;
        }
        EXPECT_EQ(frames, count);
    }
    // Without this floor, a tree holding no lists would pass, as the loop would have nothing to
    // check.
    EXPECT_GE(lists, 2);
}

TEST(TextureListTests, FrameTableNamesEveryListWritten)
{
    const std::string& tree = BuildTree();
    std::string json, header;
    ASSERT_TRUE(ReadWhole(tree + "/generated/asset_ids.json", &json));
    ASSERT_TRUE(ReadWhole(tree + "/generated/AssetIds.h", &header));
    for (const std::string& file : AssetFiles())
        // Level lists come from the pack jobs and take their ids by rule (levels/LevelGenerator.h).
        if (EndsWith(file, ".rxm") && file.find("assets/resource_win/levels/") != 0)
        {
            // The quotes are part of the search, so a path that is only the tail or the start of a
            // longer one doesn't count as a match.
            EXPECT_NE(json.find("\"" + file + "\""), std::string::npos) << file;
            EXPECT_NE(header.find("\"" + file + "\""), std::string::npos) << file;
        }
    // Frame 3 of the digit atlas: (atlas id << 16) | 3.
    char expected[64];
    // An atlas id of 0x12, for example, would give 0x00120003. The eight padded digits must match
    // the header's text exactly.
    snprintf(expected, sizeof(expected), "digit_3 = 0x%08X;", (GenAtlasId("digits0") << 16) | 3);
    EXPECT_NE(header.find(expected), std::string::npos);
}

TEST(TextureListTests, DigitSheetHoldsZeroToNineInOrderInEqualCells)
{
    const std::string& tree = BuildTree();
    TiXmlDocument document((tree + "/assets/resource_win/480_digits0.rxm").c_str());
    ASSERT_TRUE(document.LoadFile());
    TiXmlElement* texture = document.RootElement()->FirstChildElement("textures")->FirstChildElement("texture");
    DecodedPng page;
    ASSERT_TRUE(DecodePng(tree + "/" + texture->Attribute("file"), &page));
    TiXmlElement* frame = document.RootElement()->FirstChildElement("images")->FirstChildElement("image");
    std::vector<std::string> cells;
    int cellW = -1, cellH = -1;
    // Digit and frame advance together, so a sheet with fewer than ten frames reaches a null frame
    // and stops at the assertion below.
    for (int digit = 0; digit <= 9; ++digit, frame = frame->NextSiblingElement("image"))
    {
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(std::string(frame->Attribute("name")), "digit_" + std::to_string(digit));
        int x = atoi(frame->Attribute("x")), y = atoi(frame->Attribute("y"));
        int w = atoi(frame->Attribute("w")), h = atoi(frame->Attribute("h"));
        // The first cell sets the size that the other nine have to share.
        if (digit == 0)
        {
            cellW = w;
            cellH = h;
        }
        EXPECT_EQ(w, cellW);
        EXPECT_EQ(h, cellH);
        std::string pixels;
        int inked = 0;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
            {
                const uint8_t* p = page.Pixel(x + col, y + row);
                // The explicit length of 4 matters: pixel bytes are often zero, and a plain C
                // string append would stop at the first of them.
                pixels.append((const char*)p, 4);
                inked += p[3] > 128;
            }
        // More than a tenth of the cell must have alpha above 128. A 20 by 30 cell needs at least
        // 61 such pixels.
        EXPECT_GT(inked, w * h / 10) << "digit " << digit << " is nearly blank";
        // Compares the raw pixels with each earlier digit, which catches one glyph drawn under two
        // names.
        for (const std::string& other : cells)
            EXPECT_NE(other, pixels) << "digit " << digit << " repeats an earlier cell";
        cells.push_back(pixels);
    }
}
