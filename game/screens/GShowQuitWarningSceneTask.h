#pragma once

#include "game/shell/GGameTask.h"

// Shows the quit warning on top of the current screen (the screen below stays).
class GShowQuitWarningSceneTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
