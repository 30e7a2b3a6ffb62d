#pragma once

#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"
#include "engine/online/IGFBSessionHandler.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"

class IGFBConnect;

// The share screen "share": close, post to Facebook, share by e-mail. The Facebook post waits for
// the connectivity notice, opens a session and posts the game's texts; "close" is disabled while
// a session is being opened or a post runs. The e-mail share prepares its texts and sends nothing.
class GShareScene : public GGameScene, public IGNetConnectionHandler, public IGFBSessionHandler
{
public:
    // Ends the post on any answer of the post request.
    class GSendMessageOnFacebookHandler : public IGNetConnectionHandler
    {
    public:
        explicit GSendMessageOnFacebookHandler(GShareScene* scene) : mScene(scene) {}
        void OnError(IGJSONData& info) override;
        void OnComplete(IGJSONData& result) override;
        void OnResult() override;
        GShareScene* mScene;
    };

    static const char* const kTitle;
    static const char* const kDescription;

    static FWBaseClass* Create();

    GShareScene();
    const char* GetClassName() const override;
    ~GShareScene() override;
    void OnLoadedFromXML() override;
    bool OnTouchBegan(float x, float y, int n) override;
    bool OnTouchEnded(float x, float y, int n) override;
    void OnTouchMoved(float x, float y, int n) override;

    // Connectivity notices.
    void OnError(IGJSONData& info) override;
    void OnComplete(IGJSONData& result) override;
    // Session notices.
    void OnSessionOpened() override;
    void OnSessionFailed() override;

    void EndFacebookPost();
    // Fills the mail subject and body; this platform has no mail client to hand them to.
    void ShareByMail();
    void SetCloseEnabled(bool enabled);

    GSendMessageOnFacebookHandler mPostHandler;
    GButtonGroup mButtonGroup; // not owned
    IGFBConnect* mFacebook;    // the window's; not owned
    IGString mMailSubject;
    IGString mMailBody;

private:
    GShareScene(const GShareScene&) = delete;
    GShareScene& operator=(const GShareScene&) = delete;
};

class GCloseShareTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GCloseShareTask(); }
};

// Asks for the connectivity notice on behalf of the open share screen (looked up when it runs).
class GSareFacebookTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GSareFacebookTask(); }
};

class GShareMailTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GShareMailTask(); }
};
