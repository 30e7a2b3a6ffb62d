/*
 * Checks how players from a legacy "prefs.db" are merged into the current store. A test saves the
 * current players with Store, writes a legacy database beside them, calls ImportLegacy, and then
 * examines the store in memory or after Reload, which stands for the next start of the game. Packs
 * are merged per player by name, the merged list is ranked by the number of stored levels and cut
 * to five, and the legacy file disappears only once the result has been saved. Records that cannot
 * be read are tried on LoadOld directly.
 */
#include "engine/core/IGUserInfo.h"
#include "game/shell/GPrefsValues.h"
#include "tests/game/data/GameDataFixture.h"

// A legacy player: name and, per pack, the level ids it has stored (score = 100 * (id + 1) + bonus).
struct LegacyPlayer
{
    std::string name;
    std::vector<std::pair<int, std::vector<int>>> packs;
    int bonus;
};

// The bonus tells two sources of the same level apart: level 1 scores 200 with bonus 0 and 250
// with bonus 50.
static SUserLocalScore MakePlayer(const LegacyPlayer& p)
{
    SUserLocalScore user(p.name.c_str());
    for (const auto& pack : p.packs)
    {
        for (int level : pack.second)
            user.SetLevelScore(pack.first, level, MakeResult(100 * (level + 1) + p.bonus));
    }
    return user;
}

class GLegacyImportTest : public GameDataTest
{
protected:
    void TearDown() override
    {
        // The database opened by the test is released before the base class takes down its own
        // state.
        delete mPrefs;
        GameDataTest::TearDown();
    }
    std::string LegacyPath() const { return Path("prefs.db"); }

    // "prefs.db" holding the players inline, in the given version's layout.
    void WriteLegacy(const std::vector<LegacyPlayer>& players, const char* version = "1.0.2")
    {
        // Record layout: a name, the player count, the profiles themselves, a count of opaque
        // values with the values (here one, 77), then opaque bytes whose number depends on the
        // version.
        ByteWriter record;
        record.Str("whoever").U32(static_cast<unsigned>(players.size()));
        for (const LegacyPlayer& p : players)
            record.Raw(PlayerBytes(MakePlayer(p)));
        record.U32(1).U32(77);
        // A record without a version has the layout of 1.0.0, so the byte count is asked for that
        // version.
        const int opaque = GLocalScore::OpaqueByteCount(IGString(version ? version : "1.0.0"));
        for (int i = 0; i < opaque; ++i)
            record.U8(i);
        WriteRawLegacy(record.mBytes, version);
    }
    void WriteRawLegacy(const Bytes& record, const char* version)
    {
        IGPrefsDB legacy(kPrefsStoragePath, LegacyPath().c_str());
        // A negative index means that the database has no global entry yet. A later call on the
        // same path finds the entry and overwrites its values.
        int index = legacy.FindGlobalPrefs();
        if (index < 0)
            index = legacy.ResetGlobalPrefs();
        IGUserInfo* global = legacy.mUsers[index];
        // The length is stored apart from the bytes, and the two must agree for the record to be
        // read.
        GPrefsValues::SetInt(global, "local_score_size", static_cast<s32>(record.size()));
        GPrefsValues::SetValue(global, "local_score", record.data(), static_cast<u32>(record.size()));
        if (version)
            global->SetVersion(version);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(legacy.Save());
    }

    GLocalScore& Store(const std::vector<LegacyPlayer>& players, const char* current)
    {
        delete mPrefs;
        mPrefs = OpenPrefs();
        // Starting from a new object and attaching it again keeps players and the selection of an
        // earlier call out of this one.
        mStore = GLocalScore();
        Attach(mStore, mPrefs);
        for (const LegacyPlayer& p : players)
            mStore.mUsers.PushBack(MakePlayer(p));
        if (current)
            mStore.SelectUser(current);
        EXPECT_TRUE(mStore.Save());
        return mStore;
    }
    GLocalScore& Reload()
    {
        delete mPrefs;
        mPrefs = OpenPrefs();
        mStore = GLocalScore();
        Attach(mStore, mPrefs);
        // Unlike Store, this adds no players and saves nothing itself; the content comes from the
        // files alone.
        mStore.Load();
        return mStore;
    }
    static std::vector<std::string> Names(const GLocalScore& store)
    {
        std::vector<std::string> names;
        for (int i = 0; i < store.mUsers.Count(); ++i)
            names.push_back(store.mUsers[i].name.CStr());
        return names;
    }

