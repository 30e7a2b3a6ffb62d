/*
 * Takes the "pause" and then the "search" scene off the window and frees them, clearing the
 * pending tap after each, before the main menu is shown.
 */
#include "game/play/GToMainMenuFromPauseTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GToMainMenuFromPauseTask::Execute(GWindow* window)
{
    if (!window)
        return;
    delete window->DeleteSceneByName("pause");
    window->ClearPendingTap();
    delete window->DeleteSceneByName("search");
    window->ClearPendingTap();
    window->ShowMainMenu();
}
