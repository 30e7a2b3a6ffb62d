#pragma once

#include "game/shell/GGameTask.h"

class GGameScene;

// Opens the name entry in a mode: 1 creates a player, 2 renames the current one.
class GShowEnterNameTask : public GGameTask
{
public:
    // The player list scene may be null (not owned).
    GShowEnterNameTask(int mode, GGameScene* playerList) : mMode(mode), mPlayerList(playerList) {}
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;

    int mMode;
    GGameScene* mPlayerList;
};
