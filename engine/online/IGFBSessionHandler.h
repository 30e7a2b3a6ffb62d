#pragma once

// Listener of a Facebook session.
class IGFBSessionHandler
{
public:
    virtual void OnSessionOpened() = 0;
    virtual void OnSessionFailed() = 0;
    // Sent by nothing.
    virtual void OnSessionNotice() {}

protected:
    virtual ~IGFBSessionHandler() {}
};
