/*
 * Offers sharing by Facebook or mail. The Facebook task starts a connection check that answers to
 * the scene; OnComplete then opens a session, OnSessionOpened sends the post, and mPostHandler
 * receives the outcome and ends the session. "close" is disabled from the session request until
 * the session fails or the post ends. Mail takes a shorter path: ShareByMail puts the subject and
 * body together and keeps them in members.
 */
#include "game/screens/GShareScene.h"

#include <string.h>

#include "engine/core/IGJSONData.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSMessageBox.h"
#include "engine/online/IGFBConnect.h"
#include "engine/online/IGOnlineSettings.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

const char* const GShareScene::kTitle = "Calvento: Ondrelith";
const char* const GShareScene::kDescription =
    "Start for a captivating Hidden Object quest as you explore various locations and find numbers on a series of "
    "canvases on you iPhone/iPad.";

namespace
{
GShareScene* OpenShareScene(GWindow* window)
{
    // Looked up by name at each run, so a task that outlives the scene finds null and not a stale
    // pointer.
    return window ? dynamic_cast<GShareScene*>(window->GetSceneByName("share")) : nullptr;
}
} // namespace

FWBaseClass* GShareScene::Create()
{
    return new GShareScene();
}

// mPostHandler takes the answers to the post, which keeps them apart from the scene's own
// OnComplete and OnError for the connection check.
GShareScene::GShareScene() : mPostHandler(this), mFacebook(nullptr) {}

const char* GShareScene::GetClassName() const
{
    return "GShareScene";
}

GShareScene::~GShareScene() {}

void GShareScene::OnLoadedFromXML()
{
    static const char* const kNames[3] = {"close", "facebook", "mail"};
    for (int i = 0; i < 3; ++i)
    {
        GGameTask* task = nullptr;
        if (i == 0)
            task = new GCloseShareTask();
        else if (i == 1)
            task = new GSareFacebookTask();
        else
            task = new GShareMailTask();
        GButton* button = dynamic_cast<GButton*>(FindChildByStrId(this, IGString(kNames[i]), 2));
        if (!button)
        {
            // Without a button no handler takes the task over, so it is freed here.
            delete task;
            continue;
        }
        button->SetHandler(new GButtonHendlerPushTask(GetMainWindow(), task));
        mButtonGroup.mButtons.PushBack(button);
    }
    mFacebook = GetMainWindow() ? GetMainWindow()->mFacebook : nullptr;
}

bool GShareScene::OnTouchBegan(float x, float y, int /*n*/)
{
    return ButtonsTouchBegan(mButtonGroup, x, y);
}

bool GShareScene::OnTouchEnded(float x, float y, int /*n*/)
{
    return ButtonsTouchEnded(mButtonGroup, x, y);
}

void GShareScene::OnTouchMoved(float x, float y, int /*n*/)
{
    ButtonsTouchMoved(mButtonGroup, x, y);
}

void GShareScene::SetCloseEnabled(bool enabled)
{
    if (GButton* close = dynamic_cast<GButton*>(FindChildByStrId(this, IGString("close"), 2)))
        close->mDisabled = !enabled;
}

void GShareScene::OnComplete(IGJSONData& result)
{
    // The key is tested first because strcmp must not be given null. Answers under other keys are
    // ignored.
    if (!result.mKey || strcmp(result.mKey, "internet") != 0)
        return;
    IGVector<IGString> permissions;
    permissions.PushBack(IGString("publish_stream"));
    if (mFacebook)
    {
        IGString appId = IGOnlineSettings::GetFacebookAppId();
        mFacebook->OpenSession(appId.CStr(), permissions, this);
    }
    // The connector holds a pointer to this scene, so the scene should stay open until its notice
    // arrives.
    SetCloseEnabled(false);
    // A connector that is not opening a session (this platform's never does) sends no session
    // notice: the screen would stay without a working "close".
    if (!mFacebook || mFacebook->GetState() == 0)
        OnSessionFailed();
}

void GShareScene::OnError(IGJSONData& info)
{
    // A failed check comes before "close" is disabled, so there is nothing to enable again.
    if (info.mKey && strcmp(info.mKey, "internet") == 0)
        OSMessageBox("Could not connect to server. Please check your network connection and try again.", "Alert",
                     OS_MB_OK);
}

void GShareScene::OnSessionOpened()
{
    IGJSONData params(nullptr);
    params.AddChild(new IGJSONData("message", ""));
    params.AddChild(new IGJSONData("link", IGOnlineSettings::GetStoreURL().CStr()));
    params.AddChild(new IGJSONData("picture", IGOnlineSettings::GetIconURL().CStr()));
    params.AddChild(new IGJSONData("name", kTitle));
    params.AddChild(new IGJSONData("caption", kTitle));
    params.AddChild(new IGJSONData("description", kDescription));
    if (mFacebook)
        mFacebook->Request("stream.publish", params, &mPostHandler);
}

void GShareScene::OnSessionFailed()
{
    SetCloseEnabled(true);
}

// All three notices of the post handler lead here, so a failed post also frees "close" and ends
// the session.
void GShareScene::EndFacebookPost()
{
    SetCloseEnabled(true);
    if (mFacebook)
        mFacebook->CloseSession();
}

void GShareScene::ShareByMail()
{
    mMailSubject = IGString(kTitle);
    IGString store = IGOnlineSettings::GetStoreURL();
    mMailBody = IGString(kDescription);
    // The link follows after a blank line; without a store address the body is the description
    // alone.
    if (!store.IsEmpty())
        mMailBody = mMailBody + IGString("\n\n") + store;
}

void GShareScene::GSendMessageOnFacebookHandler::OnError(IGJSONData& /*info*/)
{
    if (mScene)
        mScene->EndFacebookPost();
}

void GShareScene::GSendMessageOnFacebookHandler::OnComplete(IGJSONData& /*result*/)
{
    if (mScene)
        mScene->EndFacebookPost();
}

void GShareScene::GSendMessageOnFacebookHandler::OnResult()
{
    if (mScene)
        mScene->EndFacebookPost();
}

void GCloseShareTask::Execute(GWindow* window)
{
    if (!window)
        return;
    // The window gives the scene up and returns it, and the task frees it. If it is already gone,
    // deleting null does nothing.
    delete window->DeleteSceneByName("share");
    window->ClearPendingTap();
}

void GSareFacebookTask::Execute(GWindow* window)
{
    GShareScene* scene = OpenShareScene(window);
    // The check reports to the scene through its connection handler base, which leads to
    // OnComplete or OnError.
    OSCheckInternetConnection(scene ? static_cast<IGNetConnectionHandler*>(scene) : nullptr);
}

void GShareMailTask::Execute(GWindow* window)
{
    if (GShareScene* scene = OpenShareScene(window))
        scene->ShareByMail();
}
