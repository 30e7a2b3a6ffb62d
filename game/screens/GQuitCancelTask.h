#pragma once

#include "game/shell/GCloseSceneTask.h"

// Closes the quit warning (the scene "quit_warning") and forgets the pending tap.
class GQuitCancelTask : public GCloseSceneTask
{
public:
    GQuitCancelTask() : GCloseSceneTask("quit_warning") {}
    GGameTask* Clone() override;
};
