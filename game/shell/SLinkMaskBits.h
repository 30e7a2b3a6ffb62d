#pragma once

#include "engine/core/IGTypes.h"

// A one-bit alpha mask of a whole texture image: bit (i mod 8) of byte (i div 8), counting from the
// least significant bit, with i = y x stride x 8 + x; a set bit is an opaque pixel.
struct SLinkMaskBits
{
    SLinkMaskBits() : mBits(nullptr), mStride(0), mWidth(0), mHeight(0) {}
    ~SLinkMaskBits();

    // Builds the mask from four-byte pixels (alpha in the fourth byte), rows of width pixels without
    // gaps; false (mask left empty) when the allocation fails or a side is negative.
    bool Build(const u8* pixels, int width, int height);
    void Free();

    u8* mBits;   // owned (malloc)
    s32 mStride; // bytes per row
    s32 mWidth, mHeight;

private:
    SLinkMaskBits(const SLinkMaskBits&) = delete;
    SLinkMaskBits& operator=(const SLinkMaskBits&) = delete;
};
