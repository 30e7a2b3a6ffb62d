/*
 * Connects the two answers of the quit question once the scene has loaded, then passes touches on
 * to them. "btn_ok" gets a command that acts inside the click, while "btn_cancel" pushes a task
 * for the owner window. A button that is missing or of another type is logged and left out of the
 * group, and the other one still works.
 */
#include "game/screens/GQuitWarningScene.h"

#include <new>

#include "engine/core/OSLog.h"
#include "game/screens/GQuitCancelTask.h"
#include "game/screens/GQuitConfirmCommand.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"

FWBaseClass* GQuitWarningScene::Create()
{
    return new (std::nothrow) GQuitWarningScene();
}

const char* GQuitWarningScene::GetClassName() const
{
    return "GQuitWarningScene";
}

void GQuitWarningScene::OnLoadedFromXML()
{
    if (GButton* ok = dynamic_cast<GButton*>(FindChildByStrId(this, "btn_ok", 2)))
    {
        ok->SetHandler(new GQuitConfirmCommand());
        mButtons.mButtons.PushBack(ok);
    }
    else
    {
        OSLog("GQuitWarningScene - no button \"btn_ok\"");
    }
    if (GButton* cancel = dynamic_cast<GButton*>(FindChildByStrId(this, "btn_cancel", 2)))
    {
        cancel->SetHandler(new GButtonHendlerPushTask(mOwnerWindow, new GQuitCancelTask()));
        mButtons.mButtons.PushBack(cancel);
    }
    else
    {
        OSLog("GQuitWarningScene - no button \"btn_cancel\"");
    }
}

bool GQuitWarningScene::OnTouchBegan(float x, float y, int touch)
{
    bool result = FWScene::OnTouchBegan(x, y, touch);
    // The group's answer is dropped, so callers cannot tell from the result that a button took the
    // press.
    ButtonsTouchBegan(mButtons, x, y);
    return result;
}

bool GQuitWarningScene::OnTouchEnded(float x, float y, int touch)
{
    bool result = FWScene::OnTouchEnded(x, y, touch);
    ButtonsTouchEnded(mButtons, x, y);
    return result;
}

void GQuitWarningScene::OnTouchMoved(float x, float y, int touch)
{
    FWScene::OnTouchMoved(x, y, touch);
    ButtonsTouchMoved(mButtons, x, y);
}
