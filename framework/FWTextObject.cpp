/*
 * Shows a text in a box with a bitmap font. LoadFromXML reads box, pivot, font, text, alignment
 * and colour, and has CreateTextMesh make the render target if there is none yet. UpdateGeometry
 * derives the quad's corners from that texture's frame and clears the target, so it must run again
 * after a pivot change or when OnRestore has recreated the texture. DrawText does not go through
 * the texture: it hands the text and the box straight to the font, placed by the quad's matrix.
 */
#include "framework/FWTextObject.h"

#include "engine/render/IGFont.h"
#include "engine/render/IGFontManager.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWScene.h"

namespace
{
int ClampBoxSide(float value)
{
    // Written as a negated test so that NaN also gives 0; converting NaN to int would be
    // undefined. 99.7 becomes 99 and 5000 becomes 4096.
    if (!(value > 0.0f))
        return 0;
    if (value > (float)FWTextObject::kMaxBoxSide)
        return FWTextObject::kMaxBoxSide;
    return (int)value;
}

// Pivots from a file stay where a float holds every integer, so truncating them to int is defined.
float ClampPivot(float value)
{
    const float limit = (float)FWTextObject::kMaxPivot;
    // Both NaN and values at or below the lower limit land here; value != value is true for NaN
    // alone, which becomes 0.
    if (!(value > -limit))
        return value != value ? 0.0f : -limit;
    return value > limit ? limit : value;
}
} // namespace

FWTextObject::FWTextObject()
    : mHAlign('c'), mVAlign('c'), mBoxWidth(0), mBoxHeight(0), mFont(nullptr), mTextTexture(nullptr),
      mTextureManager(nullptr), mPivotX(0.0f), mPivotY(0.0f)
{
    mColor.r = mColor.g = mColor.b = mColor.a = 255;
    mDrawsText = true;
}

const char* FWTextObject::GetClassName() const
{
    return "FWTextObject";
}

FWTextObject::~FWTextObject()
{
    if (mTextTexture && mTextureManager)
        mTextureManager->Release(mTextTexture);
    mTextTexture = nullptr;
}

bool FWTextObject::Save(IGStream* stream)
{
    return FWSaveClassName(stream, this);
}

bool FWTextObject::Load(IGStream* /*stream*/)
{
    return true;
}

void FWTextObject::SetText(const IGString& text)
{
    mText = text;
    UpdateGeometry();
}

void FWTextObject::CreateTextMesh()
{
    IGTextureManager* textures = mScene ? mScene->mTextures : nullptr;
    if (!textures)
        return;
    // Kept apart from the scene, so the destructor and OnRestore can reach the manager without
    // going through mScene.
    mTextureManager = textures;
    mTextTexture = textures->CreateRenderTarget(mBoxWidth, mBoxHeight, this);
    if (!mTextTexture || mTextTexture->mFrames.mCount < 1)
        return;
    mQuad.SetImage(&mTextTexture->mFrames.mElements[0]);
    mFrameId = 0;
}

void FWTextObject::UpdateGeometry()
{
    if (!mTextTexture || mTextTexture->mFrames.mCount < 1)
        return;
    IGImage& frame = mTextTexture->mFrames.mElements[0];
    frame.mPivotX = (int)mPivotX;
    frame.mPivotY = (int)mPivotY;
    float w = (float)frame.mWidth;
    float h = (float)frame.mHeight;
    float px = (float)frame.mPivotX;
    float py = (float)frame.mPivotY;
    // Corner pairs (x, y) relative to the pivot, the two at h - py first. A 100 x 40 frame with
    // pivot 50, 20 gives (-50, 20), (50, 20), (-50, -20), (50, -20).
    const float corners[8] = {-px, h - py, w - px, h - py, -px, -py, w - px, -py};
    for (int i = 0; i < 8; ++i)
        mQuad.mCorners[i] = corners[i];
    mQuad.mChanged = 1;
    IGGraphics2D* graphics = mScene ? mScene->mGraphics : nullptr;
    if (!graphics)
        return;
    // Render targets draw nothing here: the texture stays clear and DrawText draws each frame.
    graphics->ClearRenderTarget(mTextTexture, 0.0f, 0.0f, 0.0f, 0.0f);
    graphics->BeginRenderTarget(mTextTexture);
    graphics->EndRenderTarget();
}

void FWTextObject::DrawText()
{
    IGGraphics2D* graphics = mScene ? mScene->mGraphics : nullptr;
    if (!mFont || !graphics)
        return;
    // Takes just the translation from the matrix, so scale and rotation do not reach the text;
    // subtracting the pivot moves from the pivot point to the box corner.
    const float position[2] = {mQuad.mMatrix[12] - mPivotX, mQuad.mMatrix[13] - mPivotY};
    // Red goes in the lowest byte: 255, 128, 0, 255 packs to 0xFF0080FF. The casts come before the
    // shifts because a signed shift by 24 could overflow.
    u32 colour = (u32)mColor.r | ((u32)mColor.g << 8) | ((u32)mColor.b << 16) | ((u32)mColor.a << 24);
    mFont->DrawText(graphics, mText, position, GetDrawnAlpha(), colour, mBoxWidth, mBoxHeight, mHAlign, mVAlign);
}

void FWTextObject::OnRestore(IGTexture* /*texture*/)
{
    if (mTextureManager && mTextTexture)
        mTextureManager->RecreateEmpty(mTextTexture);
    UpdateGeometry();
}

bool FWTextObject::LoadFromXML(OSXMLElement* element)
{
    FWSceneObject::LoadFromXML(element);

    IGVec2f box = FWGetPointAttribute(element, "ts", 0.0f, 0.0f);
    mBoxWidth = ClampBoxSide(box.x);
    mBoxHeight = ClampBoxSide(box.y);
    // Needs the box sides set above, since they become the size of the render target.
    if (!mTextTexture)
        CreateTextMesh();

    // Without "pv" the pivot is the middle of the box: 100 x 40 gives 50, 20.
    IGVec2f pivot = FWGetPointAttribute(element, "pv", mBoxWidth * 0.5f, mBoxHeight * 0.5f);
    mPivotX = ClampPivot(pivot.x);
    mPivotY = ClampPivot(pivot.y);

    IGVec2f texturePivot = FWGetPointAttribute(element, "tp", 0.0f, 0.0f);
    if (mTextTexture && mTextTexture->mFrames.mCount > 0)
    {
        mTextTexture->mFrames.mElements[0].mPivotX = (int)ClampPivot(texturePivot.x);
        mTextTexture->mFrames.mElements[0].mPivotY = (int)ClampPivot(texturePivot.y);
    }

    // Cleared first, so a missing or unknown font name leaves null and DrawText draws nothing.
    mFont = nullptr;
    const char* fontName = FWGetAttribute(element, "font");
    IGFontManager* fonts = mScene ? mScene->mFonts : nullptr;
    int index = 0;
    if (fontName && fonts && fonts->FindFont(fontName, index))
        mFont = fonts->mFonts.mElements[index];

    const char* text = FWGetAttribute(element, "txt");
    mText = IGString(text ? text : "");

    const char* align = FWGetAttribute(element, "ta");
    if (align)
    {
        // The first letter is horizontal, the second vertical; without "ta" both keep their
        // earlier values, 'c' after construction.
        mHAlign = align[0];
        mVAlign = align[1];
        UpdateGeometry();
    }

    FWColor white = {255, 255, 255, 255};
    mColor = FWGetColorAttribute(element, white);
    UpdateGeometry();
    return true;
}
