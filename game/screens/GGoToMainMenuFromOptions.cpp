/*
 * Copies by building anew, since the class adds no fields.
 */
#include "game/screens/GGoToMainMenuFromOptions.h"

#include <new>

GGameTask* GGoToMainMenuFromOptions::Clone()
{
    return new (std::nothrow) GGoToMainMenuFromOptions();
}
