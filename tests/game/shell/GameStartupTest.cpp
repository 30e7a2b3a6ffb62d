// Start-up of the real game window over the scripted host with the generated assets: the preload
// list, the loading scene and its progress bar, the end-of-load tasks and the openers' failures.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/IGPrefsDB.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "framework/FWImageObject.h"
#include "game/shell/GGameLoader.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GShowEnterNameTask.h"
#include "game/shell/GWindow.h"

namespace
{
// Runs the game window from its loading scene to the menu and checks what was loaded, in which
// order and how fast. GameFixture supplies the window and the host; the tests then drive time
// through Update, or call the loader's own steps directly. Log lines collected here serve as
// evidence of which scene files and resources were requested. Tests that need special saved data
// or another working folder turn off the automatic start and call StartGame themselves. Several
// tests change the process's working folder, because screen paths are relative, and return to the
// old one before checking results.
std::vector<std::string> gLog;

// Drops one trailing newline so that CountLog can compare whole lines. The first argument is
// ignored.
void CaptureLog(const char*, const char* message)
{
    std::string line(message);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    gLog.push_back(line);
}

// Counts exact matches, not substrings, so a path or argument that differs at all gives 0.
int CountLog(const std::string& text)
{
    int count = 0;
    for (const std::string& line : gLog)
        if (line == text)
            ++count;
    return count;
}

// Collects log lines for the lifetime of a local object. The constructor empties gLog, so lines
// from an earlier test are not counted, and the destructor removes the sink before the fixture is
// torn down.
class LogCapture
{
public:
    LogCapture()
    {
        gLog.clear();
        OSSetLogSink(&CaptureLog);
    }
    ~LogCapture() { OSSetLogSink(nullptr); }
};

class StartupTest : public GameFixture
{
protected:
    GGameLoader* Loader() { return dynamic_cast<GGameLoader*>(FindScene("game_loader")); }

    // Updates until the loader has finished and its end task has removed it (the task runs in the
    // update that queues it); false after 5 s of updates.
    bool RunLoaderToTheEnd()
    {
        // The loader is looked up again for each pass, because the end task removes it and a kept
        // pointer would then be stale.
        for (int i = 0; i < 400 && Loader(); ++i)
            mWindow->Update(kStepMs);
        return Loader() == nullptr;
    }
};
} // namespace

TEST_F(StartupTest, ThePreloadListHoldsItsItemsInStartUpOrder)
{
    GGameLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(SceneNames(), std::vector<std::string>({"game_loader"}));
    EXPECT_TRUE(mWindow->mLoadList.IsEmpty()) << "handed to the loader and cleared";
    const IGVector<GLoadSampleResource>& items = loader->mItems;
    // Two data items, nine fonts, six sounds and the digit sheet.
    ASSERT_EQ(items.Count(), 18);
    std::vector<int> kinds;
    for (const GLoadSampleResource& item : items)
        kinds.push_back(item.kind);
    // The kinds fix the order of the groups: the two data items come first, then nine of kind 3,
    // six of kind 2 and one of kind 1. A reordered preload list fails here even if its length is
    // still 18.
    EXPECT_EQ(kinds, std::vector<int>({4, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1}));
    EXPECT_STREQ(items[2].path.CStr(), "assets/fonts/15_name.fnt");
    EXPECT_STREQ(items[10].path.CStr(), "assets/fonts/18_text.fnt");
    // The sounds follow two data items and nine fonts, so they start at index 11 and carry the ids
    // 0 to 5 in order.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(items[11 + i].soundId, i);
    EXPECT_STREQ(items[17].path.CStr(), "assets/resource_win/480_digits0.rxm");
    // An item that is not a sound carries -1 as its sound id.
    EXPECT_EQ(items[0].soundId, -1);
    EXPECT_TRUE(mWindow->IsLargeLayout());
}

