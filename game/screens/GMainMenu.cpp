/*
 * Runs the main menu: a two-card splash once per window, then the pack choice and the buttons. The
 * splash is a small state machine, step 0 for the first card, 1 for the second and 2 when over;
 * the animation listeners or a tap move it on, and input goes nowhere else while it is active.
 * Buttons work through tasks, while a tap on a pack makes it current and then adds the level
 * choice task. Splash and music state live in the window because the menu object is deleted and
 * built anew between screens.
 */
#include "game/screens/GMainMenu.h"

#include <new>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/OSLog.h"
#include "framework/FWTextObject.h"
#include "game/screens/GCoverFlow.h"
#include "game/screens/GShowHelpTask.h"
#include "game/screens/GShowOptionsTask.h"
#include "game/screens/GShowQuitWarningSceneTask.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GMultiAlphaAnim.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"
#include "game/shell/SUserLocalScore.h"

namespace
{
const int kSearchDepth = 2; // three levels below the scene
const int kMenuMusic = 13;

FWSceneObject* Find(FWSceneObject* scene, const char* name)
{
    return FindChildByStrId(scene, IGString(name), kSearchDepth);
}

void Hide(FWSceneObject* object)
{
    if (object)
        object->mVisible = false;
}

// The alpha keys of a splash card in playing order: 255, 255, 255, 255, 0 holds it opaque and then
// fades it out, while 0, 255, 255, 255, 0 also fades it in.
IGVector<float> Keys(float a, float b, float c, float d, float e)
{
    IGVector<float> keys;
    keys.PushBack(a);
    keys.PushBack(b);
    keys.PushBack(c);
    keys.PushBack(d);
    keys.PushBack(e);
    return keys;
}

// Removes the named scene, deletes it and forgets the pending tap.
void CloseScene(GWindow* window, const char* name)
{
    delete window->DeleteSceneByName(name);
    window->ClearPendingTap();
}
} // namespace

void GMarrowickSplashVisible::OnAnimEnd()
{
    if (mOwner)
        mOwner->NextSplash();
}

void GTolSplashVisible::OnAnimEnd()
{
    if (mOwner)
        mOwner->EndSplash();
}

FWBaseClass* GMainMenu::Create()
{
    return new (std::nothrow) GMainMenu();
}

GMainMenu::GMainMenu()
    : mLevelPackChoice(nullptr), mDarkness(nullptr), mClock(nullptr), mClockTimer(0.0f), mClockBaseFrame(0),
      mPublisherSplash(nullptr), mMakerSplash(nullptr), mBlackSplash(nullptr), mSplashActive(false), mSplashStep(0),
      mPublisherListener(this), mMakerListener(this)
{
}

const char* GMainMenu::GetClassName() const
{
    return "GMainMenu";
}

GMainMenu::~GMainMenu() {}

// Takes ownership of the task in every case: the button's handler gets it, or it is deleted here
// when the button is missing. The optional flag only silences the log line.
void GMainMenu::Bind(const char* name, GGameTask* task, bool optional)
{
    GButton* button = dynamic_cast<GButton*>(Find(this, name));
    if (!button)
    {
        if (!optional)
            OSLog("GMainMenu - button %s not found", name);
        delete task;
        return;
    }
    button->SetHandler(new GButtonHendlerPushTask(mOwnerWindow, task));
    mButtons.mButtons.PushBack(button);
}

