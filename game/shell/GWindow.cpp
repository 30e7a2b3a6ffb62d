/*
 * Runs the game's frame and passes window events to the scene on top of a stack. An update
 * advances that scene, fires a single tap whose delay has run out, gives the sound manager its
 * periodic update and executes one queued task, in that order. Loading and showing are separate
 * steps: LoadScene builds a scene with this window's services, PushModalScene puts it on the
 * stack, and DeleteSceneByName takes it off again. With an empty stack, input is dropped.
 */
#include "game/shell/GWindow.h"

#include <string.h>

#include <new>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/OSLog.h"
#include "engine/online/IGBannersManager.h"
#include "engine/online/IGFBConnect.h"
#include "engine/online/IGFlurryAPI.h"
#include "engine/online/IGTolGlobalTop.h"
#include "engine/render/IGGraphics2D.h"
#include "framework/FWSceneContext.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"

const float GWindow::kNoTouch = -1000000.0f;
const float GWindow::kTapDelay = 0.2f;
bool GWindow::sStartupFailed = false;

namespace
{
// The lengths are compared first, so "pause" does not match "pause2". A null name matches an empty
// id.
bool SameName(const IGString& id, const char* name)
{
    const char* text = name ? name : "";
    int length = static_cast<int>(strlen(text));
    return id.Length() == length && memcmp(id.CStr(), text, static_cast<size_t>(length)) == 0;
}
} // namespace

GWindow* GWindow::Create()
{
    return new (std::nothrow) GWindow();
}

GWindow::GWindow()
    : mSoundManager(nullptr), mPressed(false), mTapTimer(0.0f), mDragHappened(false), mSoundTick(0.0f),
      mPrefs(kPrefsStorageMain, nullptr), mLevelMusic(-1), mMenuMusic(-1), mLargeLayout(false), mBanners(nullptr),
      mGlobalTop(nullptr), mAnalytics(nullptr), mFacebook(nullptr), mDragging(0.0f), mSplashShown(false)
{
    mOrientationMode = IG_ORIENTATION_LANDSCAPE;
    mLastTouch.x = mLastTouch.y = kNoTouch;
    mTapPos.x = mTapPos.y = kNoTouch;
    // The seven level tunes become sounds 6 to 12.
    for (int i = 0; i < 7; ++i)
        mLevelTunes[i] = 6 + i;
    // Done in the body because mPrefs is declared after both members and is not yet constructed
    // when they are.
    mLevelPacks.SetPrefs(&mPrefs);
    mLocalScore.SetPrefs(&mPrefs);
}

GWindow::~GWindow()
{
    delete mSoundManager;
    mSoundManager = nullptr;
    // Tasks still waiting are deleted without being executed, and the scenes below go without a
    // call to OnRemove.
    for (int i = 0; i < mTasks.Count(); ++i)
        delete mTasks[i];
    mTasks.Clear();
    for (int i = 0; i < mScenes.Count(); ++i)
        delete mScenes[i];
    mScenes.Clear();
    delete mBanners;
    delete mGlobalTop;
    delete mAnalytics;
    delete mFacebook;
    mBanners = nullptr;
    mGlobalTop = nullptr;
    mAnalytics = nullptr;
    mFacebook = nullptr;
    // The embedded managers release what they still hold as they go; IGWindow deletes the renderer last.
}

// A window without graphics has a null renderer, which is why Draw and the start-up code test
// mGraphics before using it.
IGGraphics2D* GWindow::CreateGraphics()
{
    if (mNoGraphics)
        return nullptr;
    return new IGGraphics2D();
}

void GWindow::Update(u32 ms)
{
    float elapsedMs = static_cast<float>(ms);
    float dt = elapsedMs * 0.001f;

    if (GGameScene* top = GetTopScene())
        top->Update(elapsedMs);

    // The timer runs down by frame time, so the tap comes on the first update at or past the
    // delay: with 16 ms frames, 0.2 s ends on the 13th update.
    if (mTapTimer > 0.0f)
    {
        mTapTimer -= dt;
        if (mTapTimer <= 0.0f)
        {
            // The top scene is fetched again because its own Update may have changed the stack.
            if (GGameScene* top = GetTopScene())
                top->OnTap(mTapPos.x, mTapPos.y);
            ClearPendingTap();
        }
    }

    // The tick starts at 0, so the first update that takes any time reaches the sound manager at
    // once. After that it is reached about once a second, as the overshoot is not carried over.
    mSoundTick -= dt;
    if (mSoundTick < 0.0f)
    {
        if (mSoundManager)
            mSoundManager->Update(1);
        mSoundTick = 1.0f;
    }

    if (!mTasks.IsEmpty())
    {
        // Taken off the queue first: a task may queue others, which line up behind the waiting ones.
        GGameTask* task = mTasks[0];
        mTasks.Remove(0);
        task->Execute(this);
        // The window still owns the task after Execute, so a task must not delete itself, and no
        // pointer to it may be kept.
        delete task;
    }
}

