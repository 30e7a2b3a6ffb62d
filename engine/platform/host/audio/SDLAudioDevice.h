#pragma once

#include "engine/core/IGTypes.h"

// Fills frameCount interleaved stereo frames; runs on the device's thread under the device lock.
typedef void (*SDLAudioMixCallback)(void* user, s16* frames, int frameCount);

// The one output device: 44.1 kHz, signed 16-bit, stereo.
class SDLAudioDevice
{
public:
    enum
    {
        kRate = 44100,
        kChannels = 2,
        kBufferFrames = 1024
    };

    SDLAudioDevice();
    ~SDLAudioDevice();

    // False and a log line when SDL has no audio device; the callback then never runs.
    bool Open(SDLAudioMixCallback callback, void* user);
    void Close();
    bool IsOpen() const { return mDevice != 0; }

    // Keeps the callback out while held; does nothing when closed.
    void Lock();
    void Unlock();

private:
    static void DeviceCallback(void* user, u8* stream, int bytes);

    u32 mDevice;
    bool mStartedSubsystem;
    SDLAudioMixCallback mCallback;
    void* mUser;
};
