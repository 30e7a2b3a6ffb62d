/*
 * Exercises the player store against real files, from saving and loading to damage, interrupted
 * saves, trophies and rankings. Each player has a numbered profile file, while a record in the
 * preferences database holds the current name, the player count, opaque values and one checksum
 * per profile. Tests prepare or damage those files and then call Fresh, which stands for a start
 * of the game. Fresh replaces the shared mPrefs and mStore and returns a reference to that one
 * mStore, so a result needed after the next call has to be copied out first.
 */
#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/IGPrefsDataInfo.h"
#include "engine/core/IGUserInfo.h"
#include "game/shell/GGameConfig.h"
#include "game/shell/GPrefsValues.h"
#include "tests/game/data/GameDataFixture.h"

class GLocalScoreTest : public GameDataTest
{
protected:
    void TearDown() override
    {
        // The test's own database goes before the base class takes down its state.
        delete mPrefs;
        GameDataTest::TearDown();
    }

    // A store over the files as they are now, as the game builds it at start-up.
    GLocalScore& Fresh(bool load = true)
    {
        // The old database is deleted before the file is opened again, so one run never works with
        // the state of another.
        delete mPrefs;
        mPrefs = OpenPrefs();
        mStore = GLocalScore();
        Attach(mStore, mPrefs, &mSound);
        // Passing false leaves Load to the test, which can then check its return value.
        if (load)
            mStore.Load();
        return mStore;
    }

    // The stored record with its size and version, written straight into the database file.
    void PutRecord(const Bytes& record, const char* version)
    {
        IGPrefsDB* prefs = OpenPrefs();
        IGUserInfo* global = GPrefsValues::GlobalUser(prefs);
        // The size is a separate entry beside the bytes, which lets a test store a size that does
        // not match.
        GPrefsValues::SetInt(global, "local_score_size", static_cast<s32>(record.size()));
        GPrefsValues::SetValue(global, "local_score", record.data(), static_cast<u32>(record.size()));
        // Without a version, the version entry in the file is left as it is. A caller that needs
        // none has to start from an empty folder.
        if (version)
            global->SetVersion(version);
        ASSERT_TRUE(prefs->Save());
        delete prefs;
    }
    Bytes StoredRecord()
    {
        // Opens the file anew, so only what was really saved is seen, not what mPrefs holds in
        // memory. An absent record gives empty bytes.
        IGPrefsDB prefs(kPrefsStoragePath, PrefsPath().c_str());
        IGPrefsDataInfo* record = GPrefsValues::GlobalUser(&prefs)->FindData("local_score");
        return record ? Bytes(record->mValue, record->mValue + record->mValueLength) : Bytes();
    }
    std::string StoredVersion()
    {
        IGPrefsDB prefs(kPrefsStoragePath, PrefsPath().c_str());
        return GPrefsValues::GetText(GPrefsValues::GlobalUser(&prefs), "version", "(none)").CStr();
    }

    static std::vector<std::string> Names(const GLocalScore& store)
    {
        std::vector<std::string> names;
        for (int i = 0; i < store.mUsers.Count(); ++i)
            names.push_back(store.mUsers[i].name.CStr());
        return names;
    }
    // Profiles are compared in serialised form, so a difference in any saved field counts.
    static std::vector<Bytes> Profiles(const GLocalScore& store)
    {
        std::vector<Bytes> profiles;
        for (int i = 0; i < store.mUsers.Count(); ++i)
            profiles.push_back(PlayerBytes(store.mUsers[i]));
        return profiles;
    }

    // Three players with results, saved.
    void SaveThree()
    {
        // The order fixes the file numbers used by the tests: ANNA is 0, BEN 1 and CARL 2. BEN, in
        // the middle, is the current player, so removing him affects both numbering and selection.
        GLocalScore& store = Fresh();
        for (const char* name : {"ANNA", "BEN", "CARL"})
            ASSERT_TRUE(store.AddUser(name));
        store.mUsers[0].SetLevelScore(0, 0, MakeResult(1000));
        store.mUsers[1].SetLevelScore(1, 2, MakeResult(2000));
        store.mUsers[2].SetLevelScore(0, 1, MakeResult(3000));
        store.SelectUser("BEN");
        ASSERT_TRUE(store.Save());
    }

    IGPrefsDB* mPrefs = nullptr;
    GLocalScore mStore;
    FakeSoundManager mSound;
};

// The exact 39 bytes that a new player named AB must produce. They pin the file format: a change
// in field order or size shows up here first.
static const Bytes kGoldenAB = {2, 0, 0, 0, 'A', 'B', 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 1, 1, 0, 0, 0,
                                0, 0, 0, 0, 0,   0,   0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0, 0, 0};

