/*
 * Checks how a group of buttons handles one touch from press to release. ButtonsTouchBegan picks
 * the button under the point, remembers it in mPressed, shows its down frame and plays a sound;
 * ButtonsTouchMoved can only drop that press; ButtonsTouchEnded restores the up frame and clicks
 * if the release is still on the button. The fixture places two buttons in a scene with a real
 * texture manager and a fake sound manager, and counts clicks through their handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/core/OSXMLDocument.h"
#include "framework/FWScene.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GButtonHendler.h"
#include "game/shell/GTextureManager.h"

namespace
{
const int kAtlas = 91;
// The atlas number sits above bit 16 and the frame index below it, so these are frames 0 and 1 of
// the same atlas.
const int kUp = kAtlas << 16;
const int kDown = (kAtlas << 16) | 1;

struct CountingHandler : GButtonHendler
{
    // Counts into an int owned by the fixture, so the test can read the result without keeping
    // hold of the handler.
    explicit CountingHandler(int* c) : clicks(c) {}
    void OnClick() override { ++*clicks; }
    int* clicks;
};

// Buttons A at (100, 100) and B at (300, 100), 40 x 20 frames centred on their positions.
class ButtonGroup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string png = ObjectsTestPath("buttons.png");
        WriteAlphaPng(png, 64, 64, std::vector<unsigned char>(64 * 64, 255));
        // Both frames are 40 x 20 with the pivot at (20, 10), their middle. A button at (100, 100)
        // therefore covers x 80 to 120 and y 90 to 110.
        ASSERT_NE(mManager.LoadTextures(
                      WriteTextureList("buttons.xml", png, kAtlas, 64, 64, "", {"0,0,40,20,20,10", "0,20,40,20,20,10"})
                          .c_str()),
                  nullptr);
        // Textures and sounds are reached through the scene, so both are set before the buttons
        // are added.
        mScene.mTextures = &mManager;
        mScene.mSound = &mSound;
        mA = Add(100.0f, &mClicksA);
        mB = Add(300.0f, &mClicksB);
    }

    GButton* Add(float x, int* clicks)
    {
        const std::string xml = "<object type=\"GButton\" h=\"1\" f=\"" + std::to_string(kUp) +
                                "\"><frames><down f=\"" + std::to_string(kDown) + "\"/><up f=\"" + std::to_string(kUp) +
                                "\"/></frames></object>";
        OSXMLDocument document;
        EXPECT_TRUE(document.Parse(xml.c_str()));
        GButton* button = new GButton();
        FWSceneObject::AddChild(&mScene, button);
        EXPECT_TRUE(button->LoadFromXML(document.GetRootElement()));
        // Elements 12 and 13 hold the translation of the column-major matrix. They are written
        // after loading, as the XML gives no position.
        float* m = button->mQuad.mMatrix;
        m[12] = x;
        m[13] = 100.0f;
        button->SetHandler(new CountingHandler(clicks));
        mGroup.mButtons.PushBack(button);
        return button;
    }

    // Members are destroyed in reverse order, so the managers declared first outlive the scene
    // that points to them.
    GTextureManager mManager;
    FakeSoundManager mSound;
    FWScene mScene;
    GButtonGroup mGroup;
    GButton* mA = nullptr;
    GButton* mB = nullptr;
    int mClicksA = 0;
    int mClicksB = 0;
};
} // namespace

TEST_F(ButtonGroup, LoadReadsBothFramesAndShowsTheObjectsOwnFrame)
{
    EXPECT_EQ(mA->mUpFrame, kUp);
    EXPECT_EQ(mA->mDownFrame, kDown);
    EXPECT_EQ(mA->GetFrame(), kUp);
}

TEST_F(ButtonGroup, PressAndReleaseOnTheButtonClicksOnce)
{
    EXPECT_TRUE(ButtonsTouchBegan(mGroup, 110.9f, 105.0f));
    EXPECT_EQ(mGroup.mPressed, mA);
    EXPECT_EQ(mA->GetFrame(), kDown);
    // Exactly one sound, number 1, and it is played on the press, before any release.
    EXPECT_EQ(mSound.mPlayed, std::vector<int>{1});
    ButtonsTouchMoved(mGroup, 115.0f, 95.0f); // still on A
    EXPECT_EQ(mGroup.mPressed, mA);
    EXPECT_TRUE(ButtonsTouchEnded(mGroup, 115.0f, 95.0f));
    EXPECT_EQ(mA->GetFrame(), kUp);
    EXPECT_EQ(mGroup.mPressed, nullptr);
    EXPECT_EQ(mClicksA, 1);
    EXPECT_EQ(mClicksB, 0);
}

TEST_F(ButtonGroup, SlidingOffDropsThePressForGood)
{
    ASSERT_TRUE(ButtonsTouchBegan(mGroup, 100.0f, 100.0f));
    // Lies between the buttons: A ends at x 120 and B begins at 280.
    ButtonsTouchMoved(mGroup, 200.0f, 100.0f); // off every button
    EXPECT_EQ(mGroup.mPressed, nullptr);
    EXPECT_EQ(mA->GetFrame(), kUp);
    ButtonsTouchMoved(mGroup, 100.0f, 100.0f); // back on A: not pressed again
    EXPECT_EQ(mGroup.mPressed, nullptr);
    EXPECT_EQ(mA->GetFrame(), kUp);
    // With no press left, a release right on A returns false and clicks nothing.
    EXPECT_FALSE(ButtonsTouchEnded(mGroup, 100.0f, 100.0f));
    EXPECT_EQ(mClicksA, 0);
    EXPECT_EQ(mSound.mPlayed.size(), 1u);
}

TEST_F(ButtonGroup, MovingOntoAnotherButtonNeverPressesIt)
{
    ASSERT_TRUE(ButtonsTouchBegan(mGroup, 100.0f, 100.0f));
    ButtonsTouchMoved(mGroup, 300.0f, 100.0f);
    EXPECT_EQ(mGroup.mPressed, nullptr);
    EXPECT_EQ(mA->GetFrame(), kUp);
    EXPECT_EQ(mB->GetFrame(), kUp);
    EXPECT_FALSE(ButtonsTouchEnded(mGroup, 300.0f, 100.0f));
    EXPECT_EQ(mClicksA + mClicksB, 0);
}

TEST_F(ButtonGroup, ReleaseOffEveryButtonRestoresTheUpFrame)
{
    ASSERT_TRUE(ButtonsTouchBegan(mGroup, 300.0f, 100.0f));
    // No move comes first, so the release point alone decides against the click, yet the up frame
    // must still come back.
    EXPECT_FALSE(ButtonsTouchEnded(mGroup, 500.0f, 500.0f));
    EXPECT_EQ(mB->GetFrame(), kUp);
    EXPECT_EQ(mGroup.mPressed, nullptr);
    EXPECT_EQ(mClicksB, 0);
}

TEST_F(ButtonGroup, MissesAndDisabledButtonsAreNotPressed)
{
    EXPECT_FALSE(ButtonsTouchBegan(mGroup, 200.0f, 100.0f));
    mA->mDisabled = true;
    EXPECT_FALSE(ButtonsTouchBegan(mGroup, 100.0f, 100.0f));
    EXPECT_EQ(mGroup.mPressed, nullptr);
    // The sound belongs to an accepted press; misses and disabled buttons stay silent.
    EXPECT_TRUE(mSound.mPlayed.empty());
    EXPECT_EQ(mA->GetFrame(), kUp);
}
