/*
 * Plays one effect by passing each call on to a single SoundLib channel, which is acquired in the
 * constructor and stopped in the destructor. When no channel could be had, mInvalid is set once
 * and stays, and from then on the calls that would reach the channel do nothing.
 */
#include "engine/audio/OSSound.h"

#include "engine/audio/OSSoundSample.h"
#include "engine/audio/SoundLib.h"
#include "engine/core/OSLog.h"

OSSound::OSSound(bool loop, void* engineKey, int handle, int soundId, OSSoundSample* sample, int category)
    : mChannel(-1), mSample(sample ? sample->mSample : (int)OSSoundSample::kFailedSample), mPaused(0),
      mLoop(loop ? 1 : 0), mVolume(1.0f), mCategoryVolume(1.0f), mCategory(category), mInvalid(0), mHandle(handle),
      mSoundId(soundId), mEngineKey(engineKey)
{
    if (!sample || sample->mFailed)
    {
        mInvalid = 1;
        return;
    }
    mChannel = SoundLibSampleStart(mEngineKey, mSample, mLoop);
    if (mChannel < 0)
        mInvalid = 1;
}

OSSound::~OSSound()
{
    // An invalid sound never got a channel, so there is nothing to stop.
    if (mInvalid)
        return;
    OSLog("SOUND STOP id=%d", mSoundId);
    SoundLibChannelStop(mChannel, mEngineKey);
}

void OSSound::Play()
{
    if (mInvalid)
        return;
    mPaused = 0;
    OSLog("SOUND PLAY id=%d", mSoundId);
    SoundLibChannelPlay(mChannel, mEngineKey);
}

void OSSound::Stop()
{
    if (mInvalid)
        return;
    OSLog("SOUND STOP id=%d", mSoundId);
    SoundLibChannelStop(mChannel, mEngineKey);
}

void OSSound::Pause(bool pause)
{
    if (mInvalid)
        return;
    mPaused = pause ? 1 : 0;
    OSLog("SOUND PAUSE id=%d, isPause=%d", mSoundId, (int)pause);
    SoundLibChannelPause(mChannel, mEngineKey, pause ? 1 : 0);
}

bool OSSound::IsPaused()
{
    return mPaused != 0;
}

bool OSSound::IsLooped()
{
    return mLoop != 0;
}

bool OSSound::IsPlaying()
{
    if (mInvalid)
        return false;
    // A paused or merely prepared channel counts as not playing here.
    return SoundLibChannelGetStatus(mChannel, mEngineKey) == kSoundLibPlaying;
}

void OSSound::ApplyVolume()
{
    // The library takes whole percent, so the product is scaled and cut: 0.5 for the sound and 0.5
    // for its category give 25.
    if (!mInvalid)
        SoundLibChannelSetVolume(mChannel, mEngineKey, (int)(mVolume * mCategoryVolume * 100.0f));
}

void OSSound::SetVolume(float volume)
{
    // The sound's own volume is kept apart from the category's, so changing one never loses the
    // other and GetVolume returns exactly what was set.
    mVolume = volume;
    ApplyVolume();
}

float OSSound::GetVolume()
{
    return mVolume;
}

int OSSound::GetCategory()
{
    return mCategory;
}

void OSSound::SetCategoryVolume(float volume)
{
    mCategoryVolume = volume;
    ApplyVolume();
}

int OSSound::GetHandle()
{
    return mHandle;
}

int OSSound::GetSoundId()
{
    return mSoundId;
}
