#pragma once

#include "game/shell/GGameTask.h"

// Closes the result and the level and opens the main menu.
class GToMainMenuFromResultTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GToMainMenuFromResultTask(); }
};