void GMainMenu::OnLoadedFromXML()
{
    GGameScene::OnLoadedFromXML();
    GWindow* window = mOwnerWindow;
    mBlackSplash = Find(this, "black_splash");
    mMakerSplash = dynamic_cast<GImageObject*>(Find(this, "tol_splash"));
    mPublisherSplash = dynamic_cast<GImageObject*>(Find(this, "marrowick_splash"));

    // Without a window, or once it has shown the splash, the sequence starts in its finished
    // state, so input works at once.
    if (!window || window->mSplashShown)
    {
        mSplashActive = false;
        mSplashStep = 2;
        Hide(mBlackSplash);
    }
    else
    {
        if (mPublisherSplash)
            GMultiAlphaAnim::Launch(*mPublisherSplash, Keys(255, 255, 255, 255, 0), 1.0f, &mPublisherListener);
        window->mSplashShown = true;
        mSplashActive = true;
        mSplashStep = 0;
    }

    Bind("playername", new GFromMenuToChosePlayerTask(), false);
    Bind("help", new GShowHelpTask(), false);
    Bind("highscore", new GFromMenuToTop25Task(), false);
    Bind("share", new GShowShareTask(), false);
    // The share screen is not offered from the menu.
    Hide(Find(this, "share"));
    Bind("moregames", new GShowMoreGamesTask(), true);
    Bind("option", new GShowOptionsTask(), false);
    // Crosswise on purpose: each arrow brings in the pack lying on its own side.
    Bind("move_left", new GMoveRightTask(), true);
    Bind("move_right", new GMoveLeftTask(), true);
    Bind("btn_quit", new GShowQuitWarningSceneTask(), true);

    mDarkness = Find(this, "darkness");
    Hide(mDarkness);
    mClock = Find(this, "clock");
    if (mClock)
    {
        mClockBaseFrame = mClock->GetFrame();
        Hide(mClock);
    }

    InitName();
    OSLog("GMainMenu::OnLoadedFromXML() - InitName()");

    // FindStartPack uses the window unchecked, hence the test before the call.
    mLevelPackChoice = dynamic_cast<GCoverFlow*>(Find(this, "level_pack_choice"));
    if (mLevelPackChoice && window)
        mLevelPackChoice->Init(window->GetLevelPacksData(), FindStartPack(), window->IsLargeLayout() ? 0.4f : 0.7f);

    IGSoundManager* sound = window ? window->GetSoundManager() : nullptr;
    if (sound)
    {
        // In both window fields -1 means no sound. The level tune is stopped before the menu tune
        // starts, and a menu tune already playing is left alone, so coming back from another
        // screen neither restarts nor doubles it.
        if (window->mLevelMusic != -1)
        {
            sound->StopSound(window->mLevelMusic, 0);
            window->mLevelMusic = -1;
        }
        if (window->mMenuMusic == -1)
        {
            window->mMenuMusic = sound->playSound(kMenuMusic, true, 0);
            OSLog("mSoundManager->playSound(13)");
        }
    }
}

// Starts at the current pack, or at index 0 when its id matches none, and passes over finished
// packs; packs before the current one are not examined. A pack is finished at its level count or
// 10 results, whichever is less. With the current pack at index 1 holding 12 levels and 10
// results, and pack 2 holding 10 levels and 3 results, the answer is 2. Needs a window.
int GMainMenu::FindStartPack()
{
    GLevelPacksData& packs = mOwnerWindow->GetLevelPacksData();
    const int n = packs.mPacks.Count();
    int start = 0;
    for (int i = 0; i < n; ++i)
        if (packs.mPacks[i].packId == packs.currentPackId)
            start = i;
    const SUserLocalScore* user = mOwnerWindow->GetLocalScore().GetCurrentUser();
    if (!user)
        return start;
    for (int i = start; i < n; ++i)
    {
        const GLevelPackData& pack = packs.mPacks[i];
        const int levels = pack.levels.Count() < 10 ? pack.levels.Count() : 10;
        if (GCoverFlow::CountCompleted(pack, user) < levels)
            return i;
    }
    return 0;
}

void GMainMenu::InitName()
{
    FWTextObject* name = dynamic_cast<FWTextObject*>(Find(this, "name"));
    if (!name)
        return;
    const SUserLocalScore* user = mOwnerWindow ? mOwnerWindow->GetLocalScore().GetCurrentUser() : nullptr;
    name->SetText(user ? user->name : IGString());
}

// Step 0 becomes 1. The second card's listener goes in with its animation, whose end leads to
// EndSplash; the black backdrop stays up until then.
void GMainMenu::NextSplash()
{
    mSplashStep += 1;
    if (mMakerSplash)
        GMultiAlphaAnim::Launch(*mMakerSplash, Keys(0, 255, 255, 255, 0), 1.0f, &mMakerListener);
    Hide(mPublisherSplash);
}

void GMainMenu::EndSplash()
{
    mSplashStep += 1;
    mSplashActive = false;
    Hide(mMakerSplash);
    Hide(mBlackSplash);
}

void GMainMenu::Update(float dtMs)
{
    GGameScene::Update(dtMs);
    if (!mClock)
        return;
    mClockTimer += dtMs;
    // The counter restarts from zero: updates of 16 ms reach 80 on the fifth, the frame steps once
    // and the extra 10 ms are dropped.
    if (mClockTimer >= 70.0f)
    {
        mClockTimer = 0.0f;
        int frame = mClock->GetFrame() + 1;
        if (frame > mClockBaseFrame + 15)
            frame = mClockBaseFrame;
        mClock->SetFrame(frame);
    }
}

bool GMainMenu::OnTouchBegan(float x, float y, int)
{
    // Returns before the buttons are reached, so none can be pressed through the splash.
    if (mSplashActive)
        return true;
    if (mLevelPackChoice)
        mLevelPackChoice->HitTest((int)x, (int)y);
    return ButtonsTouchBegan(mButtons, x, y);
}

bool GMainMenu::OnTouchEnded(float x, float y, int)
{
    if (mSplashActive)
        return true;
    return ButtonsTouchEnded(mButtons, x, y);
}

void GMainMenu::OnTouchMoved(float x, float y, int)
{
    if (mSplashActive)
        return;
    ButtonsTouchMoved(mButtons, x, y);
}

