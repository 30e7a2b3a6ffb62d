/*
 * Duplicates the task that closes the name entry, null when memory runs out.
 */
#include "game/screens/GHideEnterNameTask.h"

#include <new>

GGameTask* GHideEnterNameTask::Clone()
{
    return new (std::nothrow) GHideEnterNameTask();
}
