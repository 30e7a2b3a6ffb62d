#pragma once

#include "game/shell/GGameTask.h"

// Opens the result screen over the finished level.
class GShowResultTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GShowResultTask(); }
};
