// The top-25 screen over the real window and its generated scene file: the notepad's motion
// (rubber band, friction, eased return, taps, sideways swipes between packs), the local tables
// built from seeded pack totals, and the two ways back.
#include <gtest/gtest.h>

#include <math.h>

#include <fstream>
#include <string>
#include <vector>

#include "OnlineScreensTestSupport.h"
#include "engine/core/OSLog.h"
#include "framework/FWTextObject.h"
#include "game/screens/GTop25.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
// Filled by CaptureLog and searched by Logged; it grows through a whole test unless the test
// clears it.
std::vector<std::string> gLog;

void CaptureLog(const char*, const char* message)
{
    // One trailing newline is dropped, so entries compare as bare lines.
    std::string line(message);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    gLog.push_back(line);
}

// Matches part of a line, anywhere in what was captured since the last clear; it says nothing
// about order or how often the text came.
bool Logged(const std::string& text)
{
    for (const std::string& line : gLog)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

IGVec2f P(float x, float y)
{
    IGVec2f p;
    p.x = x;
    p.y = y;
    return p;
}
} // namespace

class Top25Test : public OnlineScreenFixture
{
protected:
    void SetUp() override
    {
        OnlineScreenFixture::SetUp();
        gLog.clear();
        // Installed after the base set-up, so messages from creating the window are not captured.
        OSSetLogSink(&CaptureLog);
    }
    void TearDown() override
    {
        OSSetLogSink(nullptr);
        OnlineScreenFixture::TearDown();
    }

    // ShowTop25 loads the scene at once, with no task in between, so the lookup needs no step. The
    // mode decides where "back" leads: 0 to the main menu, 1 to the scene below.
    GTop25* Open(int mode)
    {
        mWindow->ShowTop25(mode);
        return dynamic_cast<GTop25*>(FindScene("top_25"));
    }

    FWSceneObject* Find(GTop25* top, const char* name) { return FindChildByStrId(top, IGString(name), 8); }

    std::string Text(GTop25* top, const char* name)
    {
        FWTextObject* text = dynamic_cast<FWTextObject*>(Find(top, name));
        if (!text)
            return "<none>";
        std::string out;
        for (int i = 0; i < text->mText.Length(); ++i)
            out += static_cast<char>(text->mText.mChars[i]);
        return out;
    }

    // A missing object counts as hidden. Only the object's own flag is read, not those of its
    // parents.
    bool Visible(GTop25* top, const char* name)
    {
        FWSceneObject* object = Find(top, name);
        return object && object->mVisible;
    }

    static float X(GTop25* top) { return top->mNotepad->mQuad.mX; }
    static float Y(GTop25* top) { return top->mNotepad->mQuad.mY; }

    // Frames of 16 ms on the scene alone until the state leaves `state` (at most `seconds`).
    static float RunWhile(GTop25* top, int state, float seconds)
    {
        // Counts in seconds while Update takes milliseconds. The time comes out in whole frames,
        // so it can pass the true duration by up to 0.016, which the 0.02 tolerances of the
        // callers cover. The limit keeps a stuck state from hanging the test.
        float t = 0.0f;
        while (top->mMovingState == state && t < seconds)
        {
            top->Update(16.0f);
            t += 0.016f;
        }
        return t;
    }
};