void GWindow::Draw()
{
    if (mGraphics)
        mGraphics->Clear();
    for (int i = 0; i < mScenes.Count(); ++i)
        mScenes[i]->Draw();
}

void GWindow::SetOrientation(float angle)
{
    IGWindow::SetOrientation(angle);
    GGameScene* top = GetTopScene();
    // Only the name entry scene follows the angle, and only while it is on top. The qualified call
    // runs the FWScene version even if a scene class overrides it.
    if (top && SameName(top->mStrId, "enter_name"))
        top->FWScene::SetOrientation(angle, angle);
}

GGameScene* GWindow::GetTopScene()
{
    return mScenes.IsEmpty() ? nullptr : mScenes[mScenes.Count() - 1];
}

GGameScene* GWindow::LoadScene(const char* path)
{
    OSLog("LoadScene( %s )", path ? path : "");
    FWSceneContext context;
    // Cleared first, so that a context field not set below is null or zero.
    memset(&context, 0, sizeof(context));
    context.mGraphics = mGraphics;
    context.mTextures = &mTextureManager;
    context.mFonts = &mFontManager;
    context.mSound = mSoundManager;
    context.mEffects = &mEffectManager;
    context.mTextProvider = nullptr;
    context.mOrientationFirst = 0.0f;
    context.mOrientationSecond = 0.0f;
    context.mWindow = this;
    FWScene* loaded = FWLoadScene(path, &context);
    if (!loaded)
    {
        OSLog("LoadScene - %s cannot be loaded", path ? path : "");
        return nullptr;
    }
    // The loader returns any FWScene. One of another class is deleted here, since the caller only
    // sees null.
    GGameScene* scene = dynamic_cast<GGameScene*>(loaded);
    if (!scene)
    {
        OSLog("LoadScene - %s: root class %s is not a game scene", path, loaded->GetClassName());
        delete loaded;
        return nullptr;
    }
    return scene;
}

void GWindow::PushModalScene(GGameScene* scene)
{
    if (!scene)
    {
        OSLog("PushModalScene - no scene");
        return;
    }
    OSLog("PushModalScene( %s )", scene->mStrId.CStr());
    // A scene must be on the stack only once, because the destructor deletes every entry.
    mScenes.PushBack(scene);
}

GGameScene* GWindow::GetSceneByName(const char* name)
{
    for (int i = 0; i < mScenes.Count(); ++i)
        if (SameName(mScenes[i]->mStrId, name))
        {
            OSLog("GetSceneByName( %s )", mScenes[i]->mStrId.CStr());
            return mScenes[i];
        }
    return nullptr;
}

// Deletes nothing itself: the caller receives the scene and has to delete it. OnRemove runs while
// the scene is still on the stack, so it must not add or remove scenes at or below that place, or
// the index used afterwards would name another one.
GGameScene* GWindow::DeleteSceneByName(const char* name)
{
    for (int i = 0; i < mScenes.Count(); ++i)
        if (SameName(mScenes[i]->mStrId, name))
        {
            GGameScene* scene = mScenes[i];
            scene->OnRemove();
            OSLog("DeleteSceneByName( %s )", scene->mStrId.CStr());
            mScenes.Remove(i);
            return scene;
        }
    return nullptr;
}

void GWindow::AddTask(GGameTask* task)
{
    if (task)
        mTasks.PushBack(task);
}

// After this no tap can fire until a new press and release arm the timer again.
void GWindow::ClearPendingTap()
{
    mPressed = false;
    mTapTimer = 0.0f;
    mTapPos.x = mTapPos.y = kNoTouch;
}

bool GWindow::OnKeyDown(int key)
{
    GGameScene* top = GetTopScene();
    return top ? top->OnKeyDown(key) : false;
}

void GWindow::OnMultiTouchBegan(const IGTouch* touches, int count)
{
    if (GGameScene* top = GetTopScene())
        top->OnMultiTouchBegan(touches, count);
}

void GWindow::OnMultiTouchEnded(const IGTouch* touches, int count)
{
    if (GGameScene* top = GetTopScene())
        top->OnMultiTouchEnded(touches, count);
}

void GWindow::OnMultiTouchMoved(const IGTouch* touches, int count)
{
    if (GGameScene* top = GetTopScene())
        top->OnMultiTouchMoved(touches, count);
}
