// The main menu and the level choice in the headless game: splash cards, the player's name, the pack
// carousel over generated test packs, the level pages for stored results, playing and going back.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/IGSoundManager.h"
#include "framework/FWTextObject.h"
#include "game/screens/GCoverFlow.h"
#include "game/screens/GLevelChoice.h"
#include "game/screens/GMainMenu.h"
#include "game/screens/GPagedCoverFlow.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"
#include "game/shell/SUserLocalScore.h"

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

// A one-frame preview list over the middle of a generated splash card, with its own atlas id.
void WritePreview(const std::string& path, int atlas, int w, int h)
{
    char text[1024];
    snprintf(text, sizeof(text),
             "<texture_list><textures><texture id=\"%d\" count=\"1\" w=\"1024\" h=\"1024\" "
             "file=\"assets/resource_win/1024_splash_tol.jpg\" pixel_format=\"RGBA8888\"/></textures>"
             "<images><image id=\"%d\" name=\"p\" x=\"%d\" y=\"60\" w=\"%d\" h=\"%d\" px=\"%d\" py=\"%d\"/></images>"
             "</texture_list>",
             atlas, atlas << 16, 512 - w / 2, w, h, w / 2, h / 2);
    WriteText(path, text);
}

SLevelResult Result(int score, int found)
{
    SLevelResult result;
    result.levelScore = score;
    result.digitsFound = found;
    return result;
}

class MenuScreensTest : public GameFixture
{
protected:
    // Packs 0..count-1 in a folder of their own: pack p has levels[p] levels named "P<p> L<l>";
    // brokenPack's level previews name a missing file.
    void WritePacks(const std::vector<int>& levels, int brokenPack = -1)
    {
        mPackFolder = DataHome() + "/packs/";
        mkdir(mPackFolder.c_str(), 0755);
        for (size_t p = 0; p < levels.size(); ++p)
        {
            int atlas = 0x1F00 + (int)p * 16;
            std::string pack = "pack" + std::to_string(p);
            WritePreview(mPackFolder + pack + "_preview.rxm", atlas, 400, 250);
            std::string conf = "<pack name=\"Gallery " + std::to_string(p) + "\" preview=\"" + pack +
                               "_preview.rxm\" preview_block=\"" + pack + "_preview.rxm\">";
            for (int l = 0; l < levels[p]; ++l)
            {
                std::string level = pack + "_level" + std::to_string(l);
                std::string preview = (int)p == brokenPack ? "missing.rxm" : level + ".rxm";
                if ((int)p != brokenPack)
                    WritePreview(mPackFolder + preview, atlas + 1 + l, 256, 160);
                conf += "<level name=\"P" + std::to_string(p) + " L" + std::to_string(l) + "\" sxm=\"" + level +
                        ".sxm\" preview=\"" + preview + "\" preview_locked=\"" + preview + "\" preview_completed=\"" +
                        preview + "\"/>";
            }
            conf += "</pack>";
            WriteText(mPackFolder + "1024_levelpack" + std::to_string(p) + ".conf", conf);
        }
        mWindow->GetLevelPacksData().LoadPacksFrom(mPackFolder.c_str(), "1024_");
    }

    SUserLocalScore* AddPlayer(const char* name)
    {
        GLocalScore& store = mWindow->GetLocalScore();
        store.AddUser(IGString(name));
        store.SelectUser(IGString(name));
        return store.GetCurrentUser();
    }

    // Starts the game and waits for the main menu with its splash.
    void ReachMenu() { ASSERT_TRUE(RunUntilScene("main_menu", 10.0f)); }

    // Replaces whatever screen is shown by a fresh main menu (the splash has played by then).
    GMainMenu* ReopenMenu()
    {
        delete mWindow->DeleteSceneByName("main_menu");
        delete mWindow->DeleteSceneByName("level_choice");
        mWindow->ShowMainMenu();
        Step();
        return dynamic_cast<GMainMenu*>(FindScene("main_menu"));
    }

    GLevelChoice* OpenLevelChoice(int packId)
    {
        delete mWindow->DeleteSceneByName("main_menu");
        delete mWindow->DeleteSceneByName("level_choice");
        mWindow->GetLevelPacksData().SetCurrentPack(packId);
        mWindow->ShowLevelChoice();
        Step();
        return dynamic_cast<GLevelChoice*>(FindScene("level_choice"));
    }

    std::string Text(FWSceneObject* scene, const char* id)
    {
        FWTextObject* text = dynamic_cast<FWTextObject*>(FindChildByStrId(scene, IGString(id), 6));
        if (!text)
            return "<none>";
        std::string out;
        for (int i = 0; i < text->mText.Length(); ++i)
            out += (char)text->mText.mChars[i];
        return out;
    }

