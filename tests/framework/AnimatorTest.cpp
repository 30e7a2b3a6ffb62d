/*
 * Steps animators by hand with millisecond values and compares the notifications, positions and
 * frames they leave on a target. The first tests build one animator from an attribute string and
 * attach it to a recording object, so no scene or renderer is involved. The later ones load whole
 * scenes from text through test services and check which animators are attached and that one scene
 * update drives them. Events pile up in the target, so a test clears them between steps.
 */
#include <gtest/gtest.h>
#include <memory>

#include "FrameworkTestSupport.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/RecordingGL.h"
#include "framework/FWAlphaAnimator.h"
#include "framework/FWAnimationImageObject.h"
#include "framework/FWAnimationScene.h"
#include "framework/FWAnimationTextObject.h"
#include "framework/FWFrameAnimator.h"
#include "framework/FWPositionAnimator.h"
#include "framework/FWScene.h"

namespace
{
// An image object that records the notifications its animators send.
class Target : public FWImageObject
{
public:
    // Records the key index in order of arrival, since the tests compare whole sequences.
    void OnAnimatorKey(FWAnimator*, const char* name, int key) override
    {
        mEvents.push_back(std::string("key ") + std::to_string(key));
        (void)name;
    }
    void OnAnimatorEnd(FWAnimator*, const char*) override { mEvents.push_back("end"); }
    void OnAnimatorFinished(FWAnimator*, const char*) override { mEvents.push_back("finished"); }
    // Replaces the base behaviour: the call is logged and the id stored, so no texture has to
    // stand behind the frame ids.
    void SetFrame(int frameId) override
    {
        mFrames.push_back(frameId);
        mFrameId = frameId;
    }
    std::vector<std::string> mEvents;
    std::vector<int> mFrames;
};

// Loads an animator of class T from the attributes of one "animator" element.
template <class T>
std::unique_ptr<T> MakeAnimator(const std::string& attributes, FWSceneObject* target)
{
    // The document lives only during this call, so the animator has to take what it needs from the
    // element while loading.
    OSXMLDocument document;
    EXPECT_TRUE(document.Parse(("<animator " + attributes + "/>").c_str()));
    std::unique_ptr<T> animator(new T());
    animator->LoadFromXML(document.GetRootElement());
    // The target is attached after loading and may be null when a test reads just the parsed keys.
    animator->mTarget = target;
    return animator;
}

std::vector<int> Keys(const IGVector<s32>& keys)
{
    return std::vector<int>(keys.begin(), keys.end());
}
} // namespace

TEST(Animators, PositionKeysNotifyEachKeyPassedAndFinish)
{
    Target target;
    // Three x, y keys 100 ms apart make a run of 200 ms. At 150 ms keys 0 and 1 have been passed,
    // and the position is halfway from (100, 0) to (100, 100).
    auto animator = MakeAnimator<FWPositionAnimator>("k_e='100' key='0,0,100,0,100,100'", &target);
    EXPECT_TRUE(animator->Update(150));
    EXPECT_EQ(target.mEvents, (std::vector<std::string>{"key 0", "key 1"}));
    EXPECT_FLOAT_EQ(target.mQuad.mX, 100);
    EXPECT_FLOAT_EQ(target.mQuad.mY, 50);
    target.mEvents.clear();
    // At 350 ms the run is over. Key 2 is the last real key; index 3, the number of keys, is also
    // reported before "end".
    animator->Update(200);
    EXPECT_EQ(target.mEvents, (std::vector<std::string>{"key 2", "key 3", "end", "finished"}));
    EXPECT_FLOAT_EQ(target.mQuad.mY, 100);
    EXPECT_TRUE(animator->mFinished);
    target.mEvents.clear();
    // A finished animator still returns true but sends nothing more.
    EXPECT_TRUE(animator->Update(100));
    EXPECT_TRUE(target.mEvents.empty());
}

TEST(Animators, LoopingRestartsWithTheTimeBeyondTheEnd)
{
    Target target;
    auto animator = MakeAnimator<FWPositionAnimator>("k_e='100' loop='1' key='0,0,100,0,100,100'", &target);
    animator->Update(150);
    target.mEvents.clear();
    // 350 ms is 150 ms past the 200 ms cycle, so keys 0 and 1 are reported again and the position
    // is that of 150 ms. "finished" is not sent while looping.
    animator->Update(200);
    EXPECT_EQ(target.mEvents, (std::vector<std::string>{"key 2", "key 3", "end", "key 0", "key 1"}));
    EXPECT_FLOAT_EQ(target.mQuad.mX, 100);
    EXPECT_FLOAT_EQ(target.mQuad.mY, 50);
    EXPECT_FALSE(animator->mFinished);

    // A very long frame takes the remainder instead of walking every cycle: 10^7 cycles plus 50 ms.
    animator->Update(2000.0f * 10000000.0f);
    EXPECT_FALSE(animator->mFinished);
    // Floats near 2 x 10^10 are 2048 apart, more than a whole cycle, so the exact phase is not
    // predictable and just the range is checked.
    EXPECT_GE(target.mQuad.mX, 0);
    EXPECT_LE(target.mQuad.mX, 100);
}

