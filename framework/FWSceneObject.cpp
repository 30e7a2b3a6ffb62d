/*
 * Keeps the tree of scene nodes: loading, ownership, transforms, alpha and attached effects.
 * Setters for position, scale and rotation just mark the node's quad as changed and its
 * descendants as dirty; UpdateTransform later rebuilds the marked matrices from the root down.
 * Alpha works the other way and is pushed through the subtree at once. AddChild links nodes and
 * hands down the scene pointer, through which a node reaches textures, graphics and effects, so a
 * node should be attached before its frame or effect is set.
 */
#include "framework/FWSceneObject.h"

#include <string.h>

#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWScene.h"
#include "particles/PREffect.h"
#include "particles/PREffectManager.h"

// A frame id of -1 keeps a new node out of the render list, and mChanged makes the first
// UpdateTransform build its matrix.
FWSceneObject::FWSceneObject()
    : mId(-1), mAlpha(255), mVisible(true), mTouchable(false), mFrameId(-1), mZ(0.0f), mRangeFrom(0.0f), mRangeTo(1.0f),
      mDirty(false), mDrawsText(false), mScene(nullptr), mParent(nullptr), mEffect(nullptr), mTag(0)
{
    mQuad.Init();
    mQuad.mKind = IG_RS_KIND_FRAME;
    mQuad.mFlags = IG_RS_TRANSLATE | IG_RS_SCALE | IG_RS_ROTATE_Z | IG_RS_COLORS | IG_RS_TEXTURED;
    mQuad.mBlendMode = IG_BLEND_ALPHA;
    mQuad.mChanged = 1;
    memset(mQuad.mCorners, 0, sizeof(mQuad.mCorners));
    memset(mQuad.mTexCoords, 0, sizeof(mQuad.mTexCoords));
}

const char* FWSceneObject::GetClassName() const
{
    return "FWSceneObject";
}

// The node does not remove itself from its parent's list, so detach a child with AddChild(nullptr,
// child) before deleting it on its own. The scene must still be alive here if the node points to
// one.
FWSceneObject::~FWSceneObject()
{
    ReleaseEffect();
    for (int i = 0; i < mChildren.mCount; ++i)
        delete mChildren.mElements[i];
    mChildren.Clear();
}

void FWSceneObject::ReleaseEffect()
{
    if (!mEffect)
        return;
    if (mScene && mScene->mEffects)
        mScene->mEffects->ReleaseEffect(mEffect);
    else
        delete mEffect; // a detached node has no manager to hand it back to
    // Makes a second call harmless: the scene's destructor releases its effect early, and this
    // base destructor calls here again.
    mEffect = nullptr;
}

bool FWSceneObject::Save(IGStream* stream)
{
    return FWSaveClassName(stream, this);
}

bool FWSceneObject::Load(IGStream* /*stream*/)
{
    return true;
}

// Children are loaded before the node's own attributes, so its alpha reaches them when it is set.
// If parent and child both have 128, the child is first drawn with 128, then with 128 * 128 / 255
// = 64.
bool FWSceneObject::LoadFromXML(OSXMLElement* element)
{
    mId = FWGetIntAttribute(element, "id", -1);

    OSXMLElement* objects = element ? element->FirstChildElement("objects") : nullptr;
    for (OSXMLElement* child = objects ? objects->FirstChildElement("object") : nullptr; child;
         child = child->NextSiblingElement("object"))
    {
        FWSceneObject* object = nullptr;
        FWRegisterClassDef* def = FWFindClassDef(FWGetAttribute(child, "type"));
        if (def && def->create)
        {
            FWBaseClass* created = def->create();
            object = dynamic_cast<FWSceneObject*>(created);
            if (!object)
                delete created;
        }
        // An unknown type, or one that is not a scene object, still gets a plain node, so the
        // children below it are loaded.
        if (!object)
            object = new FWSceneObject();
        // Attached before it loads, so that it has a scene in which to look up its frame.
        AddChild(this, object);
        object->LoadFromXML(child);
    }

    const char* strId = FWGetAttribute(element, "str_id");
    mStrId = strId ? IGString(strId) : IGString();
    mId = FWGetIntAttribute(element, "id", -1);
    SetAlpha((u8)FWGetIntAttribute(element, "a", 255));
    mVisible = FWGetIntAttribute(element, "v", 1) != 0;
    mTouchable = FWGetIntAttribute(element, "h", 0) != 0;
    // The base SetFrame ignores the id, so a plain node keeps -1 and is not drawn itself.
    SetFrame(FWGetIntAttribute(element, "f", -1));
    IGVec2f position = FWGetPointAttribute(element, "p", 0.0f, 0.0f);
    SetPosition(position.x, position.y);
    IGVec2f scale = FWGetPointAttribute(element, "s", 1.0f, 1.0f);
    SetScale(scale.x, scale.y);
    mZ = FWGetFloatAttribute(element, "z", 0.0f);
    SetRotation(FWGetFloatAttribute(element, "r", 0.0f));
    mTag = FWGetIntAttribute(element, "t", 0);
    int blend = FWGetIntAttribute(element, "b", 1);
    mQuad.mBlendMode = blend == 0 ? IG_BLEND_NONE : blend == 2 ? IG_BLEND_ADDITIVE : IG_BLEND_ALPHA;
    return true;
}