void GMainMenu::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int)
{
    if (!mSplashActive && mLevelPackChoice)
        mLevelPackChoice->Drag(pos.x, pos.y, prevPos.x, prevPos.y);
}

void GMainMenu::OnDragEnd(IGVector<SPosTime>*)
{
    if (!mSplashActive && mLevelPackChoice)
        mLevelPackChoice->EndDrag();
}

void GMainMenu::OnTap(float x, float y)
{
    // A tap skips one card and does nothing else: from step 0 to the second card, from step 1 to
    // the menu.
    if (mSplashActive)
    {
        if (mSplashStep == 0)
        {
            // The animation and listener come off before moving on; if the card still reported its
            // end later, NextSplash would run twice and bring the step to 2 with the splash still
            // active, where taps match neither branch.
            if (mPublisherSplash)
                mPublisherSplash->SetAlphaAnim(nullptr, nullptr);
            NextSplash();
        }
        else if (mSplashStep == 1)
        {
            if (mMakerSplash)
                mMakerSplash->SetAlphaAnim(nullptr, nullptr);
            mSplashStep = 2;
            mSplashActive = false;
            Hide(mMakerSplash);
            Hide(mBlackSplash);
        }
        return;
    }
    FWSceneObject* left = Find(this, "move_left");
    FWSceneObject* right = Find(this, "move_right");
    // The arrows have their own buttons; without this return a tap on one that lies over the
    // carousel could also open a pack.
    if ((left && left->HitTest((int)x, (int)y)) || (right && right->HitTest((int)x, (int)y)))
        return;
    if (!mLevelPackChoice || !mOwnerWindow || !mLevelPackChoice->HitTest((int)x, (int)y))
        return;
    const int id = mLevelPackChoice->GetContentId();
    if (id == -1)
        return;
    OSLog("mLevelPackChoice->GetContentId() = %d", id);
    GLevelPacksData& packs = mOwnerWindow->GetLevelPacksData();
    // The pack must be current before the task runs, because the level choice reads the current
    // pack while it loads. A refused id leaves the menu open.
    if (!packs.SetCurrentPack(id))
        return;
    if (GLevelPackData* pack = packs.GetCurrentPack())
        pack->currentLevel = 0;
    mOwnerWindow->AddTask(new GLevelChoiceTask());
}

// Closing by name frees the menu, so nothing after it may use a pointer into the menu; only the
// window is used.
void GFromMenuToChosePlayerTask::Execute(GWindow* window)
{
    if (!window)
        return;
    CloseScene(window, "main_menu");
    window->ShowChosePlayer();
}

GGameTask* GFromMenuToChosePlayerTask::Clone()
{
    return new (std::nothrow) GFromMenuToChosePlayerTask();
}

void GFromMenuToTop25Task::Execute(GWindow* window)
{
    if (!window)
        return;
    CloseScene(window, "main_menu");
    window->ShowTop25(0);
}

GGameTask* GFromMenuToTop25Task::Clone()
{
    return new (std::nothrow) GFromMenuToTop25Task();
}

void GLevelChoiceTask::Execute(GWindow* window)
{
    if (!window)
        return;
    CloseScene(window, "main_menu");
    window->ShowLevelChoice();
}

GGameTask* GLevelChoiceTask::Clone()
{
    return new (std::nothrow) GLevelChoiceTask();
}

// The menu stays open below, so no scene is closed here.
void GShowShareTask::Execute(GWindow* window)
{
    if (window)
        window->ShowShare();
}

GGameTask* GShowShareTask::Clone()
{
    return new (std::nothrow) GShowShareTask();
}

void GShowMoreGamesTask::Execute(GWindow* window)
{
    if (window)
        window->ShowMoreGames();
}

GGameTask* GShowMoreGamesTask::Clone()
{
    return new (std::nothrow) GShowMoreGamesTask();
}

// A step that runs after the menu was closed finds no scene and does nothing, where a stored menu
// pointer would dangle.
void GMoveRightTask::Execute(GWindow* window)
{
    GMainMenu* menu = window ? dynamic_cast<GMainMenu*>(window->GetSceneByName("main_menu")) : nullptr;
    if (menu && menu->mLevelPackChoice)
        menu->mLevelPackChoice->MoveRight();
}

GGameTask* GMoveRightTask::Clone()
{
    return new (std::nothrow) GMoveRightTask();
}

void GMoveLeftTask::Execute(GWindow* window)
{
    GMainMenu* menu = window ? dynamic_cast<GMainMenu*>(window->GetSceneByName("main_menu")) : nullptr;
    if (menu && menu->mLevelPackChoice)
        menu->mLevelPackChoice->MoveLeft();
}

GGameTask* GMoveLeftTask::Clone()
{
    return new (std::nothrow) GMoveLeftTask();
}
