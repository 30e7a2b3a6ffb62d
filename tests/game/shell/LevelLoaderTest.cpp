// The level loader over the generated level-loader screen: its load list from a level's scene file,
// its segments, its references and its end task.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "GameFixture.h"
#include "engine/render/IGTexture.h"
#include "framework/FWImageObject.h"
#include "game/shell/GEndLevelLoadTask.h"
#include "game/shell/GLevelData.h"
#include "game/shell/GLevelLoader.h"
#include "game/shell/GWindow.h"

namespace
{
// Exercises the level loader on a small level file that names three texture lists. SetUp pushes a
// loader on the window's stack and writes the level file; a test then calls Prepare, which builds
// the load list and the checkpoints, and moves time on with LoadStep or through the window. Each
// finished segment but the last loads one list, and the last one queues the end task. Prepare has
// to come before LoadStep, since it sets the items and the segment time that the steps work
// through. Count reads the texture manager's reference counts, to show that the loader returns
// what it took.
class LevelLoaderTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        mLoader = dynamic_cast<GLevelLoader*>(mWindow->LoadScene("assets/resource_win/1024_level_loader.sxm"));
        ASSERT_NE(mLoader, nullptr);
        mWindow->PushModalScene(mLoader);
        mLevel.sxm = IGString((DataHome() + "/level.sxm").c_str());
        std::ofstream(mLevel.sxm.CStr()) << "<scene type=\"GGameScene\" str_id=\"search\"><scene_resource>"
                                            "<resources id=\"1024_ui_kit.rxm\"/><resources id=\"480_digits0.rxm\"/>"
                                            "<resources id=\"1024_loader.rxm\"/></scene_resource></scene>";
    }

    int Count(const char* path)
    {
        int index = -1;
        if (!mWindow->GetTextureManager().FindByName(path, index))
            return 0;
        return mWindow->GetTextureManager().mTextures[index]->mRefCount;
    }

    // The scene sits on the window's stack and this pointer does not own it. After a test removes
    // the scene by name it must not be used.
    GLevelLoader* mLoader = nullptr;
    GLevelData mLevel;
};
} // namespace

// Three items give 3 + 2 = 5 checkpoints and four segments of 0.5 s, 2 s in all. The first three
// segments each end with one load; the fourth only fills the bar and queues the end task.
TEST_F(LevelLoaderTest, ThreeListsGiveFiveCheckpointsAndLoadsAfterTheFirstThreeSegments)
{
    FWImageObject* bar = dynamic_cast<FWImageObject*>(mLoader->mProgress);
    ASSERT_NE(bar, nullptr);
    // The bar is already empty before Prepare, so the screen does not show a full bar in its first
    // frame.
    EXPECT_EQ(bar->mRangeTo, 0.0f);
    mLoader->Prepare(mLevel);
    ASSERT_EQ(mLoader->mItems.Count(), 3);
    EXPECT_STREQ(mLoader->mItems[0].path.CStr(), "assets/resource_win/1024_ui_kit.rxm");
    ASSERT_EQ(mLoader->mCheckpoints.Count(), 5);
    EXPECT_EQ(mLoader->mCheckpoints[2].y, 0.5f);
    EXPECT_EQ(mLoader->mCheckpoints[4].y, 1.0f);
    EXPECT_FLOAT_EQ(mLoader->mSegmentTime, 0.5f);

    for (int segment = 1; segment <= 3; ++segment)
    {
        // Five steps of 0.1 s make exactly one segment of 0.5 s. A step of 0.1 s is the longest
        // that counts in full here.
        for (int i = 0; i < 5; ++i)
            mLoader->LoadStep(0.1f);
        EXPECT_EQ(mLoader->mNextItem, segment);
        EXPECT_TRUE(mWindow->mTasks.IsEmpty());
    }
    // Three of four segments are done, so the bar stands at 3/4 although all lists are loaded.
    EXPECT_FLOAT_EQ(bar->mRangeTo, 0.75f);
    for (int i = 0; i < 5; ++i)
        mLoader->LoadStep(0.1f);
    EXPECT_FALSE(mLoader->mPrepared);
    EXPECT_EQ(bar->mRangeTo, 1.0f);
    // LoadStep only queues the task. It stays in the queue for inspection because these direct
    // calls bypass the window's Update.
    ASSERT_EQ(mWindow->mTasks.Count(), 1);
    EXPECT_NE(dynamic_cast<GEndLevelLoadTask*>(mWindow->mTasks[0]), nullptr);
}

