/*
 * Gives the root class its own name and an empty destructor.
 */
#include "framework/FWBaseClass.h"

const char* FWBaseClass::GetClassName() const
{
    return "FWBaseClass";
}

FWBaseClass::~FWBaseClass() {}
