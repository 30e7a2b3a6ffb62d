// Pan, zoom and momentum of the picture, and the keyframed animations that drive the gameplay.
#include <gtest/gtest.h>
#include <math.h>

#include "PlayTestSupport.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GMultiAlphaAnim.h"
#include "game/shell/GWindow.h"

// The tests share PlayFixture's small level, whose default limits are scale 0.5 to 1.0 over a
// scene of 1000 x 800 centred on (512, 384). The expected positions below follow from those
// numbers.
class PanZoom : public PlayFixture
{
};

TEST_F(PanZoom, AtTheSmallestZoomThePictureStaysAtTheCentre)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // At scale 0.5 the half box is (0.5 - 0.5) x 1060 / 2 = 0 on x, and likewise on y, so whatever
    // point goes in, only the centre can come out.
    IGVec2f clamped = scene->ClampNavigator(IGVec2f{1060.0f, 860.0f}, IGVec2f{900.0f, 100.0f}, IGVec2f{0.5f, 0.5f});
    EXPECT_FLOAT_EQ(clamped.x, 512.0f);
    EXPECT_FLOAT_EQ(clamped.y, 384.0f);
    Drag(500.0f, 400.0f, 700.0f, 500.0f, 8);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mX, 512.0f);
    EXPECT_FLOAT_EQ(scene->mVelocity.x, 0.0f) << "no momentum at the smallest zoom";
}

TEST_F(PanZoom, ClampBoxGrowsWithTheScale)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // At scale 1 the half box is (1 - 0.5) x 1000 / 2 = 250 wide and 200 high.
    IGVec2f clamped = scene->ClampNavigator(IGVec2f{1000.0f, 800.0f}, IGVec2f{2000.0f, -2000.0f}, IGVec2f{1.0f, 1.0f});
    // The wanted point lies far outside on both axes: x stops at 512 + 250 = 762 and y at 384 -
    // 200 = 184.
    EXPECT_FLOAT_EQ(clamped.x, 762.0f);
    EXPECT_FLOAT_EQ(clamped.y, 184.0f);
}

TEST_F(PanZoom, DoubleClickZoomsInOnThePointAndBackOut)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    DoubleClick(512.0f, 384.0f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mX, 512.0f) << "the centre stays where it was";
    EXPECT_EQ(scene->mResult.misses, 0) << "a double click is no tap";
    // Back at scale 0.5 the box has no width again, so x must return to 512 although the click was
    // near a corner.
    DoubleClick(100.0f, 100.0f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mScaleX, 0.5f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mX, 512.0f);
    // The default search rectangle ends at y = 700, so y = 720 is just below it.
    DoubleClick(100.0f, 720.0f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mScaleX, 0.5f) << "outside the search rectangle nothing happens";
}

TEST_F(PanZoom, ZoomedInTheNumberUnderTheCursorIsStillFound)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    // Number 1 is 200 picture units left of the middle. Bringing it to x = 512 at scale 1 takes
    // the picture to x = 712, still inside the limit of 762, so the clamp does not spoil the aim.
    DoubleClick(412.0f, 384.0f);
    Advance(0.3f);
    // Number 1 was at (412, 384) at half size; zoomed in around it, it lies at the old picture centre.
    Tap(512.0f, 384.0f);
    EXPECT_TRUE(scene->mSearchObjects[0]->found);
}

TEST_F(PanZoom, AFastFlickIsLimitedAndAGlideBouncesAtTheBox)
{
    GSearchScene* scene = PushLevel();
    ASSERT_NE(scene, nullptr);
    scene->mNavigator->SetScale(1.0f, 1.0f);
    // The last sample and the clock are set by hand, so the sampled step is known: 900 along x and
    // one unit of clock time.
    scene->mLastSamplePoint = IGVec2f{0.0f, 0.0f};
    scene->mLastSampleTime = 0.0f;
    scene->mClock = 1.0f;
    scene->VelocitySample(900.0f, 0.0f);
    float speed = sqrtf(scene->mSampleVelocity.x * scene->mSampleVelocity.x +
                        scene->mSampleVelocity.y * scene->mSampleVelocity.y);
    EXPECT_NEAR(speed, 3000.0f, 0.5f);

    // At the right edge of the box a glide outwards turns round and does not move this frame.
    scene->mNavigator->SetPosition(512.0f + 265.0f, 384.0f);
    scene->mVelocity = IGVec2f{1000.0f, 0.0f};
    scene->mPanning = false;
    scene->UpdateMomentum(0.016f);
    EXPECT_FLOAT_EQ(scene->mNavigator->mQuad.mX, 777.0f);
    EXPECT_LT(scene->mVelocity.x, 0.0f);
    EXPECT_GE(scene->mVelocity.x, -50.0f) << "limited to the cap";
}

