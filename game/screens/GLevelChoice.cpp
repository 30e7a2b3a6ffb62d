/*
 * Lets the player pick a level of the current pack and passes the choice on through window tasks.
 * Loading the scene fills one of two carousels according to the layout, so at most one of the two
 * pointers is set and the input methods can forward to both behind null checks. A tap goes through
 * the playability rule, stores the level in the pack and adds a task that deletes this scene and
 * shows the loader. The completed count is taken once, at load.
 */
#include "game/screens/GLevelChoice.h"

#include <new>

#include "engine/core/OSLog.h"
#include "framework/FWTextObject.h"
#include "game/screens/GCoverFlow.h"
#include "game/screens/GPagedCoverFlow.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
const int kSearchDepth = 2; // three levels below the scene

FWSceneObject* Find(FWSceneObject* scene, const char* name)
{
    return FindChildByStrId(scene, IGString(name), kSearchDepth);
}

void CloseScene(GWindow* window, const char* name)
{
    // The window hands the scene back and the caller frees it; the tap is cleared before the next
    // screen is shown.
    delete window->DeleteSceneByName(name);
    window->ClearPendingTap();
}
} // namespace

FWBaseClass* GLevelChoice::Create()
{
    return new (std::nothrow) GLevelChoice();
}

GLevelChoice::GLevelChoice()
    : mLevelChoice(nullptr), mLevelChoiceHD(nullptr), mCompleted(0), mDarkness(nullptr), mClock(nullptr),
      mClockTimer(0.0f), mClockBaseFrame(0), mPageIndicator(nullptr), mPageIndicatorBaseFrame(-1), mLevelLimit(10)
{
}

const char* GLevelChoice::GetClassName() const
{
    return "GLevelChoice";
}

GLevelChoice::~GLevelChoice() {}

void GLevelChoice::InitCarousel()
{
    GLevelPackData* pack = mOwnerWindow ? mOwnerWindow->GetLevelPacksData().GetCurrentPack() : nullptr;
    // Without a pack the count stays 0, the limit 10 and both carousels null, so taps have nothing
    // to hit.
    if (!pack)
    {
        OSLog("GLevelChoice::InitCarousel() - no current pack");
        return;
    }
    // Both layouts use the same child name, but the cast accepts only the carousel class meant for
    // the layout; another class leaves the pointer null.
    if (mOwnerWindow->IsLargeLayout())
    {
        mLevelChoiceHD = dynamic_cast<GPagedCoverFlow*>(Find(this, "level_choice"));
        if (mLevelChoiceHD)
            mLevelChoiceHD->InitLevels(*pack, 0.4f);
    }
    else
    {
        mLevelChoice = dynamic_cast<GCoverFlow*>(Find(this, "level_choice"));
        if (mLevelChoice)
            mLevelChoice->InitLevels(*pack, 0.7f);
    }
    if (FWTextObject* title = dynamic_cast<FWTextObject*>(Find(this, "title")))
        title->SetText(pack->name);
    const int levels = pack->levels.Count();
    // A pack of 12 levels gives a limit of 10, one of 7 gives 7.
    mLevelLimit = levels < 10 ? levels : 10;
    mCompleted = GCoverFlow::CountCompleted(*pack, mOwnerWindow->GetLocalScore().GetCurrentUser());
}

void GLevelChoice::OnLoadedFromXML()
{
    GGameScene::OnLoadedFromXML();
    InitCarousel();
    if (GButton* back = dynamic_cast<GButton*>(Find(this, "back")))
    {
        // The handler and its task are created only once the button is found, so a missing one
        // leaves nothing to free.
        back->SetHandler(new GButtonHendlerPushTask(mOwnerWindow, new GToMainMenuFromLevelChoiceTask()));
        mButtons.mButtons.PushBack(back);
    }
    else
        OSLog("GLevelChoice - button back not found");
    mDarkness = Find(this, "darkness");
    if (mDarkness)
        mDarkness->mVisible = false;
    mClock = Find(this, "clock");
    if (mClock)
    {
        mClockBaseFrame = mClock->GetFrame();
        mClock->mVisible = false;
    }
    mPageIndicator = Find(this, "page_indicator");
    if (mPageIndicator)
        mPageIndicatorBaseFrame = mPageIndicator->GetFrame();
}

