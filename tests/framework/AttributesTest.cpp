/*
 * Checks how attribute text turns into numbers, points, rectangles, colours and lists, and when
 * the caller's default comes back instead. The attribute tests wrap a string in a one-element
 * document with Element, read it through mElement and compare the result with a table row or a
 * fallback. The token, list and character-search functions take their text directly. The tests
 * share no state.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"

namespace
{
// One element with a single attribute, or none when value is null.
struct Element
{
    explicit Element(const char* name, const char* value)
    {
        std::string xml = "<e";
        // Null leaves the attribute out, while "" writes it with an empty value, so the two cases
        // stay distinct. The text goes in unescaped: a double quote or ampersand in it would break
        // the XML.
        if (value)
            xml += std::string(" ") + name + "=\"" + value + "\"";
        xml += "/>";
        EXPECT_TRUE(mDocument.Parse(xml.c_str()));
        mElement = mDocument.GetRootElement();
    }
    OSXMLDocument mDocument;
    OSXMLElement* mElement;
};
} // namespace

TEST(Attributes, NumbersAreReadLenientlyWithDefaultsForMissingAndEmpty)
{
    // The default stands in for missing or empty text; "abc" has no leading number and gives 0
    // instead. "1.5e2x" is 1 as an integer, which stops at the point, but 150 as a float, which
    // takes the exponent. An integer too large for 32 bits ends at 2147483647.
    struct Case
    {
        const char* value;
        int integer;
        float decimal;
    } cases[] = {
        {nullptr, 7, 0.5f},
        {"", 7, 0.5f},
        {"12", 12, 12.0f},
        {"  -3px", -3, -3.0f},
        {"abc", 0, 0.0f},
        {"+4.75", 4, 4.75f},
        {"1.5e2x", 1, 150.0f},
        {"0x10", 0, 0.0f},
        {"inf", 0, 0.0f},
        {".25", 0, 0.25f},
        {"99999999999", 2147483647, 1e11f},
    };
    for (const Case& c : cases)
    {
        Element e("n", c.value);
        EXPECT_EQ(FWGetIntAttribute(e.mElement, "n", 7), c.integer) << (c.value ? c.value : "(missing)");
        EXPECT_FLOAT_EQ(FWGetFloatAttribute(e.mElement, "n", 0.5f), c.decimal) << (c.value ? c.value : "(missing)");
    }
    EXPECT_EQ(FWGetIntAttribute(nullptr, "n", 3), 3);
}

TEST(Attributes, PointsNeedACommaAndReadTheRestAfterIt)
{
    // "10" has no comma and fails, so the getter returns its default 9,9. Once there is a comma,
    // an empty side counts as 0: "2," is 2,0 and ",7" is 0,7. In "1,2,3" the y number ends at the
    // second comma.
    struct Case
    {
        const char* value;
        bool parsed;
        float x, y;
    } cases[] = {
        {"10", false, 9, 9}, {"2,", true, 2, 0},     {"3.5,-4", true, 3.5f, -4}, {",7", true, 0, 7},
        {"", false, 9, 9},   {nullptr, false, 9, 9}, {"1,2,3", true, 1, 2},
    };
    for (const Case& c : cases)
    {
        Element e("p", c.value);
        IGVec2f point = {9, 9};
        EXPECT_EQ(FWParsePointAttribute(e.mElement, "p", &point), c.parsed) << (c.value ? c.value : "(missing)");
        IGVec2f got = FWGetPointAttribute(e.mElement, "p", 9, 9);
        EXPECT_FLOAT_EQ(got.x, c.x);
        EXPECT_FLOAT_EQ(got.y, c.y);
    }
}

TEST(Attributes, RectSwapsTheMiddleNumbersValueKeepsThemAndBothNeedThreeCommas)
{
    const float fallback[4] = {-1, -2, -3, -4};
    float out[4];
    {
        Element e("rect", "1,2,3,4");
        FWGetRectAttribute(e.mElement, fallback, out);
        EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1, 3, 2, 4}));
    }
    {
        Element e("value", "1,2,3,4");
        FWGetValueAttribute(e.mElement, fallback, out);
        EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1, 2, 3, 4}));
    }
    {
        // One comma short: the whole fallback is copied, with no parsed number mixed in.
        Element e("rect", "1,2,3");
        FWGetRectAttribute(e.mElement, fallback, out);
        EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{-1, -2, -3, -4}));
    }
}

TEST(Attributes, ColourIsWrittenAlphaFirst)
{
    FWColor fallback = {1, 2, 3, 4};
    // In "128,255,0,0" the 128 is alpha and the 255 red, so they land last and first in expected.
    // Wrapping to 8 bits turns 256 into 0, 257 into 1 and -1 into 255.
    struct Case
    {
        const char* value;
        FWColor expected; // r, g, b, a
    } cases[] = {
        {"128,255,0,0", {255, 0, 0, 128}}, {"255,10,20,30", {10, 20, 30, 255}},
        {"256,257,-1,0", {1, 255, 0, 0}}, // low 8 bits
        {"1,2,3", {1, 2, 3, 4}},          // too few commas: the default
        {nullptr, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        Element e("c", c.value);
        FWColor got = FWGetColorAttribute(e.mElement, fallback);
        EXPECT_EQ(got.r, c.expected.r) << (c.value ? c.value : "(missing)");
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_EQ(got.a, c.expected.a);
    }
}

TEST(Attributes, TokensAndListsStopAtTheFirstEmptyPiece)
{
    // Empty pieces keep their position here: index 2 is empty, yet index 3 still finds "c".
    EXPECT_STREQ(FWGetToken("a,bb,,c", 1).CStr(), "bb");
    EXPECT_STREQ(FWGetToken("a,bb,,c", 2).CStr(), "");
    EXPECT_STREQ(FWGetToken("a,bb,,c", 3).CStr(), "c");
    EXPECT_STREQ(FWGetToken("a", 4).CStr(), "");
    EXPECT_STREQ(FWGetToken(nullptr, 0).CStr(), "");

    IGVector<IGVec2f> points;
    // Seven numbers make three points; the unpaired 5 is dropped.
    FWParsePointList("0,0,100,0,100,100,5", points);
    ASSERT_EQ(points.Count(), 3);
    EXPECT_FLOAT_EQ(points[2].y, 100);
    IGVector<s32> ints;
    // Unlike FWGetToken, the list parser ends at the empty piece and never reaches the 4.
    FWParseIntList("1,2,,4", ints);
    EXPECT_EQ(ints.Count(), 2);
    IGVector<float> floats;
    FWParseFloatList(nullptr, floats);
    EXPECT_EQ(floats.Count(), 0);
    FWParseNumberList("1, 2\t3\r\n4,,5", floats, 4);
    EXPECT_EQ(floats.Count(), 4);

    const char* text = "abc";
    EXPECT_EQ(FWFindChar(text, 'b'), text + 1);
    // Searching for character 0 finds the terminator, as strchr does.
    EXPECT_EQ(FWFindChar(text, 0), text + 3);
    EXPECT_EQ(FWFindChar(text, 'z'), nullptr);
}

TEST(Attributes, LongPiecesAndNumbersAreReadWhole)
{
    // Longer than any fixed scratch buffer: a 2000-character piece and a 300-digit fraction.
    std::string piece(2000, 'x');
    std::string text = "a," + piece + ",b";
    EXPECT_EQ(FWGetToken(text.c_str(), 1).Length(), 2000);
    // The ",2" shows that reading resumes correctly after the long fraction.
    std::string number = "1." + std::string(300, '5') + ",2";
    Element e("p", number.c_str());
    IGVec2f point = FWGetPointAttribute(e.mElement, "p", 0, 0);
    EXPECT_NEAR(point.x, 1.5556f, 1e-3);
    EXPECT_FLOAT_EQ(point.y, 2.0f);
}
