/*
 * Implements the sound library calls over a list of samples and a mixer of channels, both
 * addressed by integer handles. A sample is loaded first, SampleStart then makes a prepared
 * channel for it, and ChannelPlay makes that channel audible. Two locks guard the state: mLock
 * covers the lists, the counters and the engine, and the device lock is added around each use of
 * the mixer, which the device thread also reads. Calls that need an engine check the key given to
 * Init.
 */
#include "engine/audio/OSSoundLibrary.h"

#include <string.h>

#include "engine/audio/OSAudioChannel.h"
#include "engine/audio/OSAudioSample.h"
#include "engine/core/OSLog.h"

namespace
{
enum
{
    // Failures are negative, so they cannot be mistaken for handles, which start at 1 for samples
    // and 0 for channels.
    kErrorNoDevice = -1,
    kErrorOtherEngine = -2,
    kErrorNoEngine = -3,
    kErrorNoSample = -4,
    kErrorCannotOpen = -5
};
}

OSSoundLibrary* OSSoundLibrary::GetDefault()
{
    static OSSoundLibrary library;
    return &library;
}

OSSoundLibrary::OSSoundLibrary() : mNextSample(1), mNextChannel(0), mEngine(nullptr), mDeviceMode(kDeviceSDL) {}

OSSoundLibrary::~OSSoundLibrary()
{
    // The order matters: the device mixes the channels and the channels point to their samples, so
    // each goes before what it uses.
    mDevice.Close();
    mMixer.Clear();
    for (int i = 0; i < mSamples.Count(); i++)
        delete mSamples[i];
    mSamples.Clear();
}

void OSSoundLibrary::SetDeviceMode(int mode)
{
    std::lock_guard<std::mutex> guard(mLock);
    mDeviceMode = mode;
}

void OSSoundLibrary::DeviceMix(void* user, s16* frames, int frameCount)
{
    // Takes neither lock itself: this runs on the device thread, which already has the device
    // lock. Waiting for mLock here could deadlock with a call that holds mLock and waits for the
    // device.
    static_cast<OSSoundLibrary*>(user)->mMixer.Mix(frames, frameCount);
}

void OSSoundLibrary::Mix(s16* out, int frameCount)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!mEngine)
    {
        memset(out, 0, sizeof(s16) * 2 * (size_t)frameCount);
        return;
    }
    mDevice.Lock();
    mMixer.Mix(out, frameCount);
    mDevice.Unlock();
}

int OSSoundLibrary::GetSampleCount()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mSamples.Count();
}

int OSSoundLibrary::GetChannelCount()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mMixer.GetChannelCount();
}

int OSSoundLibrary::Init(void* engine)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!engine)
        return kErrorNoEngine;
    // A repeated Init with the same key succeeds and changes nothing; another key is refused until
    // Free.
    if (mEngine)
        return mEngine == engine ? 0 : kErrorOtherEngine;
    if (mDeviceMode == kDeviceNone)
        return kErrorNoDevice;
    if (mDeviceMode == kDeviceSDL && !mDevice.Open(&OSSoundLibrary::DeviceMix, this))
        return kErrorNoDevice;
    // Set only after the device has opened, so a failed Init leaves no engine and can be tried
    // again.
    mEngine = engine;
    return 0;
}

void OSSoundLibrary::Free(void* engine)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return;
    // Only the device and the channels go; samples stay loaded and their handles remain valid for
    // a later Init.
    mDevice.Close();
    mMixer.Clear();
    mEngine = nullptr;
}

int OSSoundLibrary::FindSample(int handle)
{
    for (int i = 0; i < mSamples.Count(); i++)
        if (mSamples[i]->mHandle == handle)
            return i;
    return -1;
}

int OSSoundLibrary::SampleLoadFile(const char* path, int inMemory)
{
    if (!path || !path[0])
        return kErrorCannotOpen;
    std::lock_guard<std::mutex> guard(mLock);
    // Decoding happens without the device lock: the mixer never sees a sample before it is listed.
    OSAudioSample* sample = new OSAudioSample(mNextSample);
    if (!sample->Load(path, inMemory != 0))
    {
        delete sample;
        return kErrorCannotOpen;
    }
    // The counter moves only on success, so a failed load uses up no handle.
    mNextSample++;
    mSamples.PushBack(sample);
    return sample->mHandle;
}

