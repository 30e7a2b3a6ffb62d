#pragma once
#include "engine/core/IGTypes.h"

class IGTexture;

// A sprite frame: a rectangle of a texture with its pivot.
struct IGImage
{
    IGImage();

    s32 mX, mY;           // top left in texture pixels
    s32 mPivotX, mPivotY; // local origin from the top left
    s32 mWidth, mHeight;
    float mTexCoords[8]; // (left, bottom), (right, bottom), (left, top), (right, top)
    IGTexture* mTexture; // owner; not owned

    // True when the frame can be drawn: an owner with GL contents and a non-empty rectangle.
    bool IsDrawable() const;
    // Texture coordinates of the rectangle against a texture of w x h pixels.
    void SetTexCoords(float textureWidth, float textureHeight);
};
