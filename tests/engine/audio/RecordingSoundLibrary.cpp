/*
 * Fakes the sound library in memory: a call that changes something is written to mLog and then
 * moves the maps that later calls and the tests read. SampleStart links a channel to its sample in
 * mChannelSample, which is how unloading or stopping a sample finds its channels. Status queries
 * leave no line, so polling does not disturb a test that compares the log. A test sets the result
 * fields and mMissing before the call they affect.
 */
#include "RecordingSoundLibrary.h"

#include <algorithm>

namespace
{
std::string Line(const char* name, int a)
{
    return std::string(name) + " " + std::to_string(a);
}
std::string Line(const char* name, int a, int b)
{
    return Line(name, a) + " " + std::to_string(b);
}
} // namespace

int RecordingSoundLibrary::Init(void* engine)
{
    mLog.push_back("Init");
    // A failed Init leaves mEngine as it was, null at first, so a later SampleStart with that
    // engine raises the flag.
    if (mInitResult >= 0)
        mEngine = engine;
    return mInitResult;
}

void RecordingSoundLibrary::Free(void* engine)
{
    mLog.push_back("Free");
    if (engine != mEngine)
        mEngineCallWithoutEngine = true;
    mEngine = nullptr;
}

int RecordingSoundLibrary::SampleLoadFile(const char* path, int inMemory)
{
    mLog.push_back(std::string("SampleLoadFile ") + path + " " + std::to_string(inMemory));
    // A missing path takes no sample number, so the next good load continues the count without a
    // gap.
    if (std::find(mMissing.begin(), mMissing.end(), path) != mMissing.end())
        return -5;
    int sample = mNextSample++;
    mLoaded[sample] = 1;
    return sample;
}

void RecordingSoundLibrary::SampleUnload(int sample)
{
    mLog.push_back(Line("SampleUnload", sample));
    mLoaded.erase(sample);
    for (auto& c : mChannelSample)
        if (c.second == sample)
            mStatus[c.first] = kSoundLibStopped;
}

int RecordingSoundLibrary::SampleStart(void* engine, int sample, int loop)
{
    mLog.push_back(Line("SampleStart", sample, loop));
    if (!engine || engine != mEngine)
        mEngineCallWithoutEngine = true;
    // A negative mStartResult is returned as it is and uses up no channel number; otherwise the
    // caller gets the channel.
    if (mStartResult < 0)
        return mStartResult;
    int channel = mNextChannel++;
    mStatus[channel] = kSoundLibPrepared;
    mChannelSample[channel] = sample;
    return channel;
}

void RecordingSoundLibrary::ChannelPlay(int channel, void*)
{
    mLog.push_back(Line("ChannelPlay", channel));
    mStatus[channel] = kSoundLibPlaying;
}

void RecordingSoundLibrary::ChannelPause(int channel, void*, int pause)
{
    mLog.push_back(Line("ChannelPause", channel, pause));
    mStatus[channel] = pause ? kSoundLibPaused : kSoundLibPlaying;
}

void RecordingSoundLibrary::ChannelStop(int channel, void*)
{
    mLog.push_back(Line("ChannelStop", channel));
    mStatus[channel] = kSoundLibStopped;
}

int RecordingSoundLibrary::ChannelGetStatus(int channel, void*)
{
    auto found = mStatus.find(channel);
    return found == mStatus.end() ? kSoundLibUnknown : found->second;
}

void RecordingSoundLibrary::ChannelSetVolume(int channel, void*, int volume)
{
    mLog.push_back(Line("ChannelSetVolume", channel, volume));
    mVolume[channel] = volume;
}

void RecordingSoundLibrary::SampleStopChannels(void*, int sample)
{
    mLog.push_back(Line("SampleStopChannels", sample));
    for (auto& c : mChannelSample)
        if (c.second == sample)
            mStatus[c.first] = kSoundLibStopped;
}

// The match is on plain text: "ChannelSetVolume 1" also finds channel 12 unless the prefix ends
// with a blank.
std::vector<std::string> RecordingSoundLibrary::Calls(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& line : mLog)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

int RecordingSoundLibrary::IndexOf(const std::string& call) const
{
    for (size_t i = 0; i < mLog.size(); i++)
        if (mLog[i] == call)
            return (int)i;
    return -1;
}