void OSSoundLibrary::SampleUnload(int handle)
{
    std::lock_guard<std::mutex> guard(mLock);
    int index = FindSample(handle);
    if (index < 0)
        return;
    OSAudioSample* sample = mSamples[index];
    // Channels of this sample are deleted under the device lock. After that nothing in the mixer
    // refers to it, so the sample itself can be deleted without holding up the device.
    mDevice.Lock();
    mMixer.RemoveSampleChannels(sample);
    mDevice.Unlock();
    mSamples.Remove(index);
    delete sample;
}

int OSSoundLibrary::SampleStart(void* engine, int handle, int loop)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return kErrorNoEngine;
    int index = FindSample(handle);
    if (index < 0)
        return kErrorNoSample;
    OSAudioChannel* channel = new OSAudioChannel(mNextChannel, mSamples[index], loop != 0);
    // Opening can mean file work, so it is done before the device lock is taken and the mixer
    // keeps running meanwhile.
    if (!channel->Open())
    {
        delete channel;
        return kErrorCannotOpen;
    }
    // Handles only grow, and mLock is held from creation to AddChannel, so channels reach the
    // mixer in the rising order it needs.
    mNextChannel++;
    mDevice.Lock();
    mMixer.AddChannel(channel);
    mDevice.Unlock();
    return channel->mHandle;
}

void OSSoundLibrary::ChannelPlay(int handle, void* engine)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return;
    mDevice.Lock();
    OSAudioChannel* channel = mMixer.FindChannel(handle);
    // A stopped channel is not restarted; playing the sample again takes a new SampleStart.
    if (channel && (channel->mState == kSoundLibPrepared || channel->mState == kSoundLibPaused))
        channel->mState = kSoundLibPlaying;
    mDevice.Unlock();
}

void OSSoundLibrary::ChannelPause(int handle, void* engine, int pause)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return;
    mDevice.Lock();
    OSAudioChannel* channel = mMixer.FindChannel(handle);
    if (channel)
    {
        // A prepared channel can be paused too, and lifting that pause starts it even if
        // ChannelPlay was never called.
        if (pause && (channel->mState == kSoundLibPlaying || channel->mState == kSoundLibPrepared))
            channel->mState = kSoundLibPaused;
        else if (!pause && channel->mState == kSoundLibPaused)
            channel->mState = kSoundLibPlaying;
    }
    mDevice.Unlock();
}

void OSSoundLibrary::ChannelStop(int handle, void* engine)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return;
    mDevice.Lock();
    // Stopping deletes the channel, so its handle cannot be played again.
    mMixer.RemoveChannel(handle);
    mDevice.Unlock();
}

int OSSoundLibrary::ChannelGetStatus(int handle, void* engine)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return kSoundLibUnknown;
    mDevice.Lock();
    OSAudioChannel* channel = mMixer.FindChannel(handle);
    // A removed or unknown handle reads as stopped, the same as a channel that ran to its end.
    int state = channel ? channel->mState : kSoundLibStopped;
    mDevice.Unlock();
    return state;
}

void OSSoundLibrary::ChannelSetVolume(int handle, void* engine, int volume)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return;
    // Volumes outside the channel's range are clamped: 150 becomes 100 and -5 becomes 0.
    if (volume < 0)
        volume = 0;
    if (volume > 100)
        volume = 100;
    mDevice.Lock();
    OSAudioChannel* channel = mMixer.FindChannel(handle);
    if (channel)
        channel->mVolume = volume;
    mDevice.Unlock();
}

void OSSoundLibrary::SampleStopChannels(void* engine, int handle)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (!IsEngine(engine))
        return;
    int index = FindSample(handle);
    if (index < 0)
        return;
    mDevice.Lock();
    // Ends every channel of the sample but keeps the sample loaded, so it can be started again at
    // once.
    mMixer.RemoveSampleChannels(mSamples[index]);
    mDevice.Unlock();
}