    // Mean brightness and the share of pixels that differ from another frame (by more than 24 in a channel).
    static double Brightness(const std::vector<unsigned char>& frame)
    {
        double sum = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
            sum += (frame[i] + frame[i + 1] + frame[i + 2]) / 3.0;
        return sum / (frame.size() / 4);
    }
    static double Changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        size_t changed = 0;
        for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (abs((int)a[i + c] - (int)b[i + c]) > 24)
                {
                    ++changed;
                    break;
                }
        return (double)changed / (a.size() / 4);
    }

    std::string mPackFolder;
};

TEST_F(MenuScreensTest, SplashCardsPlayOnceAndTapsSkipThem)
{
    ReachMenu();
    GMainMenu* menu = dynamic_cast<GMainMenu*>(FindScene("main_menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->mSplashActive);
    EXPECT_EQ(menu->mSplashStep, 0);
    Advance(1.0f);
    EXPECT_EQ(menu->mPublisherSplash->mAlpha, 255);
    // First tap: the publisher card goes at once, the maker card fades in from 0.
    Tap(700, 700);
    EXPECT_EQ(menu->mSplashStep, 1);
    EXPECT_FALSE(menu->mPublisherSplash->mVisible);
    EXPECT_LT(menu->mMakerSplash->mAlpha, 64);
    EXPECT_TRUE(menu->mSplashActive);
    // Second tap ends the sequence; nothing reached the buttons meanwhile.
    Tap(700, 700);
    EXPECT_FALSE(menu->mSplashActive);
    EXPECT_FALSE(menu->mBlackSplash->mVisible);
    EXPECT_FALSE(menu->mMakerSplash->mVisible);
    // Then, on a fresh install, the first name is asked for.
    Step();
    EXPECT_EQ(SceneNames(), std::vector<std::string>({"main_menu", "enter_name"}));

    // A later opening starts straight in the menu.
    menu = ReopenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->mSplashActive);
    EXPECT_FALSE(menu->mBlackSplash->mVisible);
}

// Frames of each screen, saved in test-game/ for a look by eye: drawn, lit and each unlike the last.
TEST_F(MenuScreensTest, ScreensDrawAndDifferFromEachOther)
{
    ReachMenu();
    Advance(1.0f);
    std::vector<unsigned char> publisher = ReadFrame();
    mkdir("test-game", 0755);
    WriteFramePng("test-game/splash-publisher.png", publisher);
    Tap(700, 700);
    Advance(1.5f);
    std::vector<unsigned char> maker = ReadFrame();
    WriteFramePng("test-game/splash-maker.png", maker);
    Tap(700, 700);

    WritePacks({10, 10, 10});
    SUserLocalScore* user = AddPlayer("Ada");
    for (int l = 0; l < 3; ++l)
        user->SetLevelScore(0, l, Result(1200 + 10 * l, 36 + l));
    mWindow->GetLevelPacksData().SetCurrentPack(0);
    ASSERT_NE(ReopenMenu(), nullptr);
    Steps(2);
    std::vector<unsigned char> menu = ReadFrame();
    WriteFramePng("test-game/main-menu.png", menu);
    ASSERT_NE(OpenLevelChoice(0), nullptr);
    Steps(2);
    std::vector<unsigned char> choice = ReadFrame();
    WriteFramePng("test-game/level-choice.png", choice);

    const std::vector<unsigned char>* frames[4] = {&publisher, &maker, &menu, &choice};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_GT(Brightness(*frames[i]), 20.0) << "frame " << i;
        if (i > 0)
        {
            EXPECT_GT(Changed(*frames[i - 1], *frames[i]), 0.05) << "frame " << i;
        }
    }
}

TEST_F(MenuScreensTest, WithoutTapsTheSplashEndsAfterEightSeconds)
{
    ReachMenu();
    GMainMenu* menu = dynamic_cast<GMainMenu*>(FindScene("main_menu"));
    ASSERT_NE(menu, nullptr);
    Advance(7.5f);
    EXPECT_TRUE(menu->mSplashActive);
    EXPECT_EQ(menu->mSplashStep, 1);
    Advance(1.0f);
    EXPECT_FALSE(menu->mSplashActive);
    EXPECT_EQ(menu->mSplashStep, 2);
}

