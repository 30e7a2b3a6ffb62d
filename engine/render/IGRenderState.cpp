/*
 * Sets up a quad record, fits its corners to an image and streams its fields. Init gives neutral
 * values, SetImage derives geometry for frame-kind states, and Save and Load cover the same set of
 * fields. Changes made by Init and SetImage are flagged in mChanged.
 */
#include "engine/render/IGRenderState.h"

#include "engine/core/IGStream.h"
#include "engine/render/IGImage.h"

#include <string.h>

namespace
{
// Fields go out one by one, little-endian, so the form has no padding.
bool WriteBytes(IGStream* stream, const void* data, int size)
{
    return stream->Write(data, size) == size;
}

bool ReadBytes(IGStream* stream, void* data, int size)
{
    return stream->Read(data, size) == size;
}
} // namespace

// Leaves mCorners and mTexCoords untouched; for the custom kind set here the owner has to fill
// them.
void IGRenderState::Init()
{
    mX = mY = mZ = 0.0f;
    mScaleX = mScaleY = 1.0f;
    mRotationX = mRotationY = mRotationZ = 0.0f;
    for (int i = 0; i < 4; ++i)
        mColors[i] = 0xFFFFFFFFu;
    mImage = nullptr;
    memset(mMatrix, 0, sizeof(mMatrix));
    mMatrix[0] = mMatrix[5] = mMatrix[10] = mMatrix[15] = 1.0f;
    mKind = IG_RS_KIND_CUSTOM;
    mFlags = IG_RS_TRANSLATE | IG_RS_COLORS;
    mBlendMode = 1;
    mChanged = 1;
}

void IGRenderState::SetImage(const IGImage* image)
{
    // Setting the same pointer again refreshes nothing, even if the image's rectangle or mKind has
    // changed since. Set mKind to IG_RS_KIND_FRAME before the image, or the corners are not
    // derived.
    if (image == mImage)
        return;
    mImage = image;
    if (!image || mKind != IG_RS_KIND_FRAME)
        return;
    float w = (float)image->mWidth;
    float h = (float)image->mHeight;
    float px = (float)image->mPivotX;
    float py = (float)image->mPivotY;
    // The pivot becomes the local origin and y grows downwards: a 32 x 16 image with pivot (16, 8)
    // spans x -16 to 16, with its bottom at y 8 and its top at -8.
    const float corners[8] = {-px, h - py, w - px, h - py, -px, -py, w - px, -py};
    memcpy(mCorners, corners, sizeof(mCorners));
    memcpy(mTexCoords, image->mTexCoords, sizeof(mTexCoords));
    mChanged = 1;
}

// The size is 47 four-byte values plus the mChanged byte, 188 + 1 = 189; a new field here needs
// its match in Load and in kStreamSize.
bool IGRenderState::Save(IGStream* stream) const
{
    bool ok = WriteBytes(stream, &mX, 4) & WriteBytes(stream, &mY, 4) & WriteBytes(stream, &mZ, 4);
    ok &= WriteBytes(stream, &mScaleX, 4) & WriteBytes(stream, &mScaleY, 4);
    ok &= WriteBytes(stream, &mRotationX, 4) & WriteBytes(stream, &mRotationY, 4) & WriteBytes(stream, &mRotationZ, 4);
    ok &= WriteBytes(stream, mColors, sizeof(mColors));
    ok &= WriteBytes(stream, mCorners, sizeof(mCorners));
    ok &= WriteBytes(stream, mTexCoords, sizeof(mTexCoords));
    ok &= WriteBytes(stream, mMatrix, sizeof(mMatrix));
    ok &= WriteBytes(stream, &mKind, 4) & WriteBytes(stream, &mFlags, 4) & WriteBytes(stream, &mBlendMode, 4);
    ok &= WriteBytes(stream, &mChanged, 1);
    return ok;
}

// Nothing is rolled back on failure, so a short stream can leave new and old values mixed.
bool IGRenderState::Load(IGStream* stream)
{
    bool ok = ReadBytes(stream, &mX, 4) & ReadBytes(stream, &mY, 4) & ReadBytes(stream, &mZ, 4);
    ok &= ReadBytes(stream, &mScaleX, 4) & ReadBytes(stream, &mScaleY, 4);
    ok &= ReadBytes(stream, &mRotationX, 4) & ReadBytes(stream, &mRotationY, 4) & ReadBytes(stream, &mRotationZ, 4);
    ok &= ReadBytes(stream, mColors, sizeof(mColors));
    ok &= ReadBytes(stream, mCorners, sizeof(mCorners));
    ok &= ReadBytes(stream, mTexCoords, sizeof(mTexCoords));
    ok &= ReadBytes(stream, mMatrix, sizeof(mMatrix));
    ok &= ReadBytes(stream, &mKind, 4) & ReadBytes(stream, &mFlags, 4) & ReadBytes(stream, &mBlendMode, 4);
    ok &= ReadBytes(stream, &mChanged, 1);
    return ok;
}
