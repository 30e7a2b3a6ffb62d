/*
 * Tests the preferences database through the bytes of its file. A file holds a user count, then
 * for each user a name, a record count and the records, where names, keys and values are stored as
 * a length followed by that many bytes. Tests build such bytes with Count and Block, write them to
 * a test folder, open a database on the path and compare what it holds or saves. The constructor
 * already loads the file, so several tests look at the users without calling Load.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "MemoryStream.h"
#include "engine/core/IGPrefsDB.h"
#include "engine/core/OSFiles.h"

namespace
{
// The example database: one user "__global_prefs" with "version" = "1.0.2".
const std::string kExample = std::string("\x01\0\0\0", 4) + std::string("\x0E\0\0\0", 4) + "__global_prefs" +
                             std::string("\x01\0\0\0", 4) + std::string("\x08\0\0\0", 4) + std::string("version\0", 8) +
                             std::string("\x06\0\0\0", 4) + std::string("1.0.2\0", 6);

std::string FileIn(const std::string& folder)
{
    return folder + "/prefs.dat";
}

// Gives the four bytes of a number, lowest first, whatever the byte order of the machine:
// 0x40000000 becomes 00 00 00 40.
std::string Count(u32 n)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; i++)
        out[i] = static_cast<char>(n >> (8 * i));
    return out;
}

// Puts the length before the bytes and adds no zero byte, so a caller that wants one stored must
// include it: "7" gives 01 00 00 00 37.
std::string Block(const std::string& bytes)
{
    return Count(static_cast<u32>(bytes.size())) + bytes;
}

// Used as the file fault hook; returning true for every step makes a save fail wherever it first
// asks.
bool FailEveryStep(OSFileStep, const char*)
{
    return true;
}

// Goes by the stored length, so a closing zero byte shows up in the comparison.
std::string Value(const IGPrefsDataInfo* record)
{
    return std::string(reinterpret_cast<const char*>(record->mValue), record->mValueLength);
}
} // namespace

TEST(IGPrefsDBTest, SavesTheExampleByteForByte)
{
    std::string path = FileIn(MakeTestFolder("prefs-example"));
    IGPrefsDB db(kPrefsStoragePath, path.c_str());
    EXPECT_EQ(0, db.mUsers.mCount);
    ASSERT_TRUE(db.Save());
    // With no users the file is just the user count, four zero bytes.
    EXPECT_EQ(std::string(4, '\0'), ReadAll(path));

    EXPECT_EQ(-1, db.FindGlobalPrefs());
    EXPECT_EQ(0, db.ResetGlobalPrefs());
    // The user has to exist first: FindGlobalPrefs gives -1 until ResetGlobalPrefs has made it.
    db.SetVersionAndSave(db.FindGlobalPrefs(), "1.0.2");
    EXPECT_EQ(kExample, ReadAll(path));

    IGPrefsDB again(kPrefsStoragePath, path.c_str());
    ASSERT_EQ(1, again.mUsers.mCount);
    IGPrefsDataInfo* version = again.mUsers[0]->FindData("version");
    ASSERT_NE(nullptr, version);
    // Seven letters and the zero byte, which is stored as part of the key.
    EXPECT_EQ(8u, version->mKeyLength);
    EXPECT_EQ(std::string("1.0.2\0", 6), Value(version));
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(kExample, ReadAll(path)) << "a load and save keeps every byte";

    // With one user the last valid index is 0, so mCount, here 1, is the first one out of range.
    again.SetVersionAndSave(again.mUsers.mCount, "9.9");
    EXPECT_EQ(kExample, ReadAll(path)) << "an index out of range still saves and changes nothing";
    again.mUsers[0]->SetVersion("2.0");
    EXPECT_EQ(1, again.mUsers[0]->mRecords.mCount) << "the record is replaced, not added";
}

TEST(IGPrefsDBTest, MainStorageUsesTheSharedPrefsPath)
{
    OSCreateUserDataFolder();
    std::string path = OSGetGlobalPrefsPath();
    // Removes what an earlier run left, so the bytes compared below come from this test.
    OSRemoveFile(path.c_str());
    IGPrefsDB db(kPrefsStorageMain, "ignored");
    EXPECT_STREQ(path.c_str(), db.GetFilePath().CStr());
    db.ResetGlobalPrefs();
    // ResetGlobalPrefs saves by itself. The 26 bytes are 4 for the user count, 4 for the name
    // length, 14 for the name and 4 for a record count of 0.
    EXPECT_EQ(std::string("\x01\0\0\0\x0E\0\0\0__global_prefs\0\0\0\0", 26), ReadAll(path));
    OSRemoveFile(path.c_str());
}

TEST(IGPrefsDBTest, FindMatchesNamesAndKeysExactly)
{
    std::string path = FileIn(MakeTestFolder("prefs-find"));
    // The first two names are one character too long and one too short, so a search by prefix
    // would stop at index 0 or 1 instead of 2.
    std::string file = Count(3) + Block("__global_prefsx") + Count(0) + Block("__global_pref") + Count(0) +
                       Block("__global_prefs") + Count(2) + Block("version") + Block("7") +
                       Block(std::string("list\0", 5)) + Block("");
    WriteAll(path, file);
    IGPrefsDB db(kPrefsStoragePath, path.c_str());
    ASSERT_EQ(3, db.mUsers.mCount);
    EXPECT_EQ(2, db.FindGlobalPrefs());
    IGUserInfo* user = db.mUsers[2];
    ASSERT_NE(nullptr, user->FindData("version")) << "a key stored without its zero byte";
    ASSERT_NE(nullptr, user->FindData("list"));
    // A value of length 0 has no buffer, so a null mValue does not mean that the record is
    // missing.
    EXPECT_EQ(nullptr, user->FindData("list")->mValue);
    EXPECT_EQ(nullptr, user->FindData("vers"));
    EXPECT_EQ(nullptr, user->FindData("versions"));
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(file, ReadAll(path));
}

TEST(IGPrefsDBTest, DamagedFilesKeepWhatWasReadWhole)
{
    std::string user1 = Block("ann") + Count(2) + Block(std::string("a\0", 2)) + Block("1") +
                        Block(std::string("b\0", 2)) + Block("22");
    // The last value takes 7 bytes, 4 of length and 3 of text. Cutting 1 leaves "33", and cutting
    // 5 leaves half of the length; in both cases the record stays, with an empty value.
    std::string whole = Count(2) + user1 + Block("bob") + Count(1) + Block(std::string("c\0", 2)) + Block("333");
    struct Case
    {
        const char* name;
        std::string bytes;
        bool ok;
        int users;
        // Counts the records of the last user kept. When the cut falls inside "bob", that user is
        // dropped and "ann" is the last one, with 2 records.
        int lastUserRecords;
        std::string lastValue;
    } cases[] = {
        {"whole", whole, true, 2, 1, "333"},
        {"empty file", "", true, 0, 0, ""},
        {"last value cut short", whole.substr(0, whole.size() - 1), false, 2, 1, ""},
        {"last value length cut short", whole.substr(0, whole.size() - 5), false, 2, 1, ""},
        {"cut inside the second name", Count(2) + user1 + Block("bob").substr(0, 5), false, 1, 2, "22"},
        {"user count beyond the end", Count(0x40000000) + user1, false, 0, 0, ""},
        {"record count beyond the end", Count(1) + Block("ann") + Count(0x7FFFFFFF) + Block("a") + Block("b"), false, 1,
         0, ""},
        {"value length beyond the end", Count(1) + Block("ann") + Count(1) + Block("k") + Count(0xFFFFFFF0) + "xy",
         false, 1, 1, ""},
        {"name length beyond the end", Count(1) + Count(0x7FFFFFF0) + "ab", false, 0, 0, ""},
        {"three bytes", std::string("\x01\0\0", 3), false, 0, 0, ""},
    };
    std::string folder = MakeTestFolder("prefs-damaged");
    for (const Case& c : cases)
    {
        std::string path = FileIn(folder);
        WriteAll(path, c.bytes);
        IGPrefsDB db(kPrefsStoragePath, path.c_str());
        // This is the second load of the same file, so Load must start afresh: if it added to the
        // users already there, the whole file would give 4 instead of 2.
        EXPECT_EQ(c.ok, db.Load()) << c.name;
        ASSERT_EQ(c.users, db.mUsers.mCount) << c.name;
        // Without users there is no last one, and the index below would be -1.
        if (c.users == 0)
            continue;
        IGUserInfo* last = db.mUsers[c.users - 1];
        ASSERT_EQ(c.lastUserRecords, last->mRecords.mCount) << c.name;
        if (c.lastUserRecords)
        {
            EXPECT_EQ(c.lastValue, Value(last->mRecords[c.lastUserRecords - 1])) << c.name;
        }
        if (c.users == 2)
        {
            EXPECT_EQ(std::string("22"), Value(db.mUsers[0]->mRecords[1])) << c.name << ": earlier records stay";
        }
    }
}

TEST(IGPrefsDBTest, MissingFileIsEmptyAndFailedSaveKeepsOldFile)
{
    std::string folder = MakeTestFolder("prefs-missing");
    IGPrefsDB missing(kPrefsStoragePath, (folder + "/none.dat").c_str());
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(0, missing.mUsers.mCount);

    IGPrefsDB nowhere(kPrefsStoragePath, (folder + "/no/folder/x.dat").c_str());
    // Has to exist before Save runs in order to catch its message.
    LogCapture log;
    EXPECT_FALSE(nowhere.Save());
    EXPECT_TRUE(log.Contains("IGPrefsDB::Save"));

    std::string path = folder + "/kept.dat";
    IGPrefsDB db(kPrefsStoragePath, path.c_str());
    db.ResetGlobalPrefs();
    std::string before = ReadAll(path);
    // Changes the record in memory without saving, so a save that got through would alter the file
    // and be noticed.
    db.mUsers[0]->SetVersion("1.0.2");
    OSSetFileFaultHook(FailEveryStep);
    EXPECT_FALSE(db.Save());
    // Cleared at once, or the hook would go on failing file steps in later tests.
    OSSetFileFaultHook(nullptr);
    EXPECT_EQ(before, ReadAll(path)) << "a failed save leaves the old file";
}

TEST(IGPrefsDataInfoTest, SetStringAndStreamForm)
{
    IGPrefsDataInfo record;
    record.SetKey("k");
    record.SetString("ab");
    EXPECT_EQ(3u, record.mValueLength);
    MemoryStream out;
    ASSERT_TRUE(record.Write(&out));
    // The 13 bytes are 4 and 2 for the key "k" with its zero byte, then 4 and 3 for the value "ab"
    // with its own.
    EXPECT_EQ(Bytes("\x02\0\0\0k\0\x03\0\0\0ab\0", 13), out.mBytes);
    record.SetString(nullptr);
    EXPECT_EQ(nullptr, record.mValue);
    EXPECT_EQ(0u, record.mValueLength);
    // Write left the position at 13. The value was cleared above, so a length of 3 after Read can
    // come just from the stream.
    out.Seek(0);
    ASSERT_TRUE(record.Read(&out));
    EXPECT_EQ(3u, record.mValueLength);
    EXPECT_TRUE(record.KeyEquals("k"));
    EXPECT_FALSE(record.KeyEquals(""));
}
