#pragma once

#include "game/shell/GGameTask.h"

// Leaves the player list: saves the store (once a player exists), closes "chose_player", forgets
// the pending tap and shows the main menu.
class GToMainMenuFromChosePlayerTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
