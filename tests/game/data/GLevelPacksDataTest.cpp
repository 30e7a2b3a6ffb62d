/*
 * Checks how level packs are read from numbered .conf files in a folder, which levels and packs
 * are dropped, and how the current pack is chosen and remembered. Tests write the files with
 * WritePack and read them through Load. Where the choice matters, SetPrefs comes before Load,
 * because loading settles the current pack from the preferences and writes the result back. Saved
 * choices are read again through a second database opened on the same file.
 */
#include "game/shell/GLevelPacksData.h"
#include "engine/core/IGUserInfo.h"
#include "game/shell/GPrefsValues.h"
#include "tests/game/data/GameDataFixture.h"

class GLevelPacksDataTest : public GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        // The trailing slash matters: file names are appended directly, here and in the paths the
        // tests expect.
        mFolder = mDir + "/res/";
        ASSERT_EQ(system(("mkdir -p '" + mFolder + "'").c_str()), 0);
    }
    void WritePack(int n, const std::string& xml)
    {
        // The "1024_" at the start is the same prefix that Load passes on; the number becomes the
        // pack id.
        WriteText(mFolder + "1024_levelpack" + std::to_string(n) + ".conf", xml);
    }
    static std::string Pack(const std::string& name, const std::string& levels)
    {
        return "<pack preview=\"p.png\" preview_block=\"b.png\" name=\"" + name + "\">" + levels + "</pack>";
    }
    static std::string Level(const std::string& attributes) { return "<level " + attributes + "/>"; }
    void Load(GLevelPacksData& packs) { packs.LoadPacksFrom(mFolder.c_str(), "1024_"); }

    std::string mFolder;
};

