#pragma once

#include "game/shell/GGameTask.h"

// Closes the result and the level and loads the pack's next level (the first after the last).
class GHideResultTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GHideResultTask(); }
};
