/*
 * Drives IGBannersManager with files in a temporary folder, without a network. A test writes a
 * banner list to banners.xml and pictures to moregames.dat, builds a manager with Make and calls
 * Start. The manager keeps listed games that have a cached picture, up to its slot count, draws
 * them into its atlas texture and reports to the listener. The checks compare the listener's
 * events, the atlas frames and the manager's own fields. The files have to be in place before
 * Start, which reads them. One test instead feeds replies straight to OnComplete through a
 * scripted HTTP client.
 */
#include <gtest/gtest.h>

#include <string>

#include "../render/RecordingGL.h"
#include "OnlineTestSupport.h"
#include "engine/online/IGBannerInformation.h"
#include "engine/online/IGBannersManager.h"
#include "engine/online/IGOnlineSettings.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGImageCache.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

namespace
{
// A list of games "g1".."gN" with banner ids "b1".."bN" and addresses for platforms 2 and 3.
std::string BannerList(int games, const std::string& extra = "", const char* prefix = "g")
{
    // The prefix goes into the game id and the platform 3 address, while banner ids stay b1, b2
    // and so on. Two lists can therefore share cached pictures and still be told apart by game id.
    // The extra text lands after the games, directly inside the list element.
    std::string xml = "<?xml version=\"1.0\"?>\n<list>\n  <games>\n";
    for (int i = 1; i <= games; i++)
    {
        std::string n = std::to_string(i);
        xml += "    <game><game-id>" + std::string(prefix) + n + "</game-id><game-name>Game " + n +
               "</game-name><banner-id update=\"1\">b" + n +
               "</banner-id><urls>"
               "<url><platform-id>2</platform-id><url>http://small.test/" +
               n +
               "</url></url>"
               "<url><platform-id>3</platform-id><url>https://large.test/" +
               prefix + n +
               "</url></url>"
               "</urls></game>\n";
    }
    return xml + "  </games>\n" + extra + "</list>\n";
}

IGRawImage* Picture(int width, int height)
{
    IGRawImage* image = new IGRawImage();
    image->Allocate(width, height, PF_RGBA8888);
    for (int i = 0; i < image->GetByteSize(); i++)
        image->mPixels[i] = static_cast<u8>(i * 7);
    return image;
}
} // namespace

class BannersManager : public ::testing::Test
{
protected:
    void SetUp() override { ClearGLCalls(); }

    // The image cache file with pictures for the given banner ids.
    void CacheImages(std::initializer_list<const char*> ids)
    {
        IGImageCache cache(mFolder.File("moregames.dat").c_str(), 86400);
        for (const char* id : ids)
        {
            IGRawImage* image = Picture(8, 4);
            cache.Store(id, image);
            delete image;
        }
        // A failed assertion in a helper returns from the helper alone, so the test would go on,
        // already marked as failed.
        ASSERT_TRUE(cache.Save());
    }

    // Folder and listener are set before InitAtlas, which also receives the path of the fallback
    // list. The caller owns the manager and must destroy it before the fixture, as it was given
    // pointers to mGraphics, mTextures and mListener. A unique_ptr local to the test does that.
    IGBannersManager* Make(int width = 510, int height = 350)
    {
        IGBannersManager* manager =
            new IGBannersManager(&mGraphics, &mTextures, IGString("3"), IGString("3"), width, height);
        manager->SetFileFolder(mFolder.Path().c_str());
        manager->SetListener(&mListener);
        manager->InitAtlas(mFolder.File("local_banners.xml").c_str());
        return manager;
    }

    // The events of one successful Start: Loaded(2) is BannersNum=2, BannerLoaded=0 and
    // BannerLoaded=1, each with "complete " in front. Loaded(0) still holds the count, so a list
    // whose games have no pictures is not an error.
    std::vector<std::string> Loaded(int count)
    {
        std::vector<std::string> events = {"complete BannersNum=" + std::to_string(count)};
        for (int i = 0; i < count; i++)
            events.push_back("complete BannerLoaded=" + std::to_string(i));
        return events;
    }

    TempFolder mFolder;
    // Declared before mTextures, which is built from its address. Members are destroyed in
    // reverse, so the texture manager goes first.
    IGGraphics2D mGraphics{RecordingGL()};
    IGTextureManager mTextures{&mGraphics};
    RecordingListener mListener;
};

