/*
 * Decodes Ogg Vorbis files into interleaved 16-bit frames through libvorbisfile, a piece at a
 * time. Open must succeed before Read or Rewind can work, and it takes the rate and channel count
 * that Read needs to convert between bytes and frames. Opening again closes the previous file
 * first.
 */
#include "engine/audio/OSVorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include "engine/core/OSLog.h"

namespace
{
// Frames go out in the machine's own byte order, as the converter reads them.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
const int kBigEndian = 1;
#else
const int kBigEndian = 0;
#endif
} // namespace

OSVorbisDecoder::OSVorbisDecoder() : mFile(nullptr), mRate(0), mChannels(0) {}

OSVorbisDecoder::~OSVorbisDecoder()
{
    Close();
}

void OSVorbisDecoder::Close()
{
    if (mFile)
    {
        // ov_clear closes the file and frees the decoder's state, but not the structure itself.
        ov_clear(mFile);
        delete mFile;
        mFile = nullptr;
    }
}

bool OSVorbisDecoder::Open(const char* path)
{
    Close();
    mFile = new OggVorbis_File;
    int result = ov_fopen(path, mFile);
    if (result != 0)
    {
        OSLog("cannot open ogg [%s]: %d", path, result);
        // A failed ov_fopen leaves nothing to clear, so Close is not used here.
        delete mFile;
        mFile = nullptr;
        return false;
    }
    vorbis_info* info = ov_info(mFile, -1);
    if (!info || info->channels <= 0 || info->rate <= 0)
    {
        OSLog("ogg without audio [%s]", path);
        Close();
        return false;
    }
    mRate = (int)info->rate;
    mChannels = info->channels;
    return true;
}

int OSVorbisDecoder::Read(s16* frames, int maxFrames)
{
    if (!mFile)
        return -1;
    const int frameBytes = mChannels * (int)sizeof(s16);
    char* out = reinterpret_cast<char*>(frames);
    int wanted = maxFrames * frameBytes;
    int filled = 0;
    // ov_read may return far less than asked, so it is called until the buffer is full or the file
    // ends.
    while (filled < wanted)
    {
        int section = 0;
        long got = ov_read(mFile, out + filled, wanted - filled, kBigEndian, 2, 1, &section);
        // A hole is a gap in the data; decoding resumes after it.
        if (got == OV_HOLE)
            continue;
        // Frames decoded before an error are still delivered; -1 means that this call produced
        // none.
        if (got < 0)
            return filled > 0 ? filled / frameBytes : -1;
        if (got == 0)
            break;
        filled += (int)got;
    }
    return filled / frameBytes;
}

bool OSVorbisDecoder::Rewind()
{
    return mFile && ov_pcm_seek(mFile, 0) == 0;
}

int OSVorbisDecoder::GetRate()
{
    return mRate;
}

int OSVorbisDecoder::GetChannels()
{
    return mChannels;
}
