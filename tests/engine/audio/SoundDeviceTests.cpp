#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "engine/audio/OSSoundLibrary.h"
#include "engine/audio/OSSoundManager.h"
#include "engine/audio/SoundLib.h"
#include "engine/core/OSMessageBox.h"

namespace
{
long FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (long)info.st_size : -1;
}

// Waits (real time, the device runs on its own clock) until the disk driver has written bytes; no timing is asserted.
bool WaitForBytes(const std::string& path, long bytes)
{
    for (int i = 0; i < 1000; i++)
    {
        if (FileSize(path) >= bytes)
            return true;
        usleep(10000);
    }
    return false;
}

int gBoxCount = 0;
int CountBox(const char*, const char*, int)
{
    gBoxCount++;
    return OS_IDOK;
}

// SDL's disk driver writes what the device plays to a file: the mix goes through the real device path.
class SoundDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per test: ctest runs the tests of this fixture side by side.
        mFolder =
            MakeTestFolder(std::string("device-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        char cwd[4096];
        ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
        // Absolute: one test moves into the folder of its sound list.
        mOutput = std::string(cwd) + "/" + mFolder + "/device-output.raw";
        remove(mOutput.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", mOutput.c_str(), 1);
    }

    std::string mFolder;
    std::string mOutput;
};

TEST_F(SoundDeviceTest, PlaysThroughTheSdlDevice)
{
    std::string path = mFolder + "/level.wav";
    ASSERT_TRUE(WriteWavPcm(path, 44100, 2, MakeConstant(4410, 2, 1234)));
    char engine = 0;
    OSSoundLibrary library;
    ASSERT_EQ(0, library.Init(&engine)) << "SDL's disk audio driver must open";
    int sample = library.SampleLoadFile(path.c_str(), 1);
    int channel = library.SampleStart(&engine, sample, 1);
    library.ChannelPlay(channel, &engine);
    ASSERT_TRUE(WaitForBytes(mOutput, 4 * 44100 / 2));
    EXPECT_EQ(kSoundLibPlaying, library.ChannelGetStatus(channel, &engine));
    library.Free(&engine);

    FILE* file = fopen(mOutput.c_str(), "rb");
    ASSERT_TRUE(file);
    std::vector<s16> heard(4 * 44100);
    size_t got = fread(heard.data(), sizeof(s16), heard.size(), file);
    fclose(file);
    // The device runs before the play starts, so its first blocks may be silence; from the
    // first sound on, the loop must keep sounding.
    size_t first = 0;
    while (first < got && heard[first] != 1234)
        first++;
    ASSERT_LT(first, got) << "the device never played the sample";
    int loud = 0;
    for (size_t i = first; i < got; i++)
        loud += heard[i] == 1234;
    EXPECT_GT(loud, (int)(got - first) * 9 / 10) << "the device played the looped sample";
}

// The sound list through the manager and the real device: the generated one when the build made it,
// otherwise one of every format made here.
TEST_F(SoundDeviceTest, ManagerPlaysTheSoundList)
{
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    bool generated = FileSize("assets/audio/audio.json") > 0;
    std::vector<int> effects = {0, 1, 2, 3, 4, 5};
    std::vector<int> music = {6, 7, 8, 9, 10, 11, 12, 13};
    if (!generated)
    {
        std::string audio = mFolder + "/assets/audio";
        mkdir((mFolder + "/assets").c_str(), 0755);
        mkdir(audio.c_str(), 0755);
        std::vector<s16> tone = MakeTone(22050, 2, 100, 4000);
        ASSERT_TRUE(WriteWavPcm(audio + "/a.wav", 44100, 2, tone));
        ASSERT_TRUE(WriteWavImaAdpcm(audio + "/b.wav", 22050, 1, MakeTone(11025, 1, 50, 4000)));
        ASSERT_TRUE(WriteOgg(audio + "/c.ogg", 44100, 2, tone));
        ASSERT_TRUE(WriteMp3(audio + "/m.mp3", 44100, 2, MakeTone(88200, 2, 100, 4000)));
        FILE* list = fopen((audio + "/audio.json").c_str(), "w");
        ASSERT_TRUE(list);
        fputs(R"({"sounds": {"0": "assets/audio/a.wav", "1": "assets/audio/b.wav", "2": "assets/audio/c.ogg"},
                  "music": {"13": "assets/audio/m.mp3"}})",
              list);
        fclose(list);
        effects = {0, 1, 2};
        music = {13};
        ASSERT_EQ(0, chdir(mFolder.c_str()));
    }
    gBoxCount = 0;
    OSSetMessageBoxHook(&CountBox);
    {
        OSSoundManager manager;
        EXPECT_EQ(0, gBoxCount) << "the list loads and the device opens";
        ASSERT_TRUE(manager.HasEngine());
        for (int id : effects)
        {
            int handle = manager.playSound(id, false, 0);
            ASSERT_GE(handle, 0) << id;
            EXPECT_TRUE(manager.IsPlaying(handle)) << id;
        }
        int tune = -1;
        for (int id : music)
        {
            tune = manager.playSound(id, true, 0);
            ASSERT_GE(tune, 0) << id;
            EXPECT_TRUE(manager.IsPlaying(tune)) << id;
        }
        ASSERT_TRUE(WaitForBytes(mOutput, 4 * 44100));
        EXPECT_TRUE(manager.IsPlaying(tune));
        manager.SetCategoryVolume(0, 0.5f);
        manager.Pause(tune, true);
        EXPECT_TRUE(manager.IsPaused(tune));
        manager.Pause(tune, false);
    }
    OSSetMessageBoxHook(nullptr);
    ASSERT_EQ(0, chdir(cwd));
    SoundLibSetLibrary(nullptr);
}
} // namespace