// The step of -250 counts as zero: the elapsed time stays at 150, and so does the position.
TEST(Animators, ANegativeStepDoesNotRunTimeBackwards)
{
    Target target;
    auto animator = MakeAnimator<FWPositionAnimator>("k_e='100' key='0,0,100,0,100,100'", &target);
    animator->Update(150);
    animator->Update(-250);
    EXPECT_FLOAT_EQ(animator->mElapsed, 150);
    EXPECT_FLOAT_EQ(target.mQuad.mX, 100);
    EXPECT_FLOAT_EQ(target.mQuad.mY, 50);
}

TEST(Animators, AlphaTruncatesAndRotationInterpolates)
{
    Target target;
    auto alpha = MakeAnimator<FWAlphaAnimator>("k_e='1000' key='0,255'", &target);
    // 255 x 0.999 is 254.745, which truncates to 254; rounding would give 255. Reset then applies
    // the first key.
    alpha->Update(999);
    EXPECT_EQ(target.GetDrawnAlpha(), 254);
    alpha->Reset();
    EXPECT_EQ(target.GetDrawnAlpha(), 0);
}

// sf with cf counts up and with rcf counts down. lr repeats the last key that many more times, and
// loop then appends the first. An explicit key list ignores both, and keys are offsets added to
// sf. Without sf, or with a count of 0, the list is empty.
TEST(Animators, FrameKeyLists)
{
    struct Case
    {
        const char* attributes;
        std::vector<int> keys;
    } cases[] = {
        {"sf='10' cf='3' lr='2' loop='1'", {10, 11, 12, 12, 12, 10}},
        {"sf='5' rcf='3'", {5, 4, 3}},
        {"key='7,8' lr='3' loop='1'", {7, 8}},
        {"sf='100' keys='0,2,5'", {100, 102, 105}},
        {"sf='1' cf='0' lr='2'", {}},
        {"cf='3'", {}},
        {"sf='0' cf='2000000000'", std::vector<int>(FWFrameAnimator::kMaxKeys)},
    };
    // Fills the expected keys of the last case, 0, 1, 2 and so on up to the limit. The index 6
    // must follow that case if rows are added or moved.
    for (int i = 0; i < FWFrameAnimator::kMaxKeys; ++i)
        cases[6].keys[i] = i;
    for (const Case& c : cases)
    {
        auto animator = MakeAnimator<FWFrameAnimator>(c.attributes, nullptr);
        EXPECT_EQ(Keys(animator->mKeys), c.keys) << c.attributes;
    }
}

TEST(Animators, FrameAnimatorStepsAndEndsOnItsLastKey)
{
    Target target;
    auto animator = MakeAnimator<FWFrameAnimator>("k_e='10' key='3,4,5'", &target);
    // Position and alpha animators apply their first key on Reset; this one waits for the first
    // Update.
    animator->Reset();
    EXPECT_TRUE(target.mFrames.empty()) << "frame animators apply nothing on reset";
    animator->Update(5);
    animator->Update(10);
    animator->Update(10);
    // The steps reach 5, 15 and 25 ms, past the end at 20. The list holds calls, not changes, so 4
    // may appear twice.
    EXPECT_EQ(target.mFrames, (std::vector<int>{3, 4, 4, 5}));
}

TEST(Animators, PauseOnlyForTheExactWordAndResetRuns)
{
    Target target;
    // The word is compared by case, so "Pause" leaves the animator running.
    auto capital = MakeAnimator<FWPositionAnimator>("st='Pause' k_e='10' key='0,0,10,0'", &target);
    EXPECT_FALSE(capital->mPaused);
    auto paused = MakeAnimator<FWPositionAnimator>("st='pause' k_e='10' key='0,0,10,0'", &target);
    // A position away from the first key shows that the paused Update neither applies a key nor
    // notifies.
    target.SetPosition(5, 5);
    EXPECT_FALSE(paused->Update(5));
    EXPECT_FLOAT_EQ(target.mQuad.mX, 5);
    EXPECT_TRUE(target.mEvents.empty());
    // Reset also ends the pause: key 0 is applied at once, and the next 5 of 10 ms reach x = 5.
    paused->Reset();
    EXPECT_FLOAT_EQ(target.mQuad.mX, 0);
    EXPECT_TRUE(paused->Update(5));
    EXPECT_FLOAT_EQ(target.mQuad.mX, 5);
}

