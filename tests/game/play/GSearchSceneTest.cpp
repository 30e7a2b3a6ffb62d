// The rules of a level: finding and scoring, misses, the clock, the end, the reveal and the result.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "PlayTestSupport.h"
#include "engine/render/IGTexture.h"
#include "framework/FWTextObject.h"
#include "game/play/GGameTimer.h"
#include "game/play/GHidePauseTask.h"
#include "game/play/GHideResultTask.h"
#include "game/play/GParticleText.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/play/GToMainMenuFromPauseTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
// Where the fixture's numbers 1, 2 and 3 lie on the screen: one row, 100 units apart. A tap at
// (512, 384) finds number 2.
const float kAt1X = 412.0f, kAt2X = 512.0f, kAt3X = 612.0f, kRowY = 384.0f;

// Used on the recorded sound ids, to check that a sound was played exactly so many times.
int Count(const std::vector<int>& values, int value)
{
    int n = 0;
    for (int v : values)
        n += v == value;
    return n;
}
} // namespace

// Gives the fixture's tests their own suite name.
class SearchScene : public PlayFixture
{
};

TEST_F(SearchScene, BindsNumbersMarkersClockAndParameters)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->mSearchObjects.Count(), 3);
    EXPECT_STREQ(scene->mSearchObjects[2]->mStrId.CStr(), "3");
    EXPECT_EQ(scene->mSearchObjects[0]->mAlpha, 0) << "numbers are invisible hit areas";
    ASSERT_NE(scene->mTimer, nullptr);
    EXPECT_FLOAT_EQ(scene->mTimeLeft, 60.0f);
    // The digit frames start at 100, so frame 101 is the digit 1 in the minutes' ones place.
    EXPECT_EQ(scene->mTimer->mM1->GetFrame(), 101) << "60 s shows 01:00";
    EXPECT_FLOAT_EQ(scene->mScaleMin, 0.5f);
    EXPECT_FLOAT_EQ(scene->mSearchRect[3], 700.0f);
}

TEST_F(SearchScene, MissingParamsGiveTheDefaults)
{
    // The second argument puts an element without any parameters in their place, so each value
    // below is the scene's own default.
    GSearchScene* scene = PushLevel("", "<nothing/>");
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->mScaleMin, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(scene->mScaleMax, 1.0f);
    EXPECT_FLOAT_EQ(scene->mSceneSize.x, 1308.0f);
    EXPECT_FLOAT_EQ(scene->mCenterScreen.y, 160.0f);
    EXPECT_FLOAT_EQ(scene->mSearchRect[2], 436.0f);
}

TEST_F(SearchScene, ScoringFollowsTheWorkedCase)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // Finds at 5.0, 6.5, 7.5 and 12.0 s: the time since the previous new find is what counts.
    const float sincePrevious[4] = {5.0f, 1.5f, 1.0f, 4.5f};
    const int bonusAfter[4] = {0, 3, 9, 9};
    const int scoreAfter[4] = {10, 25, 45, 70};
    for (int i = 0; i < 4; ++i)
    {
        scene->mLastFoundTimer = sincePrevious[i];
        // OnFound is called directly and takes the number as given, so 4 counts although the level
        // has only three number objects.
        scene->OnFound(i + 1, IGVec2f{100.0f, 100.0f});
        EXPECT_EQ(scene->mResult.digitScore, scoreAfter[i]) << "find " << i + 1;
        EXPECT_EQ(scene->mResult.speedBonus, bonusAfter[i]) << "find " << i + 1;
    }
    // The slow fourth find puts the next bonus back to 3; without it the step would have gone on
    // growing from 6.
    EXPECT_EQ(scene->mFastBonusSize, 3);
    EXPECT_EQ(scene->mResult.digitsFound, 4);
    // foundDigits holds the numbers in the order of finding, so index 3 is the fourth find.
    EXPECT_EQ(scene->mResult.foundDigits[3], 4);
    EXPECT_EQ(Count(mSounds.mPlayed, 4), 4);
}