TEST_F(Top25Test, OpensOnTheCurrentPackAtRestWithTheSpinnerAndTheIndicatorsHidden)
{
    SetPacks({1, 2});
    GTop25* top = Open(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top, TopScene());
    EXPECT_EQ(top->mMode, 0);
    EXPECT_EQ(top->mShownPackId, 1);
    EXPECT_TRUE(top->mLocalShown);
    EXPECT_EQ(top->mMovingState, GTop25::msIdle);
    EXPECT_FLOAT_EQ(X(top), top->mStartPos.x);
    EXPECT_FLOAT_EQ(Y(top), top->mStartPos.y);
    EXPECT_EQ(top->mRows.Count(), 25);
    // The pointers are checked one by one, as the tests for local tables rely on each of the 25
    // rows being complete.
    for (int i = 0; i < top->mRows.Count(); ++i)
    {
        ASSERT_NE(top->mRows[i].digit, nullptr) << i;
        ASSERT_NE(top->mRows[i].name, nullptr) << i;
        ASSERT_NE(top->mRows[i].score, nullptr) << i;
    }
    Step();
    EXPECT_FALSE(Visible(top, "clock"));
    EXPECT_FALSE(Visible(top, "darkness"));
    EXPECT_FALSE(Visible(top, "go_to_local_top"));
    EXPECT_FALSE(Visible(top, "go_to_global_top"));
    // The spinner turns while hidden: one frame per 70 ms, 16 frames round.
    int start = top->mClockStartFrame;
    std::vector<int> frames;
    // Seventeen updates go once past the wrap: the fifteenth shows frame 15, the sixteenth returns
    // to 0 and the last shows 1.
    for (int i = 0; i < 17; ++i)
    {
        top->Update(70.0f);
        frames.push_back(top->mClock->GetFrame() - start);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}));
    // A second opener call while the screen is open loads nothing new.
    mWindow->ShowTop25(1);
    EXPECT_EQ(top, TopScene());
}

TEST_F(Top25Test, LocalTablesRankThePackTotalsWithTheOwnRow)
{
    SetPacks({3, 4});
    struct Seed
    {
        const char* name;
        int pack;
        int score;
    };
    // By pack this gives Cyd 3400, Dee 2100 and Ada 1200 in pack 3, and Bo 900 and Eli 50 in pack
    // 4. The seeds are not in rank order, so the table has to sort them.
    const Seed players[] = {{"Ada", 3, 1200}, {"Bo", 4, 900}, {"Cyd", 3, 3400}, {"Dee", 3, 2100}, {"Eli", 4, 50}};
    for (const Seed& seed : players)
        AddPlayer(seed.name, seed.pack, seed.score);

    // The own row appears only when the current player has a total in the shown pack: Dee is
    // second in pack 3, while Bo, who scored only in pack 4, gets no own row there.
    struct Case
    {
        const char* current;
        int shownPack;
        std::vector<std::string> names;
        std::vector<std::string> scores;
        std::string ownPlace; // "" when the own row is hidden
    };
    const Case cases[] = {
        {"Dee", 3, {"Cyd", "Dee", "Ada"}, {"3400", "2100", "1200"}, "2"},
        {"Bo", 3, {"Cyd", "Dee", "Ada"}, {"3400", "2100", "1200"}, ""},
        {"Eli", 4, {"Bo", "Eli"}, {"900", "50"}, "2"},
        {"Ada", 99, {}, {}, ""}, // no player scored in this pack
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.current) + " on pack " + std::to_string(c.shownPack));
        ASSERT_TRUE(mWindow->GetLocalScore().SelectUser(IGString(c.current)));
        // The first pack entry is turned into pack 99 for the last case and is 3 otherwise, so the
        // shown id always has an entry whose name can go into the title.
        mWindow->GetLevelPacksData().mPacks[0].packId = c.shownPack == 99 ? 99 : 3;
        mWindow->GetLevelPacksData().mPacks[0].name = IGString(c.shownPack == 99 ? "Empty Pack" : "Pack 3");
        // Set before Open, because the screen takes its pack from here when it is built.
        mWindow->GetLevelPacksData().currentPackId = c.shownPack;
        GTop25* top = Open(0);
        ASSERT_NE(top, nullptr);
        // Runs over all 25 rows and not just the filled ones, so rows past the last player are
        // proved hidden.
        for (int i = 0; i < 25; ++i)
        {
            bool shown = i < static_cast<int>(c.names.size());
            std::string n = std::to_string(i);
            EXPECT_EQ(Visible(top, ("dig" + n).c_str()), shown) << i;
            EXPECT_EQ(Visible(top, ("text" + n).c_str()), shown) << i;
            EXPECT_EQ(Visible(top, ("score" + n).c_str()), shown) << i;
            if (shown)
            {
                EXPECT_EQ(Text(top, ("text" + n).c_str()), c.names[i]);
                EXPECT_EQ(Text(top, ("score" + n).c_str()), c.scores[i]);
                // The rank is printed in the file; the table leaves it alone.
                EXPECT_EQ(Text(top, ("dig" + n).c_str()), std::to_string(i + 1));
            }
        }
        EXPECT_EQ(Visible(top, "self_score"), !c.ownPlace.empty());
        if (!c.ownPlace.empty())
        {
            EXPECT_EQ(Text(top, "dig_self"), c.ownPlace);
            EXPECT_EQ(Text(top, "text_self"), std::string(c.current));
        }
        std::string packName = c.shownPack == 99 ? "Empty Pack" : "Pack " + std::to_string(c.shownPack);
        EXPECT_EQ(Text(top, "title"), "Local " + packName);
        EXPECT_TRUE(Logged("mCurrentLevelPackId = " + std::to_string(c.shownPack)));
        // The scene must go before the next case: while it is open, ShowTop25 loads nothing new
        // and the old table would be checked again.
        delete mWindow->DeleteSceneByName("top_25");
    }
}

