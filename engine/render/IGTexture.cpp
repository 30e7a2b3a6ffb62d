/*
 * Starts each texture with no GL object, render target or references, and hands out a frame only
 * when it exists and can be drawn.
 */
#include "engine/render/IGTexture.h"

IGTexture::IGTexture()
    : mRefCount(0), mAtlasId(-1), mWidth(0), mHeight(0), mGLName(0), mRenderTarget(-1), mRestoreListener(nullptr)
{
}

IGTexture::~IGTexture() {}

IGImage* IGTexture::GetFrame(int index)
{
    if (index < 0 || index >= mFrames.mCount)
        return nullptr;
    IGImage* frame = &mFrames.mElements[index];
    if (!frame->mTexture || frame->mWidth <= 0 || frame->mHeight <= 0)
        return nullptr;
    return frame;
}
