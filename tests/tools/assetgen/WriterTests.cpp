/*
 * Feeds small hand-made inputs to the generator's building blocks: the rectangle packer, the XML
 * and image writers, the identifier maker and the texture list writer. XML is read back through
 * TinyXML, so the tests hold for what a parser sees and not for exact text. The last test writes
 * real files, into a temporary folder that serves as the context's root. Tests share nothing but
 * the Overlap helper.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "GeneratedTree.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FrameTable.h"
#include "tools/assetgen/GenImage.h"
#include "tools/assetgen/ImageWriters.h"
#include "tools/assetgen/RectPacker.h"
#include "tools/assetgen/TextureList.h"
#include "tools/assetgen/XmlWriter.h"

namespace
{
bool Overlap(const GenPackRect& a, const GenPackRect& b, int gap)
{
    // Two rectangles clash unless one lies at least gap beyond the other on some axis. With a gap
    // of 2, one at x 2 and 10 wide ends at 12, so a neighbour at x 14 is just far enough away.
    return a.mX < b.mX + b.mWidth + gap && b.mX < a.mX + a.mWidth + gap && a.mY < b.mY + b.mHeight + gap &&
           b.mY < a.mY + a.mHeight + gap;
}
} // namespace

TEST(RectPackerTests, PlacesEveryRectangleApartInsideAPowerOfTwoPage)
{
    std::vector<GenPackRect> rects;
    // The multipliers scatter the sizes in a repeatable way, from 8 to 97 wide and 6 to 75 high.
    // Corners start at -1, so a rectangle the packer left unplaced fails the margin check.
    for (int i = 0; i < 120; ++i)
        rects.push_back(GenPackRect{8 + (i * 37) % 90, 6 + (i * 53) % 70, -1, -1});
    // One long strip among small pieces: with its margins it needs 304 pixels, so the page must be
    // at least 512 wide.
    rects.push_back(GenPackRect{300, 20, -1, -1});
    int width = 0, height = 0;
    ASSERT_TRUE(GenPackRects(rects, 2, 2048, &width, &height));
    EXPECT_EQ(width & (width - 1), 0);
    EXPECT_EQ(height & (height - 1), 0);
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const GenPackRect& r = rects[i];
        // The gap of 2 is also owed to each edge of the page, not just between neighbours.
        ASSERT_TRUE(r.mX >= 2 && r.mY >= 2 && r.mX + r.mWidth + 2 <= width && r.mY + r.mHeight + 2 <= height) << i;
        for (size_t j = 0; j < i; ++j)
            ASSERT_FALSE(Overlap(r, rects[j], 2)) << i << " and " << j;
    }
}

TEST(RectPackerTests, FailsWhenARectangleCannotFitAndGivesTheSmallestPageForOne)
{
    std::vector<GenPackRect> tooWide = {{600, 10, 0, 0}};
    int width = 0, height = 0;
    // Even the largest allowed page is too narrow, as 600 plus two margins makes 604 against 512.
    EXPECT_FALSE(GenPackRects(tooWide, 2, 512, &width, &height));
    // An exact fit: 60 + 4 is 64 and 28 + 4 is 32, so counting the margins once too often would
    // double a side.
    std::vector<GenPackRect> one = {{60, 28, 0, 0}};
    ASSERT_TRUE(GenPackRects(one, 2, 512, &width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
}

TEST(XmlWriterTests, EscapesAndNestsSoAParserReadsItBack)
{
    XmlWriter xml;
    xml.Open("scene");
    // Holds the characters that would end the attribute or start markup if written raw. The parser
    // must give back the same string.
    xml.Attr("name", "a \"quoted\" <b> & c");
    xml.Attr("scale", 0.5);
    xml.Open("child");
    xml.Attr("n", -3);
    xml.Close();
    xml.Open("text");
    xml.Text("1 < 2 & 3");
    xml.Close();
    // Closes the scene itself. Each Open needs its own Close before the result is a complete
    // document.
    xml.Close();
    TiXmlDocument document;
    document.Parse(xml.Result().c_str());
    ASSERT_FALSE(document.Error()) << xml.Result();
    TiXmlElement* root = document.RootElement();
    EXPECT_STREQ(root->Attribute("name"), "a \"quoted\" <b> & c");
    // The number has to come out in its short form, without trailing zeros such as 0.500000.
    EXPECT_STREQ(root->Attribute("scale"), "0.5");
    EXPECT_STREQ(root->FirstChildElement("child")->Attribute("n"), "-3");
    EXPECT_STREQ(root->FirstChildElement("text")->GetText(), "1 < 2 & 3");
}

TEST(TextureListWriterTests, WritesTheAttributesTheLoaderReads)
{
    GenTextureList list;
    list.mId = 0x33;
    list.mFile = "assets/x.png";
    list.mWidth = 256;
    list.mHeight = 128;
    list.mTypeLoad = "m";
    // After the name come x, y, w, h, px and py, in the order of the keys checked below. Here px
    // and py are half of w and h.
    list.mFrames.push_back(GenFrame{"a", 64, 0, 32, 16, 16, 8});
    TiXmlDocument document;
    document.Parse(GenTextureListXml(list).c_str());
    ASSERT_FALSE(document.Error());
    TiXmlElement* texture = document.RootElement()->FirstChildElement("textures")->FirstChildElement("texture");
    ASSERT_NE(texture, nullptr);
    // Ids are written in decimal, so 0x33 becomes 51.
    EXPECT_STREQ(texture->Attribute("id"), "51");
    // The count isn't set by hand in the list: it has to follow from the number of frames.
    EXPECT_STREQ(texture->Attribute("count"), "1");
    EXPECT_STREQ(texture->Attribute("w"), "256");
    EXPECT_STREQ(texture->Attribute("h"), "128");
    EXPECT_STREQ(texture->Attribute("file"), "assets/x.png");
    EXPECT_STREQ(texture->Attribute("pixel_format"), "RGBA8888");
    EXPECT_STREQ(texture->Attribute("type_load"), "m");
    TiXmlElement* image = document.RootElement()->FirstChildElement("images")->FirstChildElement("image");
    ASSERT_NE(image, nullptr);
    const char* keys[] = {"x", "y", "w", "h", "px", "py"};
    const char* values[] = {"64", "0", "32", "16", "16", "8"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(image->Attribute(keys[i]), values[i]) << keys[i];
}

TEST(ImageWriterTests, EqualPixelsEncodeToEqualBytesAndEmptyImagesAreRefused)
{
    GenImage image(7, 5, 4);
    // Fills the 140 bytes with a pattern that wraps at 256, so byte 9 holds 279 - 256 = 23. Varied
    // data, alpha included, gives the encoders more to do than a flat colour.
    for (size_t i = 0; i < image.mPixels.size(); ++i)
        image.mPixels[i] = (uint8_t)(i * 31);
    std::string a, b, jpeg;
    ASSERT_TRUE(GenEncodePng(image, &a));
    ASSERT_TRUE(GenEncodePng(image, &b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.compare(1, 3, "PNG"), 0);
    ASSERT_TRUE(GenEncodeJpeg(image, 88, &jpeg));
    // The casts are needed where char is signed, since 0xFF would otherwise compare as -1. These
    // two bytes are the JPEG start marker.
    EXPECT_EQ((unsigned char)jpeg[0], 0xFF);
    EXPECT_EQ((unsigned char)jpeg[1], 0xD8);
    EXPECT_FALSE(GenEncodePng(GenImage(), &a));
    EXPECT_FALSE(GenEncodeJpeg(GenImage(), 88, &jpeg));
}

TEST(FrameTableTests, IdentifiersAreValidCpp)
{
    EXPECT_EQ(GenIdentifier("button-up 2"), "button_up_2");
    // A C++ name can't begin with a digit, so a letter goes in front; the empty name below gets
    // the same letter.
    EXPECT_EQ(GenIdentifier("0"), "n0");
    EXPECT_EQ(GenIdentifier(""), "n");
    // A keyword would be a syntax error in a generated header, so it takes a trailing underscore.
    EXPECT_EQ(GenIdentifier("switch"), "switch_");
}

TEST(TextureListWriterTests, RefusesFramesOutsideTheImageDuplicateNamesAndBadIds)
{
    GenContext context;
    TempFolder temp("lists");
    context.mRoot = temp.Path();
    // An empty root would turn the output paths into "/assets/...", at the top of the file system,
    // so the test must stop before writing.
    ASSERT_FALSE(context.mRoot.empty());
    GenTextureList good;
    good.mAtlasName = "test";
    good.mId = 0x44;
    good.mFile = "assets/t.png";
    good.mWidth = 64;
    good.mHeight = 32;
    // The first frame covers the whole image and the second lies inside it: frames may overlap and
    // may touch the edges.
    good.mFrames = {GenFrame{"a_b", 0, 0, 64, 32, 0, 0}, GenFrame{"b", 2, 2, 8, 8, 4, 4}};
    EXPECT_TRUE(GenWriteTextureList(context, "assets/good.rxm", good));

    struct Case
    {
        const char* mWhat;
        GenFrame mFrame;
        int mId;
    };
    // Each row breaks one rule. For the edges, 60 + 5 is 65 in a 64 wide image and 30 + 3 is 33 in
    // a 32 high one. "a-b" clashes because it turns into the identifier a_b, which the good list
    // already has.
    const Case cases[] = {
        {"past the right edge", GenFrame{"c", 60, 0, 5, 4, 0, 0}, 0x44},
        {"past the bottom", GenFrame{"c", 0, 30, 4, 3, 0, 0}, 0x44},
        {"negative corner", GenFrame{"c", -1, 0, 4, 4, 0, 0}, 0x44},
        {"name clash after sanitising", GenFrame{"a-b", 0, 0, 4, 4, 0, 0}, 0x44},
        {"repeated name", GenFrame{"b", 0, 0, 4, 4, 0, 0}, 0x44},
        {"id zero", GenFrame{"c", 0, 0, 4, 4, 0, 0}, 0},
        {"id too large", GenFrame{"c", 0, 0, 4, 4, 0, 0}, 0x8000},
    };
    for (const Case& c : cases)
    {
        // Starting from a fresh copy of the accepted list means that a refusal can only come from
        // this row's frame or id.
        GenTextureList bad = good;
        bad.mId = c.mId;
        bad.mFrames.push_back(c.mFrame);
        EXPECT_FALSE(GenWriteTextureList(context, "assets/bad.rxm", bad)) << c.mWhat;
    }
    std::string text;
    EXPECT_TRUE(ReadWhole(context.mRoot + "/assets/good.rxm", &text));
    // A refused list must leave no file behind, and all the bad cases share this one path.
    EXPECT_FALSE(ReadWhole(context.mRoot + "/assets/bad.rxm", &text));
}
