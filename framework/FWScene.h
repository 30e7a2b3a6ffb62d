#pragma once
#include "framework/FWSceneContext.h"
#include "framework/FWSceneObject.h"

// Root node of one screen: holds the services, draws its visible objects in z order and routes
// touches to the frontmost touchable object.
class FWScene : public FWSceneObject
{
public:
    FWScene();
    const char* GetClassName() const override;
    ~FWScene() override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;
    void Draw() override;
    void OnAnimatorKey(FWAnimator* animator, const char* className, int key) override;
    void OnAnimatorEnd(FWAnimator* animator, const char* className) override;
    void OnAnimatorFinished(FWAnimator* animator, const char* className) override;

    virtual void Reserved23(int unused);
    virtual void SetContext(const FWSceneContext* context);
    virtual bool OnTouchBegan(float x, float y, int touch);
    virtual bool OnTouchEnded(float x, float y, int touch);
    virtual void OnTouchMoved(float x, float y, int touch);
    virtual void OnObjectPressed(FWSceneObject* object);
    virtual void OnObjectReleased(FWSceneObject* object);
    virtual void OnObjectEnter(FWSceneObject* object);
    virtual void OnObjectLeave(FWSceneObject* object);
    virtual void OnObjectMoved(FWSceneObject* object, float x, float y);
    // Stores second as the first orientation value and first as the second.
    virtual void SetOrientation(float first, float second);

    // Stable sort by z, ascending, in O(n log n): the order a stable insertion sort gives, where an
    // object with a NaN z stays in place and nothing moves past it.
    static void SortByZ(FWSceneObject** list, int count, IGVector<FWSceneObject*>& scratch);

    FWSceneObject* mTouchedObject; // not owned
    // Drawables of the last Draw in z order; touch routing walks it. Storage kept between frames.
    IGVector<FWSceneObject*> mRenderList;
    // Merge storage of the z sort, kept between frames.
    IGVector<FWSceneObject*> mSortScratch;
    IGGraphics2D* mGraphics;
    IGTextureManager* mTextures;
    IGFontManager* mFonts;
    IGSoundManager* mSound;
    PREffectManager* mEffects;
    void* mTextProvider;
    float mOrientationFirst;
    float mOrientationSecond;

protected:
    // The frontmost touchable object hit at the position truncated to whole units, or null.
    FWSceneObject* FindTouched(float x, float y);
};

// Builds a scene from a scene file; null when the file cannot be read or parsed, or its root class is
// unknown or not a scene.
FWScene* FWLoadScene(const char* path, const FWSceneContext* context);
