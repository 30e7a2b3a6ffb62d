#include "game/play/GHideResultTask.h"

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GHideResultTask::Execute(GWindow* window)
{
    // A second queued click finds no result screen and must not skip a level.
    if (!window || !window->GetSceneByName("result"))
        return;
    delete window->DeleteSceneByName("result");
    window->ClearPendingTap();
    delete window->DeleteSceneByName("search");
    window->ClearPendingTap();
    GLevelPackData* pack = window->GetLevelPacksData().GetCurrentPack();
    if (!pack)
    {
        window->ShowMainMenu();
        return;
    }
    pack->currentLevel += 1;
    if (pack->currentLevel >= pack->levels.Count() || pack->currentLevel < 0)
        pack->currentLevel = 0;
    window->ShowLevelLoader();
}
