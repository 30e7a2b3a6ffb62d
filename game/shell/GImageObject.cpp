/*
 * Draws on the framework's image object and adds animation updates and a pixel-exact touch test.
 * HitTest has MapToFrame undo the object's transform to get a point in atlas pixels, then looks
 * that point up in the mask of the frame's texture.
 */
#include "game/shell/GImageObject.h"

#include <new>

#include "engine/render/IGImage.h"
#include "framework/FWScene.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GTextureManager.h"

FWBaseClass* GImageObject::Create()
{
    // The nothrow form returns null when memory runs out, so a caller has to check the result.
    return new (std::nothrow) GImageObject();
}

GImageObject::GImageObject() : GObjectStrId(this) {}

const char* GImageObject::GetClassName() const
{
    return "GImageObject";
}

GImageObject::~GImageObject()
{
    DeleteAnims();
}

bool GImageObject::LoadFromXML(OSXMLElement* element)
{
    return FWSceneObject::LoadFromXML(element);
}

void GImageObject::Update(float elapsedMs)
{
    FWSceneObject::Update(elapsedMs);
    UpdateAnims(elapsedMs);
}

bool GImageObject::MapToFrame(int x, int y, const IGImage** frameOut, float* atlasX, float* atlasY)
{
    const IGImage* frame = FWFindAtlasFrame(mFrameId, mScene ? mScene->mTextures : nullptr);
    if (!frame)
        return false;
    float m[9];
    Matrix3x3From4x4(mQuad.mMatrix, m);
    // The translation must be read here, because m is inverted in place further down.
    float tx = m[6], ty = m[7];
    float pivot[3] = {(float)frame->mPivotX, (float)frame->mPivotY, 1.0f};
    TransformPoint3x3(m, pivot);
    InvertMatrix3x3(m);
    // The frame is drawn with its pivot at the object's origin: the inverse maps the touch into the
    // frame's own pixels, measured from its top-left corner.
    float p[3] = {(float)x + pivot[0] - tx, (float)y + pivot[1] - ty, 1.0f};
    // With no rotation or scale, origin (100, 50), pivot (16, 16) and touch (110, 60), the pivot
    // maps to (116, 66), p starts as (126, 76), and the inverse gives (26, 26): the touch's offset
    // of 10 plus the pivot.
    TransformPoint3x3(m, p);
    float ax = (float)frame->mX + p[0];
    float ay = (float)frame->mY + p[1];
    GRect rect = {(float)frame->mX, (float)frame->mY, (float)frame->mWidth, (float)frame->mHeight};
    if (!PointInRect(rect, ax, ay))
        return false;
    *frameOut = frame;
    *atlasX = ax;
    *atlasY = ay;
    return true;
}

bool GImageObject::HitTest(int x, int y)
{
    if (!mTouchable)
        return false;
    const IGImage* frame = nullptr;
    float ax = 0.0f, ay = 0.0f;
    if (!MapToFrame(x, y, &frame, &ax, &ay))
        return false;
    GTextureManager* textures = dynamic_cast<GTextureManager*>(mScene->mTextures);
    const SLinkMaskBits* mask = textures ? textures->FindMask(frame->mTexture) : nullptr;
    // Only textures loaded with a mask make image objects touchable.
    if (!mask)
        return false;
    // The mask covers the whole atlas, hence atlas and not frame coordinates; the casts drop the
    // fraction, so 90.7 tests pixel 90.
    return GTextureManager::TestLinkMask(mask, (int)ax, (int)ay);
}