    IGPrefsDB* mPrefs = nullptr;
    GLocalScore mStore;
};

TEST_F(GLegacyImportTest, MatchingPlayersTakeMissingPacksAndLargerPacksOnly)
{
    GLocalScore& store = Store({{"ANA", {{0, {0, 1}}, {1, {0, 1}}}, 50}, {"BO", {}, 0}}, "BO");
    // Legacy ANA: pack 0 has more levels (all written, even the lower level 0), pack 1 as many (ignored),
    // pack 2 is new. A legacy player of a new name joins.
    WriteLegacy({{"ANA", {{0, {2, 0, 1}}, {1, {5, 6}}, {2, {3}}}, 0}, {"CY", {{0, {0}}}, 0}});
    ASSERT_TRUE(store.ImportLegacy(LegacyPath().c_str()));
    EXPECT_TRUE(Logged("FILE FOUND (" + LegacyPath() + ")"));
    EXPECT_FALSE(Exists(LegacyPath()));

    GLocalScore& merged = Reload();
    // Ranked by levels over all packs: ANA has 3 + 2 + 1 = 6, CY has 1 and BO has none. BO moves
    // from index 1 to 2 and must remain the current player.
    EXPECT_EQ(Names(merged), (std::vector<std::string>{"ANA", "CY", "BO"}));
    EXPECT_EQ(std::string(merged.GetCurrentUser()->name.CStr()), "BO");
    const SUserLocalScore& ana = merged.mUsers[0];
    ASSERT_NE(ana.FindPack(0), nullptr);
    EXPECT_EQ(ana.FindPack(0)->levels.Count(), 3);
    EXPECT_EQ(ana.FindLevelScore(0, 0)->levelScore, 100); // replaced by the legacy result, though lower
    EXPECT_EQ(ana.FindLevelScore(0, 2)->levelScore, 300);
    EXPECT_EQ(ana.FindPack(1)->levels.Count(), 2);
    EXPECT_EQ(ana.FindLevelScore(1, 5), nullptr);
    // 250 is the current result, 100 * 2 + 50. Equal level counts leave the current pack as it
    // was, whatever levels the legacy pack holds.
    EXPECT_EQ(ana.FindLevelScore(1, 1)->levelScore, 250);
    EXPECT_EQ(ana.FindLevelScore(2, 3)->levelScore, 400);

    Log().clear();
    EXPECT_FALSE(merged.ImportLegacy(LegacyPath().c_str()));
    EXPECT_TRUE(Logged("FILE NOT FOUND (" + LegacyPath() + ")"));
}