TEST_F(BannersManager, SixCachedGamesFillTheFourSlotsOfTheLargeLayout)
{
    WriteBytes(mFolder.File("banners.xml"), BannerList(6));
    CacheImages({"b1", "b2", "b3", "b4", "b5", "b6"});
    std::unique_ptr<IGBannersManager> manager(Make());
    // Two slots of 510 fit across 1024 pixels and two rows of 350 take 700, which gives four slots
    // for the six games.
    EXPECT_EQ(4, manager->mSlotCount);
    manager->Start();
    EXPECT_EQ(Loaded(4), mListener.mEvents);
    EXPECT_EQ(4, manager->GetBannersCount());
    EXPECT_EQ(4, manager->mCurrentIndex);

    // Banner 1 sits right of banner 0, banner 2 below it; each frame is the banner's slot.
    IGImage* second = mTextures.FindAtlasFrame(IGBannersManager::GetBannerFrameId(1));
    IGImage* third = mTextures.FindAtlasFrame(IGBannersManager::GetBannerFrameId(2));
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(0x20020001u, IGBannersManager::GetBannerFrameId(1));
    EXPECT_EQ(510, second->mX);
    EXPECT_EQ(0, second->mY);
    EXPECT_EQ(0, third->mX);
    EXPECT_EQ(350, third->mY);
    EXPECT_EQ(510, second->mWidth);
    EXPECT_EQ(350, second->mHeight);
    EXPECT_EQ(255, second->mPivotX);
    EXPECT_EQ(175, second->mPivotY);
    // Texture coordinates are the slot's edges divided by the atlas width: left 510 / 1024, right
    // (510 + 510) / 1024.
    EXPECT_FLOAT_EQ(510.0f / 1024.0f, second->mTexCoords[0]);
    EXPECT_FLOAT_EQ(1020.0f / 1024.0f, second->mTexCoords[2]);
    // The temporary banner textures are gone again; the atlas stays.
    EXPECT_EQ(1, mTextures.GetTextureCount());
    // Each banner's own picture keeps its size for later redraws.
    EXPECT_EQ(8, manager->mBanners[0]->mImage->mWidth);

    EXPECT_STREQ("https://large.test/g2", manager->GetBannerURL(1, "3").CStr());
    EXPECT_STREQ("http://small.test/2", manager->GetBannerURL(1, "2").CStr());
    EXPECT_STREQ("", manager->GetBannerURL(1, "7").CStr());
    EXPECT_STREQ("", manager->GetBannerURL(-1, "3").CStr());
    EXPECT_STREQ("", manager->GetBannerURL(4, "3").CStr());
}

TEST_F(BannersManager, OnlyBannersWithCachedImagesAreKeptInOrder)
{
    struct Case
    {
        std::initializer_list<const char*> cached;
        std::vector<std::string> games;
    };
    // The second case stores b4 before b2 and still expects g2 first: the list sets the order, not
    // the cache. b9 belongs to no listed game and adds nothing.
    const Case cases[] = {
        {{}, {}},
        {{"b4", "b2"}, {"g2", "g4"}},
        {{"b1", "b9"}, {"g1"}},
    };
    for (const Case& c : cases)
    {
        mListener.mEvents.clear();
        WriteBytes(mFolder.File("banners.xml"), BannerList(6));
        // The cases share one folder, so the cache file is emptied first; pictures of the case
        // before must not count for this one.
        WriteBytes(mFolder.File("moregames.dat"), "");
        CacheImages(c.cached);
        std::unique_ptr<IGBannersManager> manager(Make());
        manager->Start();
        EXPECT_EQ(Loaded(static_cast<int>(c.games.size())), mListener.mEvents);
        ASSERT_EQ(static_cast<int>(c.games.size()), manager->GetBannersCount());
        for (size_t i = 0; i < c.games.size(); i++)
        {
            EXPECT_EQ(c.games[i], manager->mBanners[i]->mGameId.CStr());
            EXPECT_TRUE(manager->HasBannerImage(static_cast<int>(i)));
        }
    }
}

