/*
 * Builds the number hit areas, which start out as not found.
 */
#include "game/play/GSearchObject.h"

FWBaseClass* GSearchObject::Create()
{
    return new GSearchObject();
}

GSearchObject::GSearchObject() : found(false) {}

const char* GSearchObject::GetClassName() const
{
    return "GSearchObject";
}