TEST_F(GLegacyImportTest, UnmatchedPlayersAreRankedByStoredLevelsUpToFive)
{
    std::vector<LegacyPlayer> current;
    // Together with the legacy players the level counts are 1, 4, 0, 2, 3, 3 and 9. Seven players
    // are two too many, so C1 and C0 fall out. C0 was the current player, which makes the first of
    // the new list, L9, current.
    const int counts[] = {1, 4, 0, 2, 3};
    const char* names[] = {"C1", "C4", "C0", "C2", "C3"};
    for (int i = 0; i < 5; ++i)
    {
        std::vector<int> levels;
        for (int l = 0; l < counts[i]; ++l)
            levels.push_back(l);
        current.push_back({names[i], {{0, levels}}, 0});
    }
    GLocalScore& store = Store(current, "C0");
    WriteLegacy({{"L3", {{0, {0, 1, 2}}}, 0}, {"L9", {{4, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}, 0}});
    ASSERT_TRUE(store.ImportLegacy(LegacyPath().c_str()));
    // Equal counts keep their order: the current C3 before the legacy L3.
    EXPECT_EQ(Names(store), (std::vector<std::string>{"L9", "C4", "C3", "L3", "C2"}));
    EXPECT_EQ(std::string(store.GetCurrentUser()->name.CStr()), "L9");
    EXPECT_EQ(Names(Reload()), (std::vector<std::string>{"L9", "C4", "C3", "L3", "C2"}));
}

TEST_F(GLegacyImportTest, AnEmptyLegacyListReordersTheCurrentPlayers)
{
    struct Case
    {
        const char* what;
        Bytes record;
        bool valid;
    };
    GLocalScore& store = Store({{"A", {{0, {0}}}, 0}, {"B", {{0, {0, 1, 2}}}, 0}, {"C", {{1, {0, 1}}}, 0}}, "A");
    ByteWriter empty;
    // No name, no players and no opaque values. Version 1.0.0 has no opaque bytes, so the record
    // ends here and is valid.
    empty.Str("").U32(0).U32(0);
    WriteRawLegacy(empty.mBytes, "1.0.0");
    ASSERT_TRUE(store.ImportLegacy(LegacyPath().c_str()));
    // Level counts are A 1, B 3 and C 2. The ranking runs even though nothing was imported, and A
    // stays current after moving to the end.
    EXPECT_EQ(Names(store), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(std::string(store.GetCurrentUser()->name.CStr()), "A");
    // The numbered files follow the new order, so file 0 now holds B.
    EXPECT_EQ(ReadBytes(Path("global_prefs_0.dat")), PlayerBytes(store.mUsers[0]));
}

TEST_F(GLegacyImportTest, DamagedLegacyRecordsGiveNoPlayers)
{
    ByteWriter good;
    // Version 1.0.1 carries three opaque bytes, hence the three single bytes at the end.
    good.Str("x").U32(1).Raw(PlayerBytes(MakePlayer({"OLD", {{0, {1}}}, 0}))).U32(0).U8(0).U8(0).U8(0);
    Bytes hugeCount = good.mBytes;
    // The name takes 5 bytes, 4 of length and 1 character, so the player count starts at 5.
    // Setting its highest byte turns 1 into 0x7F000001.
    hugeCount[5 + 3] = 0x7F;
    // Five bytes less removes the three opaque bytes and half of the opaque value count.
    Bytes truncated(good.mBytes.begin(), good.mBytes.end() - 5);
    const std::pair<const char*, Bytes> cases[] = {
        {"huge player count", hugeCount}, {"truncated", truncated}, {"zero length", Bytes()}};
    for (const auto& c : cases)
    {
        WriteRawLegacy(c.second, "1.0.1");
        IGPrefsDB legacy(kPrefsStoragePath, LegacyPath().c_str());
        GLocalScore target;
        // An existing player shows that LoadOld empties its target even when the record cannot be
        // read.
        target.mUsers.PushBack(SUserLocalScore("GONE"));
        GLocalScore::LoadOld(target, &legacy);
        EXPECT_EQ(target.mUsers.Count(), 0) << c.first;
    }
    WriteRawLegacy(good.mBytes, "1.0.1");
    IGPrefsDB legacy(kPrefsStoragePath, LegacyPath().c_str());
    GLocalScore target;
    GLocalScore::LoadOld(target, &legacy);
    ASSERT_EQ(target.mUsers.Count(), 1);
    EXPECT_EQ(std::string(target.mUsers[0].name.CStr()), "OLD");
    // A null database is accepted and leaves the target empty.
    GLocalScore::LoadOld(target, nullptr);
    EXPECT_EQ(target.mUsers.Count(), 0);
}

namespace
{
bool FailEveryWrite(OSFileStep step, const char*)
{
    // Returning true makes the step fail, so files can be written but none can be renamed into
    // place.
    return step == kFileStepRename;
}
} // namespace

TEST_F(GLegacyImportTest, LegacyFileStaysWhenTheMergedStoreCannotBeSaved)
{
    GLocalScore& store = Store({{"A", {}, 0}}, "A");
    WriteLegacy({{"B", {{0, {0}}}, 0}}, nullptr);
    const Bytes before = ReadBytes(PrefsPath());
    OSSetFileFaultHook(FailEveryWrite);
    EXPECT_FALSE(store.ImportLegacy(LegacyPath().c_str()));
    // The hook is global and would make later saves fail too, including the retry below.
    OSSetFileFaultHook(nullptr);
    EXPECT_TRUE(Exists(LegacyPath()));
    EXPECT_EQ(ReadBytes(PrefsPath()), before);
    // The next start imports it.
    GLocalScore& again = Reload();
    ASSERT_TRUE(again.ImportLegacy(LegacyPath().c_str()));
    EXPECT_EQ(Names(Reload()), (std::vector<std::string>{"B", "A"}));
}
