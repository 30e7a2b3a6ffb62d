#pragma once
#include "engine/core/IGTypes.h"
#include "engine/render/IGGraphics.h"

struct IGGLFunctions;

// Blend modes of SetBlendMode and IGRenderState::mBlendMode.
enum
{
    IG_BLEND_NONE = 0,
    IG_BLEND_ALPHA = 1,
    IG_BLEND_ADDITIVE = 2,
};

// Modes of DrawIndexed.
enum
{
    IG_DRAW_TRIANGLES = 0,
    IG_DRAW_TRIANGLE_FAN = 1,
    IG_DRAW_TRIANGLE_STRIP = 2,
};

// One vertex of DrawIndexed: 24 bytes, tightly packed.
struct IGVertex
{
    float x, y, z;
    float u, v;
    u8 r, g, b, a;
};

// The 2D renderer over OpenGL 1.x fixed function. Design space 1024 x 768, origin top left,
// y down. Matrices are computed on the CPU; every GL call goes through an IGGLFunctions table.
// Main thread only; needs a current GL context whose matrix mode is model-view.
class IGGraphics2D : public IGGraphics
{
public:
    // Binds to the system libGL.
    IGGraphics2D();
    // Binds to the given table (not owned; must outlive the renderer).
    explicit IGGraphics2D(const IGGLFunctions* gl);
    ~IGGraphics2D() override;

    void Init(float width, float height, float angle, int* screenInfo) override;
    void DrawQuad(IGRenderState* state) override;
    void Reserved3() override;
    void BindTexture(u32 glName) override;
    void DrawIndexed(int mode, const void* vertices, const u16* indices, u16 count) override;
    void LoadIdentity() override;
    void SetBlendMode(int mode) override;
    void Clear() override;
    void SetRotation(float angle) override;
    void SetClearColor(u32 rgba) override;
    bool BuildMatrix(IGRenderState* state) override;
    void MultiplyMatrix(const float* parent, const float* local, float* result) override;
    u32 CreateTexture(IGRawImage* image, bool mipmaps) override;
    s32 CreateRenderTarget(u32 glName) override;
    void DeleteRenderTarget(s32 target) override;
    void ClearRenderTarget(IGTexture* texture, float r, float g, float b, float a) override;
    void BeginRenderTarget(IGTexture* texture) override;
    void EndRenderTarget() override;
    void DeleteTexture(u32 glName) override;
    float GetWidth() override;
    float GetHeight() override;
    void setViewport(float aX, float aY, float aWidth, float aHeight, bool aAspectRatio) override;
    void Reserved23() override;
    void Reset2DState(int unused) override;
    void Reserved25(s32 a, s32 b) override;

    virtual u32 CreateEmptyTexture(int width, int height, bool mipmaps);
    virtual void Reserved27(s32 a, s32 b);
    virtual void Reserved28(s32 a);
    virtual void Reserved29(s32 a);
    virtual void EnableScissor(int x, int y, int width, int height);
    virtual void DisableScissor();
    virtual void Reserved32();

    // Column-major 4 x 4 helpers; result may alias either input.
    static void Multiply4x4(const float* a, const float* b, float* result);
    // y-down orthographic projection: (0, 0) top left, (w, h) bottom right, depth -1000..1000.
    static void DesignProjection(float w, float h, float* result);

    float mViewportX, mViewportY, mViewportWidth, mViewportHeight;
    float mScaleX, mScaleY;
    float mCurrentViewportX, mCurrentViewportY, mCurrentViewportWidth, mCurrentViewportHeight;
    float mWidth, mHeight;
    float mRotatedWidth, mRotatedHeight;
    float mAngle;
    int* mScreenInfo; // design w, design h, viewport x, y, w, h (pixels); not owned; may be null
    bool mClearColorSet;
    const void* mCurrentVertexArray;
    const void* mCurrentColorArray;
    const void* mCurrentTexCoordArray;
    s32 mBlendMode;
    u8 mClearColor[4];

private:
    void SetArray(u32 array, bool on, bool* enabled);
    void LoadDesignProjection(float w, float h);

    const IGGLFunctions* mGL;
    // What GL really has switched on, so no draw reads an array it did not set.
    bool mVertexArrayOn;
    bool mColorArrayOn;
    bool mTexCoordArrayOn;
    bool mTexturingOn;
};
