#pragma once

#include "game/shell/GGameTask.h"

// Shows the help on top of the current screen (the screen below stays).
class GShowHelpTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
