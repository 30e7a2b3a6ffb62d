#include "game/shell/GShowEnterNameTask.h"

#include "game/screens/GChosePlayer.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GShowEnterNameTask::Execute(GWindow* window)
{
    if (!window)
        return;
    if (mPlayerList)
    {
        // The player list that queued the task may have closed since: it is looked up by name, and
        // the pointer only says that one asked.
        GChosePlayer* list = dynamic_cast<GChosePlayer*>(window->GetSceneByName("chose_player"));
        if (!list)
            return;
        if (mMode == 1 && list->ShowProfileLimitWindow())
            return;
    }
    // The first profile is asked for once the menu's opening cards are over (a tap skips them):
    // opened at once, the name entry would freeze the cards under it.
    GGameScene* top = window->GetTopScene();
    if (!mPlayerList && top && top->IsPlayingIntro())
    {
        window->AddTask(Clone());
        return;
    }
    // Asked for at the end of the start-up: a profile made meanwhile leaves nothing to ask.
    if (!mPlayerList && mMode == 1 && window->GetLocalScore().PlayerCount() > 0)
        return;
    window->ShowEnterName(mMode);
}

GGameTask* GShowEnterNameTask::Clone()
{
    return new GShowEnterNameTask(mMode, mPlayerList);
}
