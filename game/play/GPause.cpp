/*
 * Gives the pause screen's four buttons their tasks once the scene has loaded. Each button found
 * queues a clone of its task when clicked.
 */
#include "game/play/GPause.h"

#include "game/play/GBindPushButton.h"
#include "game/play/GHidePauseTask.h"
#include "game/play/GToMainMenuFromPauseTask.h"
#include "game/screens/GShowHelpTask.h"
#include "game/screens/GShowOptionsTask.h"

FWBaseClass* GPause::Create()
{
    return new GPause();
}

const char* GPause::GetClassName() const
{
    return "GPause";
}

void GPause::OnLoadedFromXML()
{
    // A button missing from the layout is logged and its task freed; the others still work.
    GBindPushButton(this, mButtons, "back", 2, new GHidePauseTask());
    GBindPushButton(this, mButtons, "to_main_menu", 2, new GToMainMenuFromPauseTask());
    GBindPushButton(this, mButtons, "option", 2, new GShowOptionsTask());
    GBindPushButton(this, mButtons, "help", 2, new GShowHelpTask());
}
