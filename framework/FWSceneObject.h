#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "engine/render/IGRenderState.h"
#include "framework/FWBaseClass.h"

class FWAnimator;
class FWScene;
class OSXMLElement;
class PREffect;
struct IGImage;

// A node of the scene graph. Owns its children; times are milliseconds.
class FWSceneObject : public FWBaseClass
{
public:
    FWSceneObject();
    const char* GetClassName() const override;
    // Releases the effect to the scene's effect manager, deletes the children.
    ~FWSceneObject() override;
    bool Save(IGStream* stream) override;
    bool Load(IGStream* stream) override;

    virtual bool LoadFromXML(OSXMLElement* element);
    virtual void OnLoadedFromXML();
    virtual void Update(float elapsedMs);
    virtual void Draw();
    virtual void OnPressed();
    virtual void OnReleased();
    virtual void OnAnimatorKey(FWAnimator* animator, const char* className, int key);
    virtual void OnAnimatorEnd(FWAnimator* animator, const char* className);
    virtual void OnAnimatorFinished(FWAnimator* animator, const char* className);
    virtual bool IsVisible();
    virtual void SetPosition(float x, float y);
    virtual void SetImage(const IGImage* image);
    virtual void SetFrame(int frameId);
    virtual int GetFrame();
    virtual void SetZ(float z);
    // Searches the descendants (not the node itself), depth first.
    virtual FWSceneObject* FindById(int id);
    virtual bool HitTest(int x, int y);
    virtual void UpdateTransform();
    // Appends every visible node with a frame and a textured quad, each before its children.
    virtual void GatherRenderables(IGVector<FWSceneObject*>& list);

    // Makes child the last child of parent; a null parent detaches it. The moved subtree takes the
    // new parent's scene (none when detached) and is marked dirty.
    static void AddChild(FWSceneObject* parent, FWSceneObject* child);
    // Drawn alpha = own alpha x parent's own alpha / 255; passed down the subtree.
    void SetAlpha(u8 alpha);
    void SetScale(float x, float y);
    // Degrees about the axis perpendicular to the screen.
    void SetRotation(float angle);
    void MarkDirty();
    // Swaps the attached effect for the effect manager's one of that name (none for empty).
    void SetEffect(const char* name);
    // Drawn alpha: the alpha byte of the first corner colour.
    u8 GetDrawnAlpha() const { return (u8)(mQuad.mColors[0] >> 24); }

    s32 mId;
    u8 mAlpha;
    bool mVisible;
    bool mTouchable;
    s32 mFrameId;
    float mZ;
    float mRangeFrom, mRangeTo;
    bool mDirty;
    bool mDrawsText; // set by text objects: the scene draws their text after the quad
    IGRenderState mQuad;
    FWScene* mScene;                    // not owned; a scene points to itself
    FWSceneObject* mParent;             // not owned
    IGVector<FWSceneObject*> mChildren; // owned
    PREffect* mEffect;                  // held through the scene's effect manager
    s32 mTag;
    IGString mStrId;

protected:
    void ApplyDrawnAlpha(u8 drawn);
    void MarkChildrenDirty();
    void SetSceneDown(FWScene* scene);
    void ReleaseEffect();
};
