/*
 * Supplies a GWindow as the window that CreateGameWindow returns to its caller.
 */
#include "engine/platform/CreateGameWindow.h"
#include "game/shell/GWindow.h"

IGWindow* CreateGameWindow()
{
    return GWindow::Create();
}
