#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/IGSoundLibrary.h"

// Records every library call as one line ("ChannelSetVolume 3 50") and answers as a well-behaved library:
// samples from 1 and channels from 0 in order, Play/Pause/Stop move the channel's status.
class RecordingSoundLibrary : public IGSoundLibrary
{
public:
    int Init(void* engine) override;
    void Free(void* engine) override;
    int SampleLoadFile(const char* path, int inMemory) override;
    void SampleUnload(int sample) override;
    int SampleStart(void* engine, int sample, int loop) override;
    void ChannelPlay(int channel, void* engine) override;
    void ChannelPause(int channel, void* engine, int pause) override;
    void ChannelStop(int channel, void* engine) override;
    int ChannelGetStatus(int channel, void* engine) override;
    void ChannelSetVolume(int channel, void* engine, int volume) override;
    void SampleStopChannels(void* engine, int sample) override;

    // Lines that start with prefix, in call order.
    std::vector<std::string> Calls(const std::string& prefix) const;
    // Index of the first line equal to call, or -1.
    int IndexOf(const std::string& call) const;
    int LoadedSampleCount() const { return (int)mLoaded.size(); }

    int mInitResult = 0;
    int mStartResult = 0;
    // Paths that fail to load.
    std::vector<std::string> mMissing;
    std::vector<std::string> mLog;
    std::map<int, int> mStatus;
    std::map<int, int> mVolume;
    std::map<int, int> mChannelSample;
    std::map<int, int> mLoaded;
    void* mEngine = nullptr;
    int mNextSample = 1;
    int mNextChannel = 0;
    bool mEngineCallWithoutEngine = false;
};
