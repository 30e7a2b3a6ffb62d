/*
 * Checks the generated bitmap fonts by reading each .fnt file into a ParsedFont and comparing its
 * glyph boxes with the pixels of the decoded page. The tests take their cases from one table: the
 * general checks run on the whole table, the fill and outline check on the pre-coloured entries
 * alone. They read the already built tree, so the assets must exist before they run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "GeneratedTree.h"

namespace
{
// The box is in page pixels from the top left corner, matching how DecodedPng::Pixel is addressed.
struct Glyph
{
    int mX, mY, mW, mH, mXOffset, mYOffset, mAdvance;
};

struct ParsedFont
{
    int mLineHeight = 0;
    bool mFlipped = false;
    std::string mPage;
    std::map<int, Glyph> mGlyphs;
};

// Gives one piece more than there are separators, empty ones included: "a=b=" gives "a", "b" and
// "". Text without a separator comes back whole.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Reads the file the way the engine's parser does: "char " lines split at '=' with the eight values in
// fixed order, "page " lines split at the quote, "common" pieces split at spaces.
ParsedFont ParseLikeTheEngine(const std::string& text)
{
    ParsedFont font;
    for (const std::string& line : Split(text, '\n'))
    {
        if (line.compare(0, 6, "common") == 0)
        {
            for (const std::string& piece : Split(line, ' '))
            {
                std::vector<std::string> kv = Split(piece, '=');
                if (kv.size() == 2 && kv[0] == "lineHeight")
                    font.mLineHeight = atoi(kv[1].c_str());
                if (kv.size() == 2 && kv[0] == "flipped")
                    font.mFlipped = atoi(kv[1].c_str()) != 0;
            }
        }
        else if (line.compare(0, 5, "char ") == 0)
        {
            // Each piece but the first starts with a value and runs on into the next key, as in
            // "65 x". atoi stops at the space, so that piece gives 65. Eight values therefore need
            // nine pieces.
            std::vector<std::string> pieces = Split(line, '=');
            EXPECT_GE(pieces.size(), 9u) << line;
            // EXPECT_GE only records the failure, so the short line has to be skipped here before
            // pieces[i + 1] reads past the end.
            if (pieces.size() < 9)
                continue;
            int v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = atoi(pieces[i + 1].c_str());
            // emplace keeps the first glyph when a character code comes twice.
            font.mGlyphs.emplace(v[0], Glyph{v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        }
        else if (line.compare(0, 5, "page ") == 0)
        {
            std::vector<std::string> pieces = Split(line, '"');
            if (pieces.size() >= 2)
                font.mPage = pieces[1];
        }
    }
    return font;
}

struct FontCase
{
    const char* mName;
    int mSize;
    // 0 white (tinted by the text colour); else the fill colour 0xRRGGBB of a pre-coloured font.
    unsigned mFill;
};

// GoogleTest finds this by argument-dependent lookup and prints the font's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const FontCase& font, std::ostream* out)
{
    *out << font.mName;
}

const FontCase kFonts[] = {
    {"15_name", 15, 0},
    {"24_name_windows", 24, 0},
    {"40_name", 40, 0},
    {"48_name_windows", 48, 0},
    {"18_text", 18, 0},
    {"28_text", 28, 0},
    {"40_text", 40, 0},
    {"24_numbes_yellow", 24, 0xFFD54A},
    {"24_numbes_red", 24, 0xE53935},
};
// Picked by position, so adding or moving rows in kFonts above the two number fonts means changing
// these indexes.
const FontCase kColouredFonts[] = {kFonts[7], kFonts[8]};

class BitmapFontTests : public testing::TestWithParam<FontCase>
{
};
class PrecolouredFontTests : public testing::TestWithParam<FontCase>
{
};
} // namespace

TEST_P(BitmapFontTests, ParsesWithEveryPrintableCharacterOnItsPage)
{
    const FontCase& spec = GetParam();
    const std::string& tree = BuildTree();
    std::string text;
    ASSERT_TRUE(ReadWhole(tree + "/assets/fonts/" + spec.mName + ".fnt", &text));
    ParsedFont font = ParseLikeTheEngine(text);
    EXPECT_EQ(font.mPage, std::string("assets/fonts/") + spec.mName + ".png");
    EXPECT_TRUE(font.mFlipped);
    EXPECT_GE(font.mLineHeight, spec.mSize);
    DecodedPng page;
    ASSERT_TRUE(DecodePng(tree + "/" + font.mPage, &page)) << font.mPage;

    for (int code = 32; code <= 126; ++code)
    {
        auto found = font.mGlyphs.find(code);
        ASSERT_NE(found, font.mGlyphs.end()) << "character " << code;
        const Glyph& g = found->second;
        EXPECT_GT(g.mAdvance, 0) << "character " << code;
        // The space needs an advance but no picture, so its box must have no area and the page
        // checks are skipped.
        if (code == ' ')
        {
            EXPECT_EQ(g.mW * g.mH, 0);
            continue;
        }
        // This is an ASSERT because Pixel does no range check: a box reaching past the page would
        // make the loops below read outside the buffer.
        ASSERT_TRUE(g.mW > 0 && g.mH > 0 && g.mX >= 0 && g.mY >= 0 && g.mX + g.mW <= page.mWidth &&
                    g.mY + g.mH <= page.mHeight)
            << "character " << code;
        int ink = 0;
        bool offColour = false;
        for (int y = 0; y < g.mH; ++y)
            for (int x = 0; x < g.mW; ++x)
            {
                const uint8_t* p = page.Pixel(g.mX + x, g.mY + y);
                ink += p[3] > 0;
                // Only visible pixels of a tinted font must be white. Fully transparent ones may
                // hold any colour.
                if (spec.mFill == 0 && p[3] > 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255))
                    offColour = true;
            }
        EXPECT_GT(ink, 0) << "character " << code << " has no ink";
        EXPECT_FALSE(offColour) << "character " << code << " is not pure white";
    }
}

TEST_P(BitmapFontTests, IsBakedAtTheSizeItsNameGives)
{
    const FontCase& spec = GetParam();
    const std::string& tree = BuildTree();
    std::string text;
    ASSERT_TRUE(ReadWhole(tree + "/assets/fonts/" + spec.mName + ".fnt", &text));
    ParsedFont font = ParseLikeTheEngine(text);
    ASSERT_TRUE(font.mGlyphs.count('H'));
    // DejaVu's capitals stand about 0.73 em; an outline adds its width above and below.
    int outline = spec.mFill ? 2 : 0;
    // Takes the outline off both edges: an 'H' 22 pixels high in a 24 pixel outlined font counts
    // as 18, between the limits of 15.6 and 19.68.
    double capital = font.mGlyphs['H'].mH - 2 * outline;
    EXPECT_GT(capital, 0.65 * spec.mSize);
    EXPECT_LT(capital, 0.82 * spec.mSize);
}

TEST_P(PrecolouredFontTests, HaveTheirFillAndADarkOutline)
{
    const FontCase& spec = GetParam();
    const std::string& tree = BuildTree();
    std::string text;
    ASSERT_TRUE(ReadWhole(tree + "/assets/fonts/" + spec.mName + ".fnt", &text));
    ParsedFont font = ParseLikeTheEngine(text);
    DecodedPng page;
    ASSERT_TRUE(DecodePng(tree + "/" + font.mPage, &page));
    // If '8' is missing, operator[] adds a zero-sized glyph, the loops do nothing and the counts
    // below fail.
    const Glyph& g = font.mGlyphs['8'];
    int fill = 0, dark = 0;
    for (int y = 0; y < g.mH; ++y)
        for (int x = 0; x < g.mW; ++x)
        {
            const uint8_t* p = page.Pixel(g.mX + x, g.mY + y);
            // Skips the soft, partly transparent edge pixels, whose colour says little about fill
            // or outline.
            if (p[3] < 250)
                continue;
            // Unpacks 0xRRGGBB: 0xFFD54A gives 255, 213 and 74.
            int dr = p[0] - (int)((spec.mFill >> 16) & 0xFF), dg = p[1] - (int)((spec.mFill >> 8) & 0xFF),
                db = p[2] - (int)(spec.mFill & 0xFF);
            // Counts pixels less than 12 away from the fill in RGB space, by squared distance to
            // do without a root. The comparison adds 0 or 1.
            fill += dr * dr + dg * dg + db * db < 12 * 12;
            // Dark means an average channel value below 70.
            dark += p[0] + p[1] + p[2] < 3 * 70;
        }
    EXPECT_GT(fill, 20);
    EXPECT_GT(dark, 20);
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// new font names in the table must keep to that.
std::string FontName(const testing::TestParamInfo<FontCase>& info)
{
    return info.param.mName;
}

INSTANTIATE_TEST_SUITE_P(NineFonts, BitmapFontTests, testing::ValuesIn(kFonts), FontName);
INSTANTIATE_TEST_SUITE_P(NumberFonts, PrecolouredFontTests, testing::ValuesIn(kColouredFonts), FontName);
