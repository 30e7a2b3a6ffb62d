#pragma once

#include "game/shell/GGameTask.h"

// The closing task of a modal screen: removes the scene of that name from the stack, deletes it
// and forgets the pending single tap (also when no such scene is on the stack). Screens derive
// their named closing tasks from it.
class GCloseSceneTask : public GGameTask
{
public:
    // name is static text (a scene name); it is not copied.
    explicit GCloseSceneTask(const char* name) : mName(name) {}
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;

    const char* mName;
};
