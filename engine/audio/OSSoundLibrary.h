#pragma once

#include <mutex>

#include "engine/audio/IGSoundLibrary.h"
#include "engine/audio/OSAudioMixer.h"
#include "engine/core/IGVector.h"
#include "engine/platform/host/audio/SDLAudioDevice.h"

class OSAudioSample;

// Our sound library: samples, channels and one mixer, heard through the SDL audio device.
// One engine at a time. Samples load and unload with or without an engine.
class OSSoundLibrary : public IGSoundLibrary
{
public:
    enum
    {
        // Init opens the SDL audio device.
        kDeviceSDL = 0,
        // Init succeeds without a device; the owner pulls the mix through Mix (tests).
        kDeviceManual = 1,
        // Init fails as on a machine without a sound device.
        kDeviceNone = 2
    };

    // The library the SoundLib calls reach unless another is set.
    static OSSoundLibrary* GetDefault();

    OSSoundLibrary();
    ~OSSoundLibrary() override;

    // Takes effect at the next Init.
    void SetDeviceMode(int mode);
    // Mixes frameCount stereo frames as the device would; silence without an engine.
    void Mix(s16* out, int frameCount);
    int GetSampleCount();
    int GetChannelCount();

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

private:
    static void DeviceMix(void* user, s16* frames, int frameCount);
    int FindSample(int handle);
    bool IsEngine(void* engine) const { return engine && engine == mEngine; }

    // Taken by every call before the device lock; the device thread takes only the device lock.
    std::mutex mLock;
    SDLAudioDevice mDevice;
    OSAudioMixer mMixer;
    IGVector<OSAudioSample*, 16> mSamples;
    int mNextSample;
    int mNextChannel;
    void* mEngine;
    int mDeviceMode;
};
