/*
 * Mixes one sound into a shared 32-bit buffer, either from a sample held in memory or from a file
 * decoded as it plays. A streamed channel needs a successful Open first, which sets up the
 * decoder, converter and block. MixInto then fills scratch through one of the two readers, adds it
 * at the channel's volume, and stops the channel when fewer frames arrive than were asked for.
 */
#include "engine/audio/OSAudioChannel.h"

#include <string.h>

#include "engine/audio/IGAudioDecoder.h"
#include "engine/audio/IGSoundLibrary.h"
#include "engine/audio/OSAudioSample.h"
#include "engine/core/OSLog.h"
#include "engine/platform/host/audio/SDLAudioDevice.h"

OSAudioChannel::OSAudioChannel(int handle, OSAudioSample* sample, bool loop)
    : mHandle(handle), mSample(sample), mState(kSoundLibPrepared), mLoop(loop), mVolume(100), mPosition(0),
      mDecoder(nullptr), mBlock(nullptr), mFlushed(false)
{
}

OSAudioChannel::~OSAudioChannel()
{
    delete mDecoder;
    delete[] mBlock;
}

bool OSAudioChannel::Open()
{
    if (mSample->mInMemory)
        return true;
    mDecoder = IGAudioDecoder::OpenFile(mSample->mPath.CStr());
    if (!mDecoder)
        return false;
    // mBlock has room for kMaxSourceChannels per frame, so a file with more would overrun it.
    if (mDecoder->GetChannels() > kMaxSourceChannels || !mConverter.Init(mDecoder->GetRate(), mDecoder->GetChannels()))
    {
        OSLog("cannot stream [%s]", mSample->mPath.CStr());
        return false;
    }
    mBlock = new s16[kBlockFrames * kMaxSourceChannels];
    return true;
}

void OSAudioChannel::MixInto(s32* mix, int frameCount, s16* scratch)
{
    if (mState != kSoundLibPlaying)
        return;
    int got = mSample->mInMemory ? ReadEffect(scratch, frameCount) : ReadStream(scratch, frameCount);
    const int samples = got * SDLAudioDevice::kChannels;
    // At volume 0 nothing is added, but the frames have been read, so a muted sound keeps
    // advancing.
    if (mVolume >= 100)
    {
        for (int i = 0; i < samples; i++)
            mix[i] += scratch[i];
    }
    else if (mVolume > 0)
    {
        for (int i = 0; i < samples; i++)
            mix[i] += scratch[i] * mVolume / 100;
    }
    if (got < frameCount)
        mState = kSoundLibStopped;
}

int OSAudioChannel::ReadEffect(s16* out, int frameCount)
{
    const int total = mSample->mFrameCount;
    int produced = 0;
    // Without the test on total, a looped empty sample would spin here forever.
    while (produced < frameCount && total > 0)
    {
        if (mPosition >= total)
        {
            if (!mLoop)
                break;
            mPosition = 0;
        }
        // Copies up to the sample's end or the request's: at 90 of 100 with 30 wanted, a loop
        // copies 10, wraps, then copies 20.
        int n = total - mPosition;
        if (n > frameCount - produced)
            n = frameCount - produced;
        memcpy(out + produced * SDLAudioDevice::kChannels, mSample->mFrames + mPosition * SDLAudioDevice::kChannels,
               (size_t)n * SDLAudioDevice::kChannels * sizeof(s16));
        mPosition += n;
        produced += n;
    }
    return produced;
}

int OSAudioChannel::ReadStream(s16* out, int frameCount)
{
    int produced = 0;
    // Cleared by a rewind and set by a successful read, so two ends with no frames between them
    // stop the loop.
    bool decodedSinceRewind = true;
    while (produced < frameCount)
    {
        int got = mConverter.Get(out + produced * SDLAudioDevice::kChannels, frameCount - produced);
        if (got > 0)
        {
            produced += got;
            continue;
        }
        if (mFlushed || !mDecoder)
            break;
        int read = mDecoder->Read(mBlock, kBlockFrames);
        if (read > 0)
        {
            mConverter.Put(mBlock, read);
            decodedSinceRewind = true;
            continue;
        }
        // The end (or a decoding error): a loop goes on from the first frame through the same converter,
        // so no gap opens at the seam; an empty file cannot loop.
        if (read == 0 && mLoop && decodedSinceRewind && mDecoder->Rewind())
        {
            decodedSinceRewind = false;
            continue;
        }
        // The loop runs once more after this, so Get can hand out what the flush released before
        // mFlushed ends it.
        mConverter.Flush();
        mFlushed = true;
    }
    return produced;
}
