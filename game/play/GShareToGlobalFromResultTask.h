#pragma once

#include "game/shell/GGameTask.h"

// Opens the pack's top-25 table over the result (mode 1: its back returns here).
class GShareToGlobalFromResultTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GShareToGlobalFromResultTask(); }
};
