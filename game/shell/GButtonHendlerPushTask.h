#pragma once

#include "game/shell/GButtonHendler.h"

class GGameTask;
class GWindow;

// Queues a clone of its task on the window at every click.
class GButtonHendlerPushTask : public GButtonHendler
{
public:
    // Takes ownership of the task; the window is not owned (null makes clicks do nothing).
    GButtonHendlerPushTask(GWindow* window, GGameTask* task);
    ~GButtonHendlerPushTask() override;
    void OnClick() override;

    GWindow* mWindow;
    GGameTask* mTask; // owned

private:
    GButtonHendlerPushTask(const GButtonHendlerPushTask&) = delete;
    GButtonHendlerPushTask& operator=(const GButtonHendlerPushTask&) = delete;
};
