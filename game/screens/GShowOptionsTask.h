#pragma once

#include "game/shell/GGameTask.h"

// Shows the options on top of the current screen (the screen below stays).
class GShowOptionsTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
