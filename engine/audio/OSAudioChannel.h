#pragma once

#include "engine/core/IGTypes.h"
#include "engine/platform/host/audio/SDLAudioConverter.h"

class IGAudioDecoder;
class OSAudioSample;

// One playing instance of a sample. Effects read the sample's frames; streams decode small blocks as they mix.
class OSAudioChannel
{
public:
    enum
    {
        kBlockFrames = 1024,
        kMaxSourceChannels = 8
    };

    OSAudioChannel(int handle, OSAudioSample* sample, bool loop);
    ~OSAudioChannel();

    // Streams open their decoder here, outside the mixer's lock; false and a log line when it fails.
    bool Open();

    // Adds up to frameCount device frames at the channel's volume into mix; only while playing.
    // A channel that is not looped becomes stopped at its end.
    void MixInto(s32* mix, int frameCount, s16* scratch);

    int mHandle;
    OSAudioSample* mSample;
    int mState;
    bool mLoop;
    // 0 .. 100
    int mVolume;
    // Next frame of an effect.
    int mPosition;

private:
    OSAudioChannel(const OSAudioChannel&);
    OSAudioChannel& operator=(const OSAudioChannel&);

    int ReadEffect(s16* out, int frameCount);
    int ReadStream(s16* out, int frameCount);

    IGAudioDecoder* mDecoder;
    SDLAudioConverter mConverter;
    s16* mBlock;
    bool mFlushed;
};
