/*
 * Checks the crash filter, which asks the user what to dump, and the signal handlers that lead to
 * it. Most tests call the filter directly with a scripted host that supplies the answer and a fake
 * writer that notes its arguments. The real crash tests run in a child process, whose exit code
 * and dump file are then examined from here. Host and writer are global settings, so the fixture
 * installs them before each test and removes them after it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/OSMessageBox.h"
#include "engine/platform/OSCrashDump.h"
#include "engine/platform/host/OSScriptedHost.h"

namespace
{
// Global because the writer is a plain function with no object to keep its results in. Only the
// count is reset between tests, so the last type means something only when the count is not zero.
int gWrites = 0;
OSDumpType gLastType = OS_DUMP_NORMAL;
int gLastSignal = 0;

bool FakeWriter(int fd, OSDumpType type, const OSCrashInfo* info)
{
    gWrites++;
    gLastType = type;
    gLastSignal = info->mSignal;
    // The text is shorter than the old dump, so leftovers of an untruncated file would show behind
    // it.
    return write(fd, "short", 5) == 5;
}

bool FailingWriter(int, OSDumpType, const OSCrashInfo*)
{
    return false;
}

std::string ReadFile(const std::string& path)
{
    // A missing file reads as an empty string, the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test works in a fresh folder of its own, the working folder of the crash file.
class CrashDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/calvento-crash-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        mFolder = folder;
        ASSERT_NE(nullptr, getcwd(mOldFolder, sizeof(mOldFolder)));
        // The dump is written under a relative name, so the working folder decides where it lands.
        ASSERT_EQ(0, chdir(folder));
        OSSetHost(&mHost);
        OSSetDumpWriter(&FakeWriter);
        gWrites = 0;
    }
    void TearDown() override
    {
        OSSetDumpWriter(nullptr);
        // The host is a member of this fixture and is destroyed with it, so the global pointer has
        // to go first.
        OSSetHost(nullptr);
        // rmdir removes only an empty folder, so the dump goes first, and the working folder is
        // changed back before its own removal.
        unlink((mFolder + "/crash.mdmp").c_str());
        EXPECT_EQ(0, chdir(mOldFolder));
        rmdir(mFolder.c_str());
    }
    void PutOldDump() { std::ofstream(kCrashDumpFile) << "an older and much longer dump"; }

    OSScriptedHost mHost;
    std::string mFolder;
    char mOldFolder[4096];
    OSCrashInfo mInfo = {SIGSEGV, nullptr, 1, nullptr};
};

struct AnswerCase
{
    int answer;
    int writes;
    OSDumpType type;
    const char* file; // what crash.mdmp holds afterwards
};

class CrashAnswerTest : public CrashDumpTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(CrashAnswerTest, TheAnswerChoosesTheDump)
{
    PutOldDump();
    // A waiting quit would close a message box as soon as it opened. The filter therefore has to
    // take it out before asking and post it again afterwards, with the same code 3.
    mHost.PostQuitMessage(3);
    mHost.QueueBoxAnswer(GetParam().answer);

    EXPECT_EQ(OS_EXCEPTION_EXECUTE_HANDLER, CrashDumpFilter(&mInfo));

    ASSERT_EQ(1, mHost.mBoxes.Count());
    EXPECT_STREQ("Error occured! Press \"Yes\" for create full dump( large size ),\"No\" for create mini dump or "
                 "\"Cancel\" not create dump;Please send crash.mdp to developers! Thank you.... ",
                 mHost.mBoxes[0].mText.CStr());
    EXPECT_STREQ("Error", mHost.mBoxes[0].mCaption.CStr());
    EXPECT_EQ(OS_MB_YESNOCANCEL, mHost.mBoxes[0].mType);
    // The host noted whether a quit was waiting when the box appeared.
    EXPECT_FALSE(mHost.mBoxes[0].mQuitPending);
    EXPECT_EQ(GetParam().writes, gWrites);
    if (GetParam().writes)
    {
        EXPECT_EQ(GetParam().type, gLastType);
    }
    // Yes and No replace the old dump completely; Cancel must not even truncate it.
    EXPECT_EQ(GetParam().file, ReadFile(kCrashDumpFile));
    // The quit that was waiting is waiting again, with its code.
    OSMessage quit;
    ASSERT_TRUE(mHost.PeekMessage(&quit, nullptr, OS_WM_QUIT, OS_WM_QUIT, true));
    EXPECT_EQ(3u, quit.mWParam);
}

INSTANTIATE_TEST_SUITE_P(Answers, CrashAnswerTest,
                         ::testing::Values(AnswerCase{OS_IDYES, 1, OS_DUMP_FULL_MEMORY, "short"},
                                           AnswerCase{OS_IDNO, 1, OS_DUMP_NORMAL, "short"},
                                           AnswerCase{OS_IDCANCEL, 0, OS_DUMP_NORMAL,
                                                      "an older and much longer dump"}));

TEST_F(CrashDumpTest, WithoutADumpWriterTheQuestionIsAskedAndNothingIsWritten)
{
    // One box in total means that a lacking writer is not reported as a failed dump.
    OSSetDumpWriter(nullptr);
    mHost.QueueBoxAnswer(OS_IDNO);
    CrashDumpFilter(&mInfo);
    EXPECT_EQ(1, mHost.mBoxes.Count());
    EXPECT_EQ("", ReadFile(kCrashDumpFile));
}

TEST_F(CrashDumpTest, AFailingDumpIsReported)
{
    OSSetDumpWriter(&FailingWriter);
    // The quit has to be held back for the second box as well, and be waiting again only after
    // both.
    mHost.PostQuitMessage(0);
    mHost.QueueBoxAnswer(OS_IDYES);
    CrashDumpFilter(&mInfo);
    ASSERT_EQ(2, mHost.mBoxes.Count());
    EXPECT_STREQ("crash dump can not be created or saved!", mHost.mBoxes[1].mText.CStr());
    EXPECT_STREQ("Error", mHost.mBoxes[1].mCaption.CStr());
    EXPECT_EQ(OS_MB_OK, mHost.mBoxes[1].mType);
    EXPECT_FALSE(mHost.mBoxes[1].mQuitPending);
    EXPECT_TRUE(mHost.HasPendingQuit());
}

TEST_F(CrashDumpTest, ACrashAsksWritesAndEndsTheProcessWithAnErrorCode)
{
    // The body runs in a child process, so the handlers and the crash stay there, while the file
    // it writes remains for the checks below. OSLoadDumpWriter replaces the fake writer in the
    // child only. The exit code is 128 plus the signal, here 128 + 11 = 139.
    EXPECT_EXIT(
        {
            mHost.QueueBoxAnswer(OS_IDNO);
            OSLoadDumpWriter();
            OSInstallCrashHandler();
            raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(128 + SIGSEGV), "");
    std::string dump = ReadFile(kCrashDumpFile);
    // Position 0 means that the report starts the file.
    EXPECT_EQ(0u, dump.find("Calvento crash report\nsignal 11"));
    EXPECT_NE(std::string::npos, dump.find("dump normal"));
    EXPECT_NE(std::string::npos, dump.find("\nmemory map\n"));
    EXPECT_NE(std::string::npos, dump.find("[stack]"));
}

TEST_F(CrashDumpTest, AbortIsCaughtToo)
{
    // The child keeps the fake writer from SetUp, hence the short content; the exit code is 128 +
    // 6 = 134.
    EXPECT_EXIT(
        {
            mHost.QueueBoxAnswer(OS_IDNO);
            OSInstallCrashHandler();
            abort();
        },
        ::testing::ExitedWithCode(128 + SIGABRT), "");
    EXPECT_EQ("short", ReadFile(kCrashDumpFile));
}

TEST_F(CrashDumpTest, TheBreakpointTrapIsLeftAlone)
{
    struct sigaction before, after;
    // With a null second argument sigaction only reads the current handler.
    sigaction(SIGTRAP, nullptr, &before);
    ASSERT_TRUE(OSInstallCrashHandler());
    sigaction(SIGTRAP, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
    struct sigaction segv;
    sigaction(SIGSEGV, nullptr, &segv);
    // A separate signal stack lets the handler run even when the crash was an overflow of the
    // normal one.
    EXPECT_TRUE(segv.sa_flags & SA_ONSTACK);
    // Back to the default, so later failures of this program are not caught.
    signal(SIGSEGV, SIG_DFL);
    signal(SIGBUS, SIG_DFL);
    signal(SIGFPE, SIG_DFL);
    signal(SIGILL, SIG_DFL);
    signal(SIGABRT, SIG_DFL);
}
} // namespace