TEST_F(SearchScene, SpeedBonusWindowIncludesItsLimit)
{
    struct Case
    {
        float since;
        // At exactly 2.0 s the second find still earns 3 points, at 2.01 s none.
        int bonus;
    } cases[] = {{2.0f, 3}, {2.01f, 0}, {0.0f, 3}};
    for (const Case& c : cases)
    {
        GSearchScene* scene = PushLevel();
        ASSERT_NE(scene, nullptr);
        // The first find earns no speed bonus; it is only there so that the second has one before
        // it.
        scene->OnFound(1, IGVec2f{0.0f, 0.0f});
        // Set after the first find, so that the second one sees exactly this time.
        scene->mLastFoundTimer = c.since;
        scene->OnFound(2, IGVec2f{0.0f, 0.0f});
        EXPECT_EQ(scene->mResult.speedBonus, c.bonus) << c.since;
        // DeleteSceneByName takes the scene out of the window and leaves deleting it to the
        // caller. mScene is cleared so that the fixture keeps no pointer to a deleted scene.
        delete mWindow->DeleteSceneByName("search");
        mScene = nullptr;
    }
}

TEST_F(SearchScene, TapsFindTheirNumberOnceAndMissElsewhere)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    Tap(kAt2X, kRowY);
    EXPECT_TRUE(scene->mSearchObjects[1]->found);
    EXPECT_FALSE(scene->mSearchObjects[0]->found);
    EXPECT_EQ(scene->mResult.digitsFound, 1);
    EXPECT_EQ(scene->mParticleTexts.mLive.Count(), 8) << "a burst of eight flying numbers";

    float before = scene->mTimeLeft;
    Tap(kAt2X, kRowY);
    EXPECT_EQ(scene->mResult.digitsFound, 1) << "a found number counts once";
    EXPECT_EQ(Count(mSounds.mPlayed, 2), 1);
    EXPECT_EQ(scene->mResult.misses, 0);

    // 30 units beside the centre is already outside the hit area of number 2 and far from number
    // 3, so this is a miss.
    Tap(kAt2X + 30.0f, kRowY);
    EXPECT_EQ(scene->mResult.misses, 1);
    // A miss costs 10 s. The half second of tolerance covers clock time that passes while the taps
    // are handled.
    EXPECT_NEAR(scene->mTimeLeft, before - 10.0f, 0.5f);
    EXPECT_EQ(Count(mSounds.mPlayed, 5), 1);

    // A known start value: a counted miss would leave about 20 s and fail the check for more than
    // 29.
    scene->mTimeLeft = 30.0f;
    Tap(kAt2X, 701.0f);
    EXPECT_EQ(scene->mResult.misses, 1) << "outside the search rectangle nothing happens";
    EXPECT_GT(scene->mTimeLeft, 29.0f);
    // The rectangle ends at y = 700, so 700 counts and 701 does not.
    Tap(kAt2X, 700.0f);
    EXPECT_EQ(scene->mResult.misses, 2) << "its edge is inside";
}

TEST_F(SearchScene, OnlyNumberObjectsCountAndAPictureWithoutThemEndsAtTheFirstTap)
{
    // A decoration named like a number is no number.
    mPicture = "<object type=\"GImageObject\" str_id=\"1\" p=\"-200,0\"/>";
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->mSearchObjects.Count(), 0);
    // An empty list of numbers must not end the level on an update. The check for anything left to
    // find comes with the tap below.
    Steps(2);
    ASSERT_EQ(FindScene("search"), scene) << "the level is playable";
    EXPECT_FALSE(scene->mFinished);
    Tap(kAt1X, kRowY);
    EXPECT_EQ(scene->mResult.misses, 1);
    EXPECT_TRUE(scene->mFinished) << "nothing is left to find";
}