bool GLevelChoice::IsLevelPlayable(int levelIndex)
{
    // The count doubles as an index, which relies on levels being completed in order: with 3
    // results only index 3 passes, and with 10 results at a limit of 10 each index does.
    return levelIndex == mCompleted || (mLevelLimit > 0 && mCompleted >= mLevelLimit);
}

void GLevelChoice::Update(float dtMs)
{
    GGameScene::Update(dtMs);
    if (mPageIndicator && mLevelChoiceHD)
    {
        // Two frames alternate by page, and five or more results swap them: with 4 results page 0
        // shows base + 1 and page 1 shows base; with 5 it is the reverse.
        const int p = mLevelChoiceHD->GetCurrentPage();
        const int c = mCompleted >= 5 ? 1 : 0;
        mPageIndicator->SetFrame(mPageIndicatorBaseFrame + (p + 1 + c) % 2);
    }
    if (!mClock)
        return;
    mClockTimer += dtMs;
    // At most one frame per update, and the time beyond 70 ms is dropped: updates of 40 ms step on
    // every second one. Frames run from base to base + 15, then start over.
    if (mClockTimer >= 70.0f)
    {
        mClockTimer = 0.0f;
        int frame = mClock->GetFrame() + 1;
        if (frame > mClockBaseFrame + 15)
            frame = mClockBaseFrame;
        mClock->SetFrame(frame);
    }
}

bool GLevelChoice::OnTouchBegan(float x, float y, int)
{
    if (mLevelChoice)
        mLevelChoice->HitTest((int)x, (int)y);
    if (mLevelChoiceHD)
        mLevelChoiceHD->HitTest((int)x, (int)y);
    return ButtonsTouchBegan(mButtons, x, y);
}

bool GLevelChoice::OnTouchEnded(float x, float y, int)
{
    if (mLevelChoice)
        mLevelChoice->HitTest((int)x, (int)y);
    if (mLevelChoiceHD)
        mLevelChoiceHD->HitTest((int)x, (int)y);
    return ButtonsTouchEnded(mButtons, x, y);
}

void GLevelChoice::OnTouchMoved(float x, float y, int)
{
    ButtonsTouchMoved(mButtons, x, y);
}

void GLevelChoice::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int)
{
    if (mLevelChoice)
        mLevelChoice->Drag(pos.x, pos.y, prevPos.x, prevPos.y);
    if (mLevelChoiceHD)
        mLevelChoiceHD->Drag(pos.x, pos.y, prevPos.x, prevPos.y);
}

void GLevelChoice::OnDragEnd(IGVector<SPosTime>*)
{
    if (mLevelChoice)
        mLevelChoice->EndDrag();
    if (mLevelChoiceHD)
        mLevelChoiceHD->EndDrag();
}

void GLevelChoice::Play(int id, const char* logFormat)
{
    if (id < 0 || !IsLevelPlayable(id) || !mOwnerWindow)
        return;
    OSLog(logFormat, id);
    GLevelPackData* pack = mOwnerWindow->GetLevelPacksData().GetCurrentPack();
    if (!pack)
        return;
    // Set before the task is added, because the task carries no level of its own.
    pack->currentLevel = id;
    mOwnerWindow->AddTask(new GPlayTask());
}

void GLevelChoice::OnTap(float x, float y)
{
    if (mLevelChoice && mLevelChoice->HitTest((int)x, (int)y))
        Play(mLevelChoice->GetContentId(), "mLevelChoice->GetContentId() = %d");
    if (mLevelChoiceHD && mLevelChoiceHD->HitTest((int)x, (int)y))
        Play(mLevelChoiceHD->GetContentId(), "mLevelChoiceHD->GetContentId() = %d");
}

void GToMainMenuFromLevelChoiceTask::Execute(GWindow* window)
{
    if (!window)
        return;
    CloseScene(window, "level_choice");
    window->ShowMainMenu();
}

GGameTask* GToMainMenuFromLevelChoiceTask::Clone()
{
    return new (std::nothrow) GToMainMenuFromLevelChoiceTask();
}

void GPlayTask::Execute(GWindow* window)
{
    if (!window)
        return;
    CloseScene(window, "level_choice");
    window->ShowLevelLoader();
}

GGameTask* GPlayTask::Clone()
{
    return new (std::nothrow) GPlayTask();
}
