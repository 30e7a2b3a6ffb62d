#pragma once

#include "tools/assetgen/GenImage.h"

// The game cursor (32x32 paintbrush, its tip the hot spot) and the window icon (64x64 framed canvas
// with "40"), straight RGBA.
GenImage GenPaintCursor(int* hotX, int* hotY);
GenImage GenPaintIcon();

// Writes the C++ source defining kHostCursor* and kHostIcon* (RGBA8888, top row first) for the host layer.
bool WriteHostImagesSource(const char* outPath);