TEST_F(SearchScene, AFlyingNumberWhoseLifeEndsExactlyAtZeroIsDeleted)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    Tap(kAt2X, kRowY);
    ASSERT_EQ(scene->mParticleTexts.mLive.Count(), 8);
    GParticleText* text = scene->mParticleTexts.mLive[0];
    // Guards the premise of this test: in float, 250 ms must come to exactly 0.25 s. Otherwise the
    // life would end a little above or below zero and the edge case would not be reached.
    ASSERT_EQ(0.25f - 250.0f * 0.001f, 0.0f);
    text->mLife = 0.25f;
    // When its life ends, the text only moves from mLive to mFinished, since it cannot be deleted
    // in the middle of its own Update.
    text->Update(250.0f);
    EXPECT_EQ(scene->mParticleTexts.mLive.Count(), 7);
    ASSERT_EQ(scene->mParticleTexts.mFinished.Count(), 1);
    // Taken while the finished text is still a child of the scene; the next call deletes it, and
    // text must not be used after that.
    int children = scene->mChildren.mCount;
    scene->mParticleTexts.Update(IGVec2f{512.0f, 384.0f}, 0.5f, 0.016f);
    EXPECT_EQ(scene->mParticleTexts.mFinished.Count(), 0);
    EXPECT_EQ(scene->mChildren.mCount, children - 1) << "deleted and detached";
}

TEST_F(SearchScene, AMissTakesAtMostTheTimeLeftAndTimesOutNextUpdate)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // Less than the 10 s a miss costs, so the clock has to stop at 0 instead of going to -6.
    scene->mTimeLeft = 4.0f;
    scene->OnMiss(IGVec2f{10.0f, 10.0f});
    EXPECT_FLOAT_EQ(scene->mTimeLeft, 0.0f);
    // OnMiss only takes the time; the end of the level is noticed by the next update.
    EXPECT_FALSE(scene->mFinished);
    Step();
    EXPECT_TRUE(scene->mFinished);

    // Only sounds played from here on are looked at, because the first miss may have played sound
    // 5 itself.
    size_t sounds = mSounds.mPlayed.size();
    scene->OnMiss(IGVec2f{10.0f, 10.0f});
    EXPECT_EQ(scene->mResult.misses, 2) << "a miss without time still counts";
    EXPECT_EQ(Count(std::vector<int>(mSounds.mPlayed.begin() + sounds, mSounds.mPlayed.end()), 5), 0);
}

TEST_F(SearchScene, TheWarningStartsOnceAtTenSecondsAndNeverAfterTheEnd)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // Just above the limit, so that a single step crosses it.
    scene->mTimeLeft = 10.01f;
    Step();
    EXPECT_TRUE(scene->mWarned);
    EXPECT_EQ(Count(mSounds.mPlayed, 0), 1);
    // The clock stays below ten seconds during these steps, and mWarned keeps the sound from
    // starting again.
    Steps(5);
    EXPECT_EQ(Count(mSounds.mPlayed, 0), 1);

    GSearchScene* second = nullptr;
    delete mWindow->DeleteSceneByName("search");
    mScene = nullptr;
    second = PushLevel();
    ASSERT_NE(second, nullptr);
    // The level is ended first and the time set afterwards, so that only the finished state can
    // hold the warning back.
    second->EndLevel(GSearchScene::kEndAllFound);
    second->mTimeLeft = 5.0f;
    Step();
    EXPECT_FALSE(second->mWarned) << "a finished level gives no warning";
}

