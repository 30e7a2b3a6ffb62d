// The loading screen as drawn through Mesa: the brass tube found by its colour where the screen puts
// it, and a paint fill that grows from the tube's left end as the preload goes on. Writes
// "test-game/loading-*.png" in the build folder for a look by eye.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

#include "GameFixture.h"
#include "game/shell/GWindow.h"

namespace
{
struct Rgb
{
    int r, g, b;
};

bool Near(const unsigned char* p, Rgb c, int tolerance)
{
    return abs(p[0] - c.r) <= tolerance && abs(p[1] - c.g) <= tolerance && abs(p[2] - c.b) <= tolerance;
}

const Rgb kBrass = {0xD4, 0xA6, 0x40};
const Rgb kPaint = {0xEA, 0x8F, 0x2C};

class LoadingScreenTest : public GameFixture
{
protected:
    // Columns of the tube's band (design y 574..626) holding a brass pixel: first, last.
    void BrassSpan(const std::vector<unsigned char>& frame, int* first, int* last)
    {
        *first = -1;
        *last = -1;
        for (int x = 0; x < 1024; ++x)
            for (int y = 574; y < 626; ++y)
                if (Near(&frame[(static_cast<size_t>(y) * 1024 + x) * 4], kBrass, 26))
                {
                    if (*first < 0)
                        *first = x;
                    *last = x;
                    break;
                }
    }

    // Rightmost column of the channel (232..792, inside the caps) showing the warm paint, or -1.
    int PaintEnd(const std::vector<unsigned char>& frame)
    {
        int end = -1;
        for (int x = 236; x < 788; ++x)
            if (Near(&frame[(static_cast<size_t>(597) * 1024 + x) * 4], kPaint, 30))
                end = x;
        return end;
    }
};
} // namespace

TEST_F(LoadingScreenTest, TheTubeIsFoundByColourAndThePaintFillsItFromTheLeft)
{
    mkdir("test-game", 0755);
    std::vector<unsigned char> start = ReadFrame();
    ASSERT_EQ(start.size(), 1024u * 768u * 4u);
    WriteFramePng("test-game/loading-start.png", start);
    int first = 0, last = 0;
    BrassSpan(start, &first, &last);
    EXPECT_NEAR(first, 212, 8) << "the tube's left end";
    EXPECT_NEAR(last, 811, 8) << "the tube's right end";
    EXPECT_LT(PaintEnd(start), 260) << "nothing filled yet";

    Advance(0.5f);
    std::vector<unsigned char> early = ReadFrame();
    Advance(0.8f);
    std::vector<unsigned char> later = ReadFrame();
    WriteFramePng("test-game/loading-later.png", later);
    int earlyEnd = PaintEnd(early), laterEnd = PaintEnd(later);
    EXPECT_GT(earlyEnd, 240);
    EXPECT_GT(laterEnd, earlyEnd + 100) << "the bar moves";
    EXPECT_LT(laterEnd, 780) << "not full yet";
    // Background around the tube is the painted wall, not the cleared black.
    const unsigned char* wall = &later[(static_cast<size_t>(300) * 1024 + 60) * 4];
    EXPECT_GT(wall[0] + wall[1] + wall[2], 120);
}
