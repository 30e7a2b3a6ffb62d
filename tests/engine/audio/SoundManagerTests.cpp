/*
 * Drives OSSoundManager against a recording library, so that the tests can check exact library
 * calls and end a channel by writing its status, with no device and no waiting: time passes
 * through Update. The fixture gives each test its own working folder, installs the library and the
 * message box and log hooks, and Make then writes a sound list and builds the manager. The library
 * must be in place before Make, because the constructor already opens the engine, and must stay
 * there until the manager is deleted. Boxes and log lines land in two globals, since the hooks are
 * plain functions.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RecordingSoundLibrary.h"
#include "engine/audio/OSSound.h"
#include "engine/audio/OSSoundManager.h"
#include "engine/audio/OSSoundStream.h"
#include "engine/audio/SoundLib.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"

namespace
{
std::vector<std::string> gBoxes;
std::vector<std::string> gLogLines;

// Caption and type are checked here, so every box raised during a test is covered. EXPECT is used
// because a fatal ASSERT needs a function that returns void.
int RecordBox(const char* text, const char* caption, int type)
{
    EXPECT_STREQ("Alert", caption);
    EXPECT_EQ(OS_MB_OK, type);
    gBoxes.push_back(text);
    return OS_IDOK;
}

void RecordLog(const char*, const char* message)
{
    std::string line(message);
    // One trailing newline is dropped so that tests can name a line without it.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    gLogLines.push_back(line);
}

// Compares whole lines, so "SOUND PLAY id=1" is not found in "SOUND PLAY id=13"; the missing-file
// test depends on that.
bool Logged(const std::string& line)
{
    for (const std::string& l : gLogLines)
        if (l == line)
            return true;
    return false;
}

const char* kDefaultList = R"({
  "music": {"6": "assets/audio/level.mp3", "13": "assets/audio/menu.mp3"},
  "sounds": {"1": "assets/audio/click.wav", "4": "assets/audio/found.ogg"}
})";

// Runs each test in a folder of its own that holds assets/audio/audio.json.
class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The working folder belongs to the whole process, so it is kept here for TearDown to
        // restore; otherwise the next test would nest its relative folder inside this one.
        ASSERT_TRUE(getcwd(mOldFolder, sizeof(mOldFolder)));
        std::string folder =
            std::string("test-tmp/audio-manager/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // mkdir makes one level at a time, hence the steps. Its result is ignored because the
        // folders may remain from an earlier run; a real failure shows at chdir.
        for (const char* part : {"test-tmp", "test-tmp/audio-manager"})
            mkdir(part, 0755);
        mkdir(folder.c_str(), 0755);
        mkdir((folder + "/assets").c_str(), 0755);
        mkdir((folder + "/assets/audio").c_str(), 0755);
        // A list left by an earlier run must not reach a test that writes none.
        remove((folder + "/assets/audio/audio.json").c_str());
        ASSERT_EQ(0, chdir(folder.c_str()));
        gBoxes.clear();
        gLogLines.clear();
        OSSetMessageBoxHook(&RecordBox);
        OSSetLogSink(&RecordLog);
        SoundLibSetLibrary(&mLibrary);
    }

    void TearDown() override
    {
        // The manager goes first because its destructor still calls the library. After Destroy the
        // pointer is null and the delete does nothing.
        delete mManager;
        SoundLibSetLibrary(nullptr);
        OSSetLogSink(nullptr);
        OSSetMessageBoxHook(nullptr);
        ASSERT_EQ(0, chdir(mOldFolder));
    }

    void WriteList(const char* text)
    {
        FILE* file = fopen("assets/audio/audio.json", "w");
        ASSERT_TRUE(file);
        fputs(text, file);
        fclose(file);
    }

    // Writes the list first, as the constructor reads it; null leaves the file alone, so the list
    // can be absent. Call Destroy before a second Make, since the old pointer is overwritten.
    OSSoundManager* Make(const char* list = kDefaultList)
    {
        if (list)
            WriteList(list);
        mManager = new OSSoundManager();
        return mManager;
    }

    void Destroy()
    {
        delete mManager;
        mManager = nullptr;
    }

    // The last volume sent to the channel, or -1 if none was. The count check keeps the lookup
    // from adding an entry to the map.
    int Volume(int channel) { return mLibrary.mVolume.count(channel) ? mLibrary.mVolume[channel] : -1; }

    RecordingSoundLibrary mLibrary;
    OSSoundManager* mManager = nullptr;
    char mOldFolder[4096];
};

// One list and what the manager must make of it: ids in the order GetSoundIdAt gives them, ids
// that play, ids that give -1, and the exact boxes. An id can be both listed and silent, as 2 is
// for "b.WAV": a bad extension keeps the entry but it cannot play.
struct ListCase
{
    const char* name;
    const char* json;
    std::vector<int> ids;
    std::vector<int> playable;
    std::vector<int> silent;
    std::vector<std::string> boxes;
};

TEST_F(SoundManagerTest, ReadsTheSoundList)
{
    // The ids case shows the parsing: "+7x" gives 7, "abc" gives 0 and "-2" gives -2. The expected
    // order 7, 0, -2, 6 follows the list and is not sorted. The sound files need not exist, as the
    // recording library loads any path not in mMissing.
    const ListCase cases[] = {
        {"effect extension is case-sensitive",
         R"({"sounds": {"1": "a.wav", "2": "b.WAV"}})",
         {1, 2},
         {1},
         {2},
         {"Error: invalid sound file [b.WAV] extension WAV \n (Valid value is wav and ogg)"}},
        {"music must be mp3",
         R"({"music": {"13": "menu.ogg"}})",
         {13},
         {},
         {13},
         {"Error: invalid music file [menu.ogg] extension ogg \n(Valid value is mp3)"}},
        {"a value that is not a string",
         R"({"sounds": {"5": 5, "1": "a.ogg"}})",
         {1},
         {1},
         {5},
         {"Error: invalid json element [5]"}},
        {"a name without a dot", R"({"sounds": {"3": "noext"}})", {3}, {}, {3}, {}},
        {"ids from leading digits; other members ignored",
         R"({"other": {"9": "x.wav"}, "sounds": {"+7x": "a.ogg", "abc": "b.wav", "-2": "c.wav"}, "music": {"6": "m.mp3"}})",
         {7, 0, -2, 6},
         {7, 0, -2, 6},
         {9},
         {}},
        {"a broken list", "{\"sounds\": {", {}, {}, {1}, {"Cannot parse sound json file"}},
        {"an empty list file", "", {}, {}, {1}, {"Cannot load sound json file"}},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        gBoxes.clear();
        Make(c.json);
        // Fatal on purpose: the loop below indexes the manager by the expected count.
        ASSERT_EQ((int)c.ids.size(), mManager->GetSoundCount());
        for (size_t i = 0; i < c.ids.size(); i++)
            EXPECT_EQ(c.ids[i], mManager->GetSoundIdAt((int)i));
        EXPECT_EQ(c.boxes, gBoxes);
        for (int id : c.playable)
            EXPECT_GE(mManager->playSound(id, false, 0), 0) << id;
        for (int id : c.silent)
            EXPECT_EQ(-1, mManager->playSound(id, false, 0)) << id;
        Destroy();
    }

    gBoxes.clear();
    // With no file at all the box is the same as for an empty one, and the log names the path.
    remove("assets/audio/audio.json");
    Make(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Cannot load sound json file"}, gBoxes);
    EXPECT_TRUE(Logged("cannot load json file [assets/audio/audio.json]"));
    EXPECT_EQ(0, mManager->GetSoundCount());
}

TEST_F(SoundManagerTest, HandlesCountOnlyStartedSounds)
{
    Make();
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_EQ(0, mManager->playSound(1, false, 0));
    EXPECT_EQ(1, mManager->playSound(4, false, 0));
    // An unknown id uses up no handle, so the next play that starts gets 2, not 3.
    EXPECT_EQ(-1, mManager->playSound(99, false, 0));
    EXPECT_EQ(2, mManager->playSound(1, true, 0));
    EXPECT_TRUE(mManager->Exists(2));
    EXPECT_FALSE(mManager->Exists(3));
    EXPECT_FALSE(mManager->IsPlaying(77));
    EXPECT_FALSE(mManager->IsPaused(77));
    // Calls with a handle that was never given out must be ignored.
    mManager->StopSound(77, 0);
    mManager->SetVolume(77, 0.5f);
    mManager->Pause(77, true);
    // One sample for both plays of id 1.
    EXPECT_EQ(2u, mLibrary.Calls("SampleLoadFile").size());
    // The third start is the looped replay of id 1: sample 1 again, with loop 1. Id 4 took sample
    // 2 in between.
    EXPECT_EQ(std::vector<std::string>{"SampleStart 1 1"}, std::vector<std::string>{mLibrary.Calls("SampleStart")[2]});
    EXPECT_TRUE(Logged("SOUND PLAY id=4"));
}

TEST_F(SoundManagerTest, WithoutADeviceNothingPlaysAndNothingLeaks)
{
    mLibrary.mInitResult = -1;
    Make();
    EXPECT_EQ(std::vector<std::string>{"Sound card is disabled or not available"}, gBoxes);
    EXPECT_FALSE(mManager->HasEngine());
    // Loading holds one reference. If a failed play below kept another, UnloadSound(1) would leave
    // the count at 1 instead of 0.
    mManager->LoadSound(1);
    EXPECT_EQ(1, mLibrary.LoadedSampleCount()) << "loading still works";
    for (int id : {1, 4, 6, 13, 99})
        EXPECT_EQ(-1, mManager->playSound(id, true, 0)) << id;
    mManager->Update(1000);
    mManager->SetCategoryVolume(0, 0.3f);
    mManager->UnloadSound(1);
    EXPECT_EQ(0, mLibrary.LoadedSampleCount()) << "failed plays keep no reference";
    // Left loaded on purpose, so that the destructor has a sample to release although Init failed
    // and Free is never called.
    mManager->LoadSound(4);
    Destroy();
    EXPECT_EQ(0, mLibrary.LoadedSampleCount()) << "samples loaded without an engine are released";
    EXPECT_TRUE(mLibrary.Calls("Free").empty());
    EXPECT_TRUE(mLibrary.Calls("SampleStart").empty());
}

TEST_F(SoundManagerTest, NewMusicReplacesTheOldWhileEffectsGoOn)
{
    Make();
    int oldMusic = mManager->playSound(6, true, 0);
    int effect = mManager->playSound(1, true, 0);
    int music = mManager->playSound(13, true, 0);
    // Samples: 1 level.mp3, 2 click.wav, 3 menu.mp3; channels in the same order.
    EXPECT_FALSE(mManager->Exists(oldMusic));
    EXPECT_TRUE(mManager->IsPlaying(music));
    EXPECT_TRUE(mManager->IsPlaying(effect));
    int unloadOld = mLibrary.IndexOf("SampleUnload 1");
    int playNew = mLibrary.IndexOf("ChannelPlay 2");
    // IndexOf gives -1 for a call that never came, which would pass the order check below, so
    // presence is checked first.
    ASSERT_GE(unloadOld, 0);
    EXPECT_LT(unloadOld, playNew);
    // Channel 1 and sample 2 belong to the effect, which the change of music must not touch.
    EXPECT_EQ(-1, mLibrary.IndexOf("ChannelStop 1"));
    EXPECT_EQ(-1, mLibrary.IndexOf("SampleUnload 2"));

    // A stream that ended is left for the clean-up, not replaced.
    mLibrary.mStatus[2] = kSoundLibStopped;
    int third = mManager->playSound(6, true, 0);
    EXPECT_TRUE(mManager->Exists(music));
    EXPECT_TRUE(mManager->IsPlaying(third));
}

TEST_F(SoundManagerTest, CleanUpRemovesFinishedSoundsEvery1000Units)
{
    Make();
    int finished = mManager->playSound(1, false, 0);
    int looped = mManager->playSound(4, true, 0);
    int music = mManager->playSound(13, true, 0);
    mManager->Pause(music, true);
    // Ends the effect on channel 0 by hand, as if it had played out.
    mLibrary.mStatus[0] = kSoundLibStopped;
    // 999 single units stay just short of the clean-up; the one after the loop reaches 1000 and
    // triggers it.
    for (int i = 0; i < 999; i++)
        mManager->Update(1);
    EXPECT_TRUE(mManager->Exists(finished));
    mManager->Update(1);
    EXPECT_FALSE(mManager->Exists(finished));
    EXPECT_TRUE(mManager->Exists(looped));
    EXPECT_TRUE(mManager->Exists(music)) << "a paused stream counts as playing";
    // The clean-up stops the channel even though it had already ended.
    EXPECT_GE(mLibrary.IndexOf("ChannelStop 0"), 0);
    EXPECT_GE(mLibrary.IndexOf("SampleUnload 1"), 0) << "the finished effect's reference is given back";
    EXPECT_TRUE(Logged("SOUND STOP id=1"));

    // StopSound of a finished sound removes it at once.
    mLibrary.mStatus[1] = kSoundLibStopped;
    // No Update follows, so the removal must happen inside StopSound.
    mManager->StopSound(looped, 0);
    EXPECT_FALSE(mManager->Exists(looped));
}

TEST_F(SoundManagerTest, CategoryVolumesScaleTheLibraryVolume)
{
    Make();
    int effect = mManager->playSound(1, true, 0);
    int music = mManager->playSound(13, true, 0);
    size_t before = mLibrary.Calls("ChannelSetVolume 0").size();
    mManager->SetCategoryVolume(0, 0.5f);
    // Category 0 is the music on channel 1; category 1 holds the effects.
    EXPECT_EQ(50, Volume(1));
    EXPECT_EQ(before, mLibrary.Calls("ChannelSetVolume 0").size()) << "effects keep their volume";
    EXPECT_FLOAT_EQ(0.5f, mManager->GetCategoryVolume(0));
    EXPECT_FLOAT_EQ(1.0f, mManager->GetCategoryVolume(1));

    mManager->SetCategoryVolume(1, 0.5f);
    mManager->SetVolume(effect, 0.8f);
    // The library volume is sound volume times category volume times 100: 0.8 * 0.5 gives 40.
    EXPECT_EQ(40, Volume(0));
    mManager->SetVolume(effect, 1.0f);
    EXPECT_EQ(50, Volume(0));
    mManager->SetVolume(music, 0.25f);
    // 0.25 * 0.5 * 100 is 12.5, which reaches the library as the whole number 12.
    EXPECT_EQ(12, Volume(1));
}

TEST_F(SoundManagerTest, VolumeReachesTheChannelBeforeItPlays)
{
    Make();
    mManager->SetCategoryVolume(1, 0.0f);
    mManager->SetCategoryVolume(0, 0.6f);
    int effect = mManager->playSound(1, false, 0);
    int music = mManager->playSound(6, true, 10);
    ASSERT_EQ(0, effect);
    ASSERT_EQ(1, music);
    // An absent volume call would give -1 and pass this comparison, so the next check requires
    // that it was made.
    EXPECT_LT(mLibrary.IndexOf("ChannelSetVolume 0 0"), mLibrary.IndexOf("ChannelPlay 0"));
    EXPECT_GE(mLibrary.IndexOf("ChannelSetVolume 0 0"), 0);
    // The fading-in music starts silent: its last volume before Play is 0.
    int play = mLibrary.IndexOf("ChannelPlay 1");
    // Keeps the index of the last match before Play. The 19 characters include the blank after the
    // channel number, so channel 10 would not match. Without the fade the volume here would be 60,
    // from the category's 0.6.
    int lastVolume = -1;
    for (int i = 0; i < play; i++)
        if (mLibrary.mLog[i].compare(0, 19, "ChannelSetVolume 1 ") == 0)
            lastVolume = i;
    ASSERT_GE(lastVolume, 0);
    EXPECT_EQ("ChannelSetVolume 1 0", mLibrary.mLog[lastVolume]);
}

TEST_F(SoundManagerTest, FadesInAndOut)
{
    Make();
    // A fade of 10 units rises evenly: 5 units give 50 and 10 give 100.
    int music = mManager->playSound(13, true, 10);
    EXPECT_EQ(0, Volume(0));
    mManager->Update(5);
    EXPECT_EQ(50, Volume(0));
    mManager->Update(5);
    EXPECT_EQ(100, Volume(0));
    mManager->Update(5);
    EXPECT_EQ(100, Volume(0)) << "a finished fade in is dropped";

    // Fading out over 4 units leaves three quarters, 75, after the first.
    mManager->StopSound(music, 4);
    mManager->Update(1);
    EXPECT_EQ(75, Volume(0));
    EXPECT_TRUE(mManager->Exists(music));
    // Only 19 units have passed in this test, far from the 1000 of the clean-up, so it is the end
    // of the fade that removes the music.
    mManager->Update(3);
    EXPECT_FALSE(mManager->Exists(music));
    EXPECT_GE(mLibrary.IndexOf("SampleUnload 1"), 0);
}

TEST_F(SoundManagerTest, PauseAndStateOfEffectsAndStreams)
{
    Make();
    int effect = mManager->playSound(1, true, 0);
    int music = mManager->playSound(13, true, 0);
    mManager->Pause(effect, true);
    mManager->Pause(music, true);
    EXPECT_TRUE(mManager->IsPaused(effect));
    EXPECT_FALSE(mManager->IsPlaying(effect));
    EXPECT_TRUE(mManager->IsPaused(music));
    // A paused stream still reports playing, unlike a paused effect; this is what keeps paused
    // music through the clean-up.
    EXPECT_TRUE(mManager->IsPlaying(music));
    EXPECT_TRUE(Logged("SOUND PAUSE id=1, isPause=1"));
    EXPECT_TRUE(Logged("SOUND PAUSE id=13, isPause=1"));
    mManager->Pause(effect, false);
    EXPECT_TRUE(mManager->IsPlaying(effect));
    EXPECT_FALSE(mManager->IsPaused(effect));
}

TEST_F(SoundManagerTest, MissingFilesGiveInvalidSoundsThatTheCleanUpRemoves)
{
    mLibrary.mMissing = {"assets/audio/menu.mp3", "assets/audio/click.wav"};
    Make();
    int music = mManager->playSound(13, true, 0);
    int effect = mManager->playSound(1, false, 0);
    // A sound whose file fails to load still gets a handle, unlike an unknown id, and exists until
    // the clean-up.
    EXPECT_EQ(0, music);
    EXPECT_EQ(1, effect);
    EXPECT_TRUE(Logged("SOUND PLAY id=13"));
    EXPECT_FALSE(Logged("SOUND PLAY id=1"));
    EXPECT_FALSE(mManager->IsPlaying(music));
    EXPECT_FALSE(mManager->IsPlaying(effect));
    mManager->SetVolume(effect, 0.3f);
    EXPECT_TRUE(mLibrary.Calls("SampleStart").empty());
    EXPECT_TRUE(mLibrary.Calls("ChannelSetVolume").empty());
    mManager->Update(1000);
    EXPECT_FALSE(mManager->Exists(music));
    EXPECT_FALSE(mManager->Exists(effect));
    EXPECT_TRUE(mLibrary.Calls("SampleUnload").empty()) << "a failed sample is never unloaded";
}

TEST_F(SoundManagerTest, DestructionReleasesEverythingInOrder)
{
    Make();
    // Two loads and the play below all hold the sample of id 4; destruction must release it
    // whatever the number of holders.
    mManager->LoadSound(4);
    mManager->LoadSound(4);
    mManager->playSound(1, true, 0);
    mManager->playSound(13, true, 0);
    mManager->playSound(4, false, 0);
    // Marks the end of the log so that only the lines written by Destroy are searched below.
    size_t logged = mLibrary.mLog.size();
    Destroy();
    ASSERT_FALSE(mLibrary.mLog.empty());
    // Free must be the last call: nothing may reach the library once the engine is gone.
    EXPECT_EQ("Free", mLibrary.mLog.back());
    EXPECT_EQ(1u, mLibrary.Calls("Free").size());
    EXPECT_EQ(0, mLibrary.LoadedSampleCount());
    std::vector<std::string> after(mLibrary.mLog.begin() + (long)logged, mLibrary.mLog.end());
    for (const std::string& line : after)
        EXPECT_EQ(std::string::npos, line.find("-26")) << line;
    EXPECT_FALSE(mLibrary.mEngineCallWithoutEngine);
}

TEST_F(SoundManagerTest, InvalidSoundsKeepTheirVolumeAndStayOffTheLibrary)
{
    // Only the address matters: the recording library compares engine pointers and never reads
    // through them.
    char engine = 0;
    ASSERT_EQ(0, mLibrary.Init(&engine));
    mLibrary.mMissing = {"missing.mp3"};
    // Built without the manager and with a null sample, so this effect is invalid from the start;
    // the stream becomes invalid when its file fails to load.
    OSSound effect(false, &engine, 3, 4, nullptr, kSoundCategorySounds);
    OSSoundStream stream(kSoundCategoryMusic, 5, &engine, 13, IGString("missing.mp3"), true);
    IGSound* sounds[] = {&effect, &stream};
    for (IGSound* sound : sounds)
    {
        sound->SetVolume(0.3f);
        sound->SetCategoryVolume(0.5f);
        // The sound's own volume stays 0.3; the category's 0.5 is not multiplied into it.
        EXPECT_FLOAT_EQ(0.3f, sound->GetVolume());
        sound->Play();
        sound->Pause(true);
        EXPECT_FALSE(sound->IsPlaying());
        EXPECT_FALSE(sound->IsPaused());
    }
    EXPECT_EQ(3, effect.GetHandle());
    EXPECT_EQ(13, stream.GetSoundId());
    EXPECT_FALSE(Logged("SOUND PLAY id=4"));
    EXPECT_TRUE(Logged("SOUND PLAY id=13")) << "a stream logs its play even when its file is missing";
    std::vector<std::string> expected = {"Init", "SampleLoadFile missing.mp3 0"};
    // Comparing the whole log proves that no start, volume, play or pause call got through.
    EXPECT_EQ(expected, mLibrary.mLog);
}
} // namespace
