#pragma once

#include "game/shell/GGameTask.h"

// Replaces the level loader with the current level.
class GEndLevelLoadTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
