#pragma once

#include "game/shell/GCloseSceneTask.h"

// Closes the name entry (the scene "enter_name"); the screen below is the top one again.
class GHideEnterNameTask : public GCloseSceneTask
{
public:
    GHideEnterNameTask() : GCloseSceneTask("enter_name") {}
    GGameTask* Clone() override;
};
