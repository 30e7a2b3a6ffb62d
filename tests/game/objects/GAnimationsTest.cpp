/*
 * Checks scripts that act on scene objects after a delay and may repeat. Load turns the XML's
 * animator elements into descriptors in a GAnimations list, and Update, which counts in seconds,
 * fires each one when its delay is reached, looking up the target by string id below mRoot. The
 * fixture builds the object tree and sets mRoot before a script is loaded. Firing is observed
 * through a marker frame, or through the text and animations left on the target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/IGWString.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "framework/FWSceneObject.h"
#include "game/shell/GAnimations.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GTextObject.h"
#include "game/shell/SDescAnim.h"

namespace
{
// Must equal the f="77" written in the scripts, since FireTimes recognises a firing by this frame.
const int kMarkFrame = 77;

// A root with an image "pic" and a text "label" as direct children, and an image "deep" five
// generations down (beyond the search depth).
class Script : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = new FWSceneObject();
        mImage = new GImageObject();
        mImage->mStrId = IGString("pic");
        FWSceneObject::AddChild(mRoot, mImage);
        mText = new GTextObject();
        mText->mStrId = IGString("label");
        FWSceneObject::AddChild(mRoot, mText);
        FWSceneObject* parent = mRoot;
        // Five empty levels are chained first, so "deep" ends up in the sixth generation below the
        // root. The search covers five: the root's children and four levels under them.
        for (int i = 0; i < 5; ++i)
        {
            FWSceneObject* level = new FWSceneObject();
            FWSceneObject::AddChild(parent, level);
            parent = level;
        }
        mDeep = new GImageObject();
        mDeep->mStrId = IGString("deep");
        FWSceneObject::AddChild(parent, mDeep);
        mList.mRoot = mRoot;
    }
    // Only the root is deleted; the other objects were handed to the tree through AddChild.
    void TearDown() override { delete mRoot; }

    void Load(const std::string& xml)
    {
        ASSERT_TRUE(mDocument.Parse(xml.c_str()));
        ASSERT_TRUE(GAnimations::Load(mDocument.GetRootElement(), mList));
    }

    // Seconds (in steps of 0.5 s, exact in binary) at which the image was given kMarkFrame.
    std::vector<float> FireTimes(FWSceneObject* watched, float seconds)
    {
        std::vector<float> times;
        // Time is computed from the step number rather than summed. At most one firing can be
        // noticed per half-second step.
        for (int i = 1; i * 0.5f <= seconds; ++i)
        {
            mList.Update(0.5f);
            if (watched->GetFrame() == kMarkFrame)
            {
                times.push_back(i * 0.5f);
                // Takes the marker away again, otherwise the next step would count the same firing
                // a second time.
                watched->SetFrame(-1);
            }
        }
        return times;
    }

    FWSceneObject* mRoot = nullptr;
    GImageObject* mImage = nullptr;
    GTextObject* mText = nullptr;
    GImageObject* mDeep = nullptr;
    GAnimations mList;
    // A member rather than a local of Load, so the parsed elements outlive that call.
    OSXMLDocument mDocument;
};

// Builds a script with a single setframe action. Delay and restart period are passed as text, so
// that a test can write any attribute value.
std::string SetFrameScript(const char* object, const char* delay, const char* restart)
{
    return std::string("<animationas time_to_restart=\"") + restart + "\"><animator type=\"setframe\" object=\"" +
           object + "\" f=\"77\" delay_to_start=\"" + delay + "\"/></animationas>";
}
} // namespace

TEST_F(Script, FiresAfterItsDelayAndAgainAfterEachRestart)
{
    Load(SetFrameScript("pic", "2", "5"));
    // The delay counts from each restart: 0 + 2, 5 + 2 and 10 + 2. The next firing would be at 17,
    // after the 13 seconds watched.
    EXPECT_EQ(FireTimes(mImage, 13.0f), (std::vector<float>{2.0f, 7.0f, 12.0f}));
}

TEST_F(Script, RestartPeriodOfZeroOrLessPlaysTheScriptOnce)
{
    const char* restarts[] = {"0", "-3", ""};
    for (const char* restart : restarts)
    {
        SCOPED_TRACE(restart);
        // Each period gets its own list and document on the shared tree. Resetting the frame after
        // a firing leaves the image unmarked for the next round.
        GAnimations list;
        list.mRoot = mRoot;
        OSXMLDocument document;
        ASSERT_TRUE(document.Parse(SetFrameScript("pic", "1", restart).c_str()));
        GAnimations::Load(document.GetRootElement(), list);
        std::vector<float> times;
        // Twenty steps cover 10 seconds, long enough for a wrongly repeated script to show up as a
        // second entry.
        for (int i = 1; i <= 20; ++i)
        {
            list.Update(0.5f);
            if (mImage->GetFrame() == kMarkFrame)
            {
                times.push_back(i * 0.5f);
                mImage->SetFrame(-1);
            }
        }
        EXPECT_EQ(times, (std::vector<float>{1.0f}));
    }
}

TEST_F(Script, ZeroDelayNeverFiresAndUnknownTypesAreSkipped)
{
    Load("<animationas time_to_restart=\"2\">"
         "<animator type=\"setframe\" object=\"pic\" f=\"77\" delay_to_start=\"0\"/>"
         "<animator type=\"SetFrame\" object=\"pic\" f=\"77\" delay_to_start=\"1\"/>"
         "<animator type=\"blink\" object=\"pic\" delay_to_start=\"1\"/>"
         "</animationas>");
    // Only the first animator is kept: type names are matched with their case, so "SetFrame" is as
    // unknown as "blink".
    EXPECT_EQ(mList.mDescs.mCount, 1);
    // Six seconds span three restart periods, so the zero delay is shown not to fire after a
    // restart either.
    EXPECT_TRUE(FireTimes(mImage, 6.0f).empty());
}

TEST_F(Script, ActionsReachOnlyTheClassesTheyApplyTo)
{
    Load("<animationas time_to_restart=\"100\">"
         "<animator type=\"frame\" object=\"label\" f=\"77\" cf=\"3\" fps=\"10\" delay_to_start=\"0.5\"/>"
         "<animator type=\"settext\" object=\"pic\" text=\"no\" delay_to_start=\"0.5\"/>"
         "<animator type=\"settext\" object=\"label\" text=\"HELLO\" delay_to_start=\"0.5\"/>"
         "<animator type=\"scale\" object=\"pic\" b=\"2,3\" time=\"1\" delay_to_start=\"0.5\"/>"
         "<animator type=\"alpha\" object=\"label\" a=\"255\" b=\"0\" time=\"1\" delay_to_start=\"0.5\"/>"
         "<animator type=\"setframe\" object=\"deep\" f=\"77\" delay_to_start=\"0.5\"/>"
         "<animator type=\"pos\" object=\"nobody\" a=\"1,1\" b=\"2,2\" time=\"1\" delay_to_start=\"0.5\"/>"
         "</animationas>");
    // Actions that do not suit their target, or whose target cannot be found, are still loaded;
    // they come to nothing only when they fire.
    ASSERT_EQ(mList.mDescs.mCount, 7);
    // One step reaches the common delay of 0.5, so all seven are due in this update.
    mList.Update(0.5f);
    EXPECT_EQ(mText->mFrameAnim, nullptr);
    EXPECT_EQ(mText->mText, IGWString(IGString("HELLO")));
    EXPECT_NE(mText->mAlphaAnim, nullptr);
    EXPECT_EQ(mDeep->GetFrame(), -1); // beyond the root's children and four levels below
    ASSERT_NE(mImage->mScaleAnim, nullptr);
    // Without "a" the scale starts from (0, 0).
    mImage->UpdateAnims(500.0f);
    // Half of the one-second run from (0, 0) to (2, 3) gives (1, 1.5). The list's Update takes
    // seconds, the object's UpdateAnims milliseconds.
    EXPECT_FLOAT_EQ(mImage->mQuad.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(mImage->mQuad.mScaleY, 1.5f);
}
