#pragma once

#include "game/shell/GGameTask.h"

// Replaces the loading scene with the main menu.
class GEndGameLoadTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