TEST_F(SearchScene, AllFoundEndsTheLevelAndStoresTheResult)
{
    // A pack of ten levels with index 3 as the current one, which is where the result is looked up
    // below.
    AddPlayerAndPack(10, 3);
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // Found in the order 3, 1, 2. Only 1 and 2 follow each other upwards, hence a longest sequence
    // of 2.
    Tap(kAt3X, kRowY);
    Tap(kAt1X, kRowY);
    Tap(kAt2X, kRowY);
    ASSERT_TRUE(scene->mFinished);
    EXPECT_EQ(Count(mSounds.mPlayed, 3), 1);
    // No banner in this level: the result follows at once and a result task is queued.
    EXPECT_TRUE(scene->mResultDone);
    const SUserLocalScore* user = mWindow->mLocalScore.GetCurrentUser();
    ASSERT_NE(user, nullptr);
    const SLevelResult* stored = user->FindLevelScore(0, 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->digitsFound, 3);
    EXPECT_EQ(stored->foundDigits[0], 3);
    EXPECT_EQ(stored->foundDigits[1], 1);
    EXPECT_EQ(stored->longestSequence, 2) << "finds 3, 1, 2";
    EXPECT_EQ(stored->secondsLeft, (int)scene->mTimeLeft);
    // The level score is the sum of three parts, and Finish has to fill in all of them before the
    // result is stored.
    EXPECT_EQ(stored->levelScore, stored->digitScore + stored->speedBonus + stored->timeBonus);
    EXPECT_EQ(mWindow->mLocalScore.mSessionLevels, 1);
}

TEST_F(SearchScene, FinishCompletesTheResultAsTheExamplesSay)
{
    // At 12.7 s only the 12 whole seconds count: 60 - 12 = 48 spent, digits 100 * 2 = 200, time
    // bonus 12 * 7 = 84, and with the speed bonus, which is not doubled, 200 + 6 + 84 = 290. At
    // 0.4 s no whole second is left, so the score is 100 + 6 = 106.
    struct Case
    {
        float timeLeft;
        int secondsLeft, secondsSpent, digitScore, timeBonus;
    } cases[] = {
        {12.7f, 12, 48, 200, 12 * 7}, // all found with time left: doubled and a time bonus
        {0.4f, 0, 60, 100, 0},        // under a second left: neither
        {0.0f, 0, 60, 100, 0},        // time out
    };
    for (const Case& c : cases)
    {
        GSearchScene* scene = PushLevel();
        ASSERT_NE(scene, nullptr);
        scene->mResult.digitScore = 100;
        scene->mResult.speedBonus = 6;
        scene->mTimeLeft = c.timeLeft;
        // Called without any number found: doubling and time bonus follow from the whole seconds
        // left alone.
        scene->Finish();
        EXPECT_EQ(scene->mResult.secondsLeft, c.secondsLeft) << c.timeLeft;
        EXPECT_EQ(scene->mResult.secondsSpent, c.secondsSpent) << c.timeLeft;
        EXPECT_EQ(scene->mResult.digitScore, c.digitScore) << c.timeLeft;
        EXPECT_EQ(scene->mResult.timeBonus, c.timeBonus) << c.timeLeft;
        EXPECT_EQ(scene->mResult.levelScore, c.digitScore + 6 + c.timeBonus) << c.timeLeft;
        delete mWindow->DeleteSceneByName("search");
        mScene = nullptr;
    }
}

// A run is a row of finds where each number is one higher than the one before. In 3, 1, 2, 7, 8, 9
// the runs are 1, 2 and 7, 8, 9, so the answer is 3. A single find and a falling row give 0, not
// 1.
TEST(SearchSceneRules, LongestSequenceCountsRunsOfTwoOrMore)
{
    struct Case
    {
        std::vector<s32> finds;
        int longest;
    } cases[] = {
        {{5, 6, 9}, 2}, {{1, 2, 3, 4}, 4}, {{3, 1, 2, 7, 8, 9}, 3}, {{7}, 0}, {{}, 0}, {{4, 3, 2}, 0},
    };
    // For the empty case data() may be null, so with a count of 0 nothing may be read through it.
    for (const Case& c : cases)
        EXPECT_EQ(GSearchScene::LongestSequence(c.finds.data(), (int)c.finds.size()), c.longest);
}

