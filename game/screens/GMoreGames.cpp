/*
 * Shows banners on a carousel and opens their addresses. Loading finds the carousel, binds the
 * buttons, then registers this screen as the banners manager's listener and starts the manager.
 * Its notices later give the carousel a count and images and fill in the address that the tol
 * button's task opens. The manager is reached through the window, so the screen has to sign off
 * when it is destroyed.
 */
#include "game/screens/GMoreGames.h"

#include <string.h>

#include "engine/core/IGJSONData.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/online/IGBannersManager.h"
#include "game/screens/GBannerFlow.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
// Consumes the task either way: it goes into the handler or is deleted. A null result tells the
// caller that its own pointer to the task is dead.
GButton* BindButton(GGameScene* scene, GButtonGroup& group, const char* name, GGameTask* task)
{
    GButton* button = dynamic_cast<GButton*>(FindChildByStrId(scene, IGString(name), 2));
    if (!button)
    {
        delete task;
        return nullptr;
    }
    button->SetHandler(new GButtonHendlerPushTask(scene->GetMainWindow(), task));
    group.mButtons.PushBack(button);
    return button;
}

void OpenAddress(const IGString& url)
{
    // The opener refuses anything but absolute http and https addresses.
    if (!url.IsEmpty())
        OSOpenURL(url.CStr());
}
} // namespace

FWBaseClass* GMoreGames::Create()
{
    return new GMoreGames();
}

GMoreGames::GMoreGames() : mFirstTapPending(true), mBanners(nullptr), mTolTask(nullptr) {}

const char* GMoreGames::GetClassName() const
{
    return "GMoreGames";
}

GMoreGames::~GMoreGames()
{
    // Signs off only if the manager still points here, so a listener set by another object in the
    // meantime is kept.
    GWindow* window = GetMainWindow();
    if (window && window->mBanners && window->mBanners->GetListener() == this)
        window->mBanners->SetListener(nullptr);
}

void GMoreGames::OnLoadedFromXML()
{
    mBanners = dynamic_cast<GBannerFlow*>(FindChildByStrId(this, IGString("banners"), 2));
    BindButton(this, mButtonGroup, "back", new GToMainMenuFromMoreGamesTask());
    GTolButtonTask* tol = new GTolButtonTask();
    // The pointer is kept only when a button took the task, since BindButton has deleted it
    // otherwise.
    mTolTask = BindButton(this, mButtonGroup, "tol", tol) ? tol : nullptr;
    // Each arrow brings the cover from its own side into the centre.
    BindButton(this, mButtonGroup, "move_left", new GMGMoveRightTask());
    BindButton(this, mButtonGroup, "move_right", new GMGMoveLeftTask());
    GWindow* window = GetMainWindow();
    if (window && window->mBanners)
    {
        // The carousel and task pointers are set by now, and the listener goes in before the start
        // so that no early notice is missed.
        window->mBanners->SetListener(this);
        window->mBanners->Start();
    }
}

bool GMoreGames::OnTouchBegan(float x, float y, int /*n*/)
{
    return ButtonsTouchBegan(mButtonGroup, x, y);
}

bool GMoreGames::OnTouchEnded(float x, float y, int /*n*/)
{
    return ButtonsTouchEnded(mButtonGroup, x, y);
}

void GMoreGames::OnTouchMoved(float x, float y, int /*n*/)
{
    ButtonsTouchMoved(mButtonGroup, x, y);
}

void GMoreGames::OnTap(float x, float y)
{
    // The flag belongs to the screen object, so each new one swallows its first tap, wherever it
    // lands.
    if (mFirstTapPending)
    {
        mFirstTapPending = false;
        return;
    }
    GWindow* window = GetMainWindow();
    if (!mBanners || !window || !window->mBanners)
        return;
    if (!mBanners->HitTest(static_cast<int>(x), static_cast<int>(y)))
        return;
    int id = mBanners->GetContentId();
    if (id < 0)
        return;
    OSLog("mBanners->GetContentId() = %d", id);
    OpenAddress(window->mBanners->GetBannerURL(id, IGString(window->IsLargeLayout() ? "3" : "2")));
}

void GMoreGames::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int /*n*/)
{
    if (mBanners)
        mBanners->Drag(pos.x, pos.y, prevPos.x, prevPos.y);
}

void GMoreGames::OnDragEnd(IGVector<SPosTime>* /*samples*/)
{
    if (mBanners)
        mBanners->Release();
}

void GMoreGames::OnComplete(IGJSONData& result)
{
    GWindow* window = GetMainWindow();
    if (!result.mKey || !window || !window->mBanners)
        return;
    IGBannersManager* manager = window->mBanners;
    if (strcmp(result.mKey, "BannersNum") == 0)
    {
        // The button was bound before the address was known; until this notice its task holds an
        // empty one and does nothing.
        if (mTolTask)
            mTolTask->mUrl = manager->GetSiteUrl();
        int n = result.GetInt();
        if (n > 0 && mBanners)
            mBanners->SetBannerCount(n, window->IsLargeLayout() ? 0.3f : 0.5f);
    }
    else if (strcmp(result.mKey, "BannerLoaded") == 0)
    {
        int i = result.GetInt();
        // The frame stays -1 when the index is out of range, such as 4 with 4 banners, or the
        // image is absent.
        int frame = -1;
        if (i >= 0 && i < manager->GetBannersCount() && manager->HasBannerImage(i))
            frame = static_cast<int>(IGBannersManager::GetBannerFrameId(i));
        if (mBanners)
            mBanners->SetContentFrame(i, frame);
    }
}

void GToMainMenuFromMoreGamesTask::Execute(GWindow* window)
{
    if (!window)
        return;
    // The main menu was left open below this screen, so it does not have to be shown again.
    delete window->DeleteSceneByName("more_games");
    window->ClearPendingTap();
}

void GTolButtonTask::Execute(GWindow* /*window*/)
{
    OpenAddress(mUrl);
}

GGameTask* GTolButtonTask::Clone()
{
    GTolButtonTask* copy = new GTolButtonTask();
    // The address must travel with the copy; a clone with an empty one would do nothing.
    copy->mUrl = mUrl;
    return copy;
}

// Finds the screen at each run, so a step after it closed does nothing.
void GMGMoveLeftTask::Execute(GWindow* window)
{
    GMoreGames* screen = window ? dynamic_cast<GMoreGames*>(window->GetSceneByName("more_games")) : nullptr;
    if (screen && screen->mBanners)
        screen->mBanners->MoveLeft();
}

void GMGMoveRightTask::Execute(GWindow* window)
{
    GMoreGames* screen = window ? dynamic_cast<GMoreGames*>(window->GetSceneByName("more_games")) : nullptr;
    if (screen && screen->mBanners)
        screen->mBanners->MoveRight();
}
