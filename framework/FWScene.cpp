/*
 * Loads a scene tree from XML, draws it each frame and turns touches into calls on its objects.
 * Draw brings the matrices up to date, gathers the visible nodes into mRenderList, sorts them by z
 * and draws them from back to front. Touch handling walks that same list from the end, so it sees
 * the objects as they were last drawn and finds nothing before the first Draw. mTouchedObject
 * carries the object under the finger from one touch call to the next.
 */
#include "framework/FWScene.h"

#include <string.h>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWTextObject.h"
#include "particles/PREffect.h"
#include "particles/PRSystem.h"

namespace
{
// Strictly greater, so equal z values never count as out of order, which keeps the sorts stable. A
// NaN on either side gives false.
inline bool ZAfter(const FWSceneObject* a, const FWSceneObject* b)
{
    return a->mZ > b->mZ;
}

// Stable merge sort of a run without NaN z: sorted runs of 16 by insertion, then merges through
// the scratch storage.
void SortRun(FWSceneObject** list, int count, FWSceneObject** scratch)
{
    const int kChunk = 16;
    for (int start = 0; start < count; start += kChunk)
    {
        int end = start + kChunk < count ? start + kChunk : count;
        for (int i = start + 1; i < end; ++i)
        {
            FWSceneObject* object = list[i];
            int j = i;
            for (; j > start && ZAfter(list[j - 1], object); --j)
                list[j] = list[j - 1];
            list[j] = object;
        }
    }
    FWSceneObject** from = list;
    FWSceneObject** to = scratch;
    // Each pass merges pairs of sorted runs into the other buffer. With 40 objects, the runs of
    // 16, 16 and 8 become 32 and 8, then 40.
    for (int width = kChunk; width < count; width *= 2)
    {
        for (int left = 0; left < count; left += 2 * width)
        {
            int middle = left + width < count ? left + width : count;
            int right = middle + width < count ? middle + width : count;
            int a = left, b = middle, out = left;
            // Ties take the left element first: equal z keep their gathered order.
            while (a < middle && b < right)
                to[out++] = ZAfter(from[a], from[b]) ? from[b++] : from[a++];
            while (a < middle)
                to[out++] = from[a++];
            while (b < right)
                to[out++] = from[b++];
        }
        FWSceneObject** swap = from;
        from = to;
        to = swap;
    }
    // After an odd number of passes the result lies in scratch. With 20 objects there is one pass,
    // so it is copied back; with 40 there are two and it is already in list.
    if (from != list)
        memcpy(list, from, sizeof(FWSceneObject*) * (size_t)count);
}
} // namespace

void FWScene::SortByZ(FWSceneObject** list, int count, IGVector<FWSceneObject*>& scratch)
{
    // An object whose z is NaN never moves and nothing moves past it, so each run between two such
    // objects is sorted on its own. A run already in order (the usual frame) costs one pass.
    int start = 0;
    while (start < count)
    {
        int end = start;
        bool sorted = true;
        // A NaN differs from itself, so this test ends the run there. The z values 3, 1, NaN, 2, 0
        // come out as 1, 3, NaN, 0, 2.
        while (end < count && list[end]->mZ == list[end]->mZ)
        {
            if (end > start && ZAfter(list[end - 1], list[end]))
                sorted = false;
            ++end;
        }
        if (!sorted)
        {
            if (scratch.mCapacity < end - start && !scratch.Reserve(end - start))
            {
                // Without scratch storage, a plain insertion sort keeps the order right.
                for (int i = start + 1; i < end; ++i)
                {
                    FWSceneObject* object = list[i];
                    int j = i;
                    for (; j > start && ZAfter(list[j - 1], object); --j)
                        list[j] = list[j - 1];
                    list[j] = object;
                }
            }
            else
                SortRun(list + start, end - start, scratch.mElements);
        }
        start = end + 1; // past the NaN object, if any
    }
}

FWScene::FWScene()
    : mTouchedObject(nullptr), mGraphics(nullptr), mTextures(nullptr), mFonts(nullptr), mSound(nullptr),
      mEffects(nullptr), mTextProvider(nullptr), mOrientationFirst(0.0f), mOrientationSecond(0.0f)
{
    // The root is its own scene; AddChild hands this pointer down to the nodes added below it.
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
    // The base destructor walks mChildren again, so the deleted pointers must be gone by then.
    mChildren.Clear();
    mTouchedObject = nullptr;
}

void FWScene::OnLoadedFromXML()
{
    FWSceneObject::OnLoadedFromXML();
    // Builds the matrices once before the first frame, provided the context supplied a graphics
    // object.
    UpdateTransform();
}

void FWScene::Update(float elapsedMs)
{
    FWSceneObject::Update(elapsedMs);
    UpdateTransform();
}

void FWScene::Draw()
{
    // Picks up moves made since Update; nodes that have not changed keep their matrices.
    UpdateTransform();
    mRenderList.Clear();
    GatherRenderables(mRenderList);

    // Gathering and sorting come before the graphics test, so touches can be routed even when
    // nothing can be drawn.
    SortByZ(mRenderList.mElements, mRenderList.mCount, mSortScratch);
    FWSceneObject** list = mRenderList.mElements;

    if (!mGraphics)
        return;
    for (int i = 0; i < mRenderList.mCount; ++i)
    {
        FWSceneObject* object = list[i];
        // A frame id that names no loaded frame leaves no image: nothing to draw, not a white quad.
        if (object->mQuad.mImage)
            mGraphics->DrawQuad(&object->mQuad);
        // An effect is drawn at its node's place in the z order, above the node's quad, and just
        // for nodes that were gathered.
        if (object->mEffect)
        {
            IGVector<PRSystem*>& systems = object->mEffect->mSystems;
            for (int s = 0; s < systems.mCount; ++s)
                systems.mElements[s]->Draw(mGraphics);
        }
        // The static cast relies on mDrawsText being set by nothing but text objects.
        if (object->mDrawsText)
            static_cast<FWTextObject*>(object)->DrawText();
    }
}

void FWScene::OnAnimatorKey(FWAnimator*, const char*, int) {}

void FWScene::OnAnimatorEnd(FWAnimator*, const char*) {}

void FWScene::OnAnimatorFinished(FWAnimator*, const char*) {}

void FWScene::Reserved23(int) {}

// Copies the pointers, so the services must outlive their use by the scene. A null context leaves
// the current ones in place.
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
    // Walks from the end because the object drawn last is in front. The cast truncates towards
    // zero, so 10.9 becomes 10 and -0.5 becomes 0.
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

// Dragging from one object to another sends a leave to the first, then an enter to the second,
// which from then on counts as touched and gets the release. This also holds when the touch began
// on empty ground.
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
    // The list holds pointers it does not own. Emptying it before the release callback means that
    // later touches cannot reach an object the callback deletes; the next Draw fills it again.
    mRenderList.Clear();
    if (!mTouchedObject)
        return false;
    FWSceneObject* object = mTouchedObject;
    // Cleared before the callback, which may start other work on the scene, so that no touch is
    // still pending during it.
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

// Enter, leave and move do nothing here, while press and release are passed on to the object; a
// derived scene can override them all.
void FWScene::OnObjectEnter(FWSceneObject*) {}

void FWScene::OnObjectLeave(FWSceneObject*) {}

void FWScene::OnObjectMoved(FWSceneObject*, float, float) {}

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
    // The context has to come first: loading looks frames up in mTextures, and OnLoadedFromXML
    // needs mGraphics to build matrices.
    scene->SetContext(context);
    scene->LoadFromXML(root);
    scene->OnLoadedFromXML();
    return scene;
}
