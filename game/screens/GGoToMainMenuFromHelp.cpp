/*
 * Clones the task as a new object, null when allocation fails.
 */
#include "game/screens/GGoToMainMenuFromHelp.h"

#include <new>

GGameTask* GGoToMainMenuFromHelp::Clone()
{
    return new (std::nothrow) GGoToMainMenuFromHelp();
}
