/*
 * Plays one music file through a single library sample and the channel started from it. The
 * constructor loads the file for streaming and prepares the channel, Play makes it audible, and
 * the destructor unloads the sample. If loading fails, mInvalid is set and the other methods make
 * no library calls, so callers can use an invalid stream without checking it first.
 */
#include "engine/audio/OSSoundStream.h"

#include "engine/audio/OSSoundSample.h"
#include "engine/audio/SoundLib.h"
#include "engine/core/OSLog.h"

OSSoundStream::OSSoundStream(int category, int handle, void* engineKey, int soundId, const IGString& fileName,
                             bool loop)
    : mLoop(loop ? 1 : 0), mVolume(1.0f), mCategoryVolume(1.0f), mCategory(category), mHandle(handle),
      mSoundId(soundId), mSample(-1), mChannel(-1), mInvalid(0), mEngineKey(engineKey)
{
    // The second argument asks for streaming rather than loading into memory. An empty name gives
    // 0, which takes the same failure path as a library error.
    mSample = fileName.IsEmpty() ? 0 : SoundLibSampleLoadFile(fileName.CStr(), 0);
    if (mSample <= 0)
    {
        mSample = OSSoundSample::kFailedSample;
        mInvalid = 1;
        return;
    }
    mChannel = SoundLibSampleStart(mEngineKey, mSample, mLoop);
}

OSSoundStream::~OSSoundStream()
{
    if (!mInvalid)
        SoundLibSampleUnload(mSample);
}

void OSSoundStream::Play()
{
    OSLog("SOUND PLAY id=%d", mSoundId);
    if (!mInvalid)
        SoundLibChannelPlay(mChannel, mEngineKey);
}

void OSSoundStream::Stop()
{
    OSLog("SOUND STOP id=%d", mSoundId);
    // Stops by sample, not by mChannel.
    if (!mInvalid)
        SoundLibSampleStopChannels(mEngineKey, mSample);
}

void OSSoundStream::Pause(bool pause)
{
    OSLog("SOUND PAUSE id=%d, isPause=%d", mSoundId, (int)pause);
    if (!mInvalid)
        SoundLibChannelPause(mChannel, mEngineKey, pause ? 1 : 0);
}

bool OSSoundStream::IsPaused()
{
    if (mInvalid)
        return false;
    return SoundLibChannelGetStatus(mChannel, mEngineKey) == kSoundLibPaused;
}

bool OSSoundStream::IsLooped()
{
    return mLoop != 0;
}

bool OSSoundStream::IsPlaying()
{
    if (mInvalid)
        return false;
    int status = SoundLibChannelGetStatus(mChannel, mEngineKey);
    // A paused stream still counts as playing, so IsPlaying and IsPaused can both be true.
    return status == kSoundLibPlaying || status == kSoundLibPaused;
}

void OSSoundStream::ApplyVolume()
{
    // The library takes a whole percentage: volume 0.5 in a category at 0.5 gives 25. The fraction
    // is cut off, not rounded.
    if (!mInvalid)
        SoundLibChannelSetVolume(mChannel, mEngineKey, (int)(mVolume * mCategoryVolume * 100.0f));
}

void OSSoundStream::SetVolume(float volume)
{
    mVolume = volume;
    ApplyVolume();
}

float OSSoundStream::GetVolume()
{
    return mVolume;
}

int OSSoundStream::GetCategory()
{
    return mCategory;
}

void OSSoundStream::SetCategoryVolume(float volume)
{
    mCategoryVolume = volume;
    ApplyVolume();
}

int OSSoundStream::GetHandle()
{
    return mHandle;
}

int OSSoundStream::GetSoundId()
{
    return mSoundId;
}
