/*
 * Opens one SDL output device and passes its requests for sound to the mix callback given to Open.
 * SDL calls DeviceCallback on its own thread with this object as user data, and that forwards to
 * mCallback with mUser. Other threads that change what the callback reads hold Lock and Unlock
 * around the change.
 */
#include "engine/platform/host/audio/SDLAudioDevice.h"

#include <SDL.h>
#include <cassert>

#include "engine/core/OSLog.h"

SDLAudioDevice::SDLAudioDevice() : mDevice(0), mStartedSubsystem(false), mCallback(nullptr), mUser(nullptr) {}

SDLAudioDevice::~SDLAudioDevice()
{
    Close();
}

bool SDLAudioDevice::Open(SDLAudioMixCallback callback, void* user)
{
    assert(callback);
    // A second Open succeeds but keeps the first callback and user; Close must come before a
    // change of either.
    if (mDevice != 0)
        return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO))
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            OSLog("SDL audio init failed: %s", SDL_GetError());
            return false;
        }
        // Remembered so that Close shuts down the audio subsystem only if this object started it.
        mStartedSubsystem = true;
    }
    // Set before the device opens, since the device's thread reads both.
    mCallback = callback;
    mUser = user;

    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SDLAudioDevice::DeviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts to whatever the hardware takes.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0)
    {
        OSLog("SDL audio device not available: %s", SDL_GetError());
        if (mStartedSubsystem)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mStartedSubsystem = false;
        }
        return false;
    }
    OSLog("SDL audio device open: driver %s, %d Hz, %d frames", SDL_GetCurrentAudioDriver(), obtained.freq,
          obtained.samples);
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void SDLAudioDevice::Close()
{
    // The device closes before its subsystem. Both marks are reset, so a repeated Close does
    // nothing.
    if (mDevice != 0)
    {
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
    }
    if (mStartedSubsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mStartedSubsystem = false;
    }
}

void SDLAudioDevice::Lock()
{
    if (mDevice != 0)
        SDL_LockAudioDevice(mDevice);
}

void SDLAudioDevice::Unlock()
{
    if (mDevice != 0)
        SDL_UnlockAudioDevice(mDevice);
}

void SDLAudioDevice::DeviceCallback(void* user, u8* stream, int bytes)
{
    SDLAudioDevice* device = static_cast<SDLAudioDevice*>(user);
    // A stereo 16-bit frame takes 4 bytes, so a 4096-byte request asks for 1024 frames.
    device->mCallback(device->mUser, reinterpret_cast<s16*>(stream), bytes / (int)(kChannels * sizeof(s16)));
}
