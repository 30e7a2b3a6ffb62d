/*
 * Checks that the HTTP, Facebook and analytics objects made by the OS factories accept calls but
 * never answer, and that the default connection listener ignores its notices. The handlers passed
 * in only count or record, so an unexpected answer shows as a nonzero count or an event. The last
 * tests cover the score client built from the build settings and the cleaning of outside text
 * before it is logged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OnlineTestSupport.h"
#include "engine/core/IGJSONData.h"
#include "engine/online/IGFBSessionHandler.h"
#include "engine/online/IGHTTPHandler.h"
#include "engine/online/IGLogText.h"
#include "engine/online/IGOnlineSettings.h"
#include "engine/online/IGTolGlobalTop.h"
#include "engine/online/OSFBConnect.h"
#include "engine/online/OSFlurryAPI.h"
#include "engine/online/OSHTTP.h"

namespace
{
struct CountingHTTPHandler : IGHTTPHandler
{
    // One counter serves both callbacks, so zero proves that neither was called.
    int calls = 0;
    void OnError(int) override { calls++; }
    void OnComplete(int) override { calls++; }
};

struct CountingSession : IGFBSessionHandler
{
    int calls = 0;
    void OnSessionOpened() override { calls++; }
    void OnSessionFailed() override { calls++; }
};
} // namespace

TEST(InertInterfaces, HTTPRequestNeverAnswers)
{
    CountingHTTPHandler handler;
    std::unique_ptr<IGHTTP> http(OSHTTP::Create());
    http->Open("http://example.invalid/x", 30.0f);
    http->SetHandler(&handler);
    http->Send("");
    // A null body has to be accepted just like the empty one.
    http->Send(nullptr);
    EXPECT_EQ(0, handler.calls);
    EXPECT_EQ(0, http->GetStatus());
    EXPECT_EQ(nullptr, http->GetData());
    EXPECT_EQ(0, http->GetDataSize());
}

TEST(InertInterfaces, FacebookNeverOpensASessionOrAnswers)
{
    CountingSession session;
    RecordingListener results;
    std::unique_ptr<IGFBConnect> facebook(OSFBConnect::Create());
    EXPECT_FALSE(facebook->IsLoggedIn());
    IGVector<IGString> permissions;
    permissions.PushBack("publish_stream");
    facebook->OpenSession("app", permissions, &session);
    IGJSONData params(nullptr);
    // The session asked for above never opened, and the listener must hear nothing of this
    // request, not even an error.
    facebook->Request("stream.publish", params, &results);
    facebook->CloseSession();
    EXPECT_FALSE(facebook->IsLoggedIn());
    EXPECT_EQ(0, facebook->GetState());
    EXPECT_STREQ("", facebook->GetSessionText());
    EXPECT_EQ(0, session.calls);
    EXPECT_TRUE(results.mEvents.empty());

    std::unique_ptr<IGFlurryAPI> analytics(OSFlurryAPI::Create());
    IGVector<IGString> keys, values;
    keys.PushBack("CountLevels");
    values.PushBack("3");
    analytics->LogEvent("iPad_SessionLevelsCompleted", keys, values);
    analytics->LogEvent("iPad_ButtonTouch");
}

TEST(InertInterfaces, ListenerWithoutOverridesIgnoresNotices)
{
    IGNetConnectionHandler plain;
    IGJSONData node("internet");
    plain.OnError(node);
    plain.OnComplete(node);
    plain.OnResult();
    EXPECT_STREQ("internet", node.mKey);
}

TEST(OnlineSettings, ScoreClientFromTheBuildSettingsSendsNothingWithoutAHost)
{
    IGString host = IGOnlineSettings::GetScoreHost();
    IGString base = IGOnlineSettings::GetScoreBaseAddress();
    IGTolGlobalTop client(base, "3", IGOnlineSettings::GetScoreKey());
    client.GetTops(nullptr, "1", "Bob", "");
    // The host depends on the build settings, so either branch may run. Without a host the base
    // address is empty too and GetTops leaves nothing pending; with one, the single call leaves
    // exactly one command.
    if (host.IsEmpty())
    {
        EXPECT_TRUE(base.IsEmpty());
        EXPECT_EQ(0, client.mPendingCommands.mCount);
    }
    else
    {
        EXPECT_EQ(std::string("http://") + host.CStr() + ":8080/game-server/global/", base.CStr());
        EXPECT_EQ(1, client.mPendingCommands.mCount);
    }
}

TEST(OnlineLogText, OutsideTextIsCutAndControlBytesMasked)
{
    std::string longText(1000, 'a');
    IGString cut = IGLogText(longText.data(), static_cast<int>(longText.size()));
    // The three extra characters are the dots, which come on top of the limit.
    EXPECT_EQ(kLogTextLimit + 3, cut.Length());
    EXPECT_EQ(std::string(kLogTextLimit, 'a') + "...", cut.CStr());
    // The explicit length of 5 keeps the zero byte inside the text. Newline and zero each turn
    // into one question mark, so the length does not change.
    EXPECT_STREQ("a?b?c", IGLogText(std::string("a\nb\0c", 5).data(), 5).CStr());
    EXPECT_STREQ("", IGLogText(nullptr, 5).CStr());
}
