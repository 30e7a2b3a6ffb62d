#pragma once

#include "game/shell/GButtonHendler.h"

class GChosePlayer;

// Closes the player list's box (notice or question). The handler belongs to a button of that scene, so the scene outlives it.
class GButtonHendlerHideDeleteUserWindow : public GButtonHendler
{
public:
    explicit GButtonHendlerHideDeleteUserWindow(GChosePlayer* scene) : mScene(scene) {}
    void OnClick() override;

    GChosePlayer* mScene; // not owned
};