TEST_F(BannersManager, MissingListsGiveTheErrorNotice)
{
    struct Case
    {
        const char* what;
        std::string cached; // "" leaves banners.xml out
        std::string local;  // "" leaves the local list out
    };
    const Case cases[] = {
        {"no lists", "", ""},
        {"local list without games", "", "<list><site-url>http://maker.test/</site-url></list>"},
        {"both lists without games", "<list><game/></list>", "<list/>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mListener.mEvents.clear();
        std::remove(mFolder.File("banners.xml").c_str());
        std::remove(mFolder.File("local_banners.xml").c_str());
        if (!c.cached.empty())
            WriteBytes(mFolder.File("banners.xml"), c.cached);
        if (!c.local.empty())
            WriteBytes(mFolder.File("local_banners.xml"), c.local);
        // b1 is cached so that a missing picture cannot be the reason for having no banners.
        CacheImages({"b1"});
        std::unique_ptr<IGBannersManager> manager(Make());
        manager->Start();
        EXPECT_EQ(std::vector<std::string>{"error OSHTTP Error"}, mListener.mEvents);
        EXPECT_EQ(0, manager->GetBannersCount());
    }
}

TEST_F(BannersManager, DamagedCachedListFallsBackToTheLocalList)
{
    std::string good = BannerList(3);
    // Three kinds of damage: a list cut in half, a zero byte after an opening tag, and bytes that
    // are no XML. The length 7 is needed because a string built from the literal alone would stop
    // at the zero.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),
        std::string("<list>\0", 7) + good,
        "\xff\xfe binary junk",
    };
    // The game ids start with "local" but the banner ids match the cached pictures, so the game id
    // of banner 0 shows which list was used.
    WriteBytes(mFolder.File("local_banners.xml"), BannerList(2, "", "local"));
    CacheImages({"b1", "b2", "b3"});
    for (const std::string& bytes : damaged)
    {
        mListener.mEvents.clear();
        WriteBytes(mFolder.File("banners.xml"), bytes);
        std::unique_ptr<IGBannersManager> manager(Make());
        manager->Start();
        EXPECT_EQ(Loaded(2), mListener.mEvents);
        ASSERT_EQ(2, manager->GetBannersCount());
        EXPECT_STREQ("local1", manager->mBanners[0]->mGameId.CStr());
    }
}

TEST_F(BannersManager, DamagedCachedImageIsSkipped)
{
    CacheImages({"b1", "b2"});
    // Cut the file inside the second entry's pixels: the first entry stays readable.
    std::string cache = ReadBytes(mFolder.File("moregames.dat"));
    // An 8 by 4 picture at four bytes a pixel has 128 bytes, more than the 20 taken away.
    WriteBytes(mFolder.File("moregames.dat"), cache.substr(0, cache.size() - 20));
    WriteBytes(mFolder.File("banners.xml"), BannerList(2));
    std::unique_ptr<IGBannersManager> manager(Make());
    manager->Start();
    EXPECT_EQ(Loaded(1), mListener.mEvents);
    EXPECT_STREQ("b1", manager->mBanners[0]->mBannerId.CStr());
}

TEST_F(BannersManager, StartingTwiceReadsTheListAgainButTheCacheOnce)
{
    WriteBytes(mFolder.File("banners.xml"), BannerList(2));
    CacheImages({"b1", "b2"});
    std::unique_ptr<IGBannersManager> manager(Make());
    manager->Start();
    // With the file gone, the second Start can find b1 only in the cache kept in memory.
    std::remove(mFolder.File("moregames.dat").c_str());
    WriteBytes(mFolder.File("banners.xml"), BannerList(1));
    manager->Start();
    // The events are not cleared between the starts, so the listener holds both runs: three events
    // and then two.
    std::vector<std::string> expected = Loaded(2);
    for (const std::string& e : Loaded(1))
        expected.push_back(e);
    EXPECT_EQ(expected, mListener.mEvents);
    EXPECT_EQ(2, manager->mImageCache->GetCount());
    // The frame of the banner that went is no longer drawn.
    EXPECT_EQ(nullptr, mTextures.FindAtlasFrame(IGBannersManager::GetBannerFrameId(1)));
    EXPECT_NE(nullptr, mTextures.FindAtlasFrame(IGBannersManager::GetBannerFrameId(0)));
}

TEST_F(BannersManager, ListTimeAndSiteAddressAreTakenFromTheList)
{
    const std::string extra = "  <last-updated>2026-12-01 10:00</last-updated>\n"
                              "  <site-url>https://maker.test/games</site-url>\n";
    WriteBytes(mFolder.File("banners.xml"), BannerList(1, extra));
    // No pictures are cached here, so no banner can be loaded; the list's time and site address
    // are taken all the same.
    std::unique_ptr<IGBannersManager> manager(Make());
    EXPECT_STREQ(IGOnlineSettings::GetMakerURL().CStr(), manager->GetSiteUrl().CStr());
    manager->Start();
    // The file holds the list's text and a closing zero: 16 characters and one byte make 17.
    EXPECT_EQ(std::string("2026-12-01 10:00\0", 17), ReadBytes(mFolder.File("lastbannersupdatetime_server.dat")));
    EXPECT_STREQ("https://maker.test/games", manager->GetSiteUrl().CStr());
    // No download happened, so the client's time file is not written.
    EXPECT_EQ("", ReadBytes(mFolder.File("lastbannersupdatetime_client.dat")));

    // The word "later" is no time at all and is stored unchanged, so the text need not be a date.
    WriteBytes(mFolder.File("banners.xml"), BannerList(1, "<last-updated>later</last-updated>"));
    manager->Start();
    EXPECT_EQ(std::string("later\0", 6), ReadBytes(mFolder.File("lastbannersupdatetime_server.dat")));
}

