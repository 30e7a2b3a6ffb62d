#pragma once

#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"

class OSAudioChannel;
class OSAudioSample;

// The channels of the sound library and their mix into device frames. Not locked: its owner holds
// the device lock around every call. There is no channel limit: a finished channel stays only as a record.
class OSAudioMixer
{
public:
    enum
    {
        kChunkFrames = 1024
    };

    OSAudioMixer();
    ~OSAudioMixer();

    // Takes ownership; channel handles must arrive in increasing order.
    void AddChannel(OSAudioChannel* channel);
    OSAudioChannel* FindChannel(int handle);
    // Deletes the channel; unknown handles do nothing.
    void RemoveChannel(int handle);
    void RemoveSampleChannels(const OSAudioSample* sample);
    void Clear();
    int GetChannelCount() const { return mChannels.Count(); }

    // Interleaved stereo device frames; silence where nothing plays. Allocates nothing.
    void Mix(s16* out, int frameCount);

private:
    int IndexOf(int handle) const;

    IGVector<OSAudioChannel*, 64> mChannels;
    s32 mMix[kChunkFrames * 2];
    s16 mScratch[kChunkFrames * 2];
};