TEST_F(SearchScene, AReplayKeepsTheBetterStoredResult)
{
    AddPlayerAndPack();
    SUserLocalScore* user = mWindow->mLocalScore.GetCurrentUser();
    SLevelResult old;
    // Far above what the new result reaches, even with its digits doubled and the time bonus
    // added.
    old.levelScore = 5000;
    old.digitsFound = 30;
    user->SetLevelScore(0, 0, old);
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    scene->mResult.digitScore = 100;
    scene->mResult.digitsFound = 12;
    scene->Finish();
    EXPECT_EQ(user->FindLevelScore(0, 0)->digitsFound, 30) << "the lower score does not replace it";
    // lastResult is written whether or not the stored score is replaced.
    EXPECT_EQ(user->lastResult.digitsFound, 12) << "the result screen shows the new values";
}

TEST_F(SearchScene, WithoutAPlayerTheLevelStillEndsAndStoresNothing)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(mWindow->mLocalScore.GetCurrentUser(), nullptr);
    scene->EndLevel(GSearchScene::kEndTimeOut);
    EXPECT_TRUE(scene->mFinished);
    // Nothing was found, so the reveal spends 2 s on each of the three numbers; the half second
    // makes sure the last one is over.
    Advance(2.0f * 3 + 0.5f);
    EXPECT_TRUE(scene->mResultDone);
}

TEST_F(SearchScene, WithoutAPackThePlayerSeesTheResultButNothingIsStored)
{
    GLocalScore& store = mWindow->mLocalScore;
    store.AddUser(IGString("ANNA"));
    store.SelectUser(IGString("ANNA"));
    // Leaves a current player but no current pack, so there is no level under which a result could
    // be stored.
    mWindow->GetLevelPacksData().mPacks.Clear();
    ASSERT_EQ(mWindow->GetLevelPacksData().GetCurrentPack(), nullptr);
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    scene->mResult.digitsFound = 2;
    scene->Finish();
    EXPECT_EQ(store.GetCurrentUser()->lastResult.digitsFound, 2) << "the result screen shows it";
    EXPECT_EQ(store.GetCurrentUser()->CompletedLevelCount(), 0);
}

TEST_F(SearchScene, RevealShowsEachMissedNumberOnceThenFinishes)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // A number already found is passed over by the reveal.
    scene->mSearchObjects[0]->found = true;
    scene->EndLevel(GSearchScene::kEndTimeOut);
    // No banner: the reveal starts at once, with number 2.
    EXPECT_NE(scene->mSearchObjects[1]->mEffect, nullptr);
    EXPECT_EQ(scene->mSearchObjects[2]->mEffect, nullptr);
    // The index is that of the next number to look at: number 2 sits at index 1, so after showing
    // it the reveal stands at 2.
    EXPECT_EQ(scene->mRevealIndex, 2);
    // Slightly more than the 2 s a number is shown, to get past the change to the next one.
    Advance(2.05f);
    EXPECT_NE(scene->mSearchObjects[2]->mEffect, nullptr);
    EXPECT_EQ(scene->mRevealIndex, 3);
    EXPECT_FALSE(scene->mResultDone);
    // No number is left after number 3, so the end of its time finishes the level.
    Advance(2.05f);
    EXPECT_TRUE(scene->mResultDone);
}

TEST_F(SearchScene, ATapDuringTheRevealFinishesAtOnce)
{
    // The object starts hidden through v="0"; ending the level with numbers still missing makes it
    // visible.
    GSearchScene* scene = PushLevel("<object type=\"GImageObject\" str_id=\"skip_\" v=\"0\"/>");
    ASSERT_NE(scene, nullptr);
    scene->EndLevel(GSearchScene::kEndTimeOut);
    FWSceneObject* skip = FindChildByStrId(scene, IGString("skip_"), 2);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->mVisible);
    // Well away from the row of numbers, so the tap does not depend on hitting one.
    Tap(100.0f, 100.0f);
    EXPECT_TRUE(scene->mResultDone);
    EXPECT_EQ(scene->mSearchObjects[2]->mEffect, nullptr) << "the rest of the reveal is skipped";
}

