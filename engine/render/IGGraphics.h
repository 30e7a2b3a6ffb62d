/*
 * Declares the abstract renderer through which callers set up the view, draw, and manage textures
 * and render targets. In the IGGraphics2D implementation a quad needs BuildMatrix before DrawQuad,
 * and BeginRenderTarget is undone by EndRenderTarget.
 */
#pragma once
#include "engine/core/IGTypes.h"

class IGRawImage;
class IGTexture;
struct IGRenderState;

// The renderer interface: 25 operations in their fixed order.
class IGGraphics
{
public:
    virtual ~IGGraphics();

    virtual void Init(float width, float height, float angle, int* screenInfo) = 0;
    virtual void DrawQuad(IGRenderState* state) = 0;
    virtual void Reserved3() = 0;
    virtual void BindTexture(u32 glName) = 0;
    // The count is that of indices, not vertices; being 16 bits wide, it limits one batch to
    // 65535.
    virtual void DrawIndexed(int mode, const void* vertices, const u16* indices, u16 count) = 0;
    virtual void LoadIdentity() = 0;
    virtual void SetBlendMode(int mode) = 0;
    virtual void Clear() = 0;
    virtual void SetRotation(float angle) = 0;
    virtual void SetClearColor(u32 rgba) = 0;
    // In IGGraphics2D, false means that the state was unchanged and its matrix was kept, not that
    // an error occurred.
    virtual bool BuildMatrix(IGRenderState* state) = 0;
    virtual void MultiplyMatrix(const float* parent, const float* local, float* result) = 0;
    virtual u32 CreateTexture(IGRawImage* image, bool mipmaps) = 0;
    virtual s32 CreateRenderTarget(u32 glName) = 0;
    virtual void DeleteRenderTarget(s32 target) = 0;
    virtual void ClearRenderTarget(IGTexture* texture, float r, float g, float b, float a) = 0;
    virtual void BeginRenderTarget(IGTexture* texture) = 0;
    virtual void EndRenderTarget() = 0;
    virtual void DeleteTexture(u32 glName) = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual void setViewport(float aX, float aY, float aWidth, float aHeight, bool aAspectRatio) = 0;
    virtual void Reserved23() = 0;
    virtual void Reset2DState(int unused) = 0;
    virtual void Reserved25(s32 a, s32 b) = 0;
};
