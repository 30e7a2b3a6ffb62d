/*
 * Checks the sound library's mixing through its own interface. A test writes a small sound file,
 * loads it for a sample handle, starts a channel on that handle and pulls frames with Mix, so time
 * passes only as far as the test asks and the expected samples can be worked out by hand. The
 * shared fixture owns the library, its engine and a folder for the files. The format tests reuse
 * that fixture for several encodings, while the long run at the end goes through OSSoundManager
 * with its own library installed globally.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "engine/audio/IGSoundManager.h"
#include "engine/audio/OSSoundLibrary.h"
#include "engine/audio/OSSoundManager.h"
#include "engine/audio/SoundLib.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"

namespace
{
// Lengths heard from Mix are counted at this rate: the 22050 Hz format case writes 10100 frames
// and expects about 20200 back.
const int kRate = 44100;

void DiscardLog(const char*, const char*) {}

class SoundMixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name picks the folder, so tests using the same file name keep apart.
        // For a parameterised test the name ends in an index such as /0, which separates the
        // formats too.
        mFolder = MakeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The mode has to be set before Init, whose result depends on it: with kDeviceNone Init
        // fails.
        mLibrary.SetDeviceMode(OSSoundLibrary::kDeviceManual);
        ASSERT_EQ(0, mLibrary.Init(&mEngine));
    }

    void TearDown() override { mLibrary.Free(&mEngine); }

    std::string Path(const char* name) { return mFolder + "/" + name; }

    // Samples are interleaved, so stereo needs two values per frame. A failed write is reported
    // here but does not stop the test; the caller still gets the library's answer, which is
    // negative for a file that cannot be found.
    int LoadWav(const char* name, const std::vector<s16>& samples, int inMemory, int rate = kRate, int channels = 2)
    {
        std::string path = Path(name);
        EXPECT_TRUE(WriteWavPcm(path, rate, channels, samples));
        return mLibrary.SampleLoadFile(path.c_str(), inMemory);
    }

    std::vector<s16> Mix(int frames)
    {
        // The filler value shows up any frame that Mix leaves unwritten; a zeroed buffer would let
        // it pass as silence.
        std::vector<s16> out((size_t)frames * 2, 12345);
        mLibrary.Mix(out.data(), frames);
        return out;
    }

    // SampleStart only prepares a channel, which stays silent until ChannelPlay. Tests that look
    // at the prepared state call the two themselves.
    int Start(int sample, bool loop)
    {
        int channel = mLibrary.SampleStart(&mEngine, sample, loop ? 1 : 0);
        mLibrary.ChannelPlay(channel, &mEngine);
        return channel;
    }

    // Frames a channel produces before it stops, mixing in device-sized blocks.
    int PlayToEnd(int channel, std::vector<s16>* heard = nullptr)
    {
        int total = 0;
        // The limit ends the wait for a channel that does not stop, such as a looped one: 10000
        // blocks of 1024 frames are about 232 seconds, after which the result is -1.
        for (int guard = 0; guard < 10000; guard++)
        {
            std::vector<s16> block = Mix(1024);
            // The status is read after the mix, so the block in which the channel stops is the one
            // searched for its tail. If the stop shows only one block later, that block is all
            // zero, last falls to -1 and nothing is added.
            bool stopped = mLibrary.ChannelGetStatus(channel, &mEngine) != kSoundLibPlaying;
            if (heard)
                heard->insert(heard->end(), block.begin(), block.end());
            if (!stopped)
            {
                total += 1024;
                continue;
            }
            // The last block holds the tail; find where the channel ended by the end of its signal.
            int last = 1023;
            // A frame counts as sound if either side is non-zero. For 20200 frames, 19 full blocks
            // give 19456 and the last block ends at index 743, so 19456 + 743 + 1 = 20200. Zero
            // frames at the very end of a sound would not be counted.
            while (last >= 0 && block[(size_t)last * 2] == 0 && block[(size_t)last * 2 + 1] == 0)
                last--;
            return total + last + 1;
        }
        return -1;
    }

    // Only the address matters: it is the key under which the library knows the engine. The
    // address of another char serves as an unknown engine.
    char mEngine = 0;
    OSSoundLibrary mLibrary;
    std::string mFolder;
};

// The range is half open and counts samples, not frames: frame n starts at index 2n, so 1500
// stereo frames span 0 to 3000. The end must not exceed the vector's size.
bool AllEqual(const std::vector<s16>& v, size_t from, size_t to, s16 value)
{
    for (size_t i = from; i < to; i++)
        if (v[i] != value)
            return false;
    return true;
}

TEST_F(SoundMixerTest, OneShotPlaysOnceAndEndsNeitherPlayingNorPaused)
{
    int sample = LoadWav("one.wav", MakeConstant(1000, 2, 1000), 1);
    ASSERT_GT(sample, 0);
    int channel = mLibrary.SampleStart(&mEngine, sample, 0);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(kSoundLibPrepared, mLibrary.ChannelGetStatus(channel, &mEngine));
    EXPECT_TRUE(AllEqual(Mix(256), 0, 512, 0)) << "a prepared channel is silent";

    mLibrary.ChannelPlay(channel, &mEngine);
    EXPECT_EQ(kSoundLibPlaying, mLibrary.ChannelGetStatus(channel, &mEngine));
    // The 1000 frames fill samples 0 to 1999 and the other 500 frames must be zero. Hearing all
    // 1000 also shows that the 256 frames mixed before ChannelPlay used up none of the sound.
    std::vector<s16> out = Mix(1500);
    EXPECT_TRUE(AllEqual(out, 0, 2000, 1000));
    EXPECT_TRUE(AllEqual(out, 2000, 3000, 0));
    int status = mLibrary.ChannelGetStatus(channel, &mEngine);
    EXPECT_NE(kSoundLibPlaying, status);
    EXPECT_NE(kSoundLibPaused, status);
    mLibrary.ChannelPlay(channel, &mEngine);
    EXPECT_TRUE(AllEqual(Mix(100), 0, 200, 0)) << "an ended channel does not start again";
}

TEST_F(SoundMixerTest, LoopedEffectKeepsPlaying)
{
    int sample = LoadWav("loop.wav", MakeConstant(300, 2, -700), 1);
    int channel = Start(sample, true);
    // 10000 frames over a 300-frame sample make 33 full passes and 100 frames more, so the sample
    // has to wrap many times within one Mix call.
    std::vector<s16> out = Mix(10000);
    EXPECT_TRUE(AllEqual(out, 0, out.size(), -700));
    EXPECT_EQ(kSoundLibPlaying, mLibrary.ChannelGetStatus(channel, &mEngine));
    mLibrary.ChannelStop(channel, &mEngine);
    EXPECT_TRUE(AllEqual(Mix(100), 0, 200, 0));
    EXPECT_NE(kSoundLibPlaying, mLibrary.ChannelGetStatus(channel, &mEngine));
}

TEST_F(SoundMixerTest, PauseHoldsThePositionAndResumeGoesOn)
{
    std::vector<s16> ramp(2000);
    // Frame i holds i + 1 on both sides, so a heard value names its source frame and none of them
    // can be taken for silence.
    for (int i = 0; i < 1000; i++)
        ramp[(size_t)i * 2] = ramp[(size_t)i * 2 + 1] = (s16)(i + 1);
    int channel = Start(LoadWav("ramp.wav", ramp, 1), false);
    std::vector<s16> first = Mix(100);
    // Index 198 is the left side of the hundredth frame, which holds 100.
    EXPECT_EQ(100, first[198]);

    mLibrary.ChannelPause(channel, &mEngine, 1);
    EXPECT_EQ(kSoundLibPaused, mLibrary.ChannelGetStatus(channel, &mEngine));
    EXPECT_TRUE(AllEqual(Mix(300), 0, 600, 0));

    mLibrary.ChannelPause(channel, &mEngine, 0);
    EXPECT_EQ(kSoundLibPlaying, mLibrary.ChannelGetStatus(channel, &mEngine));
    // The 300 silent frames must not move the position: had they done so, this value would be 401.
    EXPECT_EQ(101, Mix(1)[0]);
}

TEST_F(SoundMixerTest, VolumeScalesAndChannelsAdd)
{
    int sample = LoadWav("level.wav", MakeConstant(4000, 2, 10000), 1);
    // Volume is a percentage held to 0 to 100, so 150 sounds like 100 and -5 like 0.
    struct Case
    {
        int volume;
        s16 expected;
    } cases[] = {{100, 10000}, {50, 5000}, {25, 2500}, {0, 0}, {150, 10000}, {-5, 0}};
    for (const Case& c : cases)
    {
        // Each case starts its own channel and stops it again; one left running would add to the
        // next case's sum.
        int channel = Start(sample, true);
        mLibrary.ChannelSetVolume(channel, &mEngine, c.volume);
        std::vector<s16> out = Mix(64);
        EXPECT_TRUE(AllEqual(out, 0, out.size(), c.expected)) << "volume " << c.volume;
        mLibrary.ChannelStop(channel, &mEngine);
    }

    int a = Start(sample, true);
    int b = Start(LoadWav("other.wav", MakeConstant(4000, 2, -3000), 1), true);
    EXPECT_TRUE(AllEqual(Mix(64), 0, 128, 7000));
    // The sum clips instead of wrapping.
    mLibrary.ChannelStop(b, &mEngine);
    // With the first channel still running, four times 10000 would be 40000, which is held at
    // 32767. Stopping one leaves 30000, in full, so the limit applies to each mix's sum and not to
    // the channels.
    for (int i = 0; i < 3; i++)
        Start(sample, true);
    EXPECT_TRUE(AllEqual(Mix(64), 0, 128, 32767));
    mLibrary.ChannelStop(a, &mEngine);
    EXPECT_TRUE(AllEqual(Mix(64), 0, 128, 30000));
}

TEST_F(SoundMixerTest, HandlesGrowAndAreNeverReused)
{
    int first = LoadWav("a.wav", MakeConstant(10, 2, 1), 1);
    int second = LoadWav("b.wav", MakeConstant(10, 2, 1), 1);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    // A freed number must not be handed out again, or code still holding it would reach a
    // different sample.
    mLibrary.SampleUnload(first);
    EXPECT_GT(LoadWav("c.wav", MakeConstant(10, 2, 1), 1), second);

    int c1 = mLibrary.SampleStart(&mEngine, second, 0);
    mLibrary.ChannelStop(c1, &mEngine);
    int c2 = mLibrary.SampleStart(&mEngine, second, 0);
    EXPECT_GT(c2, c1);
    // Had the stopped handle reached the newer channel, that one would now be playing; it has to
    // remain prepared.
    mLibrary.ChannelPlay(c1, &mEngine);
    EXPECT_NE(kSoundLibPlaying, mLibrary.ChannelGetStatus(c1, &mEngine)) << "an old handle reaches nothing";
    EXPECT_EQ(kSoundLibPrepared, mLibrary.ChannelGetStatus(c2, &mEngine));

    char otherEngine = 0;
    // Failures come back as negative numbers, whether the engine, the sample handle or the file is
    // the unknown part.
    EXPECT_LT(mLibrary.SampleStart(&otherEngine, second, 0), 0);
    EXPECT_LT(mLibrary.SampleStart(&mEngine, 9999, 0), 0);
    EXPECT_LT(mLibrary.SampleLoadFile(Path("missing.wav").c_str(), 1), 0);
    EXPECT_LT(mLibrary.SampleLoadFile("", 1), 0);
}

TEST_F(SoundMixerTest, UnloadingASampleSilencesItsChannels)
{
    int sample = LoadWav("gone.wav", MakeConstant(1000, 2, 500), 1);
    int keep = LoadWav("keep.wav", MakeConstant(1000, 2, 20), 1);
    int a = Start(sample, true);
    int b = Start(sample, true);
    int k = Start(keep, true);
    // Both channels of the sample and the kept one add up: 500 + 500 + 20. After the unload only
    // the 20 may remain.
    EXPECT_EQ(1020, Mix(8)[0]);
    mLibrary.SampleUnload(sample);
    EXPECT_TRUE(AllEqual(Mix(64), 0, 128, 20));
    EXPECT_NE(kSoundLibPlaying, mLibrary.ChannelGetStatus(a, &mEngine));
    EXPECT_NE(kSoundLibPlaying, mLibrary.ChannelGetStatus(b, &mEngine));
    EXPECT_EQ(kSoundLibPlaying, mLibrary.ChannelGetStatus(k, &mEngine));

    mLibrary.SampleStopChannels(&mEngine, keep);
    EXPECT_TRUE(AllEqual(Mix(64), 0, 128, 0));
    // Stopped channels have to leave the library's count as well as the mix.
    EXPECT_EQ(0, mLibrary.GetChannelCount());
}

TEST_F(SoundMixerTest, FreeEndsTheEngineAndSamplesStayLoadable)
{
    int sample = LoadWav("free.wav", MakeConstant(100, 2, 9), 1);
    int channel = Start(sample, true);
    mLibrary.Free(&mEngine);
    EXPECT_EQ(kSoundLibUnknown, mLibrary.ChannelGetStatus(channel, &mEngine));
    EXPECT_TRUE(AllEqual(Mix(16), 0, 32, 0));
    EXPECT_GT(LoadWav("free2.wav", MakeConstant(100, 2, 9), 1), sample) << "loading works without an engine";

    // A second library is used so that its failed Init does not disturb the fixture's own.
    OSSoundLibrary none;
    none.SetDeviceMode(OSSoundLibrary::kDeviceNone);
    EXPECT_LT(none.Init(&mEngine), 0);
    // Starting again under the same key has to work after Free, and it leaves TearDown an engine
    // to free.
    ASSERT_EQ(0, mLibrary.Init(&mEngine));
}

// Every format decodes to its length, in memory and streamed, and a looped stream has no seam.
enum Format
{
    kWavPcm,
    kWavAdpcm,
    kOgg,
    kMp3
};

struct FormatCase
{
    Format format;
    const char* file;
    int rate;
    int channels;
    // Device frames expected, and how far off a lossy codec may land.
    int expected;
    // Zero demands the exact length. Only the 22050 Hz case gets some room, as its rate has to be
    // converted.
    int tolerance;
};

class SoundFormatTest : public SoundMixerTest, public ::testing::WithParamInterface<FormatCase>
{
protected:
    // The result starts as false, so a format without a branch here is reported as a failed write.
    std::string Write(const FormatCase& c, const std::vector<s16>& samples)
    {
        std::string path = Path(c.file);
        bool ok = false;
        switch (c.format)
        {
        case kWavPcm: ok = WriteWavPcm(path, c.rate, c.channels, samples); break;
        case kWavAdpcm: ok = WriteWavImaAdpcm(path, c.rate, c.channels, samples); break;
        case kOgg: ok = WriteOgg(path, c.rate, c.channels, samples); break;
        case kMp3: ok = WriteMp3(path, c.rate, c.channels, samples); break;
        }
        EXPECT_TRUE(ok) << path;
        return path;
    }
};

// 20200 is 200 periods of 101 frames, so the end of the tone runs on into its start and a jump at
// the loop point can only come from the playback.
const int kToneFrames = 20200;
const int kTonePeriod = 101;

TEST_P(SoundFormatTest, DecodesToItsLengthAndLoopsWithoutASeam)
{
    const FormatCase& c = GetParam();
    // Both numbers scale with the rate: at 22050 Hz they become 10100 frames and, rounded down, a
    // period of 50, which is still a whole number of periods (202).
    std::vector<s16> tone = MakeTone(kToneFrames * c.rate / kRate, c.channels, kTonePeriod * c.rate / kRate, 8000);
    std::string path = Write(c, tone);

    for (int inMemory = 1; inMemory >= 0; inMemory--)
    {
        int sample = mLibrary.SampleLoadFile(path.c_str(), inMemory);
        ASSERT_GT(sample, 0) << path;
        int length = PlayToEnd(Start(sample, false));
        EXPECT_NEAR(c.expected, length, c.tolerance) << (inMemory ? "in memory" : "streamed");
        mLibrary.SampleUnload(sample);
    }

    int stream = mLibrary.SampleLoadFile(path.c_str(), 0);
    int channel = Start(stream, true);
    std::vector<s16> heard;
    // 59 blocks give 60416 frames, just short of three passes, so the stream crosses its loop
    // point twice.
    for (int i = 0; i < 3 * kToneFrames / 1024; i++)
    {
        std::vector<s16> block = Mix(1024);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    EXPECT_EQ(kSoundLibPlaying, mLibrary.ChannelGetStatus(channel, &mEngine));
    // A 101-frame sine at amplitude 8000 moves at most ~500 per frame; a gap or a jump at the seam moves more.
    int steepest = 0;
    // Stepping by two compares left samples with left samples. The limit of 800 leaves a lossy
    // codec some error above the tone's own slope.
    for (size_t i = 2; i < heard.size(); i += 2)
        steepest = std::max(steepest, abs(heard[i] - heard[i - 2]));
    EXPECT_LT(steepest, 800) << "the loop seam clicks";
    int silentRun = 0;
    int longestSilence = 0;
    for (size_t i = 0; i < heard.size(); i += 2)
    {
        // At about 500 per frame the tone is through the band below 50 in roughly one frame, so a
        // run of eight can only be a gap.
        silentRun = abs(heard[i]) < 50 ? silentRun + 1 : 0;
        longestSilence = std::max(longestSilence, silentRun);
    }
    EXPECT_LT(longestSilence, 8) << "the loop has a gap";
    mLibrary.SampleUnload(stream);
}

// The ADPCM length is rounded up to whole blocks of 505 frames; 20200 is exactly 40 of them, so
// nothing is added here. Tolerance 0 for MP3 means that the padding the format adds must not be
// heard.
INSTANTIATE_TEST_SUITE_P(Formats, SoundFormatTest,
                         ::testing::Values(FormatCase{kWavPcm, "pcm.wav", 44100, 2, kToneFrames, 0},
                                           FormatCase{kWavPcm, "pcm22.wav", 22050, 1, kToneFrames, 64},
                                           FormatCase{kWavAdpcm, "ima.wav", 44100, 2, (kToneFrames + 504) / 505 * 505,
                                                      0},
                                           FormatCase{kOgg, "tone.ogg", 44100, 2, kToneFrames, 0},
                                           FormatCase{kMp3, "tone.mp3", 44100, 2, kToneFrames, 0}));

// Old effects that finished linger until the manager's clean-up, yet no play ever fails for them.
TEST(SoundManagerLongRun, FinishedEffectsNeverBlockNewPlays)
{
    std::string folder = MakeTestFolder("LongRun");
    std::string audio = folder + "/assets/audio";
    // mkdir makes one level at a time, so the parent has to come first.
    mkdir((folder + "/assets").c_str(), 0755);
    mkdir(audio.c_str(), 0755);
    ASSERT_TRUE(WriteWavPcm(audio + "/click.wav", kRate, 2, MakeConstant(200, 2, 300)));
    FILE* list = fopen((audio + "/audio.json").c_str(), "w");
    ASSERT_TRUE(list);
    fputs("{\"sounds\": {\"1\": \"assets/audio/click.wav\"}}", list);
    fclose(list);

    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    // The sound list names its file relative to the working folder, so the test moves there and
    // goes back at the end.
    ASSERT_EQ(0, chdir(folder.c_str()));
    OSSetLogSink(&DiscardLog);
    // The library is declared outside the inner block so that it outlives the manager, whose
    // destructor still has to give its samples back.
    OSSoundLibrary library;
    library.SetDeviceMode(OSSoundLibrary::kDeviceManual);
    SoundLibSetLibrary(&library);
    {
        OSSoundManager manager;
        ASSERT_TRUE(manager.HasEngine());
        std::vector<s16> block(2 * 512);
        int expected = 0;
        // Five plays a second for three hours of game time, the clean-up fed once a second.
        for (int second = 0; second < 3 * 3600; second++)
        {
            for (int k = 0; k < 5; k++)
            {
                int handle = manager.playSound(1, false, 0);
                // Manager handles count up from 0, so over the 54000 plays a refused one would
                // show at once as a wrong number.
                ASSERT_EQ(expected++, handle);
                ASSERT_TRUE(manager.IsPlaying(handle)) << "second " << second;
                // 512 frames outlast the 200-frame click, so each effect has ended before the next
                // play.
                library.Mix(block.data(), 512);
            }
            manager.Update(1);
        }
        // 5000 channels are the plays of 1000 seconds. Without the clean-up the count could reach
        // 54000.
        EXPECT_LE(library.GetChannelCount(), 5 * 1000);
    }
    EXPECT_EQ(0, library.GetSampleCount()) << "every sample reference was given back";
    SoundLibSetLibrary(nullptr);
    OSSetLogSink(nullptr);
    ASSERT_EQ(0, chdir(cwd));
}
} // namespace