TEST_F(GLocalScoreTest, NewPlayerSavesTheGoldenFileAndRecord)
{
    ASSERT_EQ(kGoldenAB.size(), 39u);
    GLocalScore& store = Fresh();
    EXPECT_EQ(store.mUsers.Count(), 0);
    EXPECT_FALSE(Exists(PlayerPath(0)));
    ASSERT_TRUE(store.AddUser("AB"));
    ASSERT_TRUE(store.SelectUser("AB"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(PlayerPath(0)), kGoldenAB);

    ByteWriter record;
    // The record in order: current name, one player, no opaque values, the four opaque bytes of a
    // new store, then the checksum of the only profile file.
    record.Str("AB").U32(1).U32(0).U8(0).U8(1).U8(0).U8(0).U32(GLocalScore::Checksum(kGoldenAB.data(), 39));
    EXPECT_EQ(StoredRecord(), record.mBytes);
    EXPECT_EQ(StoredVersion(), "1.2.0");
    IGPrefsDB prefs(kPrefsStoragePath, PrefsPath().c_str());
    s32 size = 0;
    EXPECT_TRUE(GPrefsValues::GetInt(GPrefsValues::GlobalUser(&prefs), "local_score_size", &size));
    EXPECT_EQ(size, static_cast<s32>(record.mBytes.size()));

    GLocalScore& again = Fresh();
    EXPECT_EQ(Names(again), std::vector<std::string>{"AB"});
    ASSERT_NE(again.GetCurrentUser(), nullptr);
    EXPECT_EQ(PlayerBytes(*again.GetCurrentUser()), kGoldenAB);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GLocalScoreTest, VersionDecidesTheOpaqueBytesAndTheRecordIsRewrittenReadable)
{
    struct Case
    {
        const char* version; // null: no "version" record
        int opaque;          // opaque bytes the record holds
        const char* after;   // version stored after the load
    };
    // Records with fewer than four opaque bytes are rewritten as 1.2.0. A 1.0.2 record already has
    // four and keeps its version. The version alone does not decide when it is absent, as the
    // first and last rows show.
    const Case cases[] = {
        {nullptr, 0, "1.2.0"},
        {"1.0.0", 0, "1.2.0"},
        {"1.0.1", 3, "1.2.0"},
        {"1.0.2", 4, "1.0.2"},
        {"1.2.0", 4, "1.2.0"},
        // A store saved without its version by an older build: read by the record's own length.
        {nullptr, 4, "1.2.0"},
    };
    for (const Case& c : cases)
    {
        const std::string what = c.version ? c.version : "(none)";
        // Emptied for each case, since a version entry left from the case before would change how
        // the record is read.
        ASSERT_EQ(system(("rm -f '" + mDir + "'/*").c_str()), 0);
        WriteBytes(PlayerPath(0), kGoldenAB);
        ByteWriter record;
        record.Str("AB").U32(0).U32(2).U32(7).U32(8);
        const unsigned char opaque[4] = {9, 8, 7, 6};
        for (int i = 0; i < c.opaque; ++i)
            record.U8(opaque[i]);
        record.U32(GLocalScore::Checksum(kGoldenAB.data(), 39));
        record.mBytes[6] = 1; // N = 1, after the name
        PutRecord(record.mBytes, c.version);

        GLocalScore& store = Fresh();
        EXPECT_EQ(Names(store), std::vector<std::string>{"AB"}) << what;
        ASSERT_EQ(store.mOpaqueValues.Count(), 2) << what;
        EXPECT_EQ(store.mOpaqueValues[1], 8) << what;
        const unsigned char constructed[4] = {0, 1, 0, 0};
        // Bytes that the record lacks keep the values of a new store. With three stored bytes the
        // result is 9, 8, 7, 0.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(store.mOpaqueBytes[i], i < c.opaque ? opaque[i] : constructed[i]) << what;
        EXPECT_EQ(StoredVersion(), c.after) << what;

        GLocalScore& again = Fresh();
        EXPECT_EQ(Names(again), std::vector<std::string>{"AB"}) << what;
        EXPECT_EQ(std::vector<u8>(again.mOpaqueBytes, again.mOpaqueBytes + 4),
                  std::vector<u8>(store.mOpaqueBytes, store.mOpaqueBytes + 4))
            << what;
    }
}

TEST_F(GLocalScoreTest, ChangedPlayerFileDropsThatPlayerOnlyAndRenumbers)
{
    SaveThree();
    Bytes bytes = ReadBytes(PlayerPath(1));
    // One flipped bit keeps the length but breaks the match with the checksum in the record.
    bytes[bytes.size() - 1] ^= 0x01;
    WriteBytes(PlayerPath(1), bytes);
    const Bytes third = ReadBytes(PlayerPath(2));

    GLocalScore& store = Fresh();
    EXPECT_EQ(Names(store), (std::vector<std::string>{"ANNA", "CARL"}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Alert: !!! ERROR Load User Info 1"});
    EXPECT_TRUE(Logged("!!! ERROR Load User Info 1"));
    // The current player is gone: the first one takes its place.
    EXPECT_EQ(std::string(store.GetCurrentUser()->name.CStr()), "ANNA");
    // CARL moves up from index 2, so file 1 now has the bytes that file 2 had. The old file 2
    // stays on disk but is no longer counted by the record.
    EXPECT_EQ(ReadBytes(PlayerPath(1)), third);
    EXPECT_TRUE(Exists(PlayerPath(2)));

    Boxes().clear();
    // The first load already saved the repaired record, so the second one has nothing to report.
    GLocalScore& again = Fresh();
    EXPECT_EQ(Names(again), (std::vector<std::string>{"ANNA", "CARL"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GLocalScoreTest, MissingPlayerFileKeepsThePlayerForTheNextRun)
{
    SaveThree();
    const Bytes second = ReadBytes(PlayerPath(1));
    // An absent file is treated differently from a damaged one: the player may come back, so the
    // place and checksum are kept.
    ASSERT_TRUE(OSRemoveFile(PlayerPath(1).c_str()));

    GLocalScore& store = Fresh();
    EXPECT_EQ(Names(store), (std::vector<std::string>{"ANNA", "CARL"}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Alert: !!! ERROR Load User Info 1"});
    // The count includes the absent player, so it is one more than the two entries in mUsers.
    EXPECT_EQ(store.PlayerCount(), 3);
    // Later saves of this run keep its place.
    store.SelectUser("CARL");
    // Saving must neither create file 1 for BEN nor move CARL into it.
    EXPECT_TRUE(store.StoreLevelResult(0, 2, MakeResult(500), GGameConfig()));
    EXPECT_FALSE(Exists(PlayerPath(1)));

    WriteBytes(PlayerPath(1), second);
    GLocalScore& again = Fresh();
    EXPECT_EQ(Names(again), (std::vector<std::string>{"ANNA", "BEN", "CARL"}));
    // CARL is still at index 2 with the result saved meanwhile, which shows that the absent player
    // kept number 1 throughout.
    EXPECT_NE(again.mUsers[2].FindLevelScore(0, 2), nullptr);
}

TEST_F(GLocalScoreTest, DeletingAPlayerRenumbersTheFilesAndLeavesTheLastOne)
{
    SaveThree();
    GLocalScore& store = Fresh();
    store.DeleteUser("BEN");
    // The deleted BEN was the current player, so another one is selected before the save.
    store.SelectUser(store.mUsers[0].name);
    ASSERT_TRUE(store.Save());
    // CARL's profile moves down to file 1. File 2 remains, yet the load below ignores it because
    // the record counts two players.
    EXPECT_EQ(ReadBytes(PlayerPath(1)), PlayerBytes(store.mUsers[1]));
    EXPECT_TRUE(Exists(PlayerPath(2)));
    EXPECT_EQ(Names(Fresh()), (std::vector<std::string>{"ANNA", "CARL"}));
}

namespace
{
int gFailAt = -1;
int gSteps = 0;
bool FailOneStep(OSFileStep, const char*)
{
    // Counts each step and fails exactly the one numbered gFailAt, from 0. With -1 and a counter
    // starting at 0, no step fails.
    return gSteps++ == gFailAt;
}
} // namespace

// A failed step of a save stands for a crash there: what the next start reads must be one whole store.
TEST_F(GLocalScoreTest, AFailureAtAnyStepOfASaveLeavesTheOldOrTheNewStore)
{
    SaveThree();
    // The copy lies beside the test folder and not inside it, because that folder is deleted and
    // restored for each attempt.
    const std::string keep = mDir + "-old";
    ASSERT_EQ(system(("rm -rf '" + keep + "' && cp -a '" + mDir + "' '" + keep + "'").c_str()), 0);
    const std::vector<Bytes> before = Profiles(Fresh());

    // The change: one player edited, one deleted, one added, so every file index changes hands.
    auto change = [](GLocalScore& store)
    {
        store.mUsers[0].SetLevelScore(0, 3, MakeResult(4000));
        store.DeleteUser("BEN");
        store.AddUser("DORA");
        store.AddUser("EVE");
        store.SelectUser("DORA");
    };
    GLocalScore& reference = Fresh();
    change(reference);
    // Taken from memory without saving, so the files still hold the old store.
    const std::vector<Bytes> after = Profiles(reference);

    int steps = -1;
    // Fails step 0, then step 1 and so on, each time from the same old files. The first save that
    // reports success ends the loop, and its index is kept as the number of steps.
    for (int failAt = 0;; ++failAt)
    {
        ASSERT_EQ(system(("rm -rf '" + mDir + "' && cp -a '" + keep + "' '" + mDir + "'").c_str()), 0);
        GLocalScore& store = Fresh();
        change(store);
        // Reset after Fresh, because a load can save too and would use up steps before the save
        // under test.
        gSteps = 0;
        gFailAt = failAt;
        OSSetFileFaultHook(FailOneStep);
        const bool saved = store.Save();
        // Removed before the files are read again, so the next start runs without failures.
        OSSetFileFaultHook(nullptr);
        if (saved)
        {
            steps = failAt;
            break;
        }
        // Stops the test if a save never succeeds; the loop has no other limit.
        ASSERT_LT(failAt, 1000);
        Boxes().clear();
        const std::vector<Bytes> loaded = Profiles(Fresh());
        // A save that returned false must leave the old store complete, wherever it stopped. A
        // mixture of old and new profiles would also bring up a message box.
        EXPECT_EQ(loaded, before) << "failure at step " << failAt;
        EXPECT_TRUE(Boxes().empty()) << "failure at step " << failAt;
        // The start-up save that follows the load keeps it whole too.
        EXPECT_EQ(Profiles(Fresh()), before) << "failure at step " << failAt;
    }
    EXPECT_GT(steps, 12); // every player file and the database were written step by step
    EXPECT_EQ(Profiles(Fresh()), after);
    ASSERT_EQ(system(("rm -rf '" + keep + "'").c_str()), 0);
}

TEST_F(GLocalScoreTest, AFailedSaveReportsAndKeepsTheCommittedRecord)
{
    SaveThree();
    const Bytes record = StoredRecord();
    GLocalScore& store = Fresh();
    store.mUsers[0].SetLevelScore(5, 5, MakeResult(10));
    // Profiles cannot be written into a folder that does not exist, so the save stops before the
    // database is changed.
    store.SetFileFolder((mDir + "/missing-folder").c_str());
    Log().clear();
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(Log().empty());
    EXPECT_EQ(StoredRecord(), record);
    // The database in memory still holds the committed record, so an unrelated save keeps it.
    ASSERT_TRUE(mPrefs->Save());
    EXPECT_EQ(StoredRecord(), record);

    // A profile too large for its file fails before any file is touched.
    store.SetFileFolder(mDir.c_str());
    const Bytes first = ReadBytes(PlayerPath(0));
    // The name alone has as many characters as the write buffer has bytes, so with its length and
    // the other fields the profile cannot fit.
    store.mUsers[0].name = IGString(std::string(GMemoryStream::kWriteSize, 'x').c_str());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(PlayerPath(0)), first);
    EXPECT_EQ(StoredRecord(), record);
}

TEST_F(GLocalScoreTest, DamagedRecordsLoadNothingAndAreNotSavedOver)
{
    SaveThree();
    const Bytes good = StoredRecord();
    struct Case
    {
        const char* what;
        Bytes record;
        int lyingSize; // -1: the true size
    };
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes hugeName = good;
    // The length is stored lowest byte first, so these two bytes make it 0x7F0000FF instead of 3.
    hugeName[0] = 0xFF, hugeName[3] = 0x7F;
    Bytes hugePlayers = good;
    // The player count starts at 7, after 4 bytes of length and "BEN". Changing its second byte
    // turns 3 into 0xFF03, which is 65283 players.
    hugePlayers[4 + 4] = 0xFF; // N of the record for "BEN"
    Bytes hugeValues = good;
    // The opaque value count starts at 11. Its highest byte becomes 0xFF, which makes it negative
    // when read as signed.
    hugeValues[4 + 3 + 4 + 3] = 0xFF;
    Bytes trailing = good;
    trailing.push_back(0);
    trailing.push_back(0);
    const Case cases[] = {
        {"truncated", truncated, -1},
        {"zero length", Bytes(), -1},
        {"lying size", good, 1000},
        {"huge name", hugeName, -1},
        {"huge player count", hugePlayers, -1},
        {"huge value count", hugeValues, -1},
        {"two bytes too many", trailing, -1},
    };
    for (const Case& c : cases)
    {
        PutRecord(c.record, "1.2.0");
        // PutRecord stores the true size, so the false one has to be written over it afterwards.
        if (c.lyingSize >= 0)
        {
            IGPrefsDB* prefs = OpenPrefs();
            GPrefsValues::SetInt(GPrefsValues::GlobalUser(prefs), "local_score_size", c.lyingSize);
            ASSERT_TRUE(prefs->Save());
            delete prefs;
        }
        // Compared after the load to show that an unreadable record is left byte for byte as it
        // was.
        const Bytes file = ReadBytes(PrefsPath());
        GLocalScore& store = Fresh(false);
        EXPECT_FALSE(store.Load()) << c.what;
        EXPECT_EQ(store.mUsers.Count(), 0) << c.what;
        EXPECT_EQ(store.GetCurrentUser(), nullptr) << c.what;
        EXPECT_EQ(ReadBytes(PrefsPath()), file) << c.what;
    }
    // A player created afterwards is saved; the unread record is kept beside it.
    GLocalScore& store = Fresh(false);
    EXPECT_FALSE(store.Load());
    store.AddUser("NEW");
    store.SelectUser("NEW");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Names(Fresh()), std::vector<std::string>{"NEW"});
    IGPrefsDB prefs(kPrefsStoragePath, PrefsPath().c_str());
    IGPrefsDataInfo* unread = GPrefsValues::GlobalUser(&prefs)->FindData("local_score_unread");
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(Bytes(unread->mValue, unread->mValue + unread->mValueLength), trailing);
}

TEST_F(GLocalScoreTest, DamagedPlayerFilesAreDroppedWithTheMessage)
{
    SUserLocalScore user("ZED");
    user.SetLevelScore(0, 0, MakeResult(100));
    const Bytes whole = PlayerBytes(user);
    Bytes hugePacks = whole;
    // Offset 36: 4 bytes of length, 3 of name and 29 of fixed fields. The pack count goes from 1
    // to 255 while the data holds one pack.
    hugePacks[4 + 3 + 29] = 0xFF; // pack count
    Bytes hugeLevels = whole;
    // The first pack starts at 40 with a 4-byte id, so the level count lies at 44 to 47. Its
    // highest byte at 47 makes it 0x7F000001.
    hugeLevels[4 + 3 + 33 + 4 + 3] = 0x7F; // level count of the first pack
    Bytes trailing = whole;
    trailing.push_back(1);
    const Bytes nameless = {0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 1, 1, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0, 0, 0, 0};
    const std::pair<const char*, Bytes> cases[] = {
        {"truncated", Bytes(whole.begin(), whole.begin() + 20)},
        {"zero length", Bytes()},
        {"huge pack count", hugePacks},
        {"huge level count", hugeLevels},
        {"trailing byte", trailing},
        {"nameless", nameless},
    };
    for (const auto& c : cases)
    {
        Boxes().clear();
        ASSERT_EQ(system(("rm -f '" + mDir + "'/*").c_str()), 0);
        WriteBytes(PlayerPath(0), c.second);
        // An intact second player shows that a bad profile drops only itself.
        WriteBytes(PlayerPath(1), kGoldenAB);
        // The checksums match: the files are what the record says, yet no garbage profile comes out.
        ByteWriter record;
        // The current name ZED belongs to the profile that will be dropped, so the load also has
        // to cope with a current player who is gone.
        record.Str("ZED").U32(2).U32(0).U8(0).U8(1).U8(0).U8(0);
        record.U32(GLocalScore::Checksum(c.second.data(), static_cast<int>(c.second.size())));
        record.U32(GLocalScore::Checksum(kGoldenAB.data(), 39));
        PutRecord(record.mBytes, "1.2.0");
        GLocalScore& store = Fresh();
        EXPECT_EQ(Names(store), std::vector<std::string>{"AB"}) << c.first;
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Alert: !!! ERROR Load User Info 0"}) << c.first;
    }
}

TEST_F(GLocalScoreTest, DuplicateNamesInTheFilesLoadOnce)
{
    WriteBytes(PlayerPath(0), kGoldenAB);
    WriteBytes(PlayerPath(1), kGoldenAB);
    ByteWriter record;
    const u32 sum = GLocalScore::Checksum(kGoldenAB.data(), 39);
    record.Str("AB").U32(2).U32(0).U8(0).U8(1).U8(0).U8(0).U32(sum).U32(sum);
    PutRecord(record.mBytes, "1.2.0");
    // Both files pass their checksum, but names must be unique in the list, so the second AB is
    // left out.
    EXPECT_EQ(Names(Fresh()), std::vector<std::string>{"AB"});
}

TEST_F(GLocalScoreTest, PlayersAreAddedSelectedAndDeletedByExactName)
{
    GLocalScore& store = Fresh();
    EXPECT_TRUE(store.AddUser("Ann"));
    EXPECT_FALSE(store.AddUser("Ann"));
    // Names are compared exactly, so "ann" is a different player from "Ann". An empty name is
    // refused, and adding does not select anyone.
    EXPECT_TRUE(store.AddUser("ann"));
    EXPECT_FALSE(store.AddUser(""));
    EXPECT_TRUE(store.AddUser("Bob"));
    EXPECT_FALSE(store.IsNameFree("Bob"));
    EXPECT_EQ(Names(store), (std::vector<std::string>{"Ann", "ann", "Bob"}));
    EXPECT_EQ(store.GetCurrentUser(), nullptr);

    store.mUsers[2].soundOff = 1;
    store.mUsers[1].musicVolume = 0.25f;
    store.mUsers[1].soundVolume = 0.5f;
    mSound.mCalls.clear();
    EXPECT_TRUE(store.SelectUser("ann"));
    EXPECT_TRUE(store.SelectUser("Bob"));
    EXPECT_FALSE(store.SelectUser("BOB"));
    // The first number is the channel, 0 for music and 1 for sound. Bob has soundOff set, so both
    // of his volumes are sent as 0. The failed selection of "BOB" sends nothing.
    const std::vector<std::pair<int, float>> calls = {{0, 0.25f}, {1, 0.5f}, {0, 0.0f}, {1, 0.0f}};
    EXPECT_EQ(mSound.mCalls, calls);

    // The current player stays the same player when another one before it goes.
    store.DeleteUser("Ann");
    ASSERT_NE(store.GetCurrentUser(), nullptr);
    EXPECT_EQ(std::string(store.GetCurrentUser()->name.CStr()), "Bob");
    store.DeleteUser("Bob");
    EXPECT_EQ(store.GetCurrentUser(), nullptr);

    IGVector<SUserLocalScore> list;
    list.PushBack(SUserLocalScore("X"));
    list.PushBack(SUserLocalScore("ann"));
    store.SelectUser("ann");
    // Takes over a new list and looks for the current player by name. If the name is gone the
    // first entry becomes current, and an empty list leaves none.
    store.RestoreCurrentUser(list);
    EXPECT_EQ(std::string(store.GetCurrentUser()->name.CStr()), "ann");
    list.Remove(1);
    store.RestoreCurrentUser(list);
    EXPECT_EQ(std::string(store.GetCurrentUser()->name.CStr()), "X");
    store.RestoreCurrentUser(IGVector<SUserLocalScore>());
    EXPECT_EQ(store.GetCurrentUser(), nullptr);
}

TEST_F(GLocalScoreTest, AReplayReplacesTheStoredResultOnlyWhenStrictlyBetter)
{
    GLocalScore& store = Fresh();
    store.AddUser("P");
    store.SelectUser("P");
    const GGameConfig config;
    struct Step
    {
        int score;
        int stored;
    };
    // The replay with 400 becomes the last result but leaves the stored 500. Only 501 beats it.
    const Step steps[] = {{500, 500}, {400, 500}, {500, 500}, {501, 501}};
    for (const Step& s : steps)
    {
        SLevelResult result = MakeResult(s.score);
        result.misses = s.score; // tells equal scores apart
        ASSERT_TRUE(store.StoreLevelResult(2, 7, result, config));
        EXPECT_EQ(store.GetCurrentUser()->lastResult.levelScore, s.score);
        const SLevelResult* stored = store.GetCurrentUser()->FindLevelScore(2, 7);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->levelScore, s.stored);
        EXPECT_EQ(stored->misses, s.stored);
    }
    // Four plays of one level count as one completed level.
    EXPECT_EQ(store.GetCurrentUser()->CompletedLevelCount(), 1);
    GLocalScore& again = Fresh();
    // The test never calls Save itself, so finding 501 after a reload shows that StoreLevelResult
    // saves the store.
    EXPECT_EQ(again.GetCurrentUser()->FindLevelScore(2, 7)->levelScore, 501);
}

TEST_F(GLocalScoreTest, TrophiesUseInclusiveRangesAndAreNeverCleared)
{
    GGameConfig config;
    for (int k = 0; k < 18; ++k)
        config.trophies[k] = {10, 20};
    SUserLocalScore user("T");
    struct Case
    {
        int kind;
        int value;
        bool awarded;
    };
    const Case cases[] = {{etTimeGold, 9, false},
                          {etTimeGold, 10, true},
                          {etLevelScoreSilver, 20, true},
                          {etSequenceDigitsBronze, 21, false},
                          {etPenaltyGold, 15, true},
                          {etSpeedBonusBronze, 10, true},
                          {etTotalDigitFoundGold, 20, true},
                          {etTotalDigitFoundSilver, 21, false}};
    for (const Case& c : cases)
    {
        // Trophies are never taken away by an evaluation, so an award from the previous row has to
        // be removed by hand.
        memset(user.trophies, 0, sizeof(user.trophies));
        user.packs.Clear();
        SLevelResult r;
        // Zero lies below the range, so a measure that is not set for this row cannot win a
        // trophy.
        r.secondsSpent = r.levelScore = r.longestSequence = r.misses = r.speedBonus = 0;
        r.digitsFound = 0;
        // The kinds come in groups of three, gold, silver and bronze, so dividing by 3 gives the
        // measure they share.
        switch (c.kind / 3)
        {
        case 0: r.secondsSpent = c.value; break;
        case 1: r.levelScore = c.value; break;
        case 2: r.longestSequence = c.value; break;
        case 3: r.misses = c.value; break;
        case 4: break;
        default: r.speedBonus = c.value; break;
        }
        if (c.kind / 3 == 4)
        {
            // Summed over every stored level, the one just stored included.
            user.SetLevelScore(0, 0, MakeResult(0, c.value - 5));
            user.StoreLevelResult(1, 0, MakeResult(0, 5));
            r = user.lastResult;
            r.secondsSpent = r.levelScore = r.longestSequence = r.misses = r.speedBonus = 0;
        }
        user.lastResult = r;
        Log().clear();
        user.EvaluateTrophies(config.trophies);
        EXPECT_EQ(user.trophies[c.kind], c.awarded ? 1 : 0) << STrophyName(c.kind) << " " << c.value;
        EXPECT_EQ(Logged(std::string("STrophy::") + STrophyName(c.kind)), c.awarded) << STrophyName(c.kind);
    }
    user.trophies[etPenaltyGold] = 1;
    // 99 is outside the range, yet the trophy already won must stay.
    user.lastResult.misses = 99;
    user.EvaluateTrophies(config.trophies);
    EXPECT_EQ(user.trophies[etPenaltyGold], 1);
}

TEST_F(GLocalScoreTest, PackRankingSortsPlayersWithPointsHighestFirst)
{
    GLocalScore& store = Fresh();
    IGVector<SPairNameScore> rows;
    store.GetPackRanking(rows, 0);
    EXPECT_EQ(rows.Count(), 0);
    // HIGH needs both levels, 300 + 400 = 700, to pass MID with 500. NONE and ZERO have no points
    // in the pack, so they get no row.
    const std::pair<const char*, std::vector<int>> players[] = {{"LOW", {100}},       {"NONE", {}},   {"ZERO", {0}},
                                                                {"HIGH", {300, 400}}, {"MID", {500}}, {"OTHER", {}}};
    for (const auto& p : players)
    {
        store.AddUser(p.first);
        SUserLocalScore& user = store.mUsers[store.mUsers.Count() - 1];
        for (size_t l = 0; l < p.second.size(); ++l)
            user.SetLevelScore(0, static_cast<int>(l), MakeResult(p.second[l]));
    }
    // Index 5 is OTHER, whose points lie in pack 1 only. They must not bring the player into the
    // ranking of pack 0.
    store.mUsers[5].SetLevelScore(1, 0, MakeResult(9999));
    store.GetPackRanking(rows, 0);
    std::vector<std::pair<std::string, int>> got;
    for (int i = 0; i < rows.Count(); ++i)
        got.push_back({rows[i].name.CStr(), rows[i].score});
    const std::vector<std::pair<std::string, int>> expected = {{"HIGH", 700}, {"MID", 500}, {"LOW", 100}};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(Logged("HIGH - 700"));
}

TEST_F(GLocalScoreTest, TotalsOfExtremeStoredValuesSaturateAndTheBytesStay)
{
    const int kMax = 2147483647, kMin = -2147483647 - 1;
    struct Case
    {
        std::vector<std::pair<int, int>> levels; // level score, numbers found
        int totalScore, totalFound;
    } cases[] = {
        {{{kMax, kMax}, {kMax, kMax}, {1, 1}}, kMax, kMax},
        {{{kMin, kMin}, {kMin, kMin}}, kMin, kMin},
        {{{kMax, 40}, {kMin, 40}, {5, 40}}, 4, 120},
        {{{1000, 40}, {2000, 12}}, 3000, 52},
    };
    for (const Case& c : cases)
    {
        SUserLocalScore written(IGString("AB"));
        for (size_t l = 0; l < c.levels.size(); ++l)
        {
            SLevelResult result = MakeResult(c.levels[l].first, 0);
            result.digitsFound = c.levels[l].second;
            written.SetLevelScore(3, static_cast<int>(l), result);
        }
        // A second pack with the same values makes the player's total twice the pack's.
        written.packs.PushBack(written.packs[0]);
        written.packs[1].packId = 4;
        const Bytes bytes = PlayerBytes(written);

        // The profile is written and read back first, so the totals are computed from values that
        // came out of a file.
        GMemoryStream stream;
        ASSERT_TRUE(stream.InitRead(bytes.data(), static_cast<int>(bytes.size())));
        SUserLocalScore read;
        ASSERT_TRUE(read.Read(stream));
        EXPECT_EQ(read.PackTotalScore(3), c.totalScore);
        EXPECT_EQ(read.FindPack(3)->DigitsFound(), c.totalFound);
        // Doubled in 64 bits because twice 2147483647 would overflow an int. The expected value is
        // then cut to the int range; 52 simply becomes 104.
        const long long twice = 2LL * c.totalFound;
        EXPECT_EQ(read.TotalDigitsFound(), twice > kMax ? kMax : (twice < kMin ? kMin : twice));
        EXPECT_EQ(PlayerBytes(read), bytes) << "values are kept as stored";
    }
}

namespace
{
ino_t InodeOf(const std::string& path)
{
    struct stat info;
    // Gives 0 when the file cannot be examined. Two equal numbers on one file system mean the same
    // file, not just equal content.
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}
std::vector<std::string> TemporaryFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir))
    {
        // Temporary files are recognised by a leading dot; the entries for the folder itself and
        // its parent are skipped. A folder that cannot be opened gives an empty list.
        if (entry->d_name[0] == '.' && strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
        {
            names.push_back(entry->d_name);
        }
    }
    closedir(dir);
    return names;
}
} // namespace

TEST_F(GLocalScoreTest, ThePreviousCopyIsTheCommittedFileItself)
{
    SaveThree();
    const ino_t committed = InodeOf(PlayerPath(0));
    const Bytes committedBytes = ReadBytes(PlayerPath(0));
    GLocalScore& store = Fresh();
    // Only player 0 changes, so only its file is replaced and gets a ".prev".
    store.mUsers[0].SetLevelScore(7, 7, MakeResult(77));
    ASSERT_TRUE(store.Save());
    // The same inode shows that the committed file itself became the previous copy. The new
    // content went into another file, so the old bytes were never overwritten.
    EXPECT_EQ(InodeOf(PlayerPath(0) + ".prev"), committed);
    EXPECT_EQ(ReadBytes(PlayerPath(0) + ".prev"), committedBytes);
    EXPECT_NE(InodeOf(PlayerPath(0)), committed);
    EXPECT_FALSE(Exists(PlayerPath(1) + ".prev")) << "unchanged players keep no copy";
}

// Real kills at random points of saves: every start reads one whole store and clears what the kills left.
TEST_F(GLocalScoreTest, KillsDuringSavesLeaveAWholeStoreAndNoTemporaryFiles)
{
    SaveThree();
    const std::vector<std::string> names = Names(Fresh());
    unsigned seed = 12345;
    int leftOver = 0;
    for (int kill = 0; kill < 60; ++kill)
    {
        // The child saves in an endless loop and never returns into the test framework; only the
        // parent makes assertions and ends it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            OSSetLogSink(nullptr);
            for (int round = 0;; ++round)
            {
                GLocalScore& store = Fresh();
                for (int u = 0; u < store.mUsers.Count(); ++u)
                {
                    // The pair of kill and round is a new level each time, so every profile
                    // changes and all player files are written again in each save.
                    store.mUsers[u].SetLevelScore(kill, round, MakeResult(1000 + round));
                }
                store.Save();
            }
        }
        // A fixed seed gives the same series of delays in every run. The wait is 500 to 4499
        // microseconds, taken from the upper bits of the number.
        seed = seed * 1103515245u + 12345u;
        usleep(500 + (seed >> 16) % 4000);
        // The global qualifier is needed because the loop variable has the same name as the system
        // call.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so nothing is still writing when the folder is
        // examined.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Counted before Fresh, which removes these files at start.
        leftOver += static_cast<int>(TemporaryFilesIn(mDir).size());
        Boxes().clear();
        // Only names are compared: which round was the last to be saved depends on timing, but the
        // set of players must not.
        EXPECT_EQ(Names(Fresh()), names) << "after kill " << kill;
        EXPECT_TRUE(Boxes().empty()) << "after kill " << kill;
        EXPECT_EQ(TemporaryFilesIn(mDir), std::vector<std::string>()) << "after kill " << kill;
    }
    // Not asserted (it depends on timing), but shows the kills hit the writes.
    std::printf("temporary files found after kills: %d\n", leftOver);
}
