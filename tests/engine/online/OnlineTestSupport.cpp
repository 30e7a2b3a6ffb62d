/*
 * Gives the online tests their scratch folder, file helpers, scripted HTTP reply, recording
 * listener and log capture. The recorders turn what they receive into plain strings, which a test
 * compares afterwards.
 */
#include "OnlineTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/IGJSONData.h"
#include "engine/core/OSLog.h"

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over in favour of /tmp.
    std::string base = xdg && xdg[0] == '/' ? xdg : "/tmp";
    fs::create_directories(base);
    std::string pattern = base + "/online-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable copy that ends in a zero
    // byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    char* made = mkdtemp(buffer.data());
    mPath = std::string(made ? made : "/tmp") + "/";
}

TempFolder::~TempFolder()
{
    std::error_code error;
    fs::remove_all(mPath, error);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Truncating drops the tail of a longer earlier file, and the stream closes on return, so the
    // bytes can be read back at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ScriptedHTTP::~ScriptedHTTP()
{
    free(mData);
}

void ScriptedHTTP::SetReply(const std::string& bytes)
{
    free(mData);
    // An empty reply leaves a null pointer with size 0. Pointers taken from GetData before this
    // call are dead after it.
    mData = nullptr;
    mSize = static_cast<int>(bytes.size());
    if (mSize > 0)
    {
        mData = static_cast<u8*>(malloc(bytes.size()));
        memcpy(mData, bytes.data(), bytes.size());
    }
}

void ScriptedHTTP::Open(const char* url, float timeoutSeconds)
{
    (void)timeoutSeconds;
    mOpened.push_back(url ? url : "(null)");
}

void RecordingListener::OnError(IGJSONData& info)
{
    mEvents.push_back(std::string("error ") + (info.mKey ? info.mKey : "(none)"));
}

void RecordingListener::OnComplete(IGJSONData& result)
{
    std::string text = std::string("complete ") + (result.mKey ? result.mKey : "(none)");
    // An integer 7 under the key score gives "complete score=7"; a value of another type is
    // recorded by its key alone.
    if (result.mType == kJSONTypeInt)
        text += "=" + std::to_string(result.mInt);
    mEvents.push_back(text);
}

namespace
{
void CaptureSink(const char* prefix, const char* message)
{
    (void)prefix;
    LogCapture::Lines().push_back(message);
}
} // namespace

LogCapture::LogCapture()
{
    Lines().clear();
    OSSetLogSink(CaptureSink);
}

LogCapture::~LogCapture()
{
    OSSetLogSink(nullptr);
}

// One list is shared by all captures: it stays readable after a capture ends and is emptied when
// the next one starts.
std::vector<std::string>& LogCapture::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}
