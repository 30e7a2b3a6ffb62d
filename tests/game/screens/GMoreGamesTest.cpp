// The more-games screen over the real window and banners manager: banners from a cached list and
// image cache in the test's folder, taps that open addresses through the opener hook, the
// maker's button, the step buttons, the fresh install without banners and "back".
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "OnlineScreensTestSupport.h"
#include "engine/core/IGJSONData.h"
#include "engine/core/OSFiles.h"
#include "engine/online/IGBannersManager.h"
#include "engine/render/IGImageCache.h"
#include "engine/render/IGRawImage.h"
#include "game/screens/GBannerFlow.h"
#include "game/screens/GMoreGames.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
// Opens the more-games screen on a banner list and images that the tests prepare in their own
// folder, taps it at fixed points and records the addresses that reach the opener. SetUp installs
// the hook and points the banners manager at the folder; WriteCache has to run before Open, since
// the covers are filled from the cache when the screen opens. The hook is a plain function
// pointer, so the record is a global shared by the tests and is cleared in SetUp.
std::vector<std::string> gOpened;

void CaptureOpen(const char* url)
{
    gOpened.push_back(url);
}

// Banner centre and the buttons of the generated scene file.
const float kBannerX = 512, kBannerY = 400;
const float kTolX = 512, kTolY = 680;
const float kRightX = 928, kArrowY = 400;
const float kBackX = 74, kBackY = 74;
} // namespace

class MoreGamesTest : public OnlineScreenFixture
{
protected:
    void SetUp() override
    {
        OnlineScreenFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the window might not
        // exist below.
        if (HasFatalFailure())
            return;
        gOpened.clear();
        OSSetOpenURLHook(&CaptureOpen);
        // The slash is needed because file names are appended directly to this folder.
        mFolder = DataHome() + "/";
        mWindow->mBanners->SetFileFolder(IGString(mFolder.c_str()));
    }
    void TearDown() override
    {
        OSSetOpenURLHook(nullptr);
        OnlineScreenFixture::TearDown();
    }

    // A cached list of games g1..gN (banner ids b1..bN) and cached images for the first `images`.
    void WriteCache(int games, int images, const std::string& extra = "", const std::string& address = "")
    {
        std::string xml = "<?xml version=\"1.0\"?>\n<list><games>";
        for (int i = 1; i <= games; ++i)
        {
            std::string n = std::to_string(i);
            // Without a given address each game gets its own, so a test can tell from the opened
            // address which banner was hit.
            std::string url = address.empty() ? "https://games.test/g" + n : address;
            xml += "<game><game-id>g" + n + "</game-id><game-name>Game " + n + "</game-name><banner-id>b" + n +
                   "</banner-id><urls><url><platform-id>3</platform-id><url>" + url + "</url></url></urls></game>";
        }
        xml += "</games>" + extra + "</list>";
        std::ofstream(mFolder + "banners.xml") << xml;
        IGImageCache cache((mFolder + "moregames.dat").c_str(), 86400);
        for (int i = 1; i <= images; ++i)
        {
            IGRawImage image;
            image.Allocate(16, 8, PF_RGBA8888);
            // The value wraps at 256 and the shift by 50 makes the images differ: byte 0 is 50 in
            // image 1 and 100 in image 2, and byte 20 of image 1 is 310 - 256 = 54.
            for (int b = 0; b < image.GetByteSize(); ++b)
                image.mPixels[b] = static_cast<u8>(b * 13 + i * 50);
            // The key is the banner id from the list, which is how an image finds its banner.
            cache.Store(IGString(("b" + std::to_string(i)).c_str()), &image);
        }
        ASSERT_TRUE(cache.Save());
    }

    GMoreGames* Open()
    {
        mWindow->ShowMoreGames();
        GMoreGames* screen = dynamic_cast<GMoreGames*>(FindScene("more_games"));
        if (screen)
            Step();
        return screen;
    }

    std::string mFolder;
};

TEST_F(MoreGamesTest, TheFirstTapDoesNothingAndTheSecondOpensTheCentreBanner)
{
    WriteCache(2, 2);
    GMoreGames* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mBanners, nullptr);
    // The open screen is the manager's listener; the cast to the base type makes the two pointers
    // comparable.
    EXPECT_EQ(mWindow->mBanners->GetListener(), static_cast<IGNetConnectionHandler*>(screen));
    // Two banners on five records: covers 0, 1, 0, 1, 0; the centre shows banner 0.
    ASSERT_EQ(screen->mBanners->mCoverCount, 5);
    EXPECT_EQ(screen->mBanners->mCovers[2].object->mFrameId, static_cast<int>(IGBannersManager::GetBannerFrameId(0)));
    EXPECT_EQ(screen->mBanners->mCovers[1].object->mFrameId, static_cast<int>(IGBannersManager::GetBannerFrameId(1)));

    Tap(kBannerX, kBannerY);
    EXPECT_TRUE(gOpened.empty());
    EXPECT_FALSE(screen->mFirstTapPending);
    Tap(kBannerX, kBannerY);
    ASSERT_EQ(gOpened.size(), 1u);
    EXPECT_EQ(gOpened[0], "https://games.test/g1");
    // Beside the banner nothing opens.
    Tap(kBannerX, 640);
    EXPECT_EQ(gOpened.size(), 1u);
}

