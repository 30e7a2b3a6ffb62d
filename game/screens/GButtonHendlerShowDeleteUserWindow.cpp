/*
 * Passes the click on to the scene's ShowDeleteConfirmWindow, if a scene is set.
 */
#include "game/screens/GButtonHendlerShowDeleteUserWindow.h"

#include "game/screens/GChosePlayer.h"

void GButtonHendlerShowDeleteUserWindow::OnClick()
{
    if (mScene)
        mScene->ShowDeleteConfirmWindow();
}