TEST_F(Top25Test, VerticalDragsFollowTheFingerWithARubberBandBeyondTheBorders)
{
    SetPacks({1});
    GTop25* top = Open(0);
    ASSERT_NE(top, nullptr);
    // The expected steps below are worked out for this height; with another one the divisors would
    // differ.
    ASSERT_FLOAT_EQ(top->mHeight, 300.0f);
    struct Case
    {
        float startY;
        float dx, dy;
        // Beyond a border the finger's step is divided by a number that grows with the distance.
        // It is 10.5 at 150 units and 20 at 300, as on a straight line from 1 at the border: 21 /
        // 10.5 = 2 and 40 / 20 = 2.
        float expectedStep; // of y
        int state;
    };
    const float topBorder = top->mTopBorder, bottom = top->mBottomBorder;
    const Case cases[] = {
        {0.0f, 5.0f, 5.0f, 5.0f, GTop25::msVertical},                // a tie scrolls vertically
        {0.0f, 3.0f, -20.0f, -20.0f, GTop25::msVertical},            // between the borders: one to one
        {topBorder + 150.0f, 0.0f, 21.0f, 2.0f, GTop25::msVertical}, // half a height above: 1/10.5
        {bottom - 150.0f, 0.0f, -21.0f, -2.0f, GTop25::msVertical},  // and below
        {topBorder + 300.0f, 0.0f, 40.0f, 2.0f, GTop25::msVertical}, // a whole height: 1/20
        {0.0f, 12.0f, 4.0f, 0.0f, GTop25::msHorizontal},             // mostly sideways: no vertical move
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startY);
        top->ShowLocalTable();
        // Placed after ShowLocalTable and right before the drag, so the step is measured from
        // startY and not from where the last case ended.
        top->mNotepad->SetPosition(0.0f, c.startY);
        // The first point is where the finger is now and the second where it was, so their
        // difference is (dx, dy).
        top->OnDrag(P(500.0f + c.dx, 300.0f + c.dy), P(500.0f, 300.0f), 1);
        EXPECT_EQ(top->mMovingState, c.state);
        EXPECT_NEAR(Y(top) - c.startY, c.expectedStep, 1e-3);
        if (c.state == GTop25::msVertical)
        {
            // The speed comes from the finger's step and not from the damped one: a step of 21
            // that moves the pad by 2 still gives 525.
            EXPECT_FLOAT_EQ(top->mVelocity.y, c.dy * 25.0f);
            EXPECT_FLOAT_EQ(top->mFriction, 1.0f);
        }
        top->OnTouchEnded(500.0f, 300.0f, 1);
    }
}

