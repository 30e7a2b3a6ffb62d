#pragma once

#include "game/shell/GGameTask.h"

// Opens the pause screen over the level.
class GShowPauseTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GShowPauseTask(); }
};
