/*
 * Passes the confirmation on to the open name entry, found by name when the task runs; without
 * that scene it does nothing.
 */
#include "game/screens/GOkButtonEnterNameTask.h"

#include <new>

#include "game/screens/GEnterName.h"
#include "game/shell/GWindow.h"

void GOkButtonEnterNameTask::Execute(GWindow* window)
{
    GEnterName* scene = window ? dynamic_cast<GEnterName*>(window->GetSceneByName("enter_name")) : nullptr;
    if (scene)
        scene->Confirm();
}

GGameTask* GOkButtonEnterNameTask::Clone()
{
    return new (std::nothrow) GOkButtonEnterNameTask();
}
