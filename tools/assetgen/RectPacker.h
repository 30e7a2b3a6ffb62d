#pragma once

#include <vector>

// One rectangle to place; mX and mY are filled in by GenPackRects.
struct GenPackRect
{
    int mWidth;
    int mHeight;
    int mX;
    int mY;
};

// Places every rectangle on the smallest power-of-two page (by area, then the wider of two equal areas)
// up to maxSize per side, with `padding` pixels between rectangles and around the page edge. The
// placement depends only on the sizes and their order. False when they do not fit on a maxSize page.
bool GenPackRects(std::vector<GenPackRect>& rects, int padding, int maxSize, int* pageWidth, int* pageHeight);
