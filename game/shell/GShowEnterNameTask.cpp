#include "game/shell/GShowEnterNameTask.h"

#include "game/shell/GWindow.h"

void GShowEnterNameTask::Execute(GWindow* window)
{
    if (window)
        window->ShowEnterName(mMode);
}

GGameTask* GShowEnterNameTask::Clone()
{
    return new GShowEnterNameTask(mMode, mPlayerList);
}
