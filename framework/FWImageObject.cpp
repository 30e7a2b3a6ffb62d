/*
 * Puts one atlas frame, or a horizontal slice of it, into the quad that the scene draws. SetFrame
 * turns a frame id into an image through the scene's texture manager, while SetImage takes the
 * image directly. Both then call SetRange, which works out the left and right edges of the quad
 * again from the stored range. A range set while there is no image is kept and takes effect when
 * one arrives.
 */
#include "framework/FWImageObject.h"

#include "engine/render/IGImage.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWScene.h"

IGImage* FWFindAtlasFrame(int frameId, IGTextureManager* textures)
{
    if (!textures)
        return nullptr;
    // Signed: -65536 is frame 0 of atlas -1 (a font page).
    int atlas = frameId >> 16;
    for (int i = 0; i < textures->mTextures.mCount; ++i)
    {
        IGTexture* texture = textures->mTextures.mElements[i];
        if (texture && texture->mAtlasId == atlas)
            return texture->GetFrame(frameId & 0xFFFF);
    }
    return nullptr;
}

const char* FWImageObject::GetClassName() const
{
    return "FWImageObject";
}

FWImageObject::~FWImageObject() {}

void FWImageObject::SetImage(const IGImage* image)
{
    mQuad.SetImage(image);
    SetRange(mRangeFrom, mRangeTo);
    // GatherRenderables skips a node whose frame id is -1, so an image set directly needs another
    // value to be drawn.
    mFrameId = 0;
}

void FWImageObject::SetFrame(int frameId)
{
    if (frameId == mFrameId)
        return;
    mFrameId = frameId;
    if (frameId == -1)
    {
        mQuad.SetImage(nullptr);
        return;
    }
    mQuad.SetImage(FWFindAtlasFrame(frameId, mScene ? mScene->mTextures : nullptr));
    SetRange(mRangeFrom, mRangeTo);
}

void FWImageObject::SetRange(float from, float to)
{
    mRangeFrom = from < 0.0f ? 0.0f : from > 1.0f ? 1.0f : from;
    mRangeTo = to < 0.0f ? 0.0f : to > 1.0f ? 1.0f : to;
    const IGImage* image = mQuad.mImage;
    if (!image)
        return;
    // With x 100, width 64, pivot 32, a texture 256 wide and the range 0 to 0.5, the texture
    // coordinates run from 0.390625 to 0.515625 and the corners from -32 to 0.
    float x = (float)image->mX;
    float width = (float)image->mWidth;
    float pivotX = (float)image->mPivotX;
    float textureWidth = image->mTexture ? (float)image->mTexture->mWidth : 0.0f;
    if (textureWidth > 0.0f)
    {
        float left = (x + width * mRangeFrom) / textureWidth;
        float right = (x + width * mRangeTo) / textureWidth;
        mQuad.mTexCoords[0] = mQuad.mTexCoords[4] = left;
        mQuad.mTexCoords[2] = mQuad.mTexCoords[6] = right;
    }
    mQuad.mCorners[0] = mQuad.mCorners[4] = width * mRangeFrom - pivotX;
    mQuad.mCorners[2] = mQuad.mCorners[6] = width * mRangeTo - pivotX;
}