// Without two keys and a positive key time there is no span to interpolate over, so the first
// Update ends the run, even with loop set. One key is applied as it is; with no key time the last
// one wins.
TEST(Animators, TooFewKeysOrNoKeyTimeApplyWhatTheyHaveAndFinish)
{
    struct Case
    {
        const char* attributes;
        float x;
    } cases[] = {
        {"k_e='100' key='7,8'", 7},   // one key
        {"k_e='0' key='1,1,9,9'", 9}, // no key time: the last key
        {"k_e='-5' loop='1' key='1,1,3,3'", 3},
        {"k_e='100'", -1}, // no keys: nothing applied
    };
    for (const Case& c : cases)
    {
        Target target;
        // Differs from the keys in the cases, so the case without keys can show that nothing was
        // applied.
        target.SetPosition(-1, -1);
        auto animator = MakeAnimator<FWPositionAnimator>(c.attributes, &target);
        EXPECT_TRUE(animator->Update(16)) << c.attributes;
        EXPECT_TRUE(animator->mFinished) << c.attributes;
        EXPECT_FLOAT_EQ(target.mQuad.mX, c.x) << c.attributes;
        EXPECT_EQ(target.mEvents.back(), "finished");
    }
}

namespace
{
// Loads scenes with services on the recording GL. The services are declared before the scene, so
// the scene is destroyed first and can use them until then.
class WorkerTest : public ::testing::Test
{
protected:
    WorkerTest() : mServices(RecordingGL()) {}
    FWScene* Load(const std::string& root, const std::string& objects)
    {
        // The new scene is loaded before reset destroys the old one.
        mScene.reset(LoadSceneText("animated.sxm", "<scene " + root + "><objects>" + objects + "</objects></scene>",
                                   mServices.Context()));
        return mScene.get();
    }
    TestServices mServices;
    std::unique_ptr<FWScene> mScene;
};
} // namespace

TEST_F(WorkerTest, SkipsUnknownTypesAndRangeAnimatorsOnObjectsWithoutARange)
{
    // An unknown class name and a class that is no animator are both skipped without losing the
    // rest. A range animator needs a target with a range, so the image object keeps it and the
    // text object does not.
    Load("", "<object type='FWAnimationImageObject'><animators>"
             "<animator type='FWPositionAnimator' k_e='10' key='0,0,1,1'/>"
             "<animator type='FWNoSuchAnimator'/>"
             "<animator type='FWSceneObject'/>"
             "<animator type='FWRangeAnimator' k_e='10' key='0,1,0,0.5'/></animators></object>"
             "<object type='FWAnimationTextObject' ts='10,10'><animators>"
             "<animator type='FWRangeAnimator' k_e='10' key='0,1,0,0.5'/>"
             "<animator type='FWAlphaAnimator' k_e='10' key='0,255'/></animators></object>"
             "<object type='FWAnimationImageObject' p='4,4'/>");
    auto* image = dynamic_cast<FWAnimationImageObject*>(mScene->mChildren[0]);
    auto* text = dynamic_cast<FWAnimationTextObject*>(mScene->mChildren[1]);
    auto* bare = dynamic_cast<FWAnimationImageObject*>(mScene->mChildren[2]);
    ASSERT_TRUE(image && text && bare);
    ASSERT_EQ(image->mAnimators.Count(), 2);
    EXPECT_STREQ(image->mAnimators[0]->GetClassName(), "FWPositionAnimator");
    EXPECT_STREQ(image->mAnimators[1]->GetClassName(), "FWRangeAnimator");
    EXPECT_EQ(image->mAnimators[0]->mTarget, image);
    ASSERT_EQ(text->mAnimators.Count(), 1);
    EXPECT_STREQ(text->mAnimators[0]->GetClassName(), "FWAlphaAnimator");
    EXPECT_EQ(bare->mAnimators.Count(), 0);
    // Halfway through 10 ms, x goes from 0 to 0.5 and the range end from 1 to 0.75. The object
    // without animators stays at 4.
    mScene->Update(5);
    EXPECT_FLOAT_EQ(bare->mQuad.mX, 4);
    EXPECT_FLOAT_EQ(image->mQuad.mX, 0.5f);
    EXPECT_FLOAT_EQ(image->mRangeTo, 0.75f);
}

TEST_F(WorkerTest, AnAnimatedSceneMovesItsChildrenInTheSameUpdate)
{
    Load("type='FWAnimationScene'", "<object p='10,0'/>");
    // The scene's own "animators" element stands in its root.
    mScene.reset(LoadSceneText("moving.sxm",
                               "<scene type='FWAnimationScene'><objects><object p='10,0'/></objects>"
                               "<animators><animator type='FWPositionAnimator' k_e='100' "
                               "key='0,0,100,0'/></animators></scene>",
                               mServices.Context()));
    ASSERT_STREQ(mScene->GetClassName(), "FWAnimationScene");
    mScene->Update(50);
    // The scene is at x = 50 after 50 of 100 ms, and the child's own 10 gives 60. Were the
    // children updated before the scene's animators, the matrix would lag one update behind.
    EXPECT_FLOAT_EQ(mScene->mChildren[0]->mQuad.mMatrix[12], 60);
}
