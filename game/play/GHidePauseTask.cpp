/*
 * Removes the "pause" scene from the window, deletes it and clears the pending tap.
 */
#include "game/play/GHidePauseTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GHidePauseTask::Execute(GWindow* window)
{
    if (!window)
        return;
    delete window->DeleteSceneByName("pause");
    window->ClearPendingTap();
}
