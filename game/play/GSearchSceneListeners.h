#pragma once

#include "game/shell/GAnimEndListener.h"
#include "game/shell/GButtonHendler.h"

class GSearchScene;

// The clock shake has ended: the clock turns white again.
class GTimerAnimEndListener : public GAnimEndListener
{
public:
    GTimerAnimEndListener() : mScene(nullptr) {}
    void OnAnimEnd() override;
    GSearchScene* mScene; // not owned
};

// The end banner has faded out: the reveal of missed numbers starts.
class GAnimEndCompleteListener : public GAnimEndListener
{
public:
    GAnimEndCompleteListener() : mScene(nullptr) {}
    void OnAnimEnd() override;
    GSearchScene* mScene; // not owned
};

// The hint button: points out one missing number.
class GButtonHendlerHint : public GButtonHendler
{
public:
    explicit GButtonHendlerHint(GSearchScene* scene) : mScene(scene) {}
    void OnClick() override;
    GSearchScene* mScene; // not owned
};
