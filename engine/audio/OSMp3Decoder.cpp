/*
 * Turns an MP3 file into interleaved 16-bit stereo through one mpg123 handle. Open restricts the
 * output to that encoding and stores the rate found in the file; Read and Rewind work on the
 * handle it leaves and fail without one. Close accepts a decoder that is not open, so Open and the
 * destructor can both start with it.
 */
#include "engine/audio/OSMp3Decoder.h"

#include <stdio.h>

#include <mpg123.h>

#include "engine/core/OSLog.h"

namespace
{
bool gMpg123Ready = false;

bool InitMpg123()
{
    // mpg123_init is a no-op after the first call in current libmpg123 and is needed by older ones.
    if (!gMpg123Ready)
        gMpg123Ready = mpg123_init() == MPG123_OK;
    return gMpg123Ready;
}
} // namespace

OSMp3Decoder::OSMp3Decoder() : mHandle(nullptr), mRate(0) {}

OSMp3Decoder::~OSMp3Decoder()
{
    Close();
}

void OSMp3Decoder::Close()
{
    if (mHandle)
    {
        mpg123_close(mHandle);
        mpg123_delete(mHandle);
        mHandle = nullptr;
    }
}

bool OSMp3Decoder::Open(const char* path)
{
    Close();
    if (!InitMpg123())
        return false;
    int error = MPG123_OK;
    mHandle = mpg123_new(nullptr, &error);
    if (!mHandle)
    {
        OSLog("mpg123: %s", mpg123_plain_strerror(error));
        return false;
    }
    // Forced stereo turns mono files into two channels, which the fixed answer of GetChannels and
    // the frame size in Read rely on.
    mpg123_param(mHandle, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // One output encoding for every rate, so the format fixed at open stays.
    mpg123_format_none(mHandle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; i++)
        mpg123_format(mHandle, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);

    // The formats have to be set before this call, since they decide what the opened track is
    // decoded to.
    if (mpg123_open(mHandle, path) != MPG123_OK)
    {
        OSLog("cannot open mp3 [%s]: %s", path, mpg123_strerror(mHandle));
        Close();
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Asking for the format makes mpg123 look for the first audio frame, so a file that holds none
    // is refused here and not at the first Read.
    if (mpg123_getformat(mHandle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
    {
        OSLog("mp3 without audio [%s]", path);
        Close();
        return false;
    }
    mRate = (int)rate;
    return true;
}

int OSMp3Decoder::Read(s16* frames, int maxFrames)
{
    if (!mHandle)
        return -1;
    // A frame is two 16-bit samples, 4 bytes, so 1024 frames ask mpg123 for 4096 bytes.
    const int frameBytes = 2 * (int)sizeof(s16);
    unsigned char* out = reinterpret_cast<unsigned char*>(frames);
    size_t wanted = (size_t)maxFrames * frameBytes;
    size_t filled = 0;
    // One mpg123_read may deliver less than asked, so the loop goes on until the block is full,
    // the track ends or an error comes.
    while (filled < wanted)
    {
        size_t done = 0;
        int result = mpg123_read(mHandle, out + filled, wanted - filled, &done);
        filled += done;
        if (result == MPG123_NEW_FORMAT)
        {
            // The first read announces the format fixed at open; a later change of rate is not followed.
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mHandle, &rate, &channels, &encoding);
            if ((int)rate != mRate)
                OSLog("mp3 changes its rate mid-stream (%ld Hz), kept at %d Hz", rate, mRate);
            continue;
        }
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK)
        {
            // Frames decoded before the error are still handed out; -1 is returned only when this
            // call produced nothing.
            if (filled == 0)
                return -1;
            break;
        }
        // A successful read without data would otherwise repeat forever.
        if (done == 0)
            break;
    }
    return (int)(filled / frameBytes);
}

bool OSMp3Decoder::Rewind()
{
    // mpg123_seek returns the new position, so zero means success and a negative value an error.
    return mHandle && mpg123_seek(mHandle, 0, SEEK_SET) >= 0;
}

int OSMp3Decoder::GetRate()
{
    return mRate;
}

int OSMp3Decoder::GetChannels()
{
    return 2;
}
