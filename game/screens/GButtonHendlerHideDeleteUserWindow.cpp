/*
 * Passes the click on to the scene's HideSmallWindow, if a scene is set.
 */
#include "game/screens/GButtonHendlerHideDeleteUserWindow.h"

#include "game/screens/GChosePlayer.h"

void GButtonHendlerHideDeleteUserWindow::OnClick()
{
    if (mScene)
        mScene->HideSmallWindow();
}
