/*
 * Puts a started game into a small known state and then seeds it by writing straight into the
 * window's pack catalogue and score store, so tests need no pack files or played levels. SetUp has
 * to succeed first, since the other fixture methods work on the window it leaves behind. The two
 * free functions take a window or a scene instead, and so also serve tests built on the plain game
 * fixture.
 */
#include "OnlineScreensTestSupport.h"

#include <sys/stat.h>

#include <fstream>

#include "game/shell/GGameScene.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"
#include "game/shell/SUserLocalScore.h"

void OnlineScreenFixture::SetUp()
{
    GameFixture::SetUp();
    // A failed ASSERT in the base only leaves the base's own SetUp, so without this check the loop
    // below would step a game that had not started.
    if (HasFatalFailure())
        return;
    // The loader preloads the fonts the screens' texts use; let it finish and leave.
    for (int i = 0; i < 600 && FindScene("game_loader"); ++i)
        Step();
    ASSERT_EQ(FindScene("game_loader"), nullptr);
    // A fresh install would ask for a name over whatever these tests open.
    DropPendingTasks();
}

void OnlineScreenFixture::SetPacks(const std::vector<int>& ids)
{
    GLevelPacksData& packs = mWindow->GetLevelPacksData();
    packs.mPacks.Clear();
    for (int id : ids)
    {
        GLevelPackData pack;
        pack.packId = id;
        pack.name = IGString::Format("Pack %d", id);
        packs.mPacks.PushBack(pack);
    }
    // With no ids the current pack becomes -1, so no id of an earlier call stays selected.
    packs.currentPackId = ids.empty() ? -1 : ids[0];
}

void OnlineScreenFixture::AddPlayer(const char* name, int packId, int score)
{
    GLocalScore& store = mWindow->GetLocalScore();
    ASSERT_TRUE(store.AddUser(IGString(name)));
    // The player just added is taken to be the last entry. The reference points into the store, so
    // the pack pushed below lands there directly; the player is neither selected nor saved here.
    SUserLocalScore& player = store.mUsers[store.mUsers.Count() - 1];
    if (score == 0)
        return;
    SLevelPackScore pack(packId);
    SLevelResult result;
    result.levelScore = score;
    pack.SetLevelScore(0, result);
    player.packs.PushBack(pack);
}

void OnlineScreenFixture::PushStandIn(const char* name)
{
    std::string path = DataHome() + "/" + name + ".sxm";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadScene reads it.
    std::ofstream(path) << "<scene type=\"GGameScene\" str_id=\"" << name << "\"><objects/></scene>";
    GGameScene* scene = mWindow->LoadScene(path.c_str());
    ASSERT_NE(scene, nullptr);
    mWindow->PushModalScene(scene);
}

void OnlineScreenFixture::Screenshot(const char* name)
{
    mkdir("test_screenshots", 0755);
    EXPECT_TRUE(WriteFramePng(std::string("test_screenshots/") + name + ".png", ReadFrame()));
}

GGameScene* ShowMainMenuOnly(GameFixture& /*fixture*/, GWindow* window)
{
    // DeleteSceneByName takes the scene off the stack and hands it back to be deleted, so each
    // turn shortens the stack by its lowest scene.
    while (window->mScenes.Count() > 0)
        delete window->DeleteSceneByName(window->mScenes[0]->mStrId.CStr());
    window->mSplashShown = true;
    window->ShowMainMenu();
    return window->GetSceneByName("main_menu");
}

bool ObjectCentre(GGameScene* scene, const char* name, float* x, float* y)
{
    // A null scene counts as not found, and x and y are left untouched whenever the result is
    // false. Elements 12 and 13 of the matrix hold the translation.
    FWSceneObject* object = scene ? FindChildByStrId(scene, IGString(name), 4) : nullptr;
    if (!object)
        return false;
    *x = object->mQuad.mMatrix[12];
    *y = object->mQuad.mMatrix[13];
    return true;
}
