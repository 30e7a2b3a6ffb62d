#pragma once

// The game cursor (resource 102) and the window icon (resource 101) built into the program:
// RGBA8888, row-major, top row first.
extern const int kHostCursorWidth;
extern const int kHostCursorHeight;
extern const int kHostCursorHotX;
extern const int kHostCursorHotY;
extern const unsigned char kHostCursorRGBA[];

extern const int kHostIconWidth;
extern const int kHostIconHeight;
extern const unsigned char kHostIconRGBA[];
