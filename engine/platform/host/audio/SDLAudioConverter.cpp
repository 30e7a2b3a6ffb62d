/*
 * Wraps an SDL audio stream and counts frames on both sides so that the output length comes out
 * exact. After Init, Put and Get may alternate freely; Flush ends the input, and Clear readies the
 * same format for new input. mFramesLeft carries that state: -1 while input is open, otherwise the
 * frames still owed to the caller. ConvertWhole runs the same sequence once on a temporary
 * converter.
 */
#include "engine/platform/host/audio/SDLAudioConverter.h"

#include <SDL.h>
#include <limits.h>
#include <stdlib.h>

#include "engine/core/OSLog.h"
#include "engine/platform/host/audio/SDLAudioDevice.h"

namespace
{
// SDL's resampler keeps back part of the last input even when flushed; silence pushed after the end
// carries it out, and the count of expected frames cuts the silence off again.
const int kFlushPaddingFrames = 4096;
} // namespace

SDLAudioConverter::SDLAudioConverter()
    : mStream(nullptr), mChannels(0), mRate(0), mFramesIn(0), mFramesOut(0), mFramesLeft(-1)
{
}

SDLAudioConverter::~SDLAudioConverter()
{
    if (mStream)
        SDL_FreeAudioStream(mStream);
}

bool SDLAudioConverter::Init(int rate, int channels)
{
    // The old stream goes first, so a refused format leaves no stream, and Put and Get then return
    // false and 0.
    if (mStream)
    {
        SDL_FreeAudioStream(mStream);
        mStream = nullptr;
    }
    if (rate <= 0 || channels <= 0 || channels > 8)
    {
        OSLog("audio converter: unsupported format %d Hz, %d channels", rate, channels);
        return false;
    }
    mStream = SDL_NewAudioStream(AUDIO_S16SYS, (Uint8)channels, rate, AUDIO_S16SYS, SDLAudioDevice::kChannels,
                                 SDLAudioDevice::kRate);
    if (!mStream)
    {
        OSLog("audio converter: %s", SDL_GetError());
        return false;
    }
    mChannels = channels;
    mRate = rate;
    mFramesIn = 0;
    mFramesOut = 0;
    mFramesLeft = -1;
    return true;
}

bool SDLAudioConverter::Put(const s16* frames, int frameCount)
{
    if (!mStream || frameCount <= 0 || mFramesLeft >= 0)
        return false;
    if (SDL_AudioStreamPut(mStream, frames, frameCount * mChannels * (int)sizeof(s16)) != 0)
        return false;
    mFramesIn += frameCount;
    return true;
}

int SDLAudioConverter::Get(s16* out, int maxFrames)
{
    if (!mStream || maxFrames <= 0)
        return 0;
    // After Flush the request is cut to what is still owed, which keeps the padding silence from
    // reaching the caller.
    if (mFramesLeft >= 0 && maxFrames > mFramesLeft)
        maxFrames = (int)mFramesLeft;
    if (maxFrames <= 0)
        return 0;
    const int frameBytes = SDLAudioDevice::kChannels * (int)sizeof(s16);
    // SDL counts in bytes and returns a negative value on error, which is treated here as no
    // frames.
    int got = SDL_AudioStreamGet(mStream, out, maxFrames * frameBytes);
    int frames = got > 0 ? got / frameBytes : 0;
    mFramesOut += frames;
    if (mFramesLeft >= 0)
        mFramesLeft -= frames;
    return frames;
}

void SDLAudioConverter::Flush()
{
    if (!mStream || mFramesLeft >= 0)
        return;
    // Rounds to the nearest frame: 1000 frames at 48000 Hz are 918.75 device frames, and (44100000
    // + 24000) / 48000 gives 919. If Get has already returned 400 of them, 519 are left.
    s64 expected = (mFramesIn * SDLAudioDevice::kRate + mRate / 2) / mRate;
    mFramesLeft = expected > mFramesOut ? expected - mFramesOut : 0;
    // At the device rate nothing is resampled, so no padding is needed.
    if (mRate != SDLAudioDevice::kRate)
    {
        static const s16 silence[512 * 8] = {0};
        // The array holds 4096 samples. Mono pads in one block of 4096 frames; six channels give
        // 682 frames a block and take seven rounds. Init's limit of 8 channels keeps a block at
        // 512 frames or more.
        const int block = (int)(sizeof(silence) / sizeof(silence[0])) / mChannels;
        for (int padded = 0; padded < kFlushPaddingFrames; padded += block)
            SDL_AudioStreamPut(mStream, silence, block * mChannels * (int)sizeof(s16));
    }
    SDL_AudioStreamFlush(mStream);
}

void SDLAudioConverter::Clear()
{
    if (!mStream)
        return;
    SDL_AudioStreamClear(mStream);
    mFramesIn = 0;
    mFramesOut = 0;
    mFramesLeft = -1;
}

bool SDLAudioConverter::ConvertWhole(const s16* frames, int frameCount, int rate, int channels, s16** out,
                                     int* outFrames)
{
    *out = nullptr;
    *outFrames = 0;
    SDLAudioConverter converter;
    if (!converter.Init(rate, channels))
        return false;
    if (frameCount > 0 && !converter.Put(frames, frameCount))
    {
        OSLog("audio converter: %s", SDL_GetError());
        return false;
    }
    // Must come before the allocation, because it sets mFramesLeft, which gives the buffer size.
    converter.Flush();
    const int frameBytes = SDLAudioDevice::kChannels * (int)sizeof(s16);
    // Get multiplies frames by 4 bytes in an int, so at most 536870911 frames can pass.
    if (converter.mFramesLeft > INT_MAX / frameBytes)
    {
        OSLog("audio converter: %lld frames are too many", (long long)converter.mFramesLeft);
        return false;
    }
    int available = (int)converter.mFramesLeft;
    // Empty input still gets a one-frame buffer, so success gives a non-null pointer to free, with
    // a count of 0.
    s16* buffer = static_cast<s16*>(malloc((size_t)(available > 0 ? available : 1) * frameBytes));
    if (!buffer)
        return false;
    int got = available > 0 ? converter.Get(buffer, available) : 0;
    *out = buffer;
    *outFrames = got;
    return true;
}