TEST_F(Top25Test, AGlidePastTheTopSlowsDownHardAndEasesBackToTheBorder)
{
    SetPacks({1});
    GTop25* top = Open(0);
    ASSERT_NE(top, nullptr);
    // Starts 20 units inside the border, where a drag is one to one, so the step of 30 leaves the
    // pad 10 beyond it with a speed of 750 for the glide.
    top->mNotepad->SetPosition(0.0f, top->mTopBorder - 20.0f);
    top->OnDrag(P(500.0f, 330.0f), P(500.0f, 300.0f), 1);
    top->OnTouchEnded(500.0f, 330.0f, 1);
    ASSERT_EQ(top->mMovingState, GTop25::msVerticalMomentum);
    EXPECT_TRUE(Logged("SetMovingState( msVerticalMomentum )"));

    float highest = Y(top);
    float friction = 0.0f;
    float t = 0.0f;
    while (top->mMovingState == GTop25::msVerticalMomentum && t < 10.0f)
    {
        top->Update(16.0f);
        t += 0.016f;
        // Friction is sampled only while the pad is past the border, since the glide must be
        // braked far harder there than the 1.0 used on release.
        if (Y(top) > top->mTopBorder)
            friction = std::max(friction, top->mFriction);
        highest = std::max(highest, Y(top));
    }
    EXPECT_GT(highest, top->mTopBorder);
    EXPECT_GE(friction, 10.0f);
    ASSERT_EQ(top->mMovingState, GTop25::msVerticalBackToBorder);
    EXPECT_TRUE(Logged("SetMovingState( msVerticalBackToBorder )"));
    // The target is the border that was overrun, not the start position as such.
    EXPECT_FLOAT_EQ(top->mReturnTargetY, top->mTopBorder);

    float back = RunWhile(top, GTop25::msVerticalBackToBorder, 2.0f);
    // With frames of 16 ms the return ends on the 44th, at 0.704 s.
    EXPECT_NEAR(back, 0.7f, 0.02f);
    EXPECT_EQ(top->mMovingState, GTop25::msIdle);
    // The curve is evaluated a frame past its end: within a unit of the border.
    EXPECT_NEAR(Y(top), top->mTopBorder, 1.0f);
}

TEST_F(Top25Test, ATapDuringAGlideStopsTheNotepadOnTheSpot)
{
    SetPacks({1});
    GTop25* top = Open(0);
    ASSERT_NE(top, nullptr);
    top->mNotepad->SetPosition(0.0f, 0.0f);
    // The step of -20 gives a speed of -500, and the pad is well between the borders, so the glide
    // would go on for more than the two frames below.
    top->OnDrag(P(500.0f, 280.0f), P(500.0f, 300.0f), 1);
    top->OnTouchEnded(500.0f, 280.0f, 1);
    top->Update(16.0f);
    top->Update(16.0f);
    ASSERT_EQ(top->mMovingState, GTop25::msVerticalMomentum);
    float y = Y(top);
    // A touch that ends without a drag counts as a tap; its position differs from the last one,
    // and the pad must not jump to it.
    top->OnTouchEnded(500.0f, 400.0f, 1);
    EXPECT_EQ(top->mMovingState, GTop25::msIdle);
    // Twenty idle frames would reveal any speed left over from the glide.
    for (int i = 0; i < 20; ++i)
        top->Update(16.0f);
    EXPECT_FLOAT_EQ(Y(top), y);
}

