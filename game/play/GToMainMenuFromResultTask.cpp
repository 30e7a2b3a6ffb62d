/*
 * Takes the "result" and then the "search" scene off the window and frees them, clearing the
 * pending tap after each, before the main menu is shown.
 */
#include "game/play/GToMainMenuFromResultTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GToMainMenuFromResultTask::Execute(GWindow* window)
{
    if (!window)
        return;
    delete window->DeleteSceneByName("result");
    window->ClearPendingTap();
    delete window->DeleteSceneByName("search");
    window->ClearPendingTap();
    window->ShowMainMenu();
}
