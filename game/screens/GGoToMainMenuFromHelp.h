#pragma once

#include "game/shell/GCloseSceneTask.h"

// Closes the help screen (the scene "help") and forgets the pending tap.
class GGoToMainMenuFromHelp : public GCloseSceneTask
{
public:
    GGoToMainMenuFromHelp() : GCloseSceneTask("help") {}
    GGameTask* Clone() override;
};