TEST_F(Top25Test, SidewaysSwipesReturnFlyOutOrChangeThePack)
{
    struct Case
    {
        std::vector<int> packs;
        // The signed path of the finger. It has to exceed 100 units to change the pack, so -100
        // still returns and -120 flies out.
        float travel; // in steps of at most 30 units
        int shownAfter;
        int flyState;
    };
    // The pack order is a ring: from pack 1 of three, a step back lands on 3 and a step forward on
    // 2. With a single pack both directions lead to itself.
    const Case cases[] = {
        {{1, 2, 3}, -60.0f, 1, GTop25::msHorizontalBackToPos},  // short: back to the centre
        {{1, 2, 3}, -100.0f, 1, GTop25::msHorizontalBackToPos}, // exactly the distance: no fly-out
        {{1, 2, 3}, -120.0f, 3, GTop25::msHorizontalLeft},      // leftward: the previous pack
        {{1, 2, 3}, 120.0f, 2, GTop25::msHorizontalRight},      // rightward: the next pack
        {{1}, -120.0f, 1, GTop25::msHorizontalLeft},            // one pack comes back as itself
        {{1}, 120.0f, 1, GTop25::msHorizontalRight},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.packs.size()) + " packs, travel " + std::to_string(c.travel));
        SetPacks(c.packs);
        GTop25* top = Open(0);
        ASSERT_NE(top, nullptr);
        float x = 500.0f;
        float remaining = c.travel;
        // The fly-out can start during the drag itself, so the loop also stops on the state; this
        // relies on the fly states coming after msHorizontal in the enum. Whole steps of 30 and
        // their remainders are exact in float, so `remaining` does reach 0.
        while (remaining != 0.0f && top->mMovingState <= GTop25::msHorizontal)
        {
            float step = fabsf(remaining) > 30.0f ? (remaining > 0 ? 30.0f : -30.0f) : remaining;
            top->OnDrag(P(x + step, 300.0f), P(x, 300.0f), 1);
            x += step;
            remaining -= step;
        }
        top->OnTouchEnded(x, 300.0f, 1);
        EXPECT_EQ(top->mMovingState, c.flyState);
        if (c.flyState == GTop25::msHorizontalBackToPos)
        {
            // The return takes 13 frames of 16 ms, 0.208 s, and must end exactly on the centre.
            float t = RunWhile(top, GTop25::msHorizontalBackToPos, 1.0f);
            EXPECT_NEAR(t, 0.2f, 0.02f);
            EXPECT_FLOAT_EQ(X(top), 0.0f);
        }
        else
        {
            // A release and drag steps during the fly-out change nothing.
            float flyX = X(top);
            top->OnDrag(P(x + 30.0f, 300.0f), P(x, 300.0f), 1);
            EXPECT_FLOAT_EQ(X(top), flyX);
            float out = RunWhile(top, c.flyState, 1.0f);
            EXPECT_NEAR(out, 0.3f, 0.02f);
            // The re-entry state is taken as the enumerator right after the fly-out one, for both
            // directions; inserting a value between them breaks this check.
            EXPECT_EQ(top->mMovingState, c.flyState + 1);
            // The new pack is already in place when the fly-out ends, so the pad comes back in
            // with its new table and title.
            EXPECT_EQ(top->mShownPackId, c.shownAfter);
            EXPECT_EQ(Text(top, "title"), "Local Pack " + std::to_string(c.shownAfter));
            // Re-entry from the other side.
            EXPECT_EQ(X(top) > 0.0f, c.flyState == GTop25::msHorizontalLeft);
            // A drag during the re-entry must be ignored too; otherwise the duration or the
            // resting position checked below would be off.
            top->OnDrag(P(x + 30.0f, 300.0f), P(x, 300.0f), 1);
            float in = RunWhile(top, c.flyState + 1, 1.0f);
            EXPECT_NEAR(in, 0.3f, 0.02f);
        }
        EXPECT_EQ(top->mMovingState, GTop25::msIdle);
        EXPECT_FLOAT_EQ(X(top), top->mStartPos.x);
        // The next case changes the packs, which only a newly built screen takes up.
        delete mWindow->DeleteSceneByName("top_25");
    }
}

