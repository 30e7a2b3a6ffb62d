#pragma once

#include "game/shell/GGameTask.h"

// Abandons the level (nothing is stored) and opens the main menu.
class GToMainMenuFromPauseTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GToMainMenuFromPauseTask(); }
};
