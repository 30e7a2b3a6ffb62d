/*
 * Exercises the platform layer on real files in a separate folder per test: streams, whole-file
 * reads, atomic writes, kept copies and the data folder paths, followed by logging, web addresses,
 * message boxes and random numbers. Where the outside world would be involved, a hook takes its
 * place: one makes a chosen file step fail, others set the clock or catch an address or a message
 * box. These hooks are global, so each test that sets one takes it out again before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/core/IGJSONData.h"
#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/IGRandom.h"
#include "engine/core/OSFileStream.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"

namespace fs = std::filesystem;

namespace
{
// The order of a directory listing is not defined, so a comparison with more than one name has to
// sort first.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}
} // namespace

TEST(OSFileStreamTest, ModesAndReopen)
{
    std::string folder = MakeTestFolder("stream");
    std::string path = folder + "/a.bin";
    std::string other = folder + "/b.bin";
    OSFileStream stream;
    // A mode number outside the known ones is refused and leaves the stream closed.
    EXPECT_FALSE(stream.Open(path.c_str(), 4));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_FALSE(stream.Open(path.c_str(), kFileModeRead)) << "rb needs an existing file";
    EXPECT_FALSE(stream.Open(path.c_str(), kFileModeReadWrite)) << "rb+ needs an existing file";

    ASSERT_TRUE(stream.Open(path.c_str(), kFileModeReadWriteCreate));
    EXPECT_EQ(6, stream.Write("abcdef", 6));
    // Reading two bytes from offset 2 gives "cd" and leaves the position at 4, which the Size call
    // must then preserve.
    stream.Seek(2);
    char two[2];
    EXPECT_EQ(2, stream.Read(two, 2));
    EXPECT_EQ(0, memcmp("cd", two, 2));
    EXPECT_EQ(6, stream.Size());
    EXPECT_EQ(4, stream.Tell()) << "Size leaves the position";

    WriteAll(other, "xyz");
    // The stream is still open on the first file here, so Open has to work without a Close before
    // it.
    ASSERT_TRUE(stream.Open(other.c_str(), kFileModeRead)) << "reopening closes the old file first";
    EXPECT_EQ(3, stream.Size());
    char rest[8];
    // A read past the end returns what is there, 3 of the 8 bytes asked for.
    EXPECT_EQ(3, stream.Read(rest, 8));
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ("abcdef", ReadAll(path));

    ASSERT_TRUE(stream.Open(path.c_str(), kFileModeWrite));
    stream.Close();
    EXPECT_EQ("", ReadAll(path)) << "wb truncates";
}

TEST(OSFilesTest, WholeFileReads)
{
    std::string folder = MakeTestFolder("whole");
    std::string empty = folder + "/empty";
    std::string abc = folder + "/abc";
    WriteAll(empty, "");
    WriteAll(abc, "abc");

    // An empty file and a missing one give the same null, so a caller cannot tell them apart by
    // the result.
    EXPECT_EQ(nullptr, OSReadTextFile(empty.c_str()));
    EXPECT_EQ(nullptr, OSReadTextFile((folder + "/missing").c_str()));
    char* text = OSReadTextFile(abc.c_str());
    ASSERT_NE(nullptr, text);
    // Comparing four bytes includes the terminating zero.
    EXPECT_EQ(0, memcmp("abc", text, 4));
    // The two readers hand over memory of different kinds: text is released with delete[], the
    // bytes of OSReadFile with free.
    delete[] text;

    // Both start with values that are neither zero nor null, so the checks show that a failed read
    // resets them.
    int size = 99;
    u8* data = reinterpret_cast<u8*>(1);
    EXPECT_FALSE(OSReadFile((folder + "/missing").c_str(), &size, &data));
    EXPECT_EQ(0, size);
    EXPECT_EQ(nullptr, data);
    EXPECT_FALSE(OSReadFile(empty.c_str(), &size, &data));
    EXPECT_EQ(nullptr, data);
    ASSERT_TRUE(OSReadFile(abc.c_str(), &size, &data));
    EXPECT_EQ(3, size);
    EXPECT_EQ(0, memcmp("abc", data, 3));
    free(data);

    // Every path closed its file: the files can go at once.
    EXPECT_TRUE(OSRemoveFile(abc.c_str()));
    EXPECT_TRUE(OSRemoveFile(empty.c_str()));
    EXPECT_FALSE(OSFileExists(abc.c_str()));
}

namespace
{
// The hook is a plain function without a context argument, so the step to fail travels through
// this variable.
OSFileStep gFailingStep;
bool FailAt(OSFileStep step, const char*)
{
    return step == gFailingStep;
}
} // namespace

TEST(OSFilesTest, AtomicWriteKeepsOldFileOnEveryFailedStep)
{
    std::string folder = MakeTestFolder("atomic");
    std::string path = folder + "/data.dat";
    const OSFileStep steps[] = {kFileStepOpen, kFileStepWrite, kFileStepFlush,
                                kFileStepSync, kFileStepClose, kFileStepRename};
    for (OSFileStep step : steps)
    {
        // Each round starts from the same old contents, so a step that damaged the file cannot
        // hide behind the round before.
        WriteAll(path, "old contents");
        gFailingStep = step;
        OSSetFileFaultHook(FailAt);
        LogCapture log;
        EXPECT_FALSE(OSWriteFile(path.c_str(), "new", 3)) << "step " << step;
        OSSetFileFaultHook(nullptr);
        EXPECT_EQ("old contents", ReadAll(path)) << "step " << step;
        // The new contents go to a temporary file first, which has to be gone whichever step
        // failed.
        EXPECT_EQ(std::vector<std::string>({"data.dat"}), FilesIn(folder)) << "temporary file left at step " << step;
        EXPECT_TRUE(log.Contains("OSWriteFile")) << "step " << step;
    }
    // The length decides, not a terminator: the zero in the middle is written like the other eight
    // bytes.
    ASSERT_TRUE(OSWriteFile(path.c_str(), "new\0bytes", 9));
    EXPECT_EQ(std::string("new\0bytes", 9), ReadAll(path));
    // Null with length 0 is a valid way to write an empty file.
    ASSERT_TRUE(OSWriteFile(path.c_str(), nullptr, 0));
    EXPECT_EQ("", ReadAll(path));
    EXPECT_EQ(std::vector<std::string>({"data.dat"}), FilesIn(folder));

    LogCapture log;
    EXPECT_FALSE(OSWriteFile((folder + "/no/such/folder/x").c_str(), "a", 1));
    EXPECT_TRUE(log.Contains("OSWriteFile"));
}

namespace
{
// Zero stands for a failed stat. The caller reads the copy's contents first, so two missing files
// cannot pass as the same one.
ino_t InodeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST(OSFilesTest, KeptCopiesAreSecondNamesOfTheSameFile)
{
    std::string folder = MakeTestFolder("keep");
    std::string from = folder + "/a.dat";
    std::string to = folder + "/a.dat.prev";
    WriteAll(from, "committed");
    ASSERT_TRUE(OSKeepCopy(from.c_str(), to.c_str(), "committed", 9));
    EXPECT_EQ("committed", ReadAll(to));
    EXPECT_EQ(InodeOf(from), InodeOf(to)) << "nothing copied";
    // Already the same file: nothing to do, nothing left behind.
    ASSERT_TRUE(OSKeepCopy(from.c_str(), to.c_str(), "committed", 9));
    // The source replaced atomically leaves the copy as it was.
    ASSERT_TRUE(OSWriteFileUnsynced(from.c_str(), "next", 4));
    EXPECT_TRUE(OSSyncFolder(folder.c_str()));
    // Writing in place would have changed both names, as they shared one inode. The replacement
    // gives a.dat a new inode and leaves the old one to the copy.
    EXPECT_EQ("committed", ReadAll(to));
    // An existing copy is replaced.
    ASSERT_TRUE(OSKeepCopy(from.c_str(), to.c_str(), "next", 4));
    EXPECT_EQ("next", ReadAll(to));
    EXPECT_EQ(std::vector<std::string>({"a.dat", "a.dat.prev"}),
              [&]
              {
                  std::vector<std::string> names = FilesIn(folder);
                  std::sort(names.begin(), names.end());
                  return names;
              }());

    // A failed link or rename keeps the old copy and leaves no temporary file.
    for (OSFileStep step : {kFileStepLink, kFileStepRename})
    {
        // The source is written before the hook is set, so the failure can only strike OSKeepCopy.
        ASSERT_TRUE(OSWriteFile(from.c_str(), "other", 5));
        gFailingStep = step;
        OSSetFileFaultHook(FailAt);
        LogCapture log;
        EXPECT_FALSE(OSKeepCopy(from.c_str(), to.c_str(), "other", 5)) << "step " << step;
        OSSetFileFaultHook(nullptr);
        EXPECT_TRUE(log.Contains("OSKeepCopy")) << "step " << step;
        // Both rounds fail, so the copy still holds what the last successful call put there.
        EXPECT_EQ("next", ReadAll(to)) << "step " << step;
        EXPECT_EQ(2u, FilesIn(folder).size()) << "step " << step;
    }
    LogCapture log;
    EXPECT_FALSE(OSKeepCopy((folder + "/missing").c_str(), to.c_str(), "", 0));
    EXPECT_EQ("next", ReadAll(to));
    EXPECT_EQ(2u, FilesIn(folder).size());
}

TEST(OSFilesTest, TemporaryFilesLeftByAnInterruptedWriteAreRemoved)
{
    std::string folder = MakeTestFolder("stale");
    // A leftover is recognised by a leading dot, the stem and a last part of exactly six letters
    // or digits. The name with the hyphen has six characters and is still kept, while
    // .prefs_3.dat.prev shows that the stem only has to begin the name.
    struct Case
    {
        const char* name;
        bool removedByStem; // OSRemoveTemporaryFiles(folder, "prefs")
    } cases[] = {
        {".prefs.dat.a1B2c3", true},
        {".prefs_3.dat.prev.ZZZZZZ", true},
        {".prefs.dat.12345", false},   // five characters: not mkstemp's
        {".prefs.dat.1234567", false}, // seven
        {".prefs.dat.12-456", false},
        {"prefs.dat.a1B2c3", false}, // not hidden
        {".other.dat.a1B2c3", false},
        {"prefs.dat", false},
        {".prefs", false},
    };
    for (const Case& c : cases)
        WriteAll(folder + "/" + c.name, "x");
    LogCapture log;
    EXPECT_EQ(2, OSRemoveTemporaryFiles(folder.c_str(), "prefs"));
    EXPECT_TRUE(log.Contains("OSRemoveTemporaryFiles"));
    for (const Case& c : cases)
        EXPECT_EQ(!c.removedByStem, OSFileExists((folder + "/" + c.name).c_str())) << c.name;

    // A write removes the temporary files of its own file only.
    WriteAll(folder + "/.prefs.dat.qwerty", "x");
    WriteAll(folder + "/.prefs.dat.prev.qwerty", "x");
    ASSERT_TRUE(OSWriteFile((folder + "/prefs.dat").c_str(), "new", 3));
    // Both leftovers begin with .prefs.dat, but only this one has nothing more than the six
    // characters after it. The other belongs to prefs.dat.prev and goes when OSKeepCopy writes
    // that file.
    EXPECT_FALSE(OSFileExists((folder + "/.prefs.dat.qwerty").c_str()));
    EXPECT_TRUE(OSFileExists((folder + "/.prefs.dat.prev.qwerty").c_str()));
    ASSERT_TRUE(OSKeepCopy((folder + "/prefs.dat").c_str(), (folder + "/prefs.dat.prev").c_str(), "new", 3));
    EXPECT_FALSE(OSFileExists((folder + "/.prefs.dat.prev.qwerty").c_str()));
    // A missing folder counts as nothing to remove.
    EXPECT_EQ(0, OSRemoveTemporaryFiles((folder + "/missing").c_str(), "prefs"));
}

TEST(OSFilesTest, DataFolderAndSharedPrefsPath)
{
    const char* xdg = getenv("XDG_DATA_HOME");
    ASSERT_NE(nullptr, xdg);
    EXPECT_EQ(std::string(xdg), OSGetAppDataFolder().CStr());
    EXPECT_STREQ("Tolvane", OSGetMakerName().CStr());
    EXPECT_STREQ("Calvento", OSGetProductName().CStr());

    std::string data = std::string(xdg) + "/Tolvane/Calvento";
    const char* path = OSGetGlobalPrefsPath();
    EXPECT_EQ(data + "/global_prefs.dat", path);
    const char* indexed = OSGetIndexedGlobalPrefsPath(2);
    // The second call overwrites the text that the first pointer shows, so path now reads
    // global_prefs_2.dat. A caller that needs both paths has to copy the first.
    EXPECT_EQ(path, indexed) << "both share one text";
    EXPECT_EQ(data + "/global_prefs_2.dat", path);
    EXPECT_TRUE(OSMakeString("x") == IGString("x"));
    EXPECT_TRUE(OSEmptyString().IsEmpty());
}

TEST(OSFilesTest, AppDataFolderFallbacks)
{
    std::string saved = getenv("XDG_DATA_HOME");
    const char* savedHome = getenv("HOME");
    // The text is copied at once, because changing the environment may invalidate what getenv
    // returned. Afterwards savedHome only tells whether HOME was set at all.
    std::string home = savedHome ? savedHome : "";
    std::string fakeHome = MakeTestFolder("home");

    // A relative XDG_DATA_HOME is passed over in favour of HOME; with neither variable set, the
    // current folder is the last resort.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    setenv("HOME", fakeHome.c_str(), 1);
    EXPECT_EQ(fakeHome + "/.local/share", OSGetAppDataFolder().CStr());
    EXPECT_TRUE(fs::is_directory(fakeHome + "/.local/share")) << "created when missing";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_STREQ(".", OSGetAppDataFolder().CStr());

    // MakeTestFolder builds its paths from this variable, so tests that follow depend on its
    // return.
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
}

TEST(OSFilesTest, CreateUserDataFolderLogsExistingFolders)
{
    // A private data folder: other cases of this program may run at the same time.
    std::string saved = getenv("XDG_DATA_HOME");
    // The folder has to be made before the variable changes, since its own path comes from the old
    // value.
    std::string root = MakeTestFolder("create-folders");
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    {
        LogCapture log;
        EXPECT_TRUE(OSCreateUserDataFolder());
        EXPECT_TRUE(log.Lines().empty());
    }
    LogCapture log;
    // Now both folders exist. The first failure does not end the work: the inner folder is tried
    // as well, which gives two lines.
    EXPECT_FALSE(OSCreateUserDataFolder());
    std::string maker = std::string(getenv("XDG_DATA_HOME")) + "/Tolvane";
    EXPECT_EQ(std::vector<std::string>({"Create directory " + maker + " failed, GetLastError() = 183\n",
                                        "Create directory " + maker + "/Calvento failed, GetLastError() = 183\n"}),
              log.Lines());
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(OSFilesTest, PrefsDBExistsLooksInWorkingFolder)
{
    std::string folder = MakeTestFolder("cwd");
    fs::path saved = fs::current_path();
    // The lookup uses a bare relative name, so the result depends on the process's working folder,
    // which is put back at the end.
    fs::current_path(folder);
    EXPECT_FALSE(OSPrefsDBExists());
    WriteAll("prefs.db", "x");
    EXPECT_TRUE(OSPrefsDBExists());
    fs::current_path(saved);
}

namespace
{
// Single digits throughout, so the expected prefix 09:05:07 also proves the padding with zeros.
void Clock090507(int* h, int* m, int* s)
{
    *h = 9;
    *m = 5;
    *s = 7;
}
} // namespace

TEST(OSLogTest, PrefixMessageAndLineBreak)
{
    OSSetLogClock(Clock090507);
    LogCapture log;
    OSLog("x=%d", 3);
    OSLog(nullptr);
    // The longest line that reaches the sink has 63999 characters: 63998 and the line break just
    // fit, while 70000 are cut to 63999 and lose the break.
    std::string justFits(63998, 'a');
    std::string tooLong(70000, 'b');
    OSLog("%s", justFits.c_str());
    OSLog("%s", tooLong.c_str());
    OSSetLogClock(nullptr);

    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(3u, lines.size()) << "a null format writes nothing";
    EXPECT_EQ(std::vector<std::string>(3, "09:05:07: "), log.Prefixes());
    EXPECT_EQ("x=3\n", lines[0]);
    EXPECT_EQ(justFits + "\n", lines[1]);
    EXPECT_EQ(std::string(63999, 'b'), lines[2]) << "cut to the buffer, no room for the line break";
}

TEST(OSLogTest, ManyThreadsKeepLinesWhole)
{
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < 200; i++)
                    OSLog("thread %d line %d", t, i);
            });
    // All threads are joined before the lines are counted, so the 4 times 200 have all arrived.
    for (std::thread& thread : threads)
        thread.join();
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(800u, lines.size());
    // rfind from position 0 matches only at the start, so a line broken into by another thread's
    // text at its beginning fails. The order between threads is left open.
    for (const std::string& line : lines)
        ASSERT_EQ(0u, line.rfind("thread ", 0)) << line;
}

namespace
{
std::vector<std::string> gOpened;
void RecordURL(const char* url)
{
    gOpened.push_back(url);
}
} // namespace

TEST(OSOpenURLTest, OnlyAbsoluteWebAddressesReachTheOpener)
{
    OSSetOpenURLHook(RecordURL);
    gOpened.clear();
    // The scheme may be in either case, but a host has to follow it, and a control character
    // anywhere drops the address. Null is dropped like other unusable text.
    struct Case
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"http://example.com/games", true},
        {"https://example.com/a?b=c&d=e", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"http://", false},
        {"http:///path", false},
        {"https://example.com/\nrm -rf", false},
        {"https://example.com/\x7f", false},
        {"--help", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
    {
        // A new capture for each address makes sure that a logged line belongs to this one.
        LogCapture log;
        size_t before = gOpened.size();
        OSOpenURL(c.url);
        bool opened = gOpened.size() > before;
        EXPECT_EQ(c.opened, opened) << (c.url ? c.url : "(null)");
        if (opened)
        {
            // An accepted address is passed on unchanged, capitals included.
            EXPECT_EQ(c.url, gOpened.back());
        }
        else
        {
            EXPECT_FALSE(log.Lines().empty()) << "a dropped address is logged";
        }
    }
    OSSetOpenURLHook(nullptr);
}

namespace
{
struct NoticeRecorder : IGNetConnectionHandler
{
    std::vector<std::string> mCompleted;
    int mErrors = 0;
    void OnComplete(IGJSONData& result) override
    {
        // A null key is stored as empty text, since a std::string cannot be built from null.
        mCompleted.push_back(result.mKey ? result.mKey : "");
        EXPECT_EQ(kJSONTypeNone, result.mType);
    }
    void OnError(IGJSONData&) override { mErrors++; }
};
} // namespace

TEST(OSFilesTest, InternetNoticeArrivesAtOnce)
{
    NoticeRecorder recorder;
    OSCheckInternetConnection(&recorder);
    // The list is read as soon as the call returns, so the answer has to arrive during the call
    // and not later from another thread.
    EXPECT_EQ(std::vector<std::string>({"internet"}), recorder.mCompleted);
    EXPECT_EQ(0, recorder.mErrors);
    OSCheckInternetConnection(nullptr);
}

namespace
{
std::string gBoxSeen;
int AnswerNo(const char* text, const char* caption, int type)
{
    // Joins all three arguments into one text, so a single comparison shows that none was swapped
    // or changed.
    gBoxSeen = std::string(caption) + "|" + text + "|" + std::to_string(type);
    return OS_IDNO;
}
} // namespace

TEST(OSMessageBoxTest, DefaultLogsAndHookAnswers)
{
    {
        LogCapture log;
        EXPECT_EQ(OS_IDOK, OSMessageBox("Disk full", "Alert", OS_MB_OK));
        // With no hook set the text goes to the log and the box answers itself: OK for a plain
        // notice, Cancel where there is a choice, so an unattended question is not taken for a
        // yes.
        EXPECT_EQ(OS_IDCANCEL, OSMessageBox("Save?", "Error", OS_MB_YESNOCANCEL));
        EXPECT_TRUE(log.Contains("Disk full"));
        EXPECT_TRUE(log.Contains("Save?"));
    }
    OSSetMessageBoxHook(AnswerNo);
    EXPECT_EQ(OS_IDNO, OSMessageBox("Save?", "Error", OS_MB_YESNOCANCEL));
    EXPECT_EQ("Error|Save?|3", gBoxSeen);
    OSSetMessageBoxHook(nullptr);
    EXPECT_EQ(OS_IDOK, OSMessageBox("x", "Alert", OS_MB_OK));
}

TEST(IGRandomTest, SeededSequence)
{
    IGSeedRandom(1);
    // The exact values are pinned, so a change in the generator's arithmetic shows here even if it
    // still looks random.
    EXPECT_EQ(41, IGRandom());
    EXPECT_EQ(18467, IGRandom());
    EXPECT_EQ(6334, IGRandom());
    IGSeedRandom(12345);
    int first = IGRandom();
    IGSeedRandom(12345);
    // Seeding again with the same number restarts the sequence.
    EXPECT_EQ(first, IGRandom());
    for (int i = 0; i < 1000; i++)
    {
        int value = IGRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, IG_RANDOM_MAX);
    }
}

namespace
{
// Logs from a destructor, which for a static object runs while the program exits.
struct LogsWhenDestroyed
{
    ~LogsWhenDestroyed() { OSLog("static destructor %d", 1); }
};
} // namespace

TEST(OSLogTest, UsableDuringExit)
{
    // The program's exit runs both after this case: a destroyed lock would crash the process.
    static LogsWhenDestroyed sLate;
    std::atexit([] { OSLog("exit handler %d", 2); });
    // The log is used from another thread, already finished, before the exit begins.
    std::thread([] { OSLog("before exit"); }).join();
    // There is nothing to check inside the case: a failure would appear as a crash of the whole
    // program after the tests.
    SUCCEED();
}
