/*
 * Checks the addresses IGTolGlobalTop builds for a score service and how replies reach a listener,
 * without network traffic. GetTops and SendScore queue a command in mPendingCommands with a
 * connection that does not answer. To play a reply, a test swaps in a ScriptedHTTP with Script and
 * calls OnComplete on the command; a transport error is played with OnError. The command then
 * passes a result tree or an empty node to its listener and leaves the queue, so a pointer to it
 * taken earlier must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "OnlineTestSupport.h"
#include "engine/core/IGJSONData.h"
#include "engine/core/IGMD5.h"
#include "engine/online/IGTolGTRequestTopsCommand.h"
#include "engine/online/IGTolGlobalTop.h"
#include "engine/online/IGTolGlobalTopCommand.h"
#include "engine/online/OSHTTP.h"

namespace
{
const char kBase[] = "http://scores.test:8080/game-server/global/";
const char kKey[] = "k3y0test9abcdefghij1";

std::string Address(IGTolGlobalTop& client, int index)
{
    return client.mPendingCommands[index]->mAddress.CStr();
}

// Puts a scripted reply in place of the command's inert connection.
ScriptedHTTP* Script(IGTolGlobalTopCommand* command, const std::string& reply)
{
    // The old connection is deleted before its pointer is overwritten, and the command holds the
    // new one from here on. Script has to run before OnComplete, which reads the reply from the
    // connection.
    delete command->mConnection;
    ScriptedHTTP* http = new ScriptedHTTP();
    http->SetReply(reply);
    command->mConnection = http;
    return http;
}

// Keeps the reply tree of the last notice.
class TreeListener : public IGNetConnectionHandler
{
public:
    void OnError(IGJSONData& info) override
    {
        errors++;
        errorHadKey = info.mKey != nullptr;
        errorChildren = info.mChildren.mCount;
    }
    // Flattens the tree into strings during the notice, so the checks do not depend on how long
    // the tree lives. A record becomes its key, a colon and its fields, as in
    // "global-tops:place=1,name=Ann". A null result key is stored as "(none)" to tell it from an
    // empty one.
    void OnComplete(IGJSONData& result) override
    {
        completes++;
        text = result.GetString() ? result.GetString() : "";
        key = result.mKey ? result.mKey : "(none)";
        records.clear();
        for (int i = 0; i < result.mChildren.mCount; i++)
        {
            IGJSONData* record = result.mChildren[i];
            std::string row = std::string(record->mKey) + ":";
            for (int j = 0; j < record->mChildren.mCount; j++)
                row += std::string(j ? "," : "") + record->mChildren[j]->mKey + "=" + record->mChildren[j]->GetString();
            records.push_back(row);
        }
    }
    int errors = 0;
    int completes = 0;
    bool errorHadKey = false;
    // -1 marks that no error notice came, as 0 is a real child count.
    int errorChildren = -1;
    std::string text;
    std::string key;
    std::vector<std::string> records;
};
} // namespace

TEST(GlobalTopSignature, FNV1MultipliesThenMixesEachByte)
{
    EXPECT_EQ(0x811C9DC5u, IGTolGlobalTop::FNV1("", 0));
    // FNV-1 multiplies first and then mixes in the byte: 0x811C9DC5 times 0x01000193 is 0x050C5D1F
    // in 32 bits, and xor with 0x61 gives 0x050C5D7E. The FNV-1a order would give 0xE40C292C.
    EXPECT_EQ(0x050C5D7Eu, IGTolGlobalTop::FNV1("a", 1));
    EXPECT_EQ(0x31F0B262u, IGTolGlobalTop::FNV1("foobar", 6));
}

TEST(GlobalTopSignature, SignedDecimalOverKeyIdNameScoreAndPack)
{
    IGString bob = MD5Hex("Bob");
    // The 32-bit hash is printed as a signed decimal. The two calls differ in the score alone. The
    // second hash is 2830289146, above 2147483647, so it prints as 2830289146 - 4294967296 =
    // -1464678150.
    EXPECT_STREQ("1567455988", IGTolGlobalTop::Signature(kKey, "", bob, "Bob", "7", "1").CStr());
    // A hash with its top bit set reads as a negative number.
    EXPECT_STREQ("-1464678150", IGTolGlobalTop::Signature(kKey, "", bob, "Bob", "100", "1").CStr());
}

TEST(GlobalTopRequests, ScoreAddressEncodesTheNameAndSignsItUnencoded)
{
    LogCapture log;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.SendScore(nullptr, "2", "A B", 1234, "");
    ASSERT_EQ(1, client.mPendingCommands.mCount);
    // With an empty player id, the MD5 of the name takes its place. It is computed from the name
    // with its space, while the address carries A%20B. The last path part is the signature.
    std::string id = MD5Hex("A B").CStr();
    EXPECT_EQ("5ae395e8ab6a4121fc3445afdde6b13f", id);
    EXPECT_EQ(std::string(kBase) + "send-score/3/2/" + id + "/A%20B/1234/299291420", Address(client, 0));
    EXPECT_EQ(std::string::npos, Address(client, 0).find(kKey));

    // A given player id replaces the name's digest.
    client.SendScore(nullptr, "1", "Bob", 7, "player-9");
    EXPECT_NE(std::string::npos, Address(client, 1).find("/1/player-9/Bob/7/"));
    Script(client.mPendingCommands[1], "ok");
    // The command is run to its end so that lines logged for the reply are searched too.
    client.mPendingCommands[1]->OnComplete(0);
    for (const std::string& line : LogCapture::Lines())
        EXPECT_EQ(std::string::npos, line.find(kKey)) << line;
}

TEST(GlobalTopRequests, TopsAddressEndsInTwentyFiveAndOne)
{
    IGTolGlobalTop client(kBase, "3", kKey);
    client.GetTops(nullptr, "4", "Bob", "");
    ASSERT_EQ(1, client.mPendingCommands.mCount);
    EXPECT_EQ(std::string(kBase) + "get-tops/3/4/" + MD5Hex("Bob").CStr() + "/25/1", Address(client, 0));
}

TEST(GlobalTopRequests, RequestsAreHeldOnInertConnectionsThatNeverAnswer)
{
    TreeListener listener;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.GetTops(&listener, "1", "Bob", "");
    client.SendScore(&listener, "1", "Bob", 5, "");
    ASSERT_EQ(2, client.mPendingCommands.mCount);
    for (int i = 0; i < 2; i++)
    {
        OSHTTP* http = dynamic_cast<OSHTTP*>(client.mPendingCommands[i]->mConnection);
        ASSERT_NE(nullptr, http);
        EXPECT_EQ(client.mPendingCommands[i], http->mHandler);
        EXPECT_EQ(0, http->GetDataSize());
        EXPECT_EQ(nullptr, http->GetData());
    }
    EXPECT_EQ(0, listener.completes + listener.errors);
}

TEST(GlobalTopRequests, WithoutAServiceAddressNothingIsBuilt)
{
    LogCapture log;
    IGTolGlobalTop client("", "3", kKey);
    client.GetTops(nullptr, "1", "Bob", "");
    client.SendScore(nullptr, "1", "Bob", 5, "");
    EXPECT_EQ(0, client.mPendingCommands.mCount);
    for (const std::string& line : LogCapture::Lines())
        EXPECT_EQ(std::string::npos, line.find(kKey));
}

TEST(GlobalTopRequests, CancelWithdrawsOnlyTheHandlersCommands)
{
    TreeListener a, b;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.GetTops(&a, "1", "Bob", "");
    client.GetTops(&b, "2", "Bob", "");
    client.SendScore(&a, "1", "Bob", 5, "");
    // The commands of a stand at 0 and 2, around the one of b, so both have to go and b's moves to
    // index 0.
    client.CancelCommands(&a);
    ASSERT_EQ(1, client.mPendingCommands.mCount);
    EXPECT_EQ(&b, client.mPendingCommands[0]->mResultHandler);
    // A command that is not pending is left alone.
    IGTolGlobalTopCommand stray(&client, &a, "x");
    // stray lives on the stack and was not queued, so RemoveCommand must not delete it.
    client.RemoveCommand(&stray);
    EXPECT_EQ(1, client.mPendingCommands.mCount);
}

TEST(GlobalTopReplies, ScoreReplyIsReadWithItsLength)
{
    TreeListener listener;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.SendScore(&listener, "1", "Bob", 5, "");
    IGTolGlobalTopCommand* command = client.mPendingCommands[0];
    Script(command, "OK saved");
    command->OnComplete(0);
    EXPECT_EQ(1, listener.completes);
    // A score result has an empty key and the whole reply as its text, while a tops result has a
    // null key and its records as children.
    EXPECT_EQ("", listener.key);
    EXPECT_EQ("OK saved", listener.text);
    EXPECT_EQ(0, client.mPendingCommands.mCount);
}

TEST(GlobalTopReplies, TransportErrorGivesAnEmptyNodeAndEndsTheCommand)
{
    TreeListener listener;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.GetTops(&listener, "1", "Bob", "");
    client.mPendingCommands[0]->OnError(404);
    EXPECT_EQ(1, listener.errors);
    EXPECT_FALSE(listener.errorHadKey);
    EXPECT_EQ(0, listener.errorChildren);
    EXPECT_EQ(0, client.mPendingCommands.mCount);
}

TEST(GlobalTopReplies, TopsReplyBecomesRecordsOfFourInOrder)
{
    const std::string reply = "<?xml version=\"1.0\"?><tops>"
                              "<global-tops>"
                              "<player place=\"1\" name=\"Ann\" me=\"0\">900</player>"
                              "<player place=\"2\" name=\"Bob\">800</player>" // no "me": skipped
                              "<player place=\"3\" name=\"Cy\" me=\"0\"/>"    // no score text: skipped
                              "<player place=\"4\" name=\"Bob\" me=\"1\">700</player>"
                              "</global-tops>"
                              "<personal-tops><player place=\"4\" name=\"Bob\" me=\"1\">700</player></personal-tops>"
                              "</tops>";
    TreeListener listener;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.GetTops(&listener, "1", "Bob", "");
    IGTolGlobalTopCommand* command = client.mPendingCommands[0];
    Script(command, reply);
    command->OnComplete(0);
    ASSERT_EQ(1, listener.completes);
    EXPECT_EQ("(none)", listener.key);
    // Five players give three records, as a player lacking "me" or its text is skipped. The
    // element text becomes the fourth field, score. The global list comes out before the personal
    // one.
    std::vector<std::string> expected = {
        "global-tops:place=1,name=Ann,me=0,score=900",
        "global-tops:place=4,name=Bob,me=1,score=700",
        "personal-tops:place=4,name=Bob,me=1,score=700",
    };
    EXPECT_EQ(expected, listener.records);
    EXPECT_EQ(0, client.mPendingCommands.mCount);
}

TEST(GlobalTopReplies, BadRepliesGiveAnErrorAndBoundedLogLines)
{
    std::string deep;
    for (int i = 0; i < 2000; i++)
        deep += "<a>";
    struct Case
    {
        const char* what;
        std::string reply;
    };
    // The zero-byte reply is 7 + 1 + 27 = 35 bytes long. Its first seven form a valid document, so
    // the error shows that the reply is read by its length and not up to the zero. A lone comment
    // has no root element, which counts as an error as well.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", "<tops><global-tops><player place=\"1\" name=\"Ann\" me=\"0\">9"},
        {"not xml", "HTTP/1.1 500 oops \x01\x02\x7f"},
        {"zero byte hides a tail", std::string("<tops/>\0<tops><global-tops/></tops>", 35)},
        {"nested too deep", deep},
        {"huge unparsable", std::string(100000, '<')},
        {"no root element", "<!-- nothing here -->"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        TreeListener listener;
        IGTolGlobalTop client(kBase, "3", kKey);
        client.GetTops(&listener, "1", "Bob", "");
        IGTolGlobalTopCommand* command = client.mPendingCommands[0];
        Script(command, c.reply);
        command->OnComplete(0);
        EXPECT_EQ(1, listener.errors);
        EXPECT_FALSE(listener.errorHadKey);
        EXPECT_EQ(0, listener.completes);
        EXPECT_EQ(0, client.mPendingCommands.mCount);
        // A log line may not grow with the reply: the longest reply here has 100000 characters,
        // and a line has to stay under 400.
        for (const std::string& line : LogCapture::Lines())
            EXPECT_LT(line.size(), 400u);
    }
}

TEST(GlobalTopReplies, HostileButWellFormedReplyStaysData)
{
    std::string longName(5000, 'x');
    const std::string reply = "<r><global-tops><player place=\"&lt;1&gt;\" name=\"" + longName +
                              "\" me=\"%s%n\">&amp;%d</player></global-tops><global-tops><player place=\"9\" "
                              "name=\"second list\" me=\"0\">1</player></global-tops></r>";
    LogCapture log;
    TreeListener listener;
    IGTolGlobalTop client(kBase, "3", kKey);
    client.GetTops(&listener, "1", "Bob", "");
    Script(client.mPendingCommands[0], reply);
    client.mPendingCommands[0]->OnComplete(0);
    ASSERT_EQ(1, listener.completes);
    // Only the first "global-tops" list counts.
    ASSERT_EQ(1u, listener.records.size());
    // Entities come out decoded, percent signs pass through as plain characters, and the
    // 5000-character name is not shortened.
    EXPECT_EQ("global-tops:place=<1>,name=" + longName + ",me=%s%n,score=&%d", listener.records[0]);
}

TEST(GlobalTopReplies, ListenerMayCancelAndRequestDuringItsNotice)
{
    struct Reentrant : IGNetConnectionHandler
    {
        IGTolGlobalTop* client = nullptr;
        int notices = 0;
        void OnComplete(IGJSONData&) override
        {
            notices++;
            client->CancelCommands(this);
            client->GetTops(this, "2", "Bob", "");
        }
    } listener;
    IGTolGlobalTop client(kBase, "3", kKey);
    listener.client = &client;
    client.GetTops(&listener, "1", "Bob", "");
    client.GetTops(&listener, "1", "Bob", "");
    Script(client.mPendingCommands[0], "<r/>");
    // Two commands are queued. The notice of the first cancels the second and queues a request for
    // pack 2, so one remains. Finishing the first command must not remove the new one, and the
    // cancelled one must not report, hence one notice.
    client.mPendingCommands[0]->OnComplete(0);
    EXPECT_EQ(1, listener.notices);
    ASSERT_EQ(1, client.mPendingCommands.mCount);
    EXPECT_NE(std::string::npos, Address(client, 0).find("get-tops/3/2/"));
}
