/*
 * Decodes a whole effect into memory, or proves that a streamed file can be opened and keeps only
 * its path. The in-memory route collects decoded blocks in a growing buffer at the file's own rate
 * and channel count, then converts them in one pass into mFrames.
 */
#include "engine/audio/OSAudioSample.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "engine/audio/IGAudioDecoder.h"
#include "engine/core/OSLog.h"
#include "engine/platform/host/audio/SDLAudioConverter.h"

OSAudioSample::OSAudioSample(int handle) : mHandle(handle), mInMemory(false), mFrames(nullptr), mFrameCount(0) {}

OSAudioSample::~OSAudioSample()
{
    free(mFrames);
}

bool OSAudioSample::Load(const char* path, bool inMemory)
{
    mPath = IGString(path);
    mInMemory = inMemory;
    IGAudioDecoder* decoder = IGAudioDecoder::OpenFile(path);
    if (!decoder)
        return false;
    if (!inMemory)
    {
        delete decoder;
        return true;
    }

    const int channels = decoder->GetChannels();
    const int blockFrames = 4096;
    int capacity = blockFrames * 4;
    int count = 0;
    s16* source = static_cast<s16*>(malloc((size_t)capacity * channels * sizeof(s16)));
    bool ok = source != nullptr;
    while (ok)
    {
        // Each read may write 4096 frames, so that much room must be free beforehand. The buffer
        // starts at 16384 frames and doubles once count passes 12288.
        if (capacity - count < blockFrames)
        {
            // Byte counts of the whole sound stay within an int.
            if (capacity > INT_MAX / 4 / channels)
            {
                OSLog("sound file too long [%s]", path);
                ok = false;
                break;
            }
            capacity *= 2;
            s16* grown = static_cast<s16*>(realloc(source, (size_t)capacity * channels * sizeof(s16)));
            // A failed realloc leaves the old block allocated, so source still points to it and is
            // freed below.
            if (!grown)
            {
                ok = false;
                break;
            }
            source = grown;
        }
        int got = decoder->Read(source + (size_t)count * channels, blockFrames);
        if (got < 0)
        {
            OSLog("decoding error in [%s]", path);
            ok = false;
        }
        // Zero is the normal end and leaves ok true; a negative result has already cleared it,
        // which skips the conversion.
        if (got <= 0)
            break;
        count += got;
    }
    if (ok)
        ok = SDLAudioConverter::ConvertWhole(source, count, decoder->GetRate(), channels, &mFrames, &mFrameCount);
    free(source);
    delete decoder;
    return ok;
}