TEST_F(SearchScene, TheEndBannerRunsItsFadeThenTheReveal)
{
    // A banner that is no image object cannot fade: the level finishes without waiting for it.
    struct Case
    {
        const char* banner;
        bool doneAfterOneSecond;
    } cases[] = {
        {"<object type=\"GImageObject\" str_id=\"level_complite\" a=\"0\"/>", false},
        {"<object type=\"FWSceneObject\" str_id=\"level_complite\"/>", true},
    };
    for (const Case& c : cases)
    {
        GSearchScene* scene = PushLevel(c.banner);
        ASSERT_NE(scene, nullptr);
        // With nothing missed there is nothing to reveal, and only the banner can delay the
        // result.
        scene->mSearchObjects[0]->found = scene->mSearchObjects[1]->found = scene->mSearchObjects[2]->found = true;
        scene->EndLevel(GSearchScene::kEndAllFound);
        // After 1 s the image banner is still running its fade; by 2.5 s in total it must be over.
        Advance(1.0f);
        EXPECT_EQ(scene->mResultDone, c.doneAfterOneSecond) << c.banner;
        Advance(1.5f);
        EXPECT_TRUE(scene->mResultDone) << c.banner;
        delete mWindow->DeleteSceneByName("search");
        // The finish also queues the result screen, which must not be left over for the next case.
        delete mWindow->DeleteSceneByName("result");
        mScene = nullptr;
    }
}

TEST_F(SearchScene, ContinueNeedsTheResultScreenAndWrapsAfterTheLastLevel)
{
    // Three levels with index 2, the last one, as the current level.
    AddPlayerAndPack(3, 2);
    GLevelPackData* pack = mWindow->GetLevelPacksData().GetCurrentPack();
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    GHideResultTask task;
    // Run without a result screen, the task must neither close the level nor move on to the next.
    task.Execute(mWindow);
    EXPECT_EQ(FindScene("search"), scene) << "a second click finds no result screen and changes nothing";
    EXPECT_EQ(pack->currentLevel, 2);

    mWindow->ShowResult();
    ASSERT_NE(FindScene("result"), nullptr);
    task.Execute(mWindow);
    // The task has closed the level too, so the fixture's pointer to it is dropped.
    mScene = nullptr;
    EXPECT_EQ(FindScene("result"), nullptr);
    EXPECT_EQ(FindScene("search"), nullptr);
    // Index 2 + 1 reaches the level count of 3 and goes back to 0.
    EXPECT_EQ(pack->currentLevel, 0) << "after the last level, the first";
    EXPECT_NE(FindScene("level_loader"), nullptr);
}

TEST_F(SearchScene, PauseFreezesTheClockAndItsMenuLeavesNoResult)
{
    AddPlayerAndPack();
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // If the clock went on during the pause, one second would bring this down to 2.
    scene->mTimeLeft = 3.0f;
    mWindow->ShowPause();
    ASSERT_NE(FindScene("pause"), nullptr);
    Advance(1.0f);
    GHidePauseTask().Execute(mWindow);
    EXPECT_EQ(FindScene("pause"), nullptr);
    EXPECT_FLOAT_EQ(scene->mTimeLeft, 3.0f) << "the level below the pause gets no updates";

    mWindow->ShowPause();
    // Leaving through the pause menu closes both the pause and the level without finishing it, so
    // no result is made.
    GToMainMenuFromPauseTask().Execute(mWindow);
    mScene = nullptr;
    EXPECT_EQ(FindScene("pause"), nullptr);
    EXPECT_EQ(FindScene("search"), nullptr);
    EXPECT_EQ(mWindow->mLocalScore.GetCurrentUser()->CompletedLevelCount(), 0) << "an abandoned level stores nothing";
}

