/*
 * Defines the interface's virtual destructor, which derived classes' destructors call.
 */
#include "engine/platform/IGTextInputs.h"

IGTextInputs::~IGTextInputs() {}
