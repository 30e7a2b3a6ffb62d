#pragma once

#include "engine/core/IGString.h"
#include "engine/online/IGFBConnect.h"

// The inert connector of this platform: it never opens a session and never calls a handler,
// so GetState stays 0 after OpenSession; callers that wait for a session notice can read that.
class OSFBConnect : public IGFBConnect
{
public:
    // A new connector; the caller owns it.
    static IGFBConnect* Create();

    OSFBConnect();

    void OpenSession(const char* applicationId, IGVector<IGString>& permissions, IGFBSessionHandler* handler) override;
    void CloseSession() override {}
    int GetState() override { return mState; }
    bool IsLoggedIn() override { return mState == 1; }
    const char* GetSessionText() override { return mSessionText.CStr(); }
    void Request(const char* method, IGJSONData& params, IGNetConnectionHandler* handler) override;

    IGString mSessionText;
    s32 mState;
};