TEST_F(MenuScreensTest, MenuShowsThePlayersNameAndCopesWithoutOne)
{
    ReachMenu();
    GMainMenu* menu = ReopenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text(menu, "name"), "");
    // Share stays hidden; an empty catalogue gives an empty carousel that ignores taps.
    EXPECT_FALSE(FindChildByStrId(menu, IGString("share"), 2)->mVisible);
    WritePacks({});
    menu = ReopenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->mLevelPackChoice->mCoverCount, 0);
    Tap(512, 292);
    Step();
    EXPECT_NE(FindScene("main_menu"), nullptr);
    EXPECT_EQ(FindScene("level_choice"), nullptr);

    // The menu music plays on; a level tune that still plays is stopped.
    const int music = mWindow->mMenuMusic;
    EXPECT_NE(music, -1);
    mWindow->mLevelMusic = mWindow->GetSoundManager()->playSound(6, true, 0);
    ASSERT_NE(mWindow->mLevelMusic, -1);
    AddPlayer("Ada Lovelace");
    menu = ReopenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text(menu, "name"), "Ada Lovelace");
    EXPECT_EQ(mWindow->mMenuMusic, music);
    EXPECT_EQ(mWindow->mLevelMusic, -1);
}

TEST_F(MenuScreensTest, LevelChoiceWithoutPlayerOffersTheFirstLevelOnly)
{
    ReachMenu();
    WritePacks({10, 10});
    GMainMenu* menu = ReopenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->mLevelPackChoice->mCoverCount, 2);
    GLevelChoice* choice = OpenLevelChoice(1);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->mCompleted, 0);
    EXPECT_TRUE(choice->IsLevelPlayable(0));
    EXPECT_FALSE(choice->IsLevelPlayable(1));
    EXPECT_EQ(Text(choice, "title"), "Gallery 1");
}

TEST_F(MenuScreensTest, PackCarouselStartsAtTheFirstUnfinishedPackAndOpensIt)
{
    ReachMenu();
    WritePacks({10, 10, 10});
    SUserLocalScore* user = AddPlayer("Ada");
    for (int l = 0; l < 10; ++l)
        user->SetLevelScore(0, l, Result(100, 40));
    mWindow->GetLevelPacksData().SetCurrentPack(0);
    GMainMenu* menu = ReopenMenu();
    ASSERT_NE(menu, nullptr);
    GCoverFlow* flow = menu->mLevelPackChoice;
    ASSERT_EQ(flow->mCoverCount, 3);
    // Start pack 1 (pack 0 is finished): cover j shows pack (1 + 4 + j) mod 3.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(flow->mCovers[j].contentId, (1 + 4 + j) % 3) << "cover " << j;
    EXPECT_EQ(flow->mCentreSlot, 2);
    EXPECT_EQ(flow->GetContentId(), 1);

    // A tap on an arrow moves the carousel but chooses nothing.
    Tap(960, 292);
    // A tap on the painting while the carousel still glides does nothing.
    Tap(512, 292);
    EXPECT_EQ(flow->GetContentId(), -1);
    Advance(3.0f);
    EXPECT_NE(FindScene("main_menu"), nullptr);
    EXPECT_EQ(flow->GetContentId(), 2);

    // A tap on the centre painting opens that pack's level choice.
    Tap(512, 292);
    ASSERT_TRUE(RunUntilScene("level_choice", 1.0f));
    EXPECT_EQ(FindScene("main_menu"), nullptr);
    EXPECT_EQ(mWindow->GetLevelPacksData().currentPackId, 2);
    EXPECT_EQ(Text(FindScene("level_choice"), "title"), "Gallery 2");
}

