/*
 * Forwards the request to the window; without one the task does nothing.
 */
#include "game/screens/GShowHelpTask.h"

#include <new>

#include "game/shell/GWindow.h"

void GShowHelpTask::Execute(GWindow* window)
{
    if (window)
        window->ShowHelp();
}

GGameTask* GShowHelpTask::Clone()
{
    return new (std::nothrow) GShowHelpTask();
}
