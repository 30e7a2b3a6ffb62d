#include "game/shell/GEndLevelLoadTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GEndLevelLoadTask::Execute(GWindow* window)
{
    if (!window)
        return;
    // The level scene takes its own references first, so the loader's are given back after it loaded.
    GGameScene* loader = window->DeleteSceneByName("level_loader");
    window->ClearPendingTap();
    window->ShowLevel();
    delete loader;
}

GGameTask* GEndLevelLoadTask::Clone()
{
    return new GEndLevelLoadTask();
}
