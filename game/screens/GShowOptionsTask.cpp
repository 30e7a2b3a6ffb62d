#include "game/screens/GShowOptionsTask.h"

#include "game/shell/GWindow.h"

void GShowOptionsTask::Execute(GWindow* window)
{
    if (window)
        window->ShowOptions();
}
