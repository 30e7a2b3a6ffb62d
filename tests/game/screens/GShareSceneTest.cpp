// The share screen over the real window: opened by its task, the Facebook path against this
// platform's inert connector, the connectivity notices, the e-mail texts and "close".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineScreensTestSupport.h"
#include "engine/core/IGJSONData.h"
#include "engine/core/OSFiles.h"
#include "engine/online/IGFBConnect.h"
#include "game/screens/GMainMenu.h"
#include "game/screens/GShareScene.h"
#include "game/shell/GButton.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
// Counts requests to open an address, from any source; SetUp puts it back to zero for each test.
int gOpened = 0;

void CountOpen(const char*)
{
    ++gOpened;
}

// Fixed screen points for the taps. They are not looked up in the scene, so moving a button in the
// layout means changing them here.
const float kFacebookX = 512, kFacebookY = 380;
const float kMailX = 512, kMailY = 470;
const float kCloseX = 772, kCloseY = 206;
} // namespace

class ShareSceneTest : public OnlineScreenFixture
{
protected:
    void SetUp() override
    {
        OnlineScreenFixture::SetUp();
        gOpened = 0;
        OSSetOpenURLHook(&CountOpen);
    }
    void TearDown() override
    {
        // The hook comes off before the base class tears the window down, so nothing is counted
        // for a later test.
        OSSetOpenURLHook(nullptr);
        OnlineScreenFixture::TearDown();
    }

    GShareScene* Open()
    {
        PushStandIn("main_menu");
        mWindow->AddTask(new GShowShareTask());
        Steps(2);
        return dynamic_cast<GShareScene*>(FindScene("share"));
    }

    // Looked up anew on each call; null when the button is missing or is not a GButton.
    GButton* Close(GShareScene* scene) { return dynamic_cast<GButton*>(FindChildByStrId(scene, IGString("close"), 2)); }
};

TEST_F(ShareSceneTest, ItsTaskShowsItOnTopWithItsThreeButtons)
{
    GShareScene* scene = Open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene, TopScene());
    EXPECT_STREQ(scene->GetClassName(), "GShareScene");
    EXPECT_EQ(scene->mButtonGroup.mButtons.Count(), 3);
    EXPECT_EQ(scene->mFacebook, mWindow->mFacebook);
    Screenshot("share");
    // A second task while it is open adds nothing.
    mWindow->AddTask(new GShowShareTask());
    Steps(2);
    EXPECT_EQ(scene, TopScene());
}

TEST_F(ShareSceneTest, AFacebookTapWithTheInertConnectorLeavesCloseWorking)
{
    GShareScene* scene = Open();
    ASSERT_NE(scene, nullptr);
    Tap(kFacebookX, kFacebookY);
    Steps(2);
    // The connector opened no session, so nothing would ever re-enable "close".
    EXPECT_EQ(mWindow->mFacebook->GetState(), 0);
    ASSERT_NE(Close(scene), nullptr);
    EXPECT_FALSE(Close(scene)->mDisabled);
    EXPECT_EQ(gOpened, 0);
    // The tap proves in practice what the flag above claims: the button still closes the screen.
    Tap(kCloseX, kCloseY);
    Steps(2);
    EXPECT_EQ(FindScene("share"), nullptr);
    ASSERT_NE(TopScene(), nullptr);
    EXPECT_STREQ(TopScene()->mStrId.CStr(), "main_menu");
}

TEST_F(ShareSceneTest, ConnectivityNoticesActOnlyOnTheInternetKey)
{
    GShareScene* scene = Open();
    ASSERT_NE(scene, nullptr);
    // Boxes are counted from this base, so the new one sits at index `boxes` whatever was shown
    // before.
    int boxes = mHost.mBoxes.Count();
    IGJSONData other("elsewhere", "");
    scene->OnComplete(other);
    EXPECT_FALSE(Close(scene)->mDisabled);
    // Data without a key must be passed over as quietly as a foreign key, with no box and no
    // failure.
    IGJSONData keyless(nullptr);
    scene->OnError(keyless);
    EXPECT_EQ(mHost.mBoxes.Count(), boxes);
    IGJSONData internet("internet", "");
    scene->OnError(internet);
    ASSERT_EQ(mHost.mBoxes.Count(), boxes + 1);
    EXPECT_STREQ(mHost.mBoxes[boxes].mCaption.CStr(), "Alert");

    // A session that fails, and a post that ends, both give "close" back.
    scene->SetCloseEnabled(false);
    scene->OnSessionFailed();
    EXPECT_FALSE(Close(scene)->mDisabled);
    scene->SetCloseEnabled(false);
    IGJSONData reply("reply", "");
    scene->mPostHandler.OnComplete(reply);
    EXPECT_FALSE(Close(scene)->mDisabled);
}

TEST_F(ShareSceneTest, TheMailShareBuildsItsTextsAndSendsNothing)
{
    GShareScene* scene = Open();
    ASSERT_NE(scene, nullptr);
    Tap(kMailX, kMailY);
    Steps(2);
    EXPECT_STREQ(scene->mMailSubject.CStr(), "Calvento: Ondrelith");
    // A position of 0 means the body begins with the description; text may follow it.
    EXPECT_EQ(std::string(scene->mMailBody.CStr()).find(GShareScene::kDescription), 0u);
    // Building the texts must not ask the system to open anything, and the screen stays on top.
    EXPECT_EQ(gOpened, 0);
    EXPECT_EQ(scene, TopScene());
}

TEST_F(ShareSceneTest, ItsTasksFindNothingToDoOnceTheScreenIsGone)
{
    GShareScene* scene = Open();
    ASSERT_NE(scene, nullptr);
    // Tasks are executed directly rather than queued, so each one meets exactly the scene stack
    // set up here. This first one still finds the screen and removes it.
    GCloseShareTask().Execute(mWindow);
    EXPECT_EQ(FindScene("share"), nullptr);
    // Queued before the screen went, they now run against no scene.
    GSareFacebookTask().Execute(mWindow);
    GShareMailTask().Execute(mWindow);
    GCloseShareTask().Execute(mWindow);
    EXPECT_EQ(FindScene("share"), nullptr);
}