TEST_F(GLevelPacksDataTest, PacksWithGapsCycleNextAndPrevious)
{
    for (int n : {0, 1, 3})
        WritePack(n, Pack("pack" + std::to_string(n), Level("name=\"a\" sxm=\"a.sxm\"")));
    GLevelPacksData packs;
    Load(packs);
    // The gap at 2 does not end the search, so a pack's index and id can differ: index 2 holds id
    // 3.
    ASSERT_EQ(packs.mPacks.Count(), 3);
    EXPECT_EQ(packs.mPacks[2].packId, 3);
    EXPECT_EQ(packs.mPacks[2].name, IGString("pack3"));
    struct Case
    {
        s32 id;
        s32 next;
        s32 prev;
    };
    // Both directions wrap round: after 3 comes 0, and before 0 comes 3. An id that no pack has
    // gives 0 either way.
    const Case cases[] = {{0, 1, 3}, {1, 3, 0}, {3, 0, 1}, {2, 0, 0}, {-1, 0, 0}, {100, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(packs.NextPackId(c.id), c.next) << c.id;
        EXPECT_EQ(packs.PrevPackId(c.id), c.prev) << c.id;
    }
}

TEST_F(GLevelPacksDataTest, UnplayableLevelsAndPacksAreDropped)
{
    // A level needs both a name and a scene, so only "one" and "two" remain and close up to
    // indexes 0 and 1.
    WritePack(0, Pack("kept", Level("name=\"one\" sxm=\"l1.sxm\" preview=\"p1.png\" preview_locked=\"\"") +
                                  Level("sxm=\"nameless.sxm\"") + Level("name=\"noscene\"") +
                                  Level("name=\"two\" sxm=\"l2.sxm\" preview_completed=\"c2.png\"")));
    // Each of these packs fails for its own reason: no usable level, no preview, an empty
    // preview_block, broken XML, no levels at all.
    WritePack(1, Pack("all nameless", Level("sxm=\"x.sxm\"") + Level("name=\"\" sxm=\"y.sxm\"")));
    WritePack(2, "<pack preview_block=\"b.png\">" + Level("name=\"a\" sxm=\"a.sxm\"") + "</pack>");
    WritePack(4, "<pack preview=\"p.png\" preview_block=\"\">" + Level("name=\"a\" sxm=\"a.sxm\"") + "</pack>");
    WritePack(5, "<pack preview=");
    WritePack(6, Pack("empty", ""));
    GLevelPacksData packs;
    Load(packs);
    ASSERT_EQ(packs.mPacks.Count(), 1);
    const GLevelPackData& pack = packs.mPacks[0];
    EXPECT_EQ(pack.preview, IGString((mFolder + "p.png").c_str()));
    EXPECT_EQ(pack.previewBlock, IGString((mFolder + "b.png").c_str()));
    ASSERT_EQ(pack.levels.Count(), 2);
    EXPECT_EQ(pack.levels[0].name, IGString("one"));
    EXPECT_EQ(pack.levels[0].sxm, IGString((mFolder + "l1.sxm").c_str()));
    EXPECT_EQ(pack.levels[0].preview, IGString((mFolder + "p1.png").c_str()));
    // An empty or absent image name stays empty; prefixing it with the folder would make it look
    // like a real path.
    EXPECT_TRUE(pack.levels[0].previewLocked.IsEmpty());
    EXPECT_TRUE(pack.levels[0].previewCompleted.IsEmpty());
    EXPECT_EQ(pack.levels[1].name, IGString("two"));
    EXPECT_EQ(pack.levels[1].previewCompleted, IGString((mFolder + "c2.png").c_str()));
}

TEST_F(GLevelPacksDataTest, CurrentPackAlwaysNamesAnExistingPack)
{
    struct Case
    {
        const char* what;
        bool saved; // "local_score_size" present
        int stored; // "current_pack", -2 for none
        std::vector<int> files;
        int expected;
    };
    // A stored id counts only if its pack exists: with files 0, 1 and 3, stored 3 is kept and
    // stored 2 falls back to 0. Without pack 0 the first pack present is taken, 1 for the files 1
    // and 3.
    const Case cases[] = {
        {"first run picks 0", false, 5, {0, 1, 3}, 0}, {"first run without pack 0", false, -2, {1, 3}, 1},
        {"stored pack", true, 3, {0, 1, 3}, 3},        {"stored pack gone", true, 2, {0, 1, 3}, 0},
        {"nothing stored", true, -2, {1, 3}, 1},
    };
    for (const Case& c : cases)
    {
        // The star stands outside the quotes so that the shell expands it. Packs and preferences
        // of the previous case must not reach this one.
        ASSERT_EQ(system(("rm -f '" + mFolder + "'*.conf '" + PrefsPath() + "'").c_str()), 0);
        for (int n : c.files)
            WritePack(n, Pack("p", Level("name=\"a\" sxm=\"a.sxm\"")));
        {
            IGPrefsDB* prefs = OpenPrefs();
            IGUserInfo* global = GPrefsValues::GlobalUser(prefs);
            if (c.saved)
                GPrefsValues::SetInt(global, "local_score_size", 0);
            if (c.stored != -2)
                GPrefsValues::SetInt(global, "current_pack", c.stored);
            ASSERT_TRUE(prefs->Save());
            // The database is saved and closed here, so the part below starts from the file as a
            // new run would.
            delete prefs;
        }
        IGPrefsDB* prefs = OpenPrefs();
        GLevelPacksData packs;
        EXPECT_EQ(packs.GetCurrentPack(), nullptr);
        packs.SetPrefs(prefs);
        Load(packs);
        EXPECT_EQ(packs.currentPackId, c.expected) << c.what;
        ASSERT_NE(packs.GetCurrentPack(), nullptr) << c.what;
        EXPECT_EQ(packs.GetCurrentPack()->packId, c.expected) << c.what;
        delete prefs;
        // Written back to the file.
        IGPrefsDB reread(kPrefsStoragePath, PrefsPath().c_str());
        // A start value that no case expects, so a read that sets nothing cannot pass as a stored
        // id.
        s32 stored = -1;
        EXPECT_TRUE(GPrefsValues::GetInt(GPrefsValues::GlobalUser(&reread), "current_pack", &stored)) << c.what;
        EXPECT_EQ(stored, c.expected) << c.what;
    }
}

TEST_F(GLevelPacksDataTest, SetCurrentPackStoresKnownPacksOnly)
{
    for (int n : {0, 3})
        WritePack(n, Pack("p", Level("name=\"a\" sxm=\"a.sxm\"")));
    IGPrefsDB* prefs = OpenPrefs();
    GLevelPacksData packs;
    packs.SetPrefs(prefs);
    Load(packs);
    EXPECT_TRUE(packs.SetCurrentPack(3));
    // An unknown id is refused without touching the choice: both the field and the file still say
    // 3.
    EXPECT_FALSE(packs.SetCurrentPack(1));
    EXPECT_EQ(packs.currentPackId, 3);
    delete prefs;
    IGPrefsDB reread(kPrefsStoragePath, PrefsPath().c_str());
    s32 stored = -1;
    EXPECT_TRUE(GPrefsValues::GetInt(GPrefsValues::GlobalUser(&reread), "current_pack", &stored));
    EXPECT_EQ(stored, 3);
}

TEST_F(GLevelPacksDataTest, NoPacksChooseNothing)
{
    IGPrefsDB* prefs = OpenPrefs();
    GLevelPacksData packs;
    packs.SetPrefs(prefs);
    Load(packs);
    EXPECT_EQ(packs.currentPackId, -1);
    EXPECT_EQ(packs.GetCurrentPack(), nullptr);
    // With no pack to name, no entry is written, so a later run does not find a meaningless id.
    EXPECT_EQ(GPrefsValues::GlobalUser(prefs)->FindData("current_pack"), nullptr);
    delete prefs;
}
