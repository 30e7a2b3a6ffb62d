#pragma once

#include "game/shell/GGameTask.h"

// Opens the options screen on top of the current one.
class GShowOptionsTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GShowOptionsTask(); }
};
