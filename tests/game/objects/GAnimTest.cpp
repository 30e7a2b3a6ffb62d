/*
 * Checks how timed animations move an object's position, scale, alpha and frame. A Start call puts
 * an animation into the object's slot for that property, UpdateAnims advances the slots and writes
 * the current values, and at the end the slot becomes null and its listener is told. Durations are
 * given in seconds, while UpdateAnims takes milliseconds. The tests cover exact end times,
 * overshoot, odd durations, replacing a run, restarting from the end notice and deletion in
 * mid-run.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "game/shell/GAnim.h"
#include "game/shell/GAnimEndListener.h"
#include "game/shell/GImageObject.h"

namespace
{
struct CountingListener : GAnimEndListener
{
    void OnAnimEnd() override { ++calls; }
    int calls = 0;
};

// Starts a scale animation from its own end notice, so each end begins the next run.
struct RestartingListener : GAnimEndListener
{
    explicit RestartingListener(GImageObject* o) : object(o) {}
    void OnAnimEnd() override
    {
        ++calls;
        // StartScaleAnim leaves mScaleListener null, so the run begun here has no listener unless
        // one is assigned again.
        object->StartScaleAnim(1.0f, 1.0f, 1.0f, 3.0f, 3.0f);
    }
    GImageObject* object;
    int calls = 0;
};
} // namespace

TEST(GAnim, PositionOverHalfSecondAt16MsEndsExactlyOnThe32ndUpdate)
{
    GImageObject object;
    CountingListener listener;
    object.StartPosAnim(0.5f, &listener, 0.0f, 0.0f, 100.0f, -50.0f);
    // 31 updates make 496 ms, just short of the 500 ms duration, so x is still below 100. The 32nd
    // brings the total to 512 ms.
    for (int i = 1; i <= 31; ++i)
    {
        object.UpdateAnims(16.0f);
        ASSERT_NE(object.mPosAnim, nullptr) << "update " << i;
        EXPECT_LT(object.mQuad.mX, 100.0f);
        EXPECT_GT(object.mQuad.mX, 0.0f);
    }
    EXPECT_EQ(listener.calls, 0);
    object.UpdateAnims(16.0f);
    EXPECT_EQ(object.mPosAnim, nullptr);
    // Compared exactly: the 12 ms of overshoot must not carry the position past its end value.
    EXPECT_EQ(object.mQuad.mX, 100.0f);
    EXPECT_EQ(object.mQuad.mY, -50.0f);
    EXPECT_EQ(listener.calls, 1);
    // The slot is empty by now, so a further update must not report the same end twice.
    object.UpdateAnims(16.0f);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(object.mPosListener, &listener); // the listener stays registered
}

TEST(GAnim, OneLongUpdateAppliesTheEndValueAndEnds)
{
    GImageObject object;
    object.StartScaleAnim(0.25f, 1.0f, 1.0f, 2.0f, 4.0f);
    object.UpdateAnims(10000.0f);
    EXPECT_EQ(object.mScaleAnim, nullptr);
    EXPECT_EQ(object.mQuad.mScaleX, 2.0f);
    EXPECT_EQ(object.mQuad.mScaleY, 4.0f);
}

TEST(GAnim, AlphaFadeTruncatesAndReachesZero)
{
    GImageObject object;
    // Here the duration is the last argument, after the start and end values; the scale and
    // position calls take it first.
    object.StartAlphaAnim(255.0f, 0.0f, 1.0f);
    object.UpdateAnims(500.0f);
    EXPECT_EQ(object.mAlpha, 127); // 127.5 truncated
    object.UpdateAnims(499.0f);
    EXPECT_EQ(object.mAlpha, 0); // 0.255 truncated
    // At 999 ms the alpha already reads 0 while the run goes on, so a zero alpha does not mean
    // that the fade has ended.
    ASSERT_NE(object.mAlphaAnim, nullptr);
    object.UpdateAnims(1.0f);
    EXPECT_EQ(object.mAlpha, 0);
    EXPECT_EQ(object.mAlphaAnim, nullptr);
}

// Durations of 0 or less apply the end value on the first update and end; nothing turns NaN.
TEST(GAnim, NonPositiveDurationsEndAtOnceWithTheEndValue)
{
    // NaN needs its own case because a test such as duration <= 0 is false for it.
    const float durations[] = {0.0f, -1.0f, NAN};
    for (float duration : durations)
    {
        SCOPED_TRACE(duration);
        GImageObject object;
        CountingListener listener;
        object.StartPosAnim(duration, &listener, 1.0f, 2.0f, 30.0f, 40.0f);
        object.StartScaleAnim(duration, 1.0f, 1.0f, 0.5f, 0.25f);
        object.StartAlphaAnim(255.0f, 64.0f, duration);
        object.UpdateAnims(16.0f);
        EXPECT_EQ(object.mQuad.mX, 30.0f);
        EXPECT_EQ(object.mQuad.mY, 40.0f);
        EXPECT_EQ(object.mQuad.mScaleX, 0.5f);
        EXPECT_EQ(object.mQuad.mScaleY, 0.25f);
        EXPECT_EQ(object.mAlpha, 64);
        EXPECT_EQ(object.mPosAnim, nullptr);
        EXPECT_EQ(object.mScaleAnim, nullptr);
        EXPECT_EQ(object.mAlphaAnim, nullptr);
        EXPECT_EQ(listener.calls, 1);
    }
}

TEST(GAnim, FrameSequenceShowsEachFrameForOneOverSpeedAndTruncatesFps)
{
    // A frame id holds the atlas number in the upper 16 bits and the frame index in the lower
    // ones: here frame 4 of atlas 3.
    const int first = (3 << 16) | 4;
    GImageObject object;
    object.StartFrameAnim(first, 3, 8.9f);
    ASSERT_NE(object.mFrameAnim, nullptr);
    // The animation is driven directly, not through UpdateAnims, so steps are in seconds and the
    // return value tells whether the run goes on.
    GAnim* anim = object.mFrameAnim;
    // 8 frames per second in steps of 1/16 s: half a frame per update, exactly.
    struct Step
    {
        bool running;
        int frame;
    };
    // With the rate cut to 8, the position after each step is 0.5, 1.0, 1.5 and so on up to 3.5,
    // and its whole part is the offset from the first frame. The count of 3 is thus the last
    // offset reached, and the step to 3.5 ends the run with that frame still shown.
    const Step steps[] = {{true, first},     {true, first + 1}, {true, first + 1}, {true, first + 2},
                          {true, first + 2}, {true, first + 3}, {false, first + 3}};
    for (const Step& step : steps)
    {
        EXPECT_EQ(anim->Update(0.0625f), step.running);
        EXPECT_EQ(object.GetFrame(), step.frame);
    }
}

TEST(GAnim, StartReplacesWithoutCallingTheOldListener)
{
    GImageObject object;
    CountingListener listener;
    // Set before the start on purpose: StartScaleAnim takes no listener and drops the one already
    // there.
    object.mScaleListener = &listener;
    object.StartScaleAnim(0.1f, 1.0f, 1.0f, 2.0f, 2.0f);
    EXPECT_EQ(object.mScaleListener, nullptr);
    object.StartScaleAnim(0.1f, 1.0f, 1.0f, 3.0f, 3.0f);
    object.UpdateAnims(1000.0f);
    EXPECT_EQ(object.mQuad.mScaleX, 3.0f);
    EXPECT_EQ(listener.calls, 0);

    CountingListener posListener;
    object.StartPosAnim(1.0f, &posListener, 0.0f, 0.0f, 1.0f, 1.0f);
    object.StartPosAnim(1.0f, nullptr, 0.0f, 0.0f, 5.0f, 5.0f);
    object.UpdateAnims(2000.0f);
    EXPECT_EQ(posListener.calls, 0);
}

TEST(GAnim, ListenerMayStartTheNextRunInItsOwnSlot)
{
    GImageObject object;
    RestartingListener listener(&object);
    object.StartScaleAnim(0.5f, 1.0f, 1.0f, 2.0f, 2.0f);
    // Must follow StartScaleAnim, which would clear it.
    object.mScaleListener = &listener;
    object.UpdateAnims(600.0f);
    EXPECT_EQ(listener.calls, 1);
    ASSERT_NE(object.mScaleAnim, nullptr); // started by the listener
    // Still the first run's end value: the 100 ms left over from the 600 ms update are not passed
    // to the new run, which would have shown 1.2.
    EXPECT_EQ(object.mQuad.mScaleX, 2.0f);
    object.UpdateAnims(500.0f);
    EXPECT_EQ(object.mQuad.mScaleX, 2.0f); // halfway from 1 to 3
}

TEST(GAnim, TargetlessSlotsStartNothingAndDeletionCallsNoListener)
{
    GObjectStrId sceneSlots; // a game scene's slots have no target
    sceneSlots.StartScaleAnim(1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    sceneSlots.StartAlphaAnim(0.0f, 1.0f, 1.0f);
    sceneSlots.StartPosAnim(1.0f, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    sceneSlots.StartFrameAnim(0, 2, 10.0f);
    EXPECT_EQ(sceneSlots.mScaleAnim, nullptr);
    EXPECT_EQ(sceneSlots.mAlphaAnim, nullptr);
    EXPECT_EQ(sceneSlots.mPosAnim, nullptr);
    EXPECT_EQ(sceneSlots.mFrameAnim, nullptr);

    CountingListener listener;
    {
        // The inner block destroys the object 16 ms into its one-second run, while the listener
        // lives on to be checked.
        GImageObject object;
        object.StartPosAnim(1.0f, &listener, 0.0f, 0.0f, 1.0f, 1.0f);
        object.UpdateAnims(16.0f);
    }
    EXPECT_EQ(listener.calls, 0);
}
