/*
 * Connects a named scene button to a task and registers it with the button group.
 */
#include "game/play/GBindPushButton.h"

#include "engine/core/OSLog.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"
#include "game/shell/GSceneHelpers.h"

GButton* GBindPushButton(GGameScene* scene, GButtonGroup& group, const char* name, int depth, GGameTask* task)
{
    // The cast yields null for a child of another type, so that counts as a missing button too.
    GButton* button = dynamic_cast<GButton*>(FindChildByStrId(scene, IGString(name), depth));
    if (!button)
    {
        OSLog("%s: no button %s", scene ? scene->GetClassName() : "scene", name);
        delete task;
        return nullptr;
    }
    // The button's previous handler is freed before its pointer is overwritten.
    delete button->mHandler;
    button->mHandler = new GButtonHendlerPushTask(scene->GetMainWindow(), task);
    group.mButtons.PushBack(button);
    return button;
}
