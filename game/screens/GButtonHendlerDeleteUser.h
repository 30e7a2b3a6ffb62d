#pragma once

#include "game/shell/GButtonHendler.h"

class GChosePlayer;
class GWindow;

// Deletes the current profile after the question. The handler belongs to a button of that scene, so the scene outlives it.
class GButtonHendlerDeleteUser : public GButtonHendler
{
public:
    GButtonHendlerDeleteUser(GWindow* window, GChosePlayer* scene) : mWindow(window), mScene(scene) {}
    void OnClick() override;

    GWindow* mWindow;     // not owned
    GChosePlayer* mScene; // not owned
};
