/*
 * Maps a sprite frame's pixel rectangle to texture coordinates between 0 and 1 and tells whether
 * the frame has something to draw.
 */
#include "engine/render/IGImage.h"

#include "engine/render/IGTexture.h"

#include <string.h>

IGImage::IGImage() : mX(0), mY(0), mPivotX(0), mPivotY(0), mWidth(0), mHeight(0), mTexture(nullptr)
{
    memset(mTexCoords, 0, sizeof(mTexCoords));
}

bool IGImage::IsDrawable() const
{
    return mTexture && mTexture->mGLName != 0 && mTexture->mWidth > 0 && mTexture->mHeight > 0 && mWidth > 0 &&
           mHeight > 0;
}

void IGImage::SetTexCoords(float textureWidth, float textureHeight)
{
    if (textureWidth <= 0.0f || textureHeight <= 0.0f)
    {
        memset(mTexCoords, 0, sizeof(mTexCoords));
        return;
    }
    // A frame at mX 64 with mWidth 32 in a 256-wide texture gets left 0.25 and right 0.375.
    float left = mX / textureWidth;
    float right = (mX + mWidth) / textureWidth;
    float top = mY / textureHeight;
    float bottom = (mY + mHeight) / textureHeight;
    const float coords[8] = {left, bottom, right, bottom, left, top, right, top};
    memcpy(mTexCoords, coords, sizeof(mTexCoords));
}
