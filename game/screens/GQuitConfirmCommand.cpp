/*
 * Passes a click on to the application as a quit request; without an application the click is only
 * logged.
 */
#include "game/screens/GQuitConfirmCommand.h"

#include "engine/core/OSLog.h"
#include "engine/platform/OSCustomApplication.h"

void GQuitConfirmCommand::OnClick()
{
    OSCustomApplication* application = OSCustomApplication::GetInstance();
    if (!application)
    {
        OSLog("GQuitConfirmCommand - no application to quit");
        return;
    }
    application->RequestQuit();
}
