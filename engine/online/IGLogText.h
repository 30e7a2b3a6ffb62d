#pragma once

#include "engine/core/IGString.h"

// Outside text made fit for the log: at most kLogTextLimit bytes, control bytes and zero
// bytes shown as '?', "..." appended when cut.
IGString IGLogText(const char* data, int size);
IGString IGLogText(const IGString& text);

const int kLogTextLimit = 256;
