/*
 * Tests three separate things: how presses pair into double clicks, what the application loop does
 * while minimised, and how message-box text is wrapped. The click table goes the long way, from
 * presses queued on the scripted host through its dispatch to the events recorded by the fake game
 * window, while the tracker is also called directly with chosen times. The loop test advances the
 * host's clock by hand, so its timing is exact.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

#include <sstream>

#include "engine/platform/host/OSHostInput.h"

namespace
{
typedef std::vector<std::string> Events;

// --- double clicks through the scripted host --------------------------------------------

struct ClickCase
{
    const char* name;
    u32 gap;    // ms between the two presses
    int dx, dy; // offset of the second press
    Events expected;
};

class DoubleClickTest : public ApplicationTest, public ::testing::WithParamInterface<ClickCase>
{
protected:
    // Passes what is queued through the host's dispatch until the queue is empty, unlike Send,
    // which calls the handler directly.
    void DispatchAll()
    {
        OSMessage message;
        while (mHost.PeekMessage(&message, mApp->mWindow, 0, 0, true))
            mHost.DispatchMessage(message);
    }
};

TEST_P(DoubleClickTest, CountsOnlyPressesCloseInPlaceAndTime)
{
    const ClickCase& c = GetParam();
    ASSERT_TRUE(Start());
    mHost.QueuePress(300, 300);
    mHost.QueueMessage(OS_WM_LBUTTONUP, 0, OSMakeLParam(300, 300));
    mHost.Advance(c.gap);
    mHost.QueuePress(300 + c.dx, 300 + c.dy);
    DispatchAll();
    Events events;
    // Releases are dropped, since the table only says how each press was classed.
    for (const std::string& e : TakeEvents())
        if (e.compare(0, 2, "up") != 0)
            events.push_back(e);
    EXPECT_EQ(c.expected, events) << c.name;
}

// The limits are inclusive: 500 ms and 2 pixels on either axis still pair, 501 ms or 3 pixels do
// not. A paired second press is reported as a doubletap in place of a down.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleClickTest,
    ::testing::Values(
        ClickCase{"same spot", 100, 0, 0, {"down 300 300", "doubletap 300 300"}},
        ClickCase{"two numbers 25 pixels apart", 100, 25, 0, {"down 300 300", "down 325 300"}},
        ClickCase{"2 pixels each way at the double-click time", 500, -2, 2, {"down 300 300", "doubletap 298 302"}},
        ClickCase{"3 pixels across", 100, 3, 0, {"down 300 300", "down 303 300"}},
        ClickCase{"3 pixels down", 100, 0, -3, {"down 300 300", "down 300 297"}},
        ClickCase{"past the double-click time", 501, 0, 0, {"down 300 300", "down 300 300"}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return "Case" + std::to_string(info.index); });

TEST(DoubleClickTracker, AThirdPressStartsOverAndAnotherWindowDoesNotPair)
{
    OSDoubleClickTracker clicks;
    int a = 0, b = 0;
    EXPECT_FALSE(clicks.Press(&a, 1000, 10, 10));
    EXPECT_TRUE(clicks.Press(&a, 1100, 10, 10));
    // The presses at 1000 and 1100 are used up as a pair, so this one is a first press again
    // although only 100 ms have passed.
    EXPECT_FALSE(clicks.Press(&a, 1200, 10, 10));
    EXPECT_FALSE(clicks.Press(&b, 1300, 10, 10));
    // Reset forgets the press at 1300, so the one at 1400 counts as a first press.
    clicks.Reset();
    EXPECT_FALSE(clicks.Press(&b, 1400, 10, 10));
    // The millisecond clock wraps without breaking the pair.
    EXPECT_FALSE(clicks.Press(&a, 0xFFFFFF00u, 10, 10));
    // In unsigned 32-bit arithmetic 0x10 - 0xFFFFFF00 is 0x110, a gap of 272 ms.
    EXPECT_TRUE(clicks.Press(&a, 0x00000010u, 10, 10));
}

// --- the loop while minimised -------------------------------------------------------------

TEST_F(ApplicationTest, AMinimisedWindowIsNeitherUpdatedNorDrawnUntilRestored)
{
    ASSERT_TRUE(Start());
    Send(OS_WM_ACTIVATE, OS_WA_ACTIVE);
    Send(OS_WM_SIZE, OS_SIZE_MINIMIZED);
    TakeEvents();
    mHost.ClearCalls();
    for (int i = 0; i < 3; i++)
    {
        mHost.Advance(40);
        mApp->RunPass();
    }
    EXPECT_EQ(Events{}, TakeEvents());
    EXPECT_EQ(0, mHost.CountCalls("SwapBuffers"));
    // A minimised pass still sleeps once, so the loop does not spin.
    EXPECT_EQ(3, mHost.CountCalls("Sleep"));

    Send(OS_WM_SIZE, OS_SIZE_RESTORED);
    TakeEvents();
    mHost.Advance(40);
    mApp->RunPass();
    EXPECT_EQ((Events{"update 50", "draw"}), TakeEvents()); // 40 and the last pass's sleep
    EXPECT_EQ(1, mHost.CountCalls("SwapBuffers"));
}

// --- message-box text ---------------------------------------------------------------------

struct WrapCase
{
    const char* text;
    int width;
    const char* expected;
};

class WrapTest : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(WrapTest, BreaksAtSpacesWithinTheWidth)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(c.expected, OSWrapMessageText(c.text, c.width)) << c.text;
}

// Width counts characters, not bytes: three e-acutes take six bytes yet fit in 5. In the third
// case "one two" has 7 characters and "three" would make it 13, past 9; "three four" is 10, so it
// breaks too. A width of 0 turns wrapping off.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapTest,
    ::testing::Values(WrapCase{"short", 10, "short"}, WrapCase{"", 10, ""},
                      WrapCase{"one two three four", 9, "one two\nthree\nfour"},
                      WrapCase{"exactly nine", 7, "exactly\nnine"},       // the break falls on the space
                      WrapCase{"abcdefghij kl", 4, "abcd\nefgh\nij\nkl"}, // a word longer than a line
                      WrapCase{"ab\ncd ef gh", 5, "ab\ncd ef\ngh"},       // kept breaks restart the count
                      WrapCase{"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 5,
                               "\xC3\xA9\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9"},
                      WrapCase{"no width", 0, "no width"}));

TEST(WrapText, TheCrashQuestionFitsItsLinesAndKeepsEveryWord)
{
    const char* question =
        "Error occured! Press \"Yes\" for create full dump( large size ),\"No\" for create mini dump or \"Cancel\" "
        "not create dump;Please send crash.mdp to developers! Thank you.... ";
    std::string wrapped = OSWrapMessageText(question, 60);
    std::istringstream lines(wrapped);
    std::string line, joined;
    int count = 0;
    while (std::getline(lines, line))
    {
        EXPECT_LE(line.size(), 60u) << line;
        // Putting one space back for each break rebuilds the text if nothing else was changed.
        joined += (count++ ? " " : "") + line;
    }
    EXPECT_GE(count, 3);
    // Only spaces became line breaks (the text's last blank stays at the end of its line).
    EXPECT_EQ(question, joined);
}
} // namespace
