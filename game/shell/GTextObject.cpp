/*
 * Gives a text object its own animation slots and shows short-lived floating texts from a reusable
 * pool. The object is its own animation target, and Update runs the scene object first and the
 * slots after it. ShowFloatingText takes the first idle text in the pool, or creates one under the
 * pool's parent, then places it and starts a rise and a fade together.
 */
#include "game/shell/GTextObject.h"

#include <new>

#include "engine/render/IGFontManager.h"
#include "framework/FWScene.h"
#include "game/shell/GMultiAlphaAnim.h"
#include "game/shell/SFloatingTextPool.h"

namespace
{
// Seconds a floating text rises (100 units) and fades.
const float kFloatTime = 1.5f;
const float kFloatRise = 100.0f;

void StartFloating(GTextObject* text)
{
    float px = text->mQuad.mX;
    float py = text->mQuad.mY;
    // Subtracting moves the text up: from y = 300 it ends at 200.
    text->StartPosAnim(kFloatTime, nullptr, px, py, px + 0.0f, py - kFloatRise);
    // A reused text was left at alpha 0 by its last fade.
    text->SetAlpha(255);
    IGVector<float> keys;
    // Three keys make two steps of 0.75 seconds: fully visible in the first, fading to 0 in the
    // second, so the fade lasts as long as the rise.
    keys.PushBack(255.0f);
    keys.PushBack(255.0f);
    keys.PushBack(0.0f);
    GMultiAlphaAnim::Launch(*text, keys, kFloatTime * 0.5f, nullptr);
}
} // namespace

FWBaseClass* GTextObject::Create()
{
    return new (std::nothrow) GTextObject();
}

GTextObject::GTextObject() : GObjectStrId(this) {}

const char* GTextObject::GetClassName() const
{
    return "GTextObject";
}

GTextObject::~GTextObject()
{
    // Frees the animations before the base destructors run, while their target is still whole.
    DeleteAnims();
}

bool GTextObject::LoadFromXML(OSXMLElement* element)
{
    return FWTextObject::LoadFromXML(element);
}

void GTextObject::Update(float elapsedMs)
{
    FWSceneObject::Update(elapsedMs);
    UpdateAnims(elapsedMs);
}

void GTextObject::ShowFloatingText(SFloatingTextPool& pool, const char* text, float x, float y)
{
    IGString value(text ? text : "");
    for (int i = 0; i < pool.mTexts.mCount; ++i)
    {
        GTextObject* idle = pool.mTexts.mElements[i];
        // Texts still in use are passed over, so a running one is not cut short.
        if (!idle || !idle->IsIdle())
            continue;
        idle->SetText(value);
        idle->SetPosition(x, y);
        StartFloating(idle);
        return;
    }
    if (!pool.mParent)
        return;
    GTextObject* created = new (std::nothrow) GTextObject();
    if (!created)
        return;
    FWSceneObject::AddChild(pool.mParent, created);
    // The pivot is the middle of the 512 by 64 box set below.
    created->mPivotX = 256.0f;
    created->mPivotY = 32.0f;
    created->mBoxWidth = 512;
    created->mBoxHeight = 64;
    if (!created->mTextTexture)
        created->CreateTextMesh();
    created->mHAlign = 'c';
    created->mVAlign = 'c';
    created->UpdateGeometry();
    IGFontManager* fonts = created->mScene ? created->mScene->mFonts : nullptr;
    int index = 0;
    // The index is used only after FindFont succeeds; without a scene, font manager or match the
    // font is null.
    created->mFont = fonts && fonts->FindFont(pool.mFontName.CStr(), index) ? fonts->mFonts.mElements[index] : nullptr;
    created->SetText(value);
    created->SetPosition(x, y);
    created->SetZ(1000.0f);
    created->SetScale(1.0f, 1.0f);
    StartFloating(created);
    // Should the pool fail to grow, the text still shows once; its parent owns it either way.
    pool.mTexts.PushBack(created);
}
