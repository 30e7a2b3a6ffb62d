/*
 * Copies the cancel task; the copy is null when memory runs out.
 */
#include "game/screens/GQuitCancelTask.h"

#include <new>

GGameTask* GQuitCancelTask::Clone()
{
    return new (std::nothrow) GQuitCancelTask();
}
