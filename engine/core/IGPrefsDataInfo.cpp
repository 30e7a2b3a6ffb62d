/*
 * Reads, writes and edits one record of two byte arrays, the key and then the value, each stored
 * as a little-endian u32 length followed by its bytes. ReadBytes does the checked loading for both
 * arrays, and Write puts out the same order that Read expects. A null pointer with length 0 is the
 * form for no data, and the setters fall back to it when there is nothing to store or malloc
 * fails.
 */
#include "engine/core/IGPrefsDataInfo.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/IGStream.h"

namespace
{
bool ReadU32(IGStream* stream, u32* value)
{
    u8 bytes[4];
    // Lowest byte first: 01 02 00 00 gives 0x0201 = 513. The top byte is widened to u32 before its
    // shift so that it cannot reach the sign bit of an int.
    if (stream->Read(bytes, 4) != 4)
        return false;
    *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<u32>(bytes[3]) << 24);
    return true;
}

bool WriteU32(IGStream* stream, u32 value)
{
    u8 bytes[4] = {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                   static_cast<u8>(value >> 24)};
    return stream->Write(bytes, 4) == 4;
}

// A length-prefixed byte array; null for length 0. False (nothing kept) when the stream
// cannot supply it whole.
bool ReadBytes(IGStream* stream, u8** bytes, u32* length)
{
    *bytes = nullptr;
    *length = 0;
    u32 n = 0;
    if (!ReadU32(stream, &n))
        return false;
    if (n == 0)
        return true;
    // ReadLimit is never negative, so the cast keeps its value. The check stops a damaged length
    // before malloc and also keeps n within int for the Read call.
    if (n > static_cast<u32>(stream->ReadLimit()))
        return false;
    u8* buffer = static_cast<u8*>(malloc(n));
    if (!buffer)
        return false;
    if (stream->Read(buffer, static_cast<int>(n)) != static_cast<int>(n))
    {
        free(buffer);
        return false;
    }
    *bytes = buffer;
    *length = n;
    return true;
}
} // namespace

IGPrefsDataInfo::IGPrefsDataInfo() : mKey(nullptr), mKeyLength(0), mValue(nullptr), mValueLength(0) {}

IGPrefsDataInfo::~IGPrefsDataInfo()
{
    Clear();
}

void IGPrefsDataInfo::Clear()
{
    free(mKey);
    free(mValue);
    mKey = nullptr;
    mValue = nullptr;
    mKeyLength = 0;
    mValueLength = 0;
}

bool IGPrefsDataInfo::Read(IGStream* stream)
{
    Clear();
    if (!ReadBytes(stream, &mKey, &mKeyLength))
        return false;
    return ReadBytes(stream, &mValue, &mValueLength);
}

bool IGPrefsDataInfo::Write(IGStream* stream) const
{
    if (!WriteU32(stream, mKeyLength))
        return false;
    if (mKeyLength && stream->Write(mKey, static_cast<int>(mKeyLength)) != static_cast<int>(mKeyLength))
        return false;
    if (!WriteU32(stream, mValueLength))
        return false;
    return mValueLength == 0 || stream->Write(mValue, static_cast<int>(mValueLength)) == static_cast<int>(mValueLength);
}

bool IGPrefsDataInfo::KeyEquals(const char* key) const
{
    if (!key)
        return false;
    // A stored "version" with its terminator has mKeyLength 8; the scan stops at 7, which equals
    // strlen. Seven bytes without a terminator match as well.
    u32 length = 0;
    while (length < mKeyLength && mKey[length] != 0)
        length++;
    return strlen(key) == length && (length == 0 || memcmp(mKey, key, length) == 0);
}

void IGPrefsDataInfo::SetKey(const char* key)
{
    free(mKey);
    mKey = nullptr;
    mKeyLength = 0;
    if (!key)
        return;
    size_t n = strlen(key) + 1;
    mKey = static_cast<u8*>(malloc(n));
    if (!mKey)
        return;
    memcpy(mKey, key, n);
    mKeyLength = static_cast<u32>(n);
}

void IGPrefsDataInfo::SetString(const char* text)
{
    if (!text)
    {
        SetValue(nullptr, 0);
        return;
    }
    SetValue(text, static_cast<u32>(strlen(text) + 1));
}

void IGPrefsDataInfo::SetValue(const void* data, u32 n)
{
    // The old value is freed before the copy, so data must not point into it.
    free(mValue);
    mValue = nullptr;
    mValueLength = 0;
    if (!data || n == 0)
        return;
    mValue = static_cast<u8*>(malloc(n));
    if (!mValue)
        return;
    memcpy(mValue, data, n);
    mValueLength = n;
}
