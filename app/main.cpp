#include "engine/platform/OSMain.h"
#include "framework/FWClassRegistry.h"

int main()
{
    // Scene files create their objects by class name, so the classes are registered first.
    FWRegisterFrameworkClasses();
    return OSMain();
}
