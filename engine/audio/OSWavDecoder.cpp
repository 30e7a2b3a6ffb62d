/*
 * Serves a WAV file from memory: Open has SDLWavLoader decode all of it, Read copies out the next
 * frames, and Rewind only resets the position. The rate and channel count are the device's
 * constants, whatever file is open.
 */
#include "engine/audio/OSWavDecoder.h"

#include <stdlib.h>
#include <string.h>

#include "engine/platform/host/audio/SDLAudioDevice.h"
#include "engine/platform/host/audio/SDLWavLoader.h"

OSWavDecoder::OSWavDecoder() : mFrames(nullptr), mFrameCount(0), mPosition(0) {}

OSWavDecoder::~OSWavDecoder()
{
    free(mFrames);
}

bool OSWavDecoder::Open(const char* path)
{
    free(mFrames);
    mFrames = nullptr;
    mPosition = 0;
    return SDLWavLoader::Load(path, &mFrames, &mFrameCount);
}

int OSWavDecoder::Read(s16* frames, int maxFrames)
{
    // With 1000 frames and the position at 900, a request for 256 gives 100 and the next gives 0.
    int n = mFrameCount - mPosition;
    if (n > maxFrames)
        n = maxFrames;
    if (n <= 0)
        return 0;
    // mPosition counts frames, so it is scaled by the channel count to index samples.
    memcpy(frames, mFrames + mPosition * SDLAudioDevice::kChannels,
           (size_t)n * SDLAudioDevice::kChannels * sizeof(s16));
    mPosition += n;
    return n;
}

bool OSWavDecoder::Rewind()
{
    mPosition = 0;
    return true;
}

int OSWavDecoder::GetRate()
{
    return SDLAudioDevice::kRate;
}

int OSWavDecoder::GetChannels()
{
    return SDLAudioDevice::kChannels;
}