// The level loader treats long frames as the start-up loader does: 500 ms count as 0.01 s.
TEST_F(LevelLoaderTest, AHalfSecondFrameMovesTheBarByOneHundredthOfASecond)
{
    mLoader->Prepare(mLevel);
    mWindow->Update(500);
    EXPECT_FLOAT_EQ(mLoader->mElapsed, 0.01f);
}

// A level file that cannot be read leaves the load list empty instead of stopping the loader. Two
// checkpoints remain, the bar fills in one segment, and the end task is still queued so that the
// game moves on.
TEST_F(LevelLoaderTest, AnUnreadableLevelFileFillsTheBarInOneSegment)
{
    GLevelData missing;
    missing.sxm = IGString("assets/resource_win/no_such_level.sxm");
    mLoader->Prepare(missing);
    EXPECT_EQ(mLoader->mItems.Count(), 0);
    ASSERT_EQ(mLoader->mCheckpoints.Count(), 2);
    for (int i = 0; i < 20; ++i)
        mLoader->LoadStep(0.1f);
    EXPECT_FALSE(mLoader->mPrepared);
    EXPECT_EQ(mWindow->mTasks.Count(), 1);
}

TEST_F(LevelLoaderTest, TheLoadersReferencesAreGivenBackWhenItGoes)
{
    // Taken before Prepare, so references held by others do not affect the comparison.
    int kit = Count("assets/resource_win/1024_ui_kit.rxm");
    mLoader->Prepare(mLevel);
    // Twenty steps of 0.1 s cover the full 2 s, so all three lists have been loaded by the time
    // the count is read.
    for (int i = 0; i < 20; ++i)
        mLoader->LoadStep(0.1f);
    EXPECT_EQ(Count("assets/resource_win/1024_ui_kit.rxm"), kit + 1);
    delete mWindow->DeleteSceneByName("level_loader");
    EXPECT_EQ(Count("assets/resource_win/1024_ui_kit.rxm"), kit);
}

TEST_F(LevelLoaderTest, TheEndTaskDropsAPendingTapAndClosesTheLoader)
{
    mLoader->Prepare(mLevel);
    // A press and a release at the same point leave a tap waiting on mTapTimer. Were it kept, it
    // could reach the screen that follows the loader.
    mWindow->OnTouchDown(10, 10, 1);
    mWindow->OnTouchUp(10, 10, 1);
    GEndLevelLoadTask task;
    // Run directly on the window rather than through its queue, so nothing but the task itself can
    // have cleared the tap or removed the scene.
    task.Execute(mWindow);
    EXPECT_EQ(mWindow->mTapTimer, 0.0f);
    EXPECT_FALSE(mWindow->mPressed);
    EXPECT_EQ(FindScene("level_loader"), nullptr);
}

TEST_F(LevelLoaderTest, TheLoaderStopsTheMenuMusic)
{
    mWindow->mMenuMusic = 5;
    // SetUp's loader was loaded before mMenuMusic was set, so a second one is needed to see the
    // change to -1. It is never pushed, and the test deletes it.
    GGameScene* second = mWindow->LoadScene("assets/resource_win/1024_level_loader.sxm");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mWindow->mMenuMusic, -1);
    delete second;
}

TEST_F(LevelLoaderTest, TheLevelLoadingScreenDrawsItsBarOverTheLoadingScreenBelow)
{
    mLoader->Prepare(mLevel);
    Advance(0.9f);
    std::vector<unsigned char> frame = ReadFrame();
    // Fatal, because the pixel reads below index into the frame without a check of their own.
    ASSERT_EQ(frame.size(), 1024u * 768u * 4u);
    mkdir("test-game", 0755);
    WriteFramePng("test-game/level-loader.png", frame);
    // The warm paint fills the tube's channel from its left end, part of the way.
    auto paint = [&](int x)
    {
        // Four bytes a pixel, 1024 pixels a row, row 597: x = 250 starts at byte (597 * 1024 +
        // 250) * 4 = 2446312.
        const unsigned char* p = &frame[(static_cast<size_t>(597) * 1024 + x) * 4];
        // Each of the first three bytes may differ by up to 30, which leaves room for shading. The
        // fourth byte is not compared.
        return abs(p[0] - 0xEA) <= 30 && abs(p[1] - 0x8F) <= 30 && abs(p[2] - 0x2C) <= 30;
    };
    // One point lies in the filled part and one beyond its end, so both an empty bar and a full
    // one fail.
    EXPECT_TRUE(paint(250));
    EXPECT_FALSE(paint(770));
}
