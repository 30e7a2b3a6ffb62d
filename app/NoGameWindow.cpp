#include "engine/platform/CreateGameWindow.h"

// Without the game the application draws its own test picture.
IGWindow* CreateGameWindow()
{
    return nullptr;
}