// Runs as a second pass once the whole tree has been loaded, so an override can look for other
// nodes. LoadFromXML does not call it.
void FWSceneObject::OnLoadedFromXML()
{
    for (int i = 0; i < mChildren.mCount; ++i)
        mChildren.mElements[i]->OnLoadedFromXML();
}

void FWSceneObject::Update(float elapsedMs)
{
    // The count is read again each time: a child's update may add children.
    for (int i = 0; i < mChildren.mCount; ++i)
        mChildren.mElements[i]->Update(elapsedMs);
    if (mEffect)
        mEffect->Update(elapsedMs);
}

void FWSceneObject::Draw() {}

void FWSceneObject::OnPressed() {}

void FWSceneObject::OnReleased() {}

void FWSceneObject::OnAnimatorKey(FWAnimator* animator, const char* className, int key)
{
    // A scene's mScene is itself; without the second test this base method would call itself
    // without end on a scene.
    if (mScene && mScene != this)
        mScene->OnAnimatorKey(animator, className, key);
}

void FWSceneObject::OnAnimatorEnd(FWAnimator* animator, const char* className)
{
    if (mScene && mScene != this)
        mScene->OnAnimatorEnd(animator, className);
}

void FWSceneObject::OnAnimatorFinished(FWAnimator* animator, const char* className)
{
    if (mScene && mScene != this)
        mScene->OnAnimatorFinished(animator, className);
}

bool FWSceneObject::IsVisible()
{
    return mVisible;
}

void FWSceneObject::SetPosition(float x, float y)
{
    if (mQuad.mX == x && mQuad.mY == y)
        return;
    mQuad.mX = x;
    mQuad.mY = y;
    mQuad.mZ = 0.0f;
    mQuad.mChanged = 1;
    // A dirty node has already marked its descendants, so the walk can be skipped.
    if (!mDirty)
        MarkChildrenDirty();
}

void FWSceneObject::SetScale(float x, float y)
{
    if (mQuad.mScaleX == x && mQuad.mScaleY == y)
        return;
    mQuad.mScaleX = x;
    mQuad.mScaleY = y;
    mQuad.mChanged = 1;
    if (!mDirty)
        MarkChildrenDirty();
}

void FWSceneObject::SetRotation(float angle)
{
    if (mQuad.mRotationZ == angle)
        return;
    mQuad.mRotationZ = angle;
    mQuad.mChanged = 1;
    if (!mDirty)
        MarkChildrenDirty();
}

void FWSceneObject::SetImage(const IGImage* /*image*/) {}

void FWSceneObject::SetFrame(int /*frameId*/) {}

int FWSceneObject::GetFrame()
{
    return mFrameId;
}

// Nothing needs marking, as Draw sorts again each time. The value is compared across the whole
// scene and is not relative to the parent's z.
void FWSceneObject::SetZ(float z)
{
    mZ = z;
}

// With duplicate ids the first match wins, and a child's whole subtree is searched before its next
// sibling. Since -1 is the default id, searching for it finds the first node without one.
FWSceneObject* FWSceneObject::FindById(int id)
{
    for (int i = 0; i < mChildren.mCount; ++i)
    {
        FWSceneObject* child = mChildren.mElements[i];
        if (child->mId == id)
            return child;
        FWSceneObject* found = child->FindById(id);
        if (found)
            return found;
    }
    return nullptr;
}

bool FWSceneObject::HitTest(int /*x*/, int /*y*/)
{
    return false;
}

