#include "framework/FWScene.h"

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWTextObject.h"
#include "particles/PREffect.h"
#include "particles/PRSystem.h"

FWScene::FWScene()
    : mTouchedObject(nullptr), mGraphics(nullptr), mTextures(nullptr), mFonts(nullptr), mSound(nullptr),
      mEffects(nullptr), mTextProvider(nullptr), mOrientationFirst(0.0f), mOrientationSecond(0.0f)
{
    mScene = this;
}

const char* FWScene::GetClassName() const
{
    return "FWScene";
}

FWScene::~FWScene()
{
    // The objects reach the scene's effect manager while they go, so they go before the scene part does.
    ReleaseEffect();
    for (int i = 0; i < mChildren.mCount; ++i)
        delete mChildren.mElements[i];
    mChildren.Clear();
    mTouchedObject = nullptr;
}

void FWScene::OnLoadedFromXML()
{
    FWSceneObject::OnLoadedFromXML();
    UpdateTransform();
}

void FWScene::Update(float elapsedMs)
{
    FWSceneObject::Update(elapsedMs);
    UpdateTransform();
}

void FWScene::Draw()
{
    UpdateTransform();
    mRenderList.Clear();
    GatherRenderables(mRenderList);

    // Stable insertion sort by z, ascending; a NaN comparison stops the move.
    FWSceneObject** list = mRenderList.mElements;
    for (int i = 1; i < mRenderList.mCount; ++i)
    {
        FWSceneObject* object = list[i];
        int j = i;
        while (j > 0 && list[j - 1]->mZ > object->mZ)
        {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = object;
    }

    if (!mGraphics)
        return;
    for (int i = 0; i < mRenderList.mCount; ++i)
    {
        FWSceneObject* object = list[i];
        // A frame id that names no loaded frame leaves no image: nothing to draw, not a white quad.
        if (object->mQuad.mImage)
            mGraphics->DrawQuad(&object->mQuad);
        if (object->mEffect)
        {
            IGVector<PRSystem*>& systems = object->mEffect->mSystems;
            for (int s = 0; s < systems.mCount; ++s)
                systems.mElements[s]->Draw(mGraphics);
        }
        FWTextObject* text = dynamic_cast<FWTextObject*>(object);
        if (text)
            text->DrawText();
    }
}

void FWScene::OnAnimatorKey(FWAnimator*, const char*, int)
{
}

void FWScene::OnAnimatorEnd(FWAnimator*, const char*)
{
}

void FWScene::OnAnimatorFinished(FWAnimator*, const char*)
{
}

void FWScene::Reserved23(int)
{
}

void FWScene::SetContext(const FWSceneContext* context)
{
    if (!context)
        return;
    mGraphics = context->mGraphics;
    mTextures = context->mTextures;
    mFonts = context->mFonts;
    mSound = context->mSound;
    mEffects = context->mEffects;
    mTextProvider = context->mTextProvider;
    mOrientationFirst = context->mOrientationFirst;
    mOrientationSecond = context->mOrientationSecond;
}

FWSceneObject* FWScene::FindTouched(float x, float y)
{
    int ix = (int)x;
    int iy = (int)y;
    for (int i = mRenderList.mCount - 1; i >= 0; --i)
    {
        FWSceneObject* object = mRenderList.mElements[i];
        if (object->mTouchable && object->HitTest(ix, iy))
            return object;
    }
    return nullptr;
}

bool FWScene::OnTouchBegan(float x, float y, int /*touch*/)
{
    mTouchedObject = nullptr;
    FWSceneObject* hit = FindTouched(x, y);
    if (!hit)
        return false;
    mTouchedObject = hit;
    OnObjectPressed(hit);
    return true;
}

void FWScene::OnTouchMoved(float x, float y, int /*touch*/)
{
    FWSceneObject* hit = FindTouched(x, y);
    if (!hit)
    {
        if (mTouchedObject)
        {
            OnObjectLeave(mTouchedObject);
            mTouchedObject = nullptr;
        }
        return;
    }
    if (hit == mTouchedObject)
    {
        OnObjectMoved(hit, x, y);
        return;
    }
    if (mTouchedObject)
        OnObjectLeave(mTouchedObject);
    mTouchedObject = hit;
    OnObjectEnter(hit);
}

bool FWScene::OnTouchEnded(float /*x*/, float /*y*/, int /*touch*/)
{
    mRenderList.Clear();
    if (!mTouchedObject)
        return false;
    FWSceneObject* object = mTouchedObject;
    mTouchedObject = nullptr;
    OnObjectReleased(object);
    return true;
}

void FWScene::OnObjectPressed(FWSceneObject* object)
{
    if (object)
        object->OnPressed();
}

void FWScene::OnObjectReleased(FWSceneObject* object)
{
    if (object)
        object->OnReleased();
}

void FWScene::OnObjectEnter(FWSceneObject*)
{
}

void FWScene::OnObjectLeave(FWSceneObject*)
{
}

void FWScene::OnObjectMoved(FWSceneObject*, float, float)
{
}

void FWScene::SetOrientation(float first, float second)
{
    mOrientationFirst = second;
    mOrientationSecond = first;
}

FWScene* FWLoadScene(const char* path, const FWSceneContext* context)
{
    if (!path)
        return nullptr;
    OSXMLDocument document;
    if (!document.LoadFile(path))
        return nullptr;
    OSXMLElement* root = document.GetRootElement();
    if (!root)
        return nullptr;
    const char* type = FWGetAttribute(root, "type");
    FWBaseClass* object = FWCreateObject(type ? type : "FWScene");
    if (!object)
        return nullptr;
    FWScene* scene = dynamic_cast<FWScene*>(object);
    if (!scene)
    {
        OSLog("FWLoadScene - %s: root class %s is not a scene", path, object->GetClassName());
        delete object;
        return nullptr;
    }
    scene->SetContext(context);
    scene->LoadFromXML(root);
    scene->OnLoadedFromXML();
    return scene;
}