TEST_F(MenuScreensTest, LevelPagesFollowTheFinishedLevels)
{
    ReachMenu();
    WritePacks({10});
    SUserLocalScore* user = AddPlayer("Ada");
    // {finished levels, first level of page 0, playable levels, indicator frame offset}
    struct Case
    {
        int finished, page0First;
        std::vector<int> playable;
        int indicator;
    } cases[] = {
        {0, 5, {0}, 0},
        {3, 5, {3}, 0},
        {7, 0, {7}, 1},
        {10, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
    };
    for (const Case& c : cases)
    {
        for (int l = 0; l < c.finished; ++l)
            user->SetLevelScore(0, l, Result(1000 + l, 30 + l));
        GLevelChoice* choice = OpenLevelChoice(0);
        ASSERT_NE(choice, nullptr);
        GPagedCoverFlow* paged = choice->mLevelChoiceHD;
        ASSERT_NE(paged, nullptr);
        ASSERT_EQ(paged->mPageCount, 4);
        EXPECT_EQ(choice->mCompleted, c.finished);
        for (int p = 0; p < 4; ++p)
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(paged->mPages[p].contentIds[k], (c.page0First + 5 * (p % 2) + k) % 10)
                    << c.finished << " finished, page " << p << " item " << k;
        for (int l = 0; l < 10; ++l)
        {
            bool expected = false;
            for (int v : c.playable)
                expected |= v == l;
            EXPECT_EQ(choice->IsLevelPlayable(l), expected) << c.finished << " finished, level " << l;
        }
        FWSceneObject* indicator = choice->mPageIndicator;
        ASSERT_NE(indicator, nullptr);
        EXPECT_EQ(indicator->GetFrame(), choice->mPageIndicatorBaseFrame + c.indicator) << c.finished;
        // Item decoration of the centre page's first item.
        FWSceneObject* item = paged->PageItem(1, 0);
        int level = paged->mPages[1].contentIds[0];
        EXPECT_EQ(Text(item, "level_title"), "P0 L" + std::to_string(level));
        FWSceneObject* score = FindChildByStrId(item, IGString("level_score"), 1);
        EXPECT_EQ(score->mVisible, level < c.finished);
        if (level < c.finished)
        {
            EXPECT_EQ(Text(item, "level_score"), std::to_string(1000 + level));
            EXPECT_EQ(Text(item, "level_digit"), std::to_string(30 + level) + "/40");
        }
        EXPECT_FALSE(FindChildByStrId(item, IGString("lock"), 1)->mVisible);
    }
}

TEST_F(MenuScreensTest, PackOfFiveCanBeFinishedAndReplayed)
{
    ReachMenu();
    WritePacks({5});
    SUserLocalScore* user = AddPlayer("Ada");
    GLevelChoice* choice = OpenLevelChoice(0);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->IsLevelPlayable(0));
    EXPECT_FALSE(choice->IsLevelPlayable(1));
    for (int l = 0; l < 5; ++l)
        user->SetLevelScore(0, l, Result(500, 40));
    choice = OpenLevelChoice(0);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->mCompleted, 5);
    for (int l = 0; l < 5; ++l)
        EXPECT_TRUE(choice->IsLevelPlayable(l)) << l;
    // The five-level chips sit ten frames after the ten-level ones.
    FWSceneObject* marker = FindChildByStrId(choice->mLevelChoiceHD->PageItem(1, 2), IGString("marker"), 1);
    EXPECT_TRUE(marker->mVisible);
}

TEST_F(MenuScreensTest, TapOnThePlayableLevelOpensTheLevelLoaderAndBackReturns)
{
    ReachMenu();
    WritePacks({10});
    SUserLocalScore* user = AddPlayer("Ada");
    user->SetLevelScore(0, 0, Result(100, 40));
    GLevelChoice* choice = OpenLevelChoice(0);
    ASSERT_NE(choice, nullptr);
    // Centre page: levels 0..4, level 1 (the second item, top middle) is the playable one.
    GPagedCoverFlow* paged = choice->mLevelChoiceHD;
    ASSERT_EQ(paged->mPages[1].contentIds[1], 1);
    // A tap on a finished level does nothing.
    Tap(512 - 330, 388 - 150);
    Step();
    EXPECT_NE(FindScene("level_choice"), nullptr);
    Tap(512, 388 - 150);
    ASSERT_TRUE(RunUntilScene("level_loader", 1.0f));
    EXPECT_EQ(FindScene("level_choice"), nullptr);
    EXPECT_EQ(mWindow->GetLevelPacksData().GetCurrentPack()->currentLevel, 1);

    choice = OpenLevelChoice(0);
    ASSERT_NE(choice, nullptr);
    Tap(64, 58);
    ASSERT_TRUE(RunUntilScene("main_menu", 1.0f));
    EXPECT_EQ(FindScene("level_choice"), nullptr);
}

TEST_F(MenuScreensTest, MissingLevelPreviewLeavesAnEmptyCalmLevelChoice)
{
    ReachMenu();
    WritePacks({10, 10}, 1);
    AddPlayer("Ada");
    GLevelChoice* choice = OpenLevelChoice(0);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->mLevelChoiceHD->mPageCount, 4);
    // The same carousel built again for a pack whose previews are missing drops every page.
    choice->mLevelChoiceHD->InitLevels(*mWindow->GetLevelPacksData().FindPack(1), 0.4f);
    EXPECT_EQ(choice->mLevelChoiceHD->mPageCount, 0);
    EXPECT_EQ(choice->mLevelChoiceHD->mTextures.Count(), 0);
    Steps(3);

    choice = OpenLevelChoice(1);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->mLevelChoiceHD->mPageCount, 0);
    Tap(512, 238);
    Step();
    EXPECT_NE(FindScene("level_choice"), nullptr);
    EXPECT_EQ(FindScene("level_loader"), nullptr);
}
} // namespace
