/*
 * Lets the window show the warning; a null window is skipped, and Clone may return null.
 */
#include "game/screens/GShowQuitWarningSceneTask.h"

#include <new>

#include "game/shell/GWindow.h"

void GShowQuitWarningSceneTask::Execute(GWindow* window)
{
    if (window)
        window->ShowQuitWarning();
}

GGameTask* GShowQuitWarningSceneTask::Clone()
{
    return new (std::nothrow) GShowQuitWarningSceneTask();
}
