#pragma once

#include "engine/core/IGString.h"
#include "engine/online/IGHTTP.h"

// The inert request of this platform: it opens no connection, sends nothing and never calls
// its handler; the reply stays empty.
class OSHTTP : public IGHTTP
{
public:
    // A new request; the caller owns it.
    static IGHTTP* Create();

    OSHTTP();
    ~OSHTTP() override;

    void Open(const char* url, float timeoutSeconds) override;
    void Send(const char* body) override;
    int GetStatus() override { return mStatus; }
    const u8* GetData() override { return mData; }
    int GetDataSize() override { return mDataSize; }
    void SetHandler(IGHTTPHandler* handler) override { mHandler = handler; }

    IGHTTPHandler* mHandler; // not owned; never called
    s32 mStatus;
    u8* mData; // owned (malloc); null
    s32 mDataSize;
    IGString mText;

private:
    OSHTTP(const OSHTTP&) = delete;
    OSHTTP& operator=(const OSHTTP&) = delete;
};
