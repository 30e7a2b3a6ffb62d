/*
 * Each click gives the window a clone, so the handler's own task remains for later clicks until
 * the destructor deletes it.
 */
#include "game/shell/GButtonHendlerPushTask.h"

#include "game/shell/GGameTask.h"
#include "game/shell/GWindow.h"

GButtonHendlerPushTask::GButtonHendlerPushTask(GWindow* window, GGameTask* task) : mWindow(window), mTask(task) {}

GButtonHendlerPushTask::~GButtonHendlerPushTask()
{
    delete mTask;
}

void GButtonHendlerPushTask::OnClick()
{
    if (mWindow && mTask)
        mWindow->AddTask(mTask->Clone());
}
