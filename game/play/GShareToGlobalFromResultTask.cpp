/*
 * Asks the window for its top-25 table; a null window is skipped.
 */
#include "game/play/GShareToGlobalFromResultTask.h"

#include "game/shell/GWindow.h"

void GShareToGlobalFromResultTask::Execute(GWindow* window)
{
    if (window)
        window->ShowTop25(1);
}
