#pragma once

#include "game/shell/GGameTask.h"

// Closes the pause screen; the level resumes where it stopped.
class GHidePauseTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GHidePauseTask(); }
};
