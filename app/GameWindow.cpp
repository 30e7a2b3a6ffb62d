#include "engine/platform/CreateGameWindow.h"
#include "game/shell/GWindow.h"

// The program runs the game window; linked as an object so the engine's call always finds it.
IGWindow* CreateGameWindow()
{
    return GWindow::Create();
}
