/*
 * Opens the game's screens by loading a scene file and pushing the result on the window's stack.
 * Fixed screens go through LoadScreen, which picks the file for the current layout and refuses a
 * name already on the stack, while ShowLevel takes its file from the level pack. A scene that
 * needs a parameter or a level gets it between loading and pushing. If loading fails, nothing is
 * pushed for that screen.
 */
#include <stdio.h>
#include <string.h>

#include "engine/core/IGString.h"
#include "engine/core/OSLog.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GLevelLoader.h"
#include "game/shell/GWindow.h"

namespace
{
// Ends in a slash because the formats join folder, layout prefix and file name directly.
const char* const kResourceFolder = "assets/resource_win/";

// A screen that could not be loaded has been logged already and leaves the stack as it was.
void PushLoaded(GWindow* window, GGameScene* scene)
{
    if (scene)
        window->PushModalScene(scene);
}
} // namespace

// The format must hold exactly two %s, folder first and prefix second: "%s%spause.sxm" becomes
// "assets/resource_win/1024_pause.sxm" in the large layout. Null also means that the screen is
// already open, so callers must not take it for an error.
GGameScene* GWindow::LoadScreen(const char* nameToTest, const char* format, const char* className)
{
    if (nameToTest && GetSceneByName(nameToTest))
        return nullptr;
    char path[1024];
    snprintf(path, sizeof(path), format, kResourceFolder, GetLayoutPrefix());
    GGameScene* scene = LoadScene(path);
    if (!scene)
        return nullptr; // LoadScene logged it; the stack stays as it was
    // The class name must match exactly, so a class derived from the expected one is refused if it
    // reports its own name. The scene is not on the stack yet and has to be deleted here.
    if (className && strcmp(scene->GetClassName(), className) != 0)
    {
        OSLog("GWindow - %s holds a %s, not a %s; not shown", path, scene->GetClassName(), className);
        delete scene;
        return nullptr;
    }
    return scene;
}

void GWindow::ShowPause()
{
    PushLoaded(this, LoadScreen("pause", "%s%spause.sxm", nullptr));
}

void GWindow::ShowResult()
{
    PushLoaded(this, LoadScreen("result", "%s%sresult.sxm", nullptr));
}

void GWindow::ShowMainMenu()
{
    PushLoaded(this, LoadScreen("main_menu", "%s%smain_menu.sxm", nullptr));
}

void GWindow::ShowLevelChoice()
{
    PushLoaded(this, LoadScreen("level_choice", "%s%slevel_choice.sxm", nullptr));
}

void GWindow::ShowChosePlayer()
{
    PushLoaded(this, LoadScreen("chose_player", "%s%schose_player.sxm", nullptr));
}

void GWindow::ShowEnterName(int mode)
{
    GGameScene* scene = LoadScreen("enter_name", "%s%senter_name_win.sxm", "GEnterName");
    if (!scene)
        return;
    // The name entry reads its mode through the base scene's parameter until it has its own set-up.
    scene->SetParam(mode);
    PushModalScene(scene);
}

void GWindow::ShowTop25(int mode)
{
    GGameScene* scene = LoadScreen("top_25", "%s%stop_25.sxm", "GTop25");
    if (!scene)
        return;
    // Set before the push, so the scene is never on the stack without its mode.
    scene->SetParam(mode);
    PushModalScene(scene);
}

void GWindow::ShowOptions()
{
    PushLoaded(this, LoadScreen("options", "%s%soptions.sxm", nullptr));
}

void GWindow::ShowHelp()
{
    PushLoaded(this, LoadScreen("help", "%s%shelp.sxm", nullptr));
}

void GWindow::ShowMoreGames()
{
    PushLoaded(this, LoadScreen("more_games", "%s%smore_games.sxm", nullptr));
}

void GWindow::ShowShare()
{
    PushLoaded(this, LoadScreen("share", "%s%sshare.sxm", nullptr));
}

void GWindow::ShowQuitWarning()
{
    PushLoaded(this, LoadScreen("quit_warning", "%s%squit_warning.sxm", nullptr));
}

void GWindow::ShowLevelLoader()
{
    GLevelPackData* pack = mLevelPacks.GetCurrentPack();
    // The current level indexes the pack's list: with 10 levels, 0 to 9 pass, while -1 and 10 are
    // logged and open nothing.
    if (!pack || pack->currentLevel < 0 || pack->currentLevel >= pack->levels.Count())
    {
        OSLog("GWindow::ShowLevelLoader - no current level");
        return;
    }
    GLevelLoader* loader = dynamic_cast<GLevelLoader*>(LoadScreen(nullptr, "%s%slevel_loader.sxm", "GLevelLoader"));
    if (!loader)
        return;
    // The loader is given its level before it is pushed, and so before its first update from the
    // window.
    loader->Prepare(pack->levels[pack->currentLevel]);
    PushModalScene(loader);
}

void GWindow::ShowLevel()
{
    GLevelPackData* pack = mLevelPacks.GetCurrentPack();
    if (!pack || pack->currentLevel < 0 || pack->currentLevel >= pack->levels.Count())
    {
        OSLog("GWindow::ShowLevel - no current level");
        return;
    }
    // The path comes from the pack as it stands, with no folder or layout prefix added, and no
    // check for an open scene of the same name is made.
    GGameScene* scene = LoadScene(pack->levels[pack->currentLevel].sxm.CStr());
    if (!scene)
    {
        // A level that cannot be opened is not a dead end: the player is back in the menu.
        ShowMainMenu();
        return;
    }
    PushModalScene(scene);
}
