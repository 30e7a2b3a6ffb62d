#include "game/screens/GShowHelpTask.h"

#include "game/shell/GWindow.h"

void GShowHelpTask::Execute(GWindow* window)
{
    if (window)
        window->ShowHelp();
}
