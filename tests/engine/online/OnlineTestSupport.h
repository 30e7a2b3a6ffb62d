#pragma once

#include <string>
#include <vector>

#include "engine/core/IGNetConnectionHandler.h"
#include "engine/online/IGHTTP.h"

// A fresh folder under the test's XDG data folder (or /tmp), removed with its files.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    // The folder path with a trailing '/'.
    const std::string& Path() const { return mPath; }
    std::string File(const char* name) const { return mPath + name; }

private:
    std::string mPath;
};

void WriteBytes(const std::string& path, const std::string& bytes);
// The whole file; "" when missing.
std::string ReadBytes(const std::string& path);

// An HTTP request whose reply the test sets; the reply buffer holds exactly its bytes, with
// no terminator after them, so a reader that runs past the size is caught by the sanitizer.
class ScriptedHTTP : public IGHTTP
{
public:
    ~ScriptedHTTP() override;
    void SetReply(const std::string& bytes);

    void Open(const char* url, float timeoutSeconds) override;
    void Send(const char* body) override { mSent.push_back(body ? body : "(null)"); }
    int GetStatus() override { return 200; }
    const u8* GetData() override { return mData; }
    int GetDataSize() override { return mSize; }
    void SetHandler(IGHTTPHandler* handler) override { mHandler = handler; }

    std::vector<std::string> mOpened;
    std::vector<std::string> mSent;
    IGHTTPHandler* mHandler = nullptr;
    u8* mData = nullptr;
    int mSize = 0;
};

// Records every notice as "complete key=value" or "error key" ("(none)" for a null key).
class RecordingListener : public IGNetConnectionHandler
{
public:
    void OnError(IGJSONData& info) override;
    void OnComplete(IGJSONData& result) override;

    std::vector<std::string> mEvents;
};

// Captures log messages while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    static std::vector<std::string>& Lines();
};
