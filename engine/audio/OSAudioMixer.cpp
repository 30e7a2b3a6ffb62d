/*
 * Keeps the list of owned channels sorted by handle and sums them into clipped 16-bit stereo.
 * Handles only have to arrive in rising order, which AddChannel asserts, because every lookup by
 * handle goes through the binary search in IndexOf. Removal deletes the channel first and then
 * drops its pointer from the list.
 */
#include "engine/audio/OSAudioMixer.h"

#include <string.h>

#include "engine/audio/OSAudioChannel.h"

OSAudioMixer::OSAudioMixer() {}

OSAudioMixer::~OSAudioMixer()
{
    Clear();
}

void OSAudioMixer::AddChannel(OSAudioChannel* channel)
{
    assert(channel);
    assert(mChannels.Count() == 0 || mChannels[mChannels.Count() - 1]->mHandle < channel->mHandle);
    mChannels.PushBack(channel);
}

int OSAudioMixer::IndexOf(int handle) const
{
    int low = 0;
    int high = mChannels.Count() - 1;
    while (low <= high)
    {
        int middle = (low + high) / 2;
        int found = mChannels[middle]->mHandle;
        if (found == handle)
            return middle;
        if (found < handle)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

OSAudioChannel* OSAudioMixer::FindChannel(int handle)
{
    int index = IndexOf(handle);
    return index >= 0 ? mChannels[index] : nullptr;
}

void OSAudioMixer::RemoveChannel(int handle)
{
    int index = IndexOf(handle);
    if (index < 0)
        return;
    delete mChannels[index];
    mChannels.Remove(index);
}

void OSAudioMixer::RemoveSampleChannels(const OSAudioSample* sample)
{
    // Runs backwards so that a removal shifts only entries already visited.
    for (int i = mChannels.Count() - 1; i >= 0; i--)
    {
        if (mChannels[i]->mSample == sample)
        {
            delete mChannels[i];
            mChannels.Remove(i);
        }
    }
}

void OSAudioMixer::Clear()
{
    for (int i = 0; i < mChannels.Count(); i++)
        delete mChannels[i];
    mChannels.Clear();
}

void OSAudioMixer::Mix(s16* out, int frameCount)
{
    while (frameCount > 0)
    {
        // Cuts the request to the size of mMix and mScratch: 2500 frames are mixed as 1024, 1024
        // and 452.
        int frames = frameCount < kChunkFrames ? frameCount : kChunkFrames;
        const int samples = frames * 2;
        memset(mMix, 0, sizeof(s32) * (size_t)samples);
        for (int i = 0; i < mChannels.Count(); i++)
            mChannels[i]->MixInto(mMix, frames, mScratch);
        for (int i = 0; i < samples; i++)
        {
            // Clipping waits until all channels are summed in 32 bits: 30000 and 10000 give 40000,
            // stored as 32767, while a third channel at -10000 would bring the sum back to 30000
            // unclipped.
            s32 value = mMix[i];
            out[i] = (s16)(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));
        }
        out += samples;
        frameCount -= frames;
    }
}
