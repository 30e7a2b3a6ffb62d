#pragma once

#include "game/shell/GButtonHendler.h"

class GChosePlayer;

// Asks whether to delete the current profile. The handler belongs to a button of that scene, so the scene outlives it.
class GButtonHendlerShowDeleteUserWindow : public GButtonHendler
{
public:
    explicit GButtonHendlerShowDeleteUserWindow(GChosePlayer* scene) : mScene(scene) {}
    void OnClick() override;

    GChosePlayer* mScene; // not owned
};
