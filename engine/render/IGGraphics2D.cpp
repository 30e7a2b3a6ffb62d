/*
 * Draws quads and indexed batches through a table of fixed-function OpenGL calls. Flags and array
 * pointers mirror what GL was last told, so that repeated switches are skipped; Init and
 * Reset2DState bring GL and these mirrors to the same known state. For a quad, BuildMatrix turns
 * the state's position, rotation and scale into a matrix, which DrawQuad loads before drawing.
 * Render targets temporarily replace the viewport and projection, and EndRenderTarget puts the
 * screen's back. Code that changes a mirrored switch directly must update its mirror too, or later
 * draws will skip a call they need.
 */
#include "engine/render/IGGraphics2D.h"

#include "engine/core/OSLog.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRenderState.h"
#include "engine/render/IGTexture.h"

#include <math.h>
#include <string.h>

namespace
{
// A 4:3 reference size. setViewport divides the viewport by it to get mScaleX and mScaleY; the
// projection uses the size given to Init instead.
const float kDesignWidth = 1024.0f;
const float kDesignHeight = 768.0f;

// Matrices here are column-major, as GL expects: column c, row r is at c * 4 + r, so a translation
// sits in elements 12 to 14.
void Identity(float* m)
{
    memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// glOrtho's matrix.
void Ortho(float left, float right, float bottom, float top, float nearZ, float farZ, float* m)
{
    Identity(m);
    // For left 0 and right 1024 this gives 2/1024, and element 12 becomes -1, so x = 0 maps to -1
    // and x = 1024 to 1. Equal bounds would divide by zero; callers check the size first.
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
}

// glRotatef's matrix for a rotation of degrees about one axis (0 x, 1 y, 2 z).
void Rotation(int axis, float degrees, float* m)
{
    Identity(m);
    double radians = degrees * 3.14159265358979323846 / 180.0;
    float c = (float)cos(radians);
    float s = (float)sin(radians);
    // For axis 2 these are 0 and 1, which fills elements 0, 1, 4 and 5; 90 degrees then turns (1,
    // 0) into (0, 1).
    int a = (axis + 1) % 3; // the two axes of the rotated plane, in right-handed order
    int b = (axis + 2) % 3;
    m[a * 4 + a] = c;
    m[a * 4 + b] = s;
    m[b * 4 + a] = -s;
    m[b * 4 + b] = c;
}

// The three format arguments of one glTexImage2D call. They must agree with the memory layout of
// the pixels, or GL would misread the rows.
struct FormatRow
{
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

FormatRow UploadFormat(int pixelFormat)
{
    switch (pixelFormat)
    {
    case PF_RGBA4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case PF_RGB5A1: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case PF_RGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PF_A8: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE};
    // Any format without a case of its own is uploaded as four bytes per pixel, so a new smaller
    // format needs a case here, or GL would read past its pixels.
    default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}
} // namespace

IGGraphics2D::IGGraphics2D() : IGGraphics2D(IGGetSystemGL()) {}

// The table is kept by pointer and not owned, so it must outlive the renderer. No GL call is made
// here; that starts with Init.
IGGraphics2D::IGGraphics2D(const IGGLFunctions* gl)
    : mViewportX(0), mViewportY(0), mViewportWidth(0), mViewportHeight(0), mScaleX(1.0f), mScaleY(1.0f),
      mCurrentViewportX(0), mCurrentViewportY(0), mCurrentViewportWidth(0), mCurrentViewportHeight(0), mWidth(0),
      mHeight(0), mRotatedWidth(0), mRotatedHeight(0), mAngle(0), mScreenInfo(nullptr), mClearColorSet(false),
      mCurrentVertexArray(nullptr), mCurrentColorArray(nullptr), mCurrentTexCoordArray(nullptr), mBlendMode(0), mGL(gl),
      mVertexArrayOn(false), mColorArrayOn(false), mTexCoordArrayOn(false), mTexturingOn(false)
{
    mClearColor[0] = mClearColor[1] = mClearColor[2] = mClearColor[3] = 0;
}

IGGraphics2D::~IGGraphics2D() {}

// Computes a times b, so the product applies b to a point first and then a. The result is gathered
// in a local array because BuildMatrix passes the same matrix as input and output.
void IGGraphics2D::Multiply4x4(const float* a, const float* b, float* result)
{
    float product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    memcpy(result, product, sizeof(product));
}

// Ortho alone puts y = 0 at the bottom. The flip, applied after it, negates y: for h = 768, y = 0
// goes from -1 to 1, the top, and y = 768 ends at the bottom. Design coordinates therefore grow
// downwards.
void IGGraphics2D::DesignProjection(float w, float h, float* result)
{
    float flip[16];
    float ortho[16];
    Identity(flip);
    flip[5] = -1.0f;
    Ortho(0.0f, w, 0.0f, h, -1000.0f, 1000.0f, ortho);
    Multiply4x4(flip, ortho, result);
}

void IGGraphics2D::LoadDesignProjection(float w, float h)
{
    // An empty size would divide by zero in Ortho; the projection in force then stays.
    if (w <= 0.0f || h <= 0.0f)
        return;
    float projection[16];
    DesignProjection(w, h, projection);
    mGL->MatrixMode(GL_PROJECTION);
    mGL->LoadMatrixf(projection);
    // The model-view matrix must be left selected, since DrawQuad and MultiplyMatrix load their
    // matrices without choosing a mode.
    mGL->MatrixMode(GL_MODELVIEW);
    mGL->LoadIdentity();
}

// Calls GL only when the switch differs from its mirror. The flag passed in must be the one that
// belongs to this array.
void IGGraphics2D::SetArray(u32 array, bool on, bool* enabled)
{
    if (on == *enabled)
        return;
    if (on)
        mGL->EnableClientState(array);
    else
        mGL->DisableClientState(array);
    *enabled = on;
}

// The screen record is kept by pointer and read again by EndRenderTarget and Reset2DState, so it
// must stay valid as long as the renderer uses it. The GL viewport itself is not set here.
void IGGraphics2D::Init(float width, float height, float /*angle*/, int* screenInfo)
{
    mWidth = width;
    mHeight = height;
    mScreenInfo = screenInfo;
    mViewportX = mViewportY = 0.0f;
    mViewportWidth = width;
    mViewportHeight = height;
    mCurrentViewportX = mCurrentViewportY = 0.0f;
    mCurrentViewportWidth = width;
    mCurrentViewportHeight = height;
    mScaleX = mScaleY = 1.0f;

    // A known client state: the vertex array on, the others off until a draw sets them.
    mGL->EnableClientState(GL_VERTEX_ARRAY);
    mGL->DisableClientState(GL_COLOR_ARRAY);
    mGL->DisableClientState(GL_TEXTURE_COORD_ARRAY);
    mGL->Disable(GL_TEXTURE_2D);
    mVertexArrayOn = true;
    mColorArrayOn = mTexCoordArrayOn = mTexturingOn = false;
    // Null matches no real array, so the next quad specifies its pointers afresh.
    mCurrentVertexArray = mCurrentColorArray = mCurrentTexCoordArray = nullptr;

    LoadDesignProjection(mWidth, mHeight);
}

void IGGraphics2D::DrawQuad(IGRenderState* state)
{
    // A quad flagged as textured but without an image is drawn untextured. The texture checks come
    // before the first GL call, so a rejected quad leaves GL and the mirrors untouched.
    bool textured = (state->mFlags & IG_RS_TEXTURED) && state->mImage;
    if (textured)
    {
        const IGTexture* texture = state->mImage->mTexture;
        // A texture without GL contents would draw as an opaque white rectangle.
        if (!texture || texture->mGLName == 0 || texture->mWidth <= 0 || texture->mHeight <= 0)
            return;
    }

    // Quads do not write depth, so one drawn later is not hidden by an earlier one's depth. Clear
    // turns writing on again.
    mGL->DepthMask(GL_FALSE);
    if (textured)
    {
        if (!mTexturingOn)
        {
            mGL->Enable(GL_TEXTURE_2D);
            mTexturingOn = true;
        }
        SetArray(GL_TEXTURE_COORD_ARRAY, true, &mTexCoordArrayOn);
        // Comparing addresses is enough: GL reads client arrays at the draw call, so new values at
        // the same address are picked up without another pointer call.
        if (mCurrentTexCoordArray != state->mTexCoords)
        {
            mGL->TexCoordPointer(2, GL_FLOAT, 0, state->mTexCoords);
            mCurrentTexCoordArray = state->mTexCoords;
        }
        // Bound for each textured quad, because BindTexture and CreateTexture change the binding
        // without a mirror that could be compared.
        mGL->BindTexture(GL_TEXTURE_2D, state->mImage->mTexture->mGLName);
    }
    else
    {
        if (mTexturingOn)
        {
            mGL->Disable(GL_TEXTURE_2D);
            mTexturingOn = false;
        }
        SetArray(GL_TEXTURE_COORD_ARRAY, false, &mTexCoordArrayOn);
        mCurrentTexCoordArray = nullptr;
    }

    // Replaces the whole model-view matrix, so nothing carries over from the previous quad.
    // BuildMatrix must have filled it in beforehand.
    mGL->LoadMatrixf(state->mMatrix);

    SetArray(GL_VERTEX_ARRAY, true, &mVertexArrayOn);
    if (mCurrentVertexArray != state->mCorners)
    {
        mGL->VertexPointer(2, GL_FLOAT, 0, state->mCorners);
        mCurrentVertexArray = state->mCorners;
    }

    if (state->mFlags & IG_RS_COLORS)
    {
        SetArray(GL_COLOR_ARRAY, true, &mColorArrayOn);
        if (mCurrentColorArray != state->mColors)
        {
            mGL->ColorPointer(4, GL_UNSIGNED_BYTE, 0, state->mColors);
            mCurrentColorArray = state->mColors;
        }
    }
    else
    {
        SetArray(GL_COLOR_ARRAY, false, &mColorArrayOn);
        mCurrentColorArray = nullptr;
    }

    SetBlendMode(state->mBlendMode);
    // Four corners form two triangles that share an edge. GL reads the corners, colours and
    // texture coordinates during this call, so the state may be a local variable of the caller.
    mGL->DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Empty, but required: the interface declares it pure virtual, and without a body the class could
// not be instantiated.
void IGGraphics2D::Reserved3() {}

void IGGraphics2D::BindTexture(u32 glName)
{
    mGL->BindTexture(GL_TEXTURE_2D, glName);
}

// Draws with the blend mode and matrices already in force, so the caller sets those as well as the
// texture. An unknown mode returns before any state is changed.
void IGGraphics2D::DrawIndexed(int mode, const void* vertices, const u16* indices, u16 count)
{
    GLenum glMode;
    switch (mode)
    {
    case IG_DRAW_TRIANGLES: glMode = GL_TRIANGLES; break;
    case IG_DRAW_TRIANGLE_FAN: glMode = GL_TRIANGLE_FAN; break;
    case IG_DRAW_TRIANGLE_STRIP: glMode = GL_TRIANGLE_STRIP; break;
    default: return;
    }
    // Indexed batches are always textured (their owner binds its page first); texturing must not
    // depend on whether the quad drawn before happened to be textured.
    mGL->Enable(GL_TEXTURE_2D);
    mTexturingOn = true;
    const u8* base = (const u8*)vertices;
    // All three arrays step through the same vertices: the position is three floats at byte 0, the
    // texture coordinates two floats at byte 12, and the colour four bytes at byte 20. A change to
    // IGVertex must be repeated in these offsets.
    mGL->VertexPointer(3, GL_FLOAT, sizeof(IGVertex), base);
    mGL->TexCoordPointer(2, GL_FLOAT, sizeof(IGVertex), base + 12);
    mGL->ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(IGVertex), base + 20);
    SetArray(GL_VERTEX_ARRAY, true, &mVertexArrayOn);
    SetArray(GL_TEXTURE_COORD_ARRAY, true, &mTexCoordArrayOn);
    SetArray(GL_COLOR_ARRAY, true, &mColorArrayOn);
    mGL->DrawElements(glMode, count, GL_UNSIGNED_SHORT, indices);
    // The next quad must specify its arrays again.
    mCurrentVertexArray = mCurrentColorArray = mCurrentTexCoordArray = nullptr;
}

void IGGraphics2D::LoadIdentity()
{
    mGL->LoadIdentity();
}

// Alpha blending mixes the source with what lies beneath, while additive blending adds the source,
// weighted by its alpha, and so can only brighten. Any other mode turns blending off, and the
// source replaces the pixel.
void IGGraphics2D::SetBlendMode(int mode)
{
    mBlendMode = mode;
    if (mode == IG_BLEND_ALPHA)
    {
        mGL->BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        mGL->Enable(GL_BLEND);
    }
    else if (mode == IG_BLEND_ADDITIVE)
    {
        mGL->BlendFunc(GL_SRC_ALPHA, GL_ONE);
        mGL->Enable(GL_BLEND);
    }
    else
    {
        mGL->Disable(GL_BLEND);
    }
}

void IGGraphics2D::Clear()
{
    // glClear respects the depth mask, which DrawQuad turns off; without this line the depth
    // buffer would keep its old contents.
    mGL->DepthMask(GL_TRUE);
    // The colour buffer is left alone until SetClearColor has been given a colour with non-zero
    // alpha.
    if (mClearColorSet)
        mGL->Clear(GL_COLOR_BUFFER_BIT);
    mGL->Clear(GL_DEPTH_BUFFER_BIT);
}

// Copies the size given to Init, so it must be called after Init and again if the size changes.
// GetWidth and GetHeight return 0 until then. An angle of 90 turns 1024 by 768 into 768 by 1024.
void IGGraphics2D::SetRotation(float angle)
{
    mAngle = angle;
    if (angle == 0.0f || angle == 180.0f)
    {
        mRotatedWidth = mWidth;
        mRotatedHeight = mHeight;
    }
    else
    {
        mRotatedWidth = mHeight;
        mRotatedHeight = mWidth;
    }
}

// Red is in the lowest byte: 0xFF0000FF is opaque red. The top byte only decides whether Clear
// touches the colour buffer; GL is given alpha 1.
void IGGraphics2D::SetClearColor(u32 rgba)
{
    mClearColor[0] = (u8)(rgba & 0xFF);
    mClearColor[1] = (u8)((rgba >> 8) & 0xFF);
    mClearColor[2] = (u8)((rgba >> 16) & 0xFF);
    mClearColor[3] = (u8)((rgba >> 24) & 0xFF);
    mClearColorSet = mClearColor[3] != 0;
    if (mClearColorSet)
        mGL->ClearColor(mClearColor[0] / 255.0f, mClearColor[1] / 255.0f, mClearColor[2] / 255.0f, 1.0f);
}

// Builds translation * X * Y * Z rotation * scale, so a corner is scaled first, then turned about
// Z, Y and X, and moved last. Parts whose flag is missing are left out even if their fields are
// set. Whoever edits the state must set mChanged, or the old matrix stays.
bool IGGraphics2D::BuildMatrix(IGRenderState* state)
{
    if (!state->mChanged)
        return false;
    float m[16];
    float factor[16];
    Identity(m);
    if (state->mFlags & IG_RS_TRANSLATE)
    {
        m[12] = state->mX;
        m[13] = state->mY;
        m[14] = state->mZ;
    }
    if (state->mFlags & IG_RS_ROTATE_X)
    {
        Rotation(0, state->mRotationX, factor);
        Multiply4x4(m, factor, m);
    }
    if (state->mFlags & IG_RS_ROTATE_Y)
    {
        Rotation(1, state->mRotationY, factor);
        Multiply4x4(m, factor, m);
    }
    if (state->mFlags & IG_RS_ROTATE_Z)
    {
        Rotation(2, state->mRotationZ, factor);
        Multiply4x4(m, factor, m);
    }
    if (state->mFlags & IG_RS_SCALE)
    {
        // Scaling the first two columns equals multiplying by a scale matrix on the right, which
        // makes the scale act before the rotations; z keeps its size.
        for (int row = 0; row < 4; ++row)
        {
            m[0 * 4 + row] *= state->mScaleX;
            m[1 * 4 + row] *= state->mScaleY;
        }
    }
    memcpy(state->mMatrix, m, sizeof(m));
    state->mChanged = 0;
    return true;
}

// Besides filling in the result, this loads it as GL's current matrix. The result may be the same
// array as either input.
void IGGraphics2D::MultiplyMatrix(const float* parent, const float* local, float* result)
{
    Multiply4x4(parent, local, result);
    mGL->LoadMatrixf(result);
}

// Returns the new GL name, which the caller must later pass to DeleteTexture, or 0 for a null
// image. The new texture stays bound, replacing the earlier binding.
u32 IGGraphics2D::CreateTexture(IGRawImage* image, bool mipmaps)
{
    if (!image)
        return 0;
    GLuint name = 0;
    mGL->GenTextures(1, &name);
    mGL->BindTexture(GL_TEXTURE_2D, name);
    mGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    mGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Must be set before the upload, since GL builds the smaller levels when level 0 is specified.
    mGL->TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmaps ? GL_TRUE : GL_FALSE);
    mGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    mGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 16-bit and A8 images are not padded to four bytes.
    mGL->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    FormatRow row = UploadFormat(image->mFormat);
    mGL->TexImage2D(GL_TEXTURE_2D, 0, row.internalFormat, image->mWidth, image->mHeight, 0, row.format, row.type,
                    image->mPixels);
    return name;
}

// Goes through CreateTexture, so it gets the same filters and edge clamping as a loaded picture.
u32 IGGraphics2D::CreateEmptyTexture(int width, int height, bool mipmaps)
{
    IGRawImage empty;
    empty.mWidth = width;
    empty.mHeight = height;
    empty.mFormat = PF_RGBA8888;
    return CreateTexture(&empty, mipmaps);
}

s32 IGGraphics2D::CreateRenderTarget(u32 /*glName*/)
{
    return -1;
}

void IGGraphics2D::DeleteRenderTarget(s32 /*target*/) {}

void IGGraphics2D::ClearRenderTarget(IGTexture* texture, float r, float g, float b, float a)
{
    BeginRenderTarget(texture);
    mGL->ClearColor(r, g, b, a);
    mGL->DepthMask(GL_TRUE);
    EndRenderTarget();
}

// Sets a viewport and projection of the texture's size. There is no flip here, unlike on the
// screen, so y = 0 is at the bottom. The mViewport fields are left alone because EndRenderTarget
// restores from them.
void IGGraphics2D::BeginRenderTarget(IGTexture* texture)
{
    float w = texture ? (float)texture->mWidth : 0.0f;
    float h = texture ? (float)texture->mHeight : 0.0f;
    mCurrentViewportX = mCurrentViewportY = 0.0f;
    mCurrentViewportWidth = w;
    mCurrentViewportHeight = h;
    mGL->Viewport(0, 0, (GLsizei)w, (GLsizei)h);
    float projection[16];
    // A null or empty texture gets the identity, as Ortho would divide by zero.
    if (w > 0.0f && h > 0.0f)
        Ortho(0.0f, w, 0.0f, h, -100.0f, 100.0f, projection);
    else
        Identity(projection);
    mGL->MatrixMode(GL_PROJECTION);
    mGL->LoadMatrixf(projection);
    mGL->MatrixMode(GL_MODELVIEW);
    mGL->LoadIdentity();
}

void IGGraphics2D::EndRenderTarget()
{
    mGL->Flush();
    mCurrentViewportX = mViewportX;
    mCurrentViewportY = mViewportY;
    mCurrentViewportWidth = mViewportWidth;
    mCurrentViewportHeight = mViewportHeight;
    // In the screen record, elements 0 and 1 are the size for the projection and 2 to 5 the
    // viewport's x, y, width and height.
    if (mScreenInfo)
    {
        mGL->Viewport(mScreenInfo[2], mScreenInfo[3], mScreenInfo[4], mScreenInfo[5]);
        LoadDesignProjection((float)mScreenInfo[0], (float)mScreenInfo[1]);
    }
    else
    {
        // Without the screen record the screen viewport and design size stand in for it.
        mGL->Viewport((GLint)mViewportX, (GLint)mViewportY, (GLsizei)mViewportWidth, (GLsizei)mViewportHeight);
        LoadDesignProjection(mWidth, mHeight);
    }
    // ClearRenderTarget changes GL's clear colour, so the screen's own is put back for the next
    // Clear.
    mGL->ClearColor(mClearColor[0] / 255.0f, mClearColor[1] / 255.0f, mClearColor[2] / 255.0f, 1.0f);
}

// GL ignores the name 0, so a texture that was never created can be passed.
void IGGraphics2D::DeleteTexture(u32 glName)
{
    GLuint name = glName;
    mGL->DeleteTextures(1, &name);
}

float IGGraphics2D::GetWidth()
{
    return mRotatedWidth;
}

float IGGraphics2D::GetHeight()
{
    return mRotatedHeight;
}

void IGGraphics2D::setViewport(float aX, float aY, float aWidth, float aHeight, bool aAspectRatio)
{
    OSLog("IGGraphics2D::setViewport aX[%f], aY[%f], aWidth[%f], aHeight[%f]", aX, aY, aWidth, aHeight);
    OSLog("aAspectRatio %d", aAspectRatio ? 1 : 0);
    if (aAspectRatio)
    {
        // Fits the 4:3 design area into the rectangle: 1280 by 720 is wider than 4:3, so the scale
        // is 720 / 768 = 0.9375, which gives ww 960, hh 720 and xx 160. These results go to the
        // log; the viewport below takes the rectangle as passed.
        float scale =
            (aHeight > 0.0f && aWidth / aHeight > 4.0f / 3.0f) ? aHeight / kDesignHeight : aWidth / kDesignWidth;
        float ww = kDesignWidth * scale;
        float hh = kDesignHeight * scale;
        OSLog("scale %f", scale);
        OSLog("ww %f", ww);
        OSLog("hh %f", hh);
        OSLog("xx %f", (aWidth - ww) * 0.5f);
        OSLog("yy %f", (aHeight - hh) * 0.5f);
    }
    mViewportX = aX;
    mViewportY = aY;
    mViewportWidth = aWidth;
    mViewportHeight = aHeight;
    if (aAspectRatio)
    {
        OSLog("mViewportX %f", mViewportX);
        OSLog("mViewportY %f", mViewportY);
        OSLog("mViewportWidth %f", mViewportWidth);
        OSLog("mViewportHeight %f", mViewportHeight);
    }
    // Pixels per design unit, used by EnableScissor: a viewport 1280 wide gives 1.25.
    mScaleX = mViewportWidth / kDesignWidth;
    mScaleY = mViewportHeight / kDesignHeight;
    mGL->Viewport((GLint)aX, (GLint)aY, (GLsizei)aWidth, (GLsizei)aHeight);
    mCurrentViewportX = mViewportX;
    mCurrentViewportY = mViewportY;
    mCurrentViewportWidth = mViewportWidth;
    mCurrentViewportHeight = mViewportHeight;
    LoadDesignProjection(mWidth, mHeight);
}

void IGGraphics2D::Reserved23() {}

void IGGraphics2D::Reset2DState(int /*unused*/)
{
    // Without a screen record the viewport and projection are not touched, and the caller has to
    // set them.
    if (mScreenInfo)
    {
        mGL->Viewport(mScreenInfo[2], mScreenInfo[3], mScreenInfo[4], mScreenInfo[5]);
        LoadDesignProjection((float)(mScreenInfo[0] - 1), (float)(mScreenInfo[1] - 1));
    }
    // A new context has lost every switch: set each one explicitly.
    mGL->EnableClientState(GL_VERTEX_ARRAY);
    mGL->Disable(GL_TEXTURE_2D);
    mGL->DisableClientState(GL_TEXTURE_COORD_ARRAY);
    mGL->DisableClientState(GL_COLOR_ARRAY);
    mVertexArrayOn = true;
    mTexturingOn = mTexCoordArrayOn = mColorArrayOn = false;
    mCurrentVertexArray = mCurrentColorArray = mCurrentTexCoordArray = nullptr;
    SetBlendMode(IG_BLEND_NONE);
}

void IGGraphics2D::Reserved25(s32, s32) {}

void IGGraphics2D::Reserved27(s32, s32) {}

void IGGraphics2D::Reserved28(s32) {}

void IGGraphics2D::Reserved29(s32) {}

// Width and height are in design units: at a scale of 1.25, a width of 200 covers 250 pixels. The
// box starts from the current viewport, which is the target's between BeginRenderTarget and
// EndRenderTarget. It also limits Clear and stays in force until DisableScissor.
void IGGraphics2D::EnableScissor(int x, int y, int width, int height)
{
    mGL->Enable(GL_SCISSOR_TEST);
    mGL->Scissor((GLint)(mCurrentViewportX + x), (GLint)(mCurrentViewportY + y), (GLsizei)(mScaleX * width),
                 (GLsizei)(mScaleY * height));
}

void IGGraphics2D::DisableScissor()
{
    mGL->Disable(GL_SCISSOR_TEST);
}

void IGGraphics2D::Reserved32() {}
