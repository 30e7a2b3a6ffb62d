/*
 * Deletes the scene that DeleteSceneByName hands back; when that is null, the delete does nothing
 * and the tap is still cleared.
 */
#include "game/shell/GCloseSceneTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GCloseSceneTask::Execute(GWindow* window)
{
    if (!window)
        return;
    delete window->DeleteSceneByName(mName);
    window->ClearPendingTap();
}

GGameTask* GCloseSceneTask::Clone()
{
    return new GCloseSceneTask(mName);
}
