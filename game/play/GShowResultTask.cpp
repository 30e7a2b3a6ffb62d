/*
 * Passes the request on to the window's ShowResult; a null window is ignored.
 */
#include "game/play/GShowResultTask.h"

#include "game/shell/GWindow.h"

void GShowResultTask::Execute(GWindow* window)
{
    if (window)
        window->ShowResult();
}
