/*
 * Deletes the "game_loader" scene and clears the pending tap before showing the main menu, so the
 * loader is gone by then.
 */
#include "game/shell/GEndGameLoadTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GEndGameLoadTask::Execute(GWindow* window)
{
    if (!window)
        return;
    delete window->DeleteSceneByName("game_loader");
    window->ClearPendingTap();
    window->ShowMainMenu();
}

GGameTask* GEndGameLoadTask::Clone()
{
    return new GEndGameLoadTask();
}
