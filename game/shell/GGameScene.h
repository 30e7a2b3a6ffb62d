#pragma once

#include "engine/core/IGVector.h"
#include "framework/FWScene.h"
#include "framework/IGVec2f.h"
#include "game/shell/GObjectStrId.h"

class GWindow;
class IGTexture;
class OSXMLElement;
struct IGTouch;
struct SPosTime;

// The base of every screen and of the gameplay scene: an FWScene with the game's animation slots,
// the texture lists its scene file names and the game's input and life-cycle operations. Times are
// milliseconds. Only the top scene of the window's stack receives input.
class GGameScene : public FWScene, public GObjectStrId
{
public:
    static FWBaseClass* Create();

    GGameScene();
    const char* GetClassName() const override;
    // Releases the loaded texture lists, deletes the animations, then the objects.
    ~GGameScene() override;
    // Loads the texture lists of "scene_resource" (one counted reference each), then the objects.
    bool LoadFromXML(OSXMLElement* element) override;
    void Update(float elapsedMs) override;
    void SetContext(const FWSceneContext* context) override;

    virtual void OnMultiTouchBegan(const IGTouch* touches, int count);
    virtual void OnMultiTouchEnded(const IGTouch* touches, int count);
    virtual void OnMultiTouchMoved(const IGTouch* touches, int count);
    // 0.2 s after a release without a drag.
    virtual void OnTap(float x, float y);
    virtual void OnDoubleTap(float x, float y);
    // One drag step from prevPos to pos.
    virtual void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n);
    virtual void OnDragEnd(IGVector<SPosTime>* samples);
    // Called by GWindow::DeleteSceneByName before the scene leaves the stack.
    virtual void OnRemove();
    // Whether the key was handled; false here.
    virtual bool OnKeyDown(int key);
    virtual void OnFullscreenChanged(bool on);
    virtual void SetParam(int value);
    // True while the scene plays an opening sequence that the screens queued behind it wait for.
    virtual bool IsPlayingIntro() const { return false; }

    // Gives back one reference of every loaded texture list, in load order, and forgets them.
    void ReleaseTextures();
    GWindow* GetMainWindow() const { return mOwnerWindow; }

    IGVector<IGTexture*> mLoadedTextures; // one counted reference each
    GWindow* mOwnerWindow;                // not owned
    int mParam;

private:
    GGameScene(const GGameScene&) = delete;
    GGameScene& operator=(const GGameScene&) = delete;
};