TEST_F(SearchScene, TheResultScreenShowsTheLastResultAndThePackTotal)
{
    AddPlayerAndPack();
    SUserLocalScore* user = mWindow->mLocalScore.GetCurrentUser();
    SLevelResult better;
    better.levelScore = 900;
    // The stored total of 900 differs from the last result's 300, so the two score fields cannot
    // be mixed up unnoticed.
    user->SetLevelScore(0, 4, better);
    struct Case
    {
        int spent;
        // 125 s are 2 minutes and 5 seconds; both parts are filled up to two digits.
        const char* time;
    } cases[] = {{125, "02:05"}, {0, "00:00"}};
    for (const Case& c : cases)
    {
        user->lastResult = SLevelResult();
        user->lastResult.digitsFound = 7;
        user->lastResult.secondsSpent = c.spent;
        user->lastResult.levelScore = 300;
        mWindow->ShowResult();
        GGameScene* result = FindScene("result");
        ASSERT_NE(result, nullptr);
        // Returns the text of a named object, or "(none)" if there is no such text object, so that
        // a missing one fails the comparison instead of being read through a null pointer.
        auto text = [&](const char* name)
        {
            FWTextObject* object = dynamic_cast<FWTextObject*>(FindChildByStrId(result, IGString(name), 2));
            if (!object)
                return std::string("(none)");
            // ToNarrow gives the caller a buffer to release with free, so it is copied into the
            // string first.
            char* narrow = object->mText.ToNarrow();
            std::string value(narrow ? narrow : "");
            free(narrow);
            return value;
        };
        EXPECT_EQ(text("digits_time"), c.time);
        EXPECT_EQ(text("digits_numbers"), "7/40");
        EXPECT_EQ(text("digits_level_score"), "300");
        EXPECT_EQ(text("digits_total_score"), "900") << "the stored total, not the last result";
        // Removed so that the next round's FindScene cannot return this screen with its old texts.
        delete mWindow->DeleteSceneByName("result");
    }
}

TEST_F(SearchScene, ClockShowsWholeMinutesAndSeconds)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    GGameTimer* timer = scene->mTimer;
    struct Case
    {
        float t;
        int m0, m1, s0, s1;
    } cases[] = {{600.0f, 1, 0, 0, 0}, {59.99f, 0, 0, 5, 9}, {75.9f, 0, 1, 1, 5}, {0.4f, 0, 0, 0, 0}};
    for (const Case& c : cases)
    {
        timer->SetTime(c.t);
        EXPECT_EQ(timer->mM0->GetFrame(), 100 + c.m0) << c.t;
        EXPECT_EQ(timer->mM1->GetFrame(), 100 + c.m1) << c.t;
        EXPECT_EQ(timer->mS0->GetFrame(), 100 + c.s0) << c.t;
        EXPECT_EQ(timer->mS1->GetFrame(), 100 + c.s1) << c.t;
    }
    timer->SetColor(0xFF0000FFu);
    // The mask leaves the top byte out, so only the three colour bytes are compared.
    EXPECT_EQ(timer->mS1->mQuad.mColors[2] & 0x00FFFFFFu, 0x0000FFu);
}

TEST_F(SearchScene, ALevelWhoseMasksDidNotLoadReturnsToTheMenu)
{
    // The fixture's mask list goes away: this reference and the fixture's.
    IGTexture* masks = mWindow->mTextureManager.LoadTextures(MaskListPath().c_str(), nullptr, nullptr);
    ASSERT_NE(masks, nullptr);
    mWindow->mTextureManager.Release(masks);
    mWindow->mTextureManager.Release(masks);
    // Its first update finds it unplayable and queues the way back, which runs in the same frame.
    ASSERT_NE(PushLevel(), nullptr);
    // Cleared before the steps, because the scene is deleted while they run.
    mScene = nullptr;
    Steps(2);
    EXPECT_EQ(FindScene("search"), nullptr) << "the level is closed again";
}
