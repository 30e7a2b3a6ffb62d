/*
 * Writes and reads one cache entry: stamp, length-prefixed key, flag byte and, if flagged, the
 * image. Read mirrors Write field by field, so the two must change together. Integers pass through
 * byte arrays, which keeps the host's byte order out of the file.
 */
#include "engine/render/IGImageCacheInfo.h"

#include "engine/core/IGStream.h"
#include "engine/render/IGRawImage.h"

#include <stdlib.h>

namespace
{
bool ReadU32(IGStream* stream, u32* value)
{
    u8 b[4];
    if (stream->Read(b, 4) != 4)
        return false;
    *value = (u32)b[0] | ((u32)b[1] << 8) | ((u32)b[2] << 16) | ((u32)b[3] << 24);
    return true;
}

bool WriteU32(IGStream* stream, u32 value)
{
    u8 b[4] = {(u8)value, (u8)(value >> 8), (u8)(value >> 16), (u8)(value >> 24)};
    return stream->Write(b, 4) == 4;
}
} // namespace

IGImageCacheInfo::IGImageCacheInfo() : mImage(nullptr), mTimeStamp(0), mMaxAge(86400) {}

IGImageCacheInfo::~IGImageCacheInfo()
{
    delete mImage;
}

// A failure skips the remaining steps but leaves a partial entry in the stream, which the caller
// has to discard.
bool IGImageCacheInfo::Write(IGStream* stream) const
{
    bool ok = WriteU32(stream, mTimeStamp) && WriteU32(stream, (u32)mKey.mLength);
    if (ok && mKey.mLength > 0)
        ok = stream->Write(mKey.mText, mKey.mLength) == mKey.mLength;
    u8 hasImage = mImage ? 1 : 0;
    ok = ok && stream->Write(&hasImage, 1) == 1;
    if (ok && mImage)
        ok = mImage->Write(stream);
    return ok;
}

// After a false return the stamp and key may already be replaced while mImage is null.
bool IGImageCacheInfo::Read(IGStream* stream)
{
    delete mImage;
    mImage = nullptr;
    u32 keyLength = 0;
    if (!ReadU32(stream, &mTimeStamp) || !ReadU32(stream, &keyLength))
        return false;
    // The length is checked before it sizes the malloc, in 64 bits so that 0xFFFFFFFF stays a huge
    // value and does not turn negative.
    s64 left = (s64)stream->Size() - (s64)stream->Tell();
    if ((s64)keyLength > left)
        return false;
    if (keyLength > 0)
    {
        char* key = (char*)malloc(keyLength);
        if (!key)
            return false;
        bool got = stream->Read(key, (int)keyLength) == (int)keyLength;
        if (got)
            mKey = IGString(key, (int)keyLength);
        free(key);
        if (!got)
            return false;
    }
    else
        mKey = IGString();
    u8 hasImage = 0;
    if (stream->Read(&hasImage, 1) != 1 || hasImage > 1)
        return false;
    if (hasImage)
    {
        mImage = new IGRawImage();
        if (!mImage->Read(stream))
        {
            delete mImage;
            mImage = nullptr;
            return false;
        }
    }
    return true;
}
