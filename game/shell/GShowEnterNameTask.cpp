#include "game/shell/GShowEnterNameTask.h"

#include "game/screens/GChosePlayer.h"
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
    window->ShowEnterName(mMode);
}

GGameTask* GShowEnterNameTask::Clone()
{
    return new GShowEnterNameTask(mMode, mPlayerList);
}
