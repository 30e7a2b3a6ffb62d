/*
 * Passes the request on to the window; Clone returns null when allocation fails.
 */
#include "game/screens/GShowOptionsTask.h"

#include <new>

#include "game/shell/GWindow.h"

void GShowOptionsTask::Execute(GWindow* window)
{
    if (window)
        window->ShowOptions();
}

GGameTask* GShowOptionsTask::Clone()
{
    return new (std::nothrow) GShowOptionsTask();
}
