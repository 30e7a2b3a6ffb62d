#pragma once

#include "game/shell/GGameTask.h"

// Opens the help screen on top of the current one.
class GShowHelpTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GShowHelpTask(); }
};