TEST_F(Top25Test, MissingOrUnusableNotepadSettingsTakeTheDefaults)
{
    // An empty value takes the default, while a text that is no number is read as 0 and kept if
    // the borders still make sense, as with a top of 0 over a bottom of -290. A height of 0, or a
    // top equal to the bottom, is replaced by the defaults and logged.
    struct Case
    {
        std::string settings;
        float height, topBorder, bottomBorder;
        bool logged;
    };
    const Case cases[] = {
        {"", 300.0f, 277.0f, -290.0f, false},
        {"<notepad_settings><height value=\"\"/><top_border value=\"x\"/></notepad_settings>", 300.0f, 0.0f, -290.0f,
         false},
        {"<notepad_settings><height value=\"0\"/></notepad_settings>", 300.0f, 277.0f, -290.0f, true},
        {"<notepad_settings><top_border value=\"40\"/><bottom_border value=\"40\"/></notepad_settings>", 300.0f, 277.0f,
         -290.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings);
        // Logged searches everything captured so far, so without this a message from an earlier
        // case would satisfy a later one.
        gLog.clear();
        std::string path = DataHome() + "/pad.sxm";
        // The temporary stream closes with this statement, so the scene file is fully written
        // before it is loaded.
        std::ofstream(path) << "<scene type=\"GTop25\" str_id=\"top_25\">" << c.settings
                            << "<objects><object type=\"GImageObject\" str_id=\"notepad_top25\"/></objects></scene>";
        GTop25* top = dynamic_cast<GTop25*>(mWindow->LoadScene(path.c_str()));
        ASSERT_NE(top, nullptr);
        EXPECT_FLOAT_EQ(top->mHeight, c.height);
        EXPECT_FLOAT_EQ(top->mTopBorder, c.topBorder);
        EXPECT_FLOAT_EQ(top->mBottomBorder, c.bottomBorder);
        // No case sets these values, so they must hold their defaults whatever is wrong with the
        // others.
        EXPECT_FLOAT_EQ(top->mHorizontalDistance, 100.0f);
        EXPECT_FLOAT_EQ(top->mRightAppearPos.x, 480.0f);
        EXPECT_FLOAT_EQ(top->mLeftAppearPos.x, -480.0f);
        // The start position has a default of its own: it stays 277 even where the top border was
        // read as 0.
        EXPECT_FLOAT_EQ(top->mStartPos.y, 277.0f);
        EXPECT_EQ(Logged("unusable"), c.logged);
        // Rows missing from the file are simply absent: filling the table does not fail.
        top->SetMode(7);
        EXPECT_EQ(top->mButtonGroup.mButtons.Count(), 0);
        // This scene was loaded without being opened as the screen, and the test has to delete it.
        delete top;
    }
}

TEST_F(Top25Test, BackReturnsToWhereTheScreenCameFrom)
{
    SetPacks({1});
    // Mode 1: above the result screen, which is on top again afterwards.
    PushStandIn("result");
    ASSERT_NE(Open(1), nullptr);
    Step();
    // A fixed point on the "back" button; the step before it lets the new scene run one frame
    // first.
    Tap(74, 74);
    Steps(2);
    EXPECT_EQ(FindScene("top_25"), nullptr);
    ASSERT_NE(TopScene(), nullptr);
    EXPECT_STREQ(TopScene()->mStrId.CStr(), "result");
    // Removed so that the second half starts without a result screen to fall back on.
    delete mWindow->DeleteSceneByName("result");

    // Mode 0: the screen goes and the main menu is asked for.
    ASSERT_NE(Open(0), nullptr);
    Step();
    Tap(74, 74);
    Steps(2);
    EXPECT_EQ(FindScene("top_25"), nullptr);
    // The menu can only be shown when its scene file is found from the working directory; without
    // it, only the disappearance of the top-25 screen is checked.
    std::ifstream menu("assets/resource_win/1024_main_menu.sxm");
    if (menu.good())
    {
        EXPECT_NE(FindScene("main_menu"), nullptr);
    }
}

