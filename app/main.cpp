#include "engine/platform/OSMain.h"
#include "framework/FWClassRegistry.h"
#if CALVENTO_WITH_GAME
#include "game/shell/GRegisterGameClasses.h"
#include "game/shell/GWindow.h"
#endif

int main()
{
    // Scene files create their objects by class name, so the classes are registered first,
    // the framework's before the game's.
    FWRegisterFrameworkClasses();
#if CALVENTO_WITH_GAME
    GRegisterGameClasses();
    int result = OSMain();
    // The loading screen could not be shown: the run failed although the loop ended normally.
    return GWindow::sStartupFailed ? 1 : result;
#else
    return OSMain();
#endif
}
