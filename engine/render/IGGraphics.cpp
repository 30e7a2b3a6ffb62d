/*
 * Defines the interface's virtual destructor, which derived renderers' destructors call.
 */
#include "engine/render/IGGraphics.h"

IGGraphics::~IGGraphics() {}
