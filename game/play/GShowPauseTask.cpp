/*
 * Passes the request on to the window's ShowPause; a null window is ignored.
 */
#include "game/play/GShowPauseTask.h"

#include "game/shell/GWindow.h"

void GShowPauseTask::Execute(GWindow* window)
{
    if (window)
        window->ShowPause();
}
