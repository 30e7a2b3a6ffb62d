#pragma once

#include "game/shell/GCloseSceneTask.h"

// Closes the options screen (the scene "options") and forgets the pending tap.
class GGoToMainMenuFromOptions : public GCloseSceneTask
{
public:
    GGoToMainMenuFromOptions() : GCloseSceneTask("options") {}
    GGameTask* Clone() override;
};
