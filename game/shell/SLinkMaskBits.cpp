/*
 * Packs the alpha channel of a four-byte-per-pixel image into one bit per pixel, in a malloc block
 * that is released on rebuild and destruction.
 */
#include "game/shell/SLinkMaskBits.h"

#include <stdlib.h>

SLinkMaskBits::~SLinkMaskBits()
{
    Free();
}

void SLinkMaskBits::Free()
{
    free(mBits);
    mBits = nullptr;
    mStride = mWidth = mHeight = 0;
}

bool SLinkMaskBits::Build(const u8* pixels, int width, int height)
{
    Free();
    if (width < 0 || height < 0 || (!pixels && width > 0 && height > 0))
        return false;
    // Rounds up to whole bytes: width 10 gives 1 + 1 = 2, so row 1 starts at bit 16.
    int stride = width / 8 + (width % 8 != 0 ? 1 : 0);
    size_t size = (size_t)stride * (size_t)height;
    if (size > 0)
    {
        mBits = (u8*)malloc(size);
        if (!mBits)
            return false;
    }
    mStride = stride;
    mWidth = width;
    mHeight = height;
    for (int y = 0; y < height; ++y)
    {
        const u8* row = pixels + (size_t)y * (size_t)width * 4;
        for (int x = 0; x < width; ++x)
        {
            size_t i = (size_t)y * (size_t)stride * 8 + (size_t)x;
            u8 bit = (u8)(1u << (i % 8));
            // Both branches write the bit because malloc leaves the block uninitialised; padding
            // bits at a row's end are never written.
            if (row[x * 4 + 3] != 0)
                mBits[i / 8] |= bit;
            else
                mBits[i / 8] &= (u8)~bit;
        }
    }
    return true;
}