TEST_F(MoreGamesTest, AddressesThatAreNotAbsoluteWebAddressesAreNeverOpened)
{
    const char* const addresses[] = {"file:///etc/passwd", "javascript:alert(1)", "games.test/g1", "ftp://x.test/"};
    for (const char* address : addresses)
    {
        SCOPED_TRACE(address);
        // Each pass starts with an empty record and a rewritten cache, and deletes its screen at
        // the end so that FindScene finds the new one in the next pass.
        gOpened.clear();
        WriteCache(1, 1, "", address);
        GMoreGames* screen = Open();
        ASSERT_NE(screen, nullptr);
        Tap(kBannerX, kBannerY);
        Tap(kBannerX, kBannerY);
        EXPECT_TRUE(gOpened.empty());
        delete mWindow->DeleteSceneByName("more_games");
    }
}

TEST_F(MoreGamesTest, TheMakersButtonOpensTheListsSiteOnlyOnceItWasRead)
{
    WriteCache(1, 1, "<site-url>https://maker.test/</site-url>");
    GMoreGames* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mTolTask, nullptr);
    EXPECT_EQ(std::string(screen->mTolTask->mUrl.CStr()), "https://maker.test/");
    // A single tap is enough here; the ignored first tap applies to the banners.
    Tap(kTolX, kTolY);
    Step();
    ASSERT_EQ(gOpened.size(), 1u);
    EXPECT_EQ(gOpened[0], "https://maker.test/");

    // Before any list, the task's address is empty and a click opens nothing.
    GTolButtonTask empty;
    empty.Execute(mWindow);
    EXPECT_EQ(gOpened.size(), 1u);
}

TEST_F(MoreGamesTest, NoticesOfNoBannersOrUnknownBannersLeaveTheCoversEmpty)
{
    WriteCache(3, 0);
    GMoreGames* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mBanners->mCoverCount, 0);

    IGJSONData none("BannersNum", 0);
    screen->OnComplete(none);
    EXPECT_EQ(screen->mBanners->mCoverCount, 0);

    IGJSONData three("BannersNum", 3);
    screen->OnComplete(three);
    ASSERT_EQ(screen->mBanners->mCoverCount, 5);
    // Index beyond the manager's list, and a banner without an image: frame -1.
    IGJSONData beyond("BannerLoaded", 7);
    screen->OnComplete(beyond);
    IGJSONData missing("BannerLoaded", 1);
    // A frame is set first, so the -1 below shows that the notice clears it rather than that none
    // was ever set.
    screen->mBanners->SetContentFrame(1, 12345);
    screen->OnComplete(missing);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(screen->mBanners->mCovers[i].object->mFrameId, -1) << i;
    // An empty centre cover is no hit.
    Tap(kBannerX, kBannerY);
    // The second tap is needed because the first one would open nothing even on a loaded banner.
    Tap(kBannerX, kBannerY);
    EXPECT_TRUE(gOpened.empty());
}

TEST_F(MoreGamesTest, TheArrowsStepTheCarouselAndBackCloses)
{
    WriteCache(3, 3);
    GMoreGames* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Three banners on five records give 0, 1, 2, 0, 1, with banner 2 in the centre. The right
    // arrow brings in the next higher slot, which holds banner 0 again.
    ASSERT_EQ(screen->mBanners->GetContentId(), 2);
    Tap(kRightX, kArrowY);
    // The id is -1 while the carousel moves, so the glide has to end before the check.
    Advance(3.0f);
    EXPECT_EQ(screen->mBanners->GetContentId(), 0);
    Tap(kBackX, kBackY);
    Step();
    EXPECT_EQ(FindScene("more_games"), nullptr);
    // The listener is taken back on closing, so the manager keeps no pointer to the closed screen.
    EXPECT_EQ(mWindow->mBanners->GetListener(), nullptr);
}

TEST_F(MoreGamesTest, AFreshInstallShowsTheCalmEmptyScreen)
{
    // The shipped local list names the maker's games, but nothing is cached yet.
    GMoreGames* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mBanners->mCoverCount, 0);
    EXPECT_EQ(mWindow->mBanners->GetBannersCount(), 0);
    Steps(3);
    Screenshot("more_games");
    Tap(kTolX, kTolY);
    Tap(kBannerX, kBannerY);
    Tap(kBannerX, kBannerY);
    EXPECT_TRUE(gOpened.empty());
}

TEST_F(MoreGamesTest, TheMainMenusButtonOpensItAboveTheMenu)
{
    GGameScene* menu = ShowMainMenuOnly(*this, mWindow);
    ASSERT_NE(menu, nullptr);
    Steps(3);
    float x = 0, y = 0;
    // The button's place is taken from the menu scene, not from the constants above, which belong
    // to the more-games scene.
    ASSERT_TRUE(ObjectCentre(menu, "moregames", &x, &y));
    Tap(x, y);
    Steps(3);
    ASSERT_NE(FindScene("more_games"), nullptr);
    EXPECT_EQ(TopScene(), FindScene("more_games"));
    EXPECT_NE(FindScene("main_menu"), nullptr);
    Tap(kBackX, kBackY);
    Steps(2);
    EXPECT_EQ(TopScene(), FindScene("main_menu"));
}