TEST_F(Top25Test, TheBezierEaseRunsFromStartToTargetAndArrivesWithoutSpeed)
{
    // The first argument is the elapsed share of the time, from 0 to 1, followed by start and
    // target. Both ends must be met exactly.
    EXPECT_FLOAT_EQ(GTop25::BezierEase(0.0f, 400.0f, 277.0f, 0.65f, 1.0f), 400.0f);
    EXPECT_FLOAT_EQ(GTop25::BezierEase(1.0f, 400.0f, 277.0f, 0.65f, 1.0f), 277.0f);
    float nearEnd = GTop25::BezierEase(0.99f, 400.0f, 277.0f, 0.65f, 1.0f);
    float half = GTop25::BezierEase(0.5f, 400.0f, 277.0f, 0.65f, 1.0f);
    // The last hundredth of the time covers well under a hundredth of the way.
    EXPECT_LT(fabsf(nearEnd - 277.0f), 0.05f * (400.0f - 277.0f) * 0.01f);
    EXPECT_LT(half, 400.0f - (400.0f - 277.0f) * 0.5f); // more than half the way at half the time
}

TEST_F(Top25Test, TheScreenDrawsThePadOverTheDesk)
{
    SetPacks({1, 2});
    mWindow->GetLevelPacksData().mPacks[0].name = IGString("Harbour");
    const char* names[] = {"Marguerite", "Tobias", "Ines", "Wen", "Oskar"};
    // The totals are out of order and include a 0; Wen's 15600 ranks third, behind 22410 and
    // 18250.
    const int scores[] = {18250, 22410, 9870, 15600, 0};
    for (int i = 0; i < 5; ++i)
        AddPlayer(names[i], 1, scores[i]);
    ASSERT_TRUE(mWindow->GetLocalScore().SelectUser(IGString("Wen")));
    ASSERT_NE(Open(0), nullptr);
    Steps(3);
    std::vector<unsigned char> frame = ReadFrame();
    // Four bytes per pixel, row after row; `at` depends on this size for its index and reads only
    // the first byte of a pixel.
    ASSERT_EQ(frame.size(), 1024u * 768u * 4u);
    // The pad's paper is light; the desk at the left edge is dark wood.
    auto at = [&](int x, int y) { return frame[(static_cast<size_t>(y) * 1024 + x) * 4]; };
    // The limits of 200 and 160 lie well apart, so the check tells paper from wood without
    // depending on exact colours.
    EXPECT_GT(at(512, 400), 200);
    EXPECT_LT(at(8, 400), 160);
    Screenshot("top_25");
}

TEST_F(Top25Test, TheMainMenusHighscoreButtonOpensItAndBackReturnsToTheMenu)
{
    SetPacks({1});
    AddPlayer("Ada", 1, 500);
    ASSERT_TRUE(mWindow->GetLocalScore().SelectUser(IGString("Ada")));
    GGameScene* menu = ShowMainMenuOnly(*this, mWindow);
    ASSERT_NE(menu, nullptr);
    Steps(3);
    float x = 0, y = 0;
    // The button's place is taken from the scene, so this tap follows a changed layout.
    ASSERT_TRUE(ObjectCentre(menu, "highscore", &x, &y));
    Tap(x, y);
    Steps(3);
    GTop25* top = dynamic_cast<GTop25*>(FindScene("top_25"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->mMode, 0);
    // Opened from the menu, the screen replaces it instead of lying above it, so "back" has to
    // bring the menu up again.
    EXPECT_EQ(FindScene("main_menu"), nullptr);
    EXPECT_EQ(Text(top, "text0"), "Ada");
    Tap(74, 74);
    Steps(3);
    EXPECT_EQ(FindScene("top_25"), nullptr);
    EXPECT_NE(FindScene("main_menu"), nullptr);
}
