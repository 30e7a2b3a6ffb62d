/*
 * Passes the click on to the scene's DeleteCurrentUser, if a scene is set.
 */
#include "game/screens/GButtonHendlerDeleteUser.h"

#include "game/screens/GChosePlayer.h"

void GButtonHendlerDeleteUser::OnClick()
{
    if (mScene)
        mScene->DeleteCurrentUser();
}