TEST_F(BannersManager, OnlyAbsoluteWebAddressesLeaveTheList)
{
    // Both games stay as banners, since a refused address empties only the link. The second game
    // lists an acceptable address after a refused one for the same platform, which separates
    // "first address" from "first acceptable address".
    std::string list = "<list><games>"
                       "<game><banner-id>b1</banner-id><urls>"
                       "<url><platform-id>3</platform-id><url>file:///etc/passwd</url></url></urls></game>"
                       "<game><banner-id>b2</banner-id><urls>"
                       "<url><platform-id>3</platform-id><url>javascript:alert(1)</url></url>"
                       "<url><platform-id>3</platform-id><url>https://second.test/</url></url></urls></game>"
                       "</games><site-url>ftp://maker.test/</site-url></list>";
    WriteBytes(mFolder.File("banners.xml"), list);
    CacheImages({"b1", "b2"});
    std::unique_ptr<IGBannersManager> manager(Make());
    manager->Start();
    ASSERT_EQ(2, manager->GetBannersCount());
    EXPECT_STREQ("", manager->GetBannerURL(0, "3").CStr());
    // The first address of the platform counts, even when it is refused.
    EXPECT_STREQ("", manager->GetBannerURL(1, "3").CStr());
    EXPECT_STREQ(IGOnlineSettings::GetMakerURL().CStr(), manager->GetSiteUrl().CStr());
}

TEST_F(BannersManager, WithoutAListenerNothingIsReported)
{
    WriteBytes(mFolder.File("banners.xml"), BannerList(2));
    CacheImages({"b1"});
    std::unique_ptr<IGBannersManager> manager(Make());
    manager->SetListener(nullptr);
    manager->Start();
    EXPECT_EQ(1, manager->GetBannersCount());
    EXPECT_TRUE(mListener.mEvents.empty());
}

TEST_F(BannersManager, AtlasIsARenderTargetWithOneEmptyFramePerSlot)
{
    std::unique_ptr<IGBannersManager> small(Make(448, 219));
    // At most two 448-pixel slots fit across 1024 pixels, so eight slots take at least four rows,
    // 4 * 219 = 876 pixels high.
    EXPECT_EQ(8, small->mSlotCount);
    IGTexture* atlas = small->GetAtlas();
    ASSERT_NE(nullptr, atlas);
    EXPECT_EQ(IGBannersManager::kAtlasId, atlas->mAtlasId);
    EXPECT_EQ(1024, atlas->mWidth);
    // The eight frames exist but hold no banner yet, and FindAtlasFrame gives null for such a
    // frame.
    EXPECT_EQ(8, atlas->GetFrameCount());
    EXPECT_EQ(nullptr, mTextures.FindAtlasFrame(IGBannersManager::GetBannerFrameId(0)));
    EXPECT_EQ(1, mTextures.GetTextureCount());
    // Destroying the manager has to take its atlas out of the texture manager too.
    small.reset();
    EXPECT_EQ(0, mTextures.GetTextureCount());
}

TEST_F(BannersManager, DownloadedListReplyIsParsedWithItsLength)
{
    // The download path runs only with an HTTP client, which the program never creates.
    std::unique_ptr<IGBannersManager> manager(Make());
    ScriptedHTTP* http = new ScriptedHTTP();
    manager->mHTTP = http;
    // An index of -1 makes OnComplete take the reply as the banner list. It is set again before
    // the second reply for the same reason.
    manager->mCurrentIndex = -1;
    http->SetReply("<list><nogames/></list>");
    manager->OnComplete(0);
    EXPECT_EQ(std::vector<std::string>{"error No <games> node Error"}, mListener.mEvents);

    mListener.mEvents.clear();
    manager->mCurrentIndex = -1;
    http->SetReply(BannerList(2));
    manager->OnComplete(0);
    // The count is 2 although no picture is cached, unlike after Start, where games without a
    // picture are left out.
    EXPECT_EQ(std::vector<std::string>{"complete BannersNum=2"}, mListener.mEvents);
    if (IGOnlineSettings::GetBannerImageAddress().IsEmpty())
    {
        // No image service configured: nothing is requested and the list is kept as it came.
        EXPECT_TRUE(http->mOpened.empty());
        EXPECT_EQ(BannerList(2), ReadBytes(mFolder.File("banners.xml")));
        EXPECT_EQ(4u, ReadBytes(mFolder.File("lastbannersupdatetime_client.dat")).size());
    }

    // An error stops the answer that follows it.
    mListener.mEvents.clear();
    // The flag is used up by one answer: OnComplete clears it and reports nothing.
    manager->mErrorFlag = true;
    manager->OnComplete(0);
    EXPECT_FALSE(manager->mErrorFlag);
    EXPECT_TRUE(mListener.mEvents.empty());
}
