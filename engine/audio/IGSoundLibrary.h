#pragma once

// Channel states reported by ChannelGetStatus; an unknown channel reports kSoundLibUnknown.
enum
{
    kSoundLibUnknown = -1,
    kSoundLibStopped = 0,
    kSoundLibPlaying = 1,
    kSoundLibPaused = 2,
    kSoundLibPrepared = 3
};

// The sound library behind the eleven SoundLib calls; tests put a recording stand-in in its place.
// Sample handles are above 0 and channel handles 0 or more; both grow and are never reused.
class IGSoundLibrary
{
public:
    virtual ~IGSoundLibrary() {}

    // Negative when there is no sound device (samples still load).
    virtual int Init(void* engine) = 0;
    virtual void Free(void* engine) = 0;
    // inMemory 1 decodes the whole file now; 0 keeps the path and decodes while it plays.
    virtual int SampleLoadFile(const char* path, int inMemory) = 0;
    // Ends every channel of the sample.
    virtual void SampleUnload(int sample) = 0;
    // A new channel in the prepared state, or negative.
    virtual int SampleStart(void* engine, int sample, int loop) = 0;
    virtual void ChannelPlay(int channel, void* engine) = 0;
    virtual void ChannelPause(int channel, void* engine, int pause) = 0;
    virtual void ChannelStop(int channel, void* engine) = 0;
    virtual int ChannelGetStatus(int channel, void* engine) = 0;
    // volume 0 .. 100
    virtual void ChannelSetVolume(int channel, void* engine, int volume) = 0;
    virtual void SampleStopChannels(void* engine, int sample) = 0;
};