// Skipping a hidden node leaves the marks in its subtree, so its matrices are rebuilt once it is
// visible again. The marks also stay while there is no graphics object.
void FWSceneObject::UpdateTransform()
{
    if (!IsVisible())
        return;
    bool changed = mQuad.mChanged || mDirty;
    IGGraphics2D* graphics = mScene ? mScene->mGraphics : nullptr;
    if (changed && graphics)
    {
        mQuad.mChanged = 1;
        graphics->BuildMatrix(&mQuad);
        // The walk has already dealt with the parent, so its matrix is current and includes those
        // of its own ancestors.
        if (mParent)
            graphics->MultiplyMatrix(mParent->mQuad.mMatrix, mQuad.mMatrix, mQuad.mMatrix);
        mDirty = false;
    }
    for (int i = 0; i < mChildren.mCount; ++i)
        mChildren.mElements[i]->UpdateTransform();
}

// A hidden node hides its whole subtree. Because the z sort is stable, listing a parent first puts
// its children in front of it when their z is equal.
void FWSceneObject::GatherRenderables(IGVector<FWSceneObject*>& list)
{
    if (!IsVisible())
        return;
    if (mFrameId != -1 && (mQuad.mFlags & IG_RS_TEXTURED))
        list.PushBack(this);
    for (int i = 0; i < mChildren.mCount; ++i)
        mChildren.mElements[i]->GatherRenderables(list);
}

// A child already under this parent keeps its place in the order. The parent must not lie inside
// the child's subtree, or the walks down the tree would never end.
void FWSceneObject::AddChild(FWSceneObject* parent, FWSceneObject* child)
{
    if (!child || child->mParent == parent || child == parent)
        return;
    if (child->mParent)
    {
        IGVector<FWSceneObject*>& siblings = child->mParent->mChildren;
        int index = siblings.IndexOf(child);
        if (index >= 0)
            siblings.Remove(index);
    }
    child->mParent = parent;
    child->SetSceneDown(nullptr);
    if (!parent)
        return;
    parent->mChildren.PushBack(child);
    child->SetSceneDown(parent->mScene);
    child->MarkDirty();
}

void FWSceneObject::SetSceneDown(FWScene* scene)
{
    mScene = scene;
    for (int i = 0; i < mChildren.mCount; ++i)
        mChildren.mElements[i]->SetSceneDown(scene);
}

// The product is computed as int, so it cannot overflow a byte: with 128 in the parent and 200
// here, 25600 / 255 gives 100.
void FWSceneObject::SetAlpha(u8 alpha)
{
    if (alpha == mAlpha)
        return;
    mAlpha = alpha;
    u8 drawn = mParent ? (u8)((mParent->mAlpha * alpha) / 255) : alpha;
    ApplyDrawnAlpha(drawn);
}

// Replaces the top byte of each corner colour and keeps the rest. The children's own mAlpha is
// left alone, so their drawn alpha comes back when the parent's is raised again.
void FWSceneObject::ApplyDrawnAlpha(u8 drawn)
{
    for (int i = 0; i < 4; ++i)
        mQuad.mColors[i] = (mQuad.mColors[i] & 0x00FFFFFFu) | ((u32)drawn << 24);
    for (int i = 0; i < mChildren.mCount; ++i)
    {
        FWSceneObject* child = mChildren.mElements[i];
        child->ApplyDrawnAlpha((u8)((child->mAlpha * drawn) / 255));
    }
}

void FWSceneObject::MarkDirty()
{
    mDirty = true;
    MarkChildrenDirty();
}

void FWSceneObject::MarkChildrenDirty()
{
    for (int i = 0; i < mChildren.mCount; ++i)
        mChildren.mElements[i]->MarkDirty();
}

// Without a scene the call does nothing, and a null or empty name just removes the current effect.
// Asking for the same name again releases the effect and starts it afresh.
void FWSceneObject::SetEffect(const char* name)
{
    if (!mScene)
        return;
    if (mEffect)
    {
        if (mScene->mEffects)
            mScene->mEffects->ReleaseEffect(mEffect);
        else
            delete mEffect;
        mEffect = nullptr;
    }
    if (!name || !*name || !mScene->mEffects)
        return;
    mEffect = mScene->mEffects->GetEffect(name);
    if (!mEffect)
        return;
    // Attached and placed at the node's origin before it is restarted, so it does not start from
    // an earlier position.
    mEffect->SetParent(this);
    mEffect->SetPosition(0.0f, 0.0f);
    mEffect->Restart();
}