TEST_F(StartupTest, TheBarHasTwentyCheckpointsAndStepsOfTwoNineteenthsOfASecond)
{
    GGameLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    // There are two more checkpoints than items: 18 items give 20 checkpoints and so 19 equal
    // steps. Spread over 2 s, each step lasts 2/19, about 0.105 s.
    ASSERT_EQ(loader->mCheckpoints.Count(), 20);
    EXPECT_EQ(loader->mCheckpoints[0].y, 0.0f);
    EXPECT_FLOAT_EQ(loader->mCheckpoints[1].y, 1.0f / 19.0f);
    // Compared with a tolerance, unlike the first checkpoint, since the last one may carry
    // rounding from the division by 19.
    EXPECT_NEAR(loader->mCheckpoints[19].y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(loader->mStepTime, 2.0f / 19.0f);
    FWImageObject* bar = dynamic_cast<FWImageObject*>(loader->mProgress);
    ASSERT_NE(bar, nullptr) << "the loading screen has its image object \"progress\"";
    EXPECT_EQ(bar->mRangeTo, 0.0f);
}

TEST_F(StartupTest, OneItemPerUpdateUntilTheBarIsFullThenTheMenuAndTheNameEntryOpen)
{
    LogCapture log;
    int previous = 0;
    float previousRange = 0.0f;
    int updates = 0;
    while (Loader() && updates < 400)
    {
        mWindow->Update(kStepMs);
        ++updates;
        // Fetched anew after the update, which may have removed the scene. The loop then ends with
        // previous and previousRange still holding the values of the update before.
        GGameLoader* loader = Loader();
        if (!loader)
            break;
        FWImageObject* bar = dynamic_cast<FWImageObject*>(loader->mProgress);
        ASSERT_NE(bar, nullptr);
        // Spreading the loads keeps the bar moving: an update that loaded two items would show as
        // a jump of 2 in mNextItem.
        EXPECT_LE(loader->mNextItem - previous, 1) << "at most one load per update";
        EXPECT_GE(bar->mRangeTo, previousRange) << "the bar never goes back";
        previous = loader->mNextItem;
        previousRange = bar->mRangeTo;
    }
    ASSERT_EQ(Loader(), nullptr) << "the bar filled and the end task removed the loader";
    EXPECT_EQ(previous, 18) << "every item was loaded";
    // The update that fills the bar also removes the loader, so the full value is never sampled
    // here. The last checkpoint before the end is 18/19, about 0.947.
    EXPECT_GT(previousRange, 0.94f);
    // About 2 s of 16 ms updates (a step may end a frame late), not more.
    EXPECT_GE(updates, 125);
    EXPECT_LE(updates, 150);

    // One sample line for each kind of item, each expected exactly once, so a repeated load fails
    // as well as a skipped one.
    EXPECT_EQ(CountLog("GetMainWindow()->GetLevelPacksData().LoadPacks(1024_)"), 1);
    EXPECT_EQ(CountLog("GetMainWindow()->GetGameConfig().Load(assets/configs/game_config.xml)"), 1);
    EXPECT_EQ(CountLog("mFontManager->Load(mTextureManager, assets/fonts/40_text.fnt)"), 1);
    EXPECT_EQ(CountLog("mSoundManager->LoadSound(5)"), 1);
    EXPECT_EQ(CountLog("mTextureManager->Load(assets/resource_win/480_digits0.rxm)"), 1);
    EXPECT_EQ(mWindow->GetFontManager().mFonts.Count(), 9);

    // The end task ran in the update that queued it and opened the menu; on a fresh install the name
    // entry in mode 1 waits behind the menu's opening cards.
    EXPECT_EQ(CountLog("LoadScene( assets/resource_win/1024_main_menu.sxm )"), 1);
    EXPECT_EQ(CountLog("LoadScene( assets/resource_win/1024_enter_name_win.sxm )"), 0);
    // Only the name entry is left: the end task has already run and is gone from the queue.
    ASSERT_EQ(mWindow->mTasks.Count(), 1);
    GShowEnterNameTask* enterName = dynamic_cast<GShowEnterNameTask*>(mWindow->mTasks[0]);
    ASSERT_NE(enterName, nullptr);
    EXPECT_EQ(enterName->mMode, 1);
    EXPECT_EQ(enterName->mPlayerList, nullptr);
    Steps(30);
    EXPECT_EQ(CountLog("LoadScene( assets/resource_win/1024_enter_name_win.sxm )"), 0) << "the cards still play";
    // The task stays queued while it waits, rather than being run once and dropped.
    ASSERT_EQ(mWindow->mTasks.Count(), 1);
    SkipOpeningCards();
    // With the cards skipped, a single step is enough for the waiting task to open the name entry
    // and leave the queue.
    Step();
    EXPECT_EQ(CountLog("LoadScene( assets/resource_win/1024_enter_name_win.sxm )"), 1);
    EXPECT_TRUE(mWindow->mTasks.IsEmpty());
    // The name entry opens over the main menu.
    EXPECT_EQ(SceneNames(), std::vector<std::string>({"main_menu", "enter_name"}));
    // A few more steps run the menu and the name entry together, to show that both can be updated
    // and drawn after opening.
    Steps(10);
}

TEST_F(StartupTest, ALongFrameMovesTheBarByOneHundredthOfASecond)
{
    GGameLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    // A frame of 500 ms counts as 0.01 s, so a stall during a load does not make the bar leap
    // ahead.
    mWindow->Update(500);
    EXPECT_FLOAT_EQ(loader->mElapsed, 0.01f);
    IGVector<GLoadSampleResource> none; // one step of 2 s
    // SetLoadList also starts the elapsed time again: 0.5 s then counts as 0.01 and 0.1 s in full,
    // giving 0.11. The empty list matters because a step of 2/19 s would already end before 0.11.
    loader->SetLoadList(none);
    loader->AdvanceProgress(0.5f);
    loader->AdvanceProgress(0.1f);
    EXPECT_FLOAT_EQ(loader->mElapsed, 0.11f) << "exactly 0.1 s counts in full";
}

// With no items there are still two checkpoints, 0 and 1, so the bar runs through one step of 2 s:
// 20 calls of 0.1 s. Filling it ends the loading state without touching mNextItem.
TEST_F(StartupTest, AnEmptyListFillsTheBarInTwoSecondsWithoutLoading)
{
    GGameLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    IGVector<GLoadSampleResource> none;
    loader->SetLoadList(none);
    ASSERT_EQ(loader->mCheckpoints.Count(), 2);
    EXPECT_FLOAT_EQ(loader->mStepTime, 2.0f);
    for (int i = 0; i < 20; ++i)
        loader->AdvanceProgress(0.1f);
    EXPECT_FALSE(loader->mLoading);
    EXPECT_EQ(loader->mNextItem, 0);
}

TEST_F(StartupTest, AnItemOfAnUnknownKindOnlyAdvancesTheIndex)
{
    GGameLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    IGVector<GLoadSampleResource> items;
    // The path names a real font, so treating kind 9 as a font would show in the font count.
    items.PushBack(GLoadSampleResource("assets/fonts/15_name.fnt", -1, 9));
    loader->SetLoadList(items);
    int fonts = mWindow->GetFontManager().mFonts.Count();
    loader->LoadStep();
    // The index must move on even though nothing was loaded, or the loader would stay at this
    // item.
    EXPECT_EQ(loader->mNextItem, 1);
    EXPECT_EQ(mWindow->GetFontManager().mFonts.Count(), fonts);
}

// Each opener is called where its screen file cannot be found. It must log the failure and push
// nothing, leaving the one scene placed here beforehand.
TEST_F(StartupTest, EveryOpenerWhoseFileIsMissingLeavesTheStackUnchanged)
{
    ASSERT_TRUE(RunLoaderToTheEnd());
    mWindow->Update(kStepMs); // the name entry task
    // Off the stack again: the screens the end of the start-up opened.
    for (const std::string& name : SceneNames())
        delete mWindow->DeleteSceneByName(name.c_str());
    // A task left from start-up could open a screen of its own, so the queue is emptied before the
    // stack is set up.
    DropPendingTasks();
    // A base scene, so a pushed null or a second copy would show.
    RegisterGameTestClasses();
    // Loaded before the change of folder, while the relative path still leads to the file.
    GGameScene* base = mWindow->LoadScene("assets/resource_win/1024_level_loader.sxm");
    ASSERT_NE(base, nullptr);
    mWindow->PushModalScene(base);

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // An empty working folder: no screen file can be found.
    std::string empty = DataHome() + "/empty";
    ASSERT_EQ(mkdir(empty.c_str(), 0700), 0);
    ASSERT_EQ(chdir(empty.c_str()), 0);
    LogCapture log;
    mWindow->ShowPause();
    mWindow->ShowResult();
    mWindow->ShowMainMenu();
    mWindow->ShowLevelChoice();
    mWindow->ShowChosePlayer();
    mWindow->ShowEnterName(1);
    mWindow->ShowTop25(0);
    mWindow->ShowOptions();
    mWindow->ShowHelp();
    mWindow->ShowMoreGames();
    mWindow->ShowShare();
    mWindow->ShowQuitWarning();
    mWindow->ShowLevelLoader();
    mWindow->ShowLevel();
    // Back to the old folder before the checks, so later tests find their assets again.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(SceneNames(), std::vector<std::string>({"level_loader"}));
    int failures = 0;
    for (const std::string& line : gLog)
        if (line.compare(0, 11, "LoadScene( ") != 0)
            ++failures;
    EXPECT_EQ(failures, 15) << "one line for each opener, and one for the menu a missing level falls back to";
}

TEST_F(StartupTest, AnOpenerOfAScreenAlreadyOnTheStackLoadsNothing)
{
    LogCapture log;
    GGameScene* loader = FindScene("game_loader");
    ASSERT_NE(loader, nullptr);
    // The opener tests the name only: a scene named like the menu under the loader blocks it.
    GGameScene* menu = mWindow->LoadScene("assets/resource_win/1024_level_loader.sxm");
    ASSERT_NE(menu, nullptr);
    menu->mStrId = IGString("main_menu");
    // Position 0 is the bottom of the stack, so the renamed scene lies under the loader and the
    // opener has to look further than the top scene.
    mWindow->mScenes.InsertAt(0, menu);
    // Removes the line logged by the test's own load, leaving only what ShowMainMenu writes.
    gLog.clear();
    mWindow->ShowMainMenu();
    EXPECT_EQ(SceneNames(), std::vector<std::string>({"main_menu", "game_loader"}));
    EXPECT_EQ(CountLog("LoadScene( assets/resource_win/1024_main_menu.sxm )"), 0);
}

// A readable file is not enough: the opener also checks the class of the scene it gets. The wrong
// scene is offered under the expected file name, and the stack must stay as it was.
TEST_F(StartupTest, AnOpenerRefusesASceneOfTheWrongClass)
{
    LogCapture log;
    // The level loader's file holds a GLevelLoader, not the GEnterName the name entry needs.
    std::string folder = DataHome() + "/assets/resource_win";
    ASSERT_EQ(system(("mkdir -p " + folder).c_str()), 0);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // The link target is an absolute path, so it still resolves after the working folder changes
    // to the data folder.
    std::string source = std::string(cwd) + "/assets/resource_win/1024_level_loader.sxm";
    ASSERT_EQ(symlink(source.c_str(), (folder + "/1024_enter_name_win.sxm").c_str()), 0);
    ASSERT_EQ(chdir(DataHome().c_str()), 0);
    mWindow->ShowEnterName(1);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(SceneNames(), std::vector<std::string>({"game_loader"}));
}

namespace
{
class ReturningPlayerTest : public StartupTest
{
protected:
    // Set in the constructor, which gtest runs before SetUp, so the game does not start until a
    // test has prepared its files and calls StartGame.
    ReturningPlayerTest() { mAutoStart = false; }
};
} // namespace

TEST_F(ReturningPlayerTest, WithAPlayerOnlyTheMenuIsQueued)
{
    OSCreateUserDataFolder();
    {
        IGPrefsDB prefs(kPrefsStorageMain, nullptr);
        prefs.ResetGlobalPrefs();
        GLocalScore store;
        store.SetPrefs(&prefs);
        ASSERT_TRUE(store.AddUser(IGString("Ann")));
        ASSERT_TRUE(store.SelectUser(IGString("Ann")));
        // Windowed is the opposite of what a fresh install starts with, so the later check can
        // only pass if the saved value was read and applied.
        store.GetCurrentUser()->fullscreen = 0;
        ASSERT_TRUE(store.Save());
    }
    StartGame();
    ASSERT_NE(mWindow->GetLocalScore().GetCurrentUser(), nullptr);
    EXPECT_FALSE(mApp->IsFullscreen()) << "the player's windowed choice is applied";
    LogCapture log;
    ASSERT_TRUE(RunLoaderToTheEnd());
    EXPECT_EQ(CountLog("LoadScene( assets/resource_win/1024_main_menu.sxm )"), 1);
    EXPECT_TRUE(mWindow->mTasks.IsEmpty()) << "no name entry";
}

TEST_F(ReturningPlayerTest, AFreshInstallStartsInFullScreen)
{
    StartGame();
    EXPECT_EQ(mWindow->GetLocalScore().GetCurrentUser(), nullptr);
    EXPECT_TRUE(mApp->IsFullscreen());
}

TEST_F(ReturningPlayerTest, AMissingLoadingSceneShowsAMessageNamingTheFileAndFailsTheRun)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // The data folder holds no assets, so the very first scene of the game cannot be loaded.
    ASSERT_EQ(chdir(DataHome().c_str()), 0);
    StartGame();
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(mWindow->mScenes.IsEmpty());
    int boxes = 0;
    // The box is found by the file path in its text, so the rest of the wording may change.
    // Exactly one box is expected.
    for (const OSScriptedHost::Box& box : mHost.mBoxes)
        if (strstr(box.mText.CStr(), "assets/resource_win/1024_game_loader.sxm"))
            ++boxes;
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(GWindow::sStartupFailed);
    EXPECT_TRUE(mApp->mQuitRequest);
    // The flag is static and outlives the window, so it is cleared to keep this failure from
    // reaching later tests.
    GWindow::sStartupFailed = false;
}
