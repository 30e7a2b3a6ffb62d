/*
 * Saves before it closes the list, then frees the scene that DeleteSceneByName hands back and
 * opens the main menu last; without a current user nothing is saved.
 */
#include "game/screens/GToMainMenuFromChosePlayerTask.h"

#include <new>

#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GToMainMenuFromChosePlayerTask::Execute(GWindow* window)
{
    if (!window)
        return;
    GLocalScore& store = window->GetLocalScore();
    if (store.GetCurrentUser())
        store.Save();
    delete window->DeleteSceneByName("chose_player");
    window->ClearPendingTap();
    window->ShowMainMenu();
}

GGameTask* GToMainMenuFromChosePlayerTask::Clone()
{
    return new (std::nothrow) GToMainMenuFromChosePlayerTask();
}