TEST(KeyframedAnims, StepThroughTheirKeysAsTheExamplesSay)
{
    GImageObject object;
    IGVector<IGVec2f> scales;
    scales.PushBack(IGVec2f{1.0f, 1.0f});
    scales.PushBack(IGVec2f{2.0f, 2.0f});
    scales.PushBack(IGVec2f{1.0f, 1.0f});
    // The 0.25 is seconds for each step from key to key, while UpdateAnims counts milliseconds.
    // 125 ms is half of the first step, so the scale is 1.5, and all three keys take 500 ms.
    object.StartMultiScaleAnim(scales, 0.25f, false);
    object.UpdateAnims(125.0f);
    EXPECT_FLOAT_EQ(object.mQuad.mScaleX, 1.5f);
    object.UpdateAnims(125.0f);
    EXPECT_FLOAT_EQ(object.mQuad.mScaleX, 2.0f);
    object.UpdateAnims(250.0f);
    EXPECT_FLOAT_EQ(object.mQuad.mScaleX, 1.0f);
    EXPECT_EQ(object.mScaleAnim, nullptr) << "finished after the last key";

    IGVector<float> alphas;
    alphas.PushBack(255.0f);
    alphas.PushBack(255.0f);
    alphas.PushBack(80.0f);
    GMultiAlphaAnim::Launch(object, alphas, 0.25f, nullptr);
    // The first 250 ms use up the step from 255 to 255. Half of the next gives 255 - 175 / 2 =
    // 167.5, cut to 167.
    object.UpdateAnims(250.0f);
    object.UpdateAnims(125.0f);
    EXPECT_EQ(object.mAlpha, 167);

    GImageObject tinted;
    IGVector<unsigned int> colours;
    colours.PushBack(0xFFFFFFFFu);
    colours.PushBack(0xFF00FF00u);
    // The quad starts with alpha 0x80 while the keys carry 0xFF, so the result shows whose alpha
    // survives.
    tinted.mQuad.mColors[0] = 0x80FFFFFFu;
    tinted.StartMultiColorAnim(colours, 0.25f);
    tinted.UpdateAnims(125.0f);
    EXPECT_EQ(tinted.mQuad.mColors[0], 0x807FFF7Fu) << "red 127, green 255, blue 127, alpha kept";
}

TEST(KeyframedAnims, ALoopingPulseNeverEndsAndALongFrameStopsOnTheKey)
{
    GImageObject object;
    IGVector<IGVec2f> keys;
    keys.PushBack(IGVec2f{1.0f, 1.0f});
    keys.PushBack(IGVec2f{1.2f, 1.2f});
    keys.PushBack(IGVec2f{1.2f, 1.2f});
    keys.PushBack(IGVec2f{1.0f, 1.0f});
    object.StartMultiScaleAnim(keys, 0.33f, true);
    // The surplus over 330 ms is dropped. Carried over, 1000 ms would pass all three steps and
    // leave the scale near 1.0.
    object.UpdateAnims(1000.0f);
    EXPECT_FLOAT_EQ(object.mQuad.mScaleX, 1.2f) << "a long frame ends exactly on its key";
    // 200 frames of 16 ms are 3200 ms, more than three rounds of 990 ms.
    for (int i = 0; i < 200; ++i)
        object.UpdateAnims(16.0f);
    EXPECT_NE(object.mScaleAnim, nullptr);
}
