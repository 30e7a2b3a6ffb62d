/*
 * Moves typed values through one heap buffer with a cursor, mPos. An Init call comes first, since
 * it allocates the buffer and sets the mode; the typed calls then go through Read or Write, which
 * ask Check before copying. A failure sets mFailed, which lasts until Free or the next Init, so a
 * caller can run a series of reads and test once at the end.
 */
#include "game/shell/GMemoryStream.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/IGString.h"
#include "engine/core/OSLog.h"

GMemoryStream::GMemoryStream() : mBuffer(nullptr), mPos(0), mBuffSize(0), mMode(kModeNone), mFailed(false) {}

GMemoryStream::~GMemoryStream()
{
    Free();
}

bool GMemoryStream::InitRead(const void* data, int size)
{
    // Free clears mFailed, so it has to run before the checks below can set it.
    Free();
    if (size < 0 || (size > 0 && !data))
    {
        OSLog("GMemoryStream::InitRead:  bad size %d", size);
        mFailed = true;
        return false;
    }
    // An empty input is valid: mBuffer stays null and the stream starts at its end.
    if (size > 0)
    {
        mBuffer = static_cast<u8*>(malloc(size));
        if (!mBuffer)
        {
            mFailed = true;
            return false;
        }
        memcpy(mBuffer, data, size);
    }
    mBuffSize = size;
    mMode = kModeRead;
    return true;
}

bool GMemoryStream::InitWrite(int size)
{
    Free();
    if (size <= 0)
    {
        mFailed = true;
        return false;
    }
    mBuffer = static_cast<u8*>(calloc(size, 1));
    if (!mBuffer)
    {
        mFailed = true;
        return false;
    }
    mBuffSize = size;
    mMode = kModeWrite;
    return true;
}

void GMemoryStream::Free()
{
    free(mBuffer);
    mBuffer = nullptr;
    mPos = 0;
    mBuffSize = 0;
    mMode = kModeNone;
    mFailed = false;
}

// Mode mismatch is logged and tolerated (the bytes still move); a negative count or an overrun moves nothing.
bool GMemoryStream::Check(int mode, s64 n)
{
    const bool reading = mode == kModeRead;
    if (mMode != mode)
    {
        OSLog("%s", reading ? "GMemoryStream::Read:  Wrong Mode!!!" : "GMemoryStream::Write:  Wrong Mode!!!");
        mFailed = true;
    }
    if (n < 0)
    {
        OSLog("GMemoryStream::%s:  negative count %lld", reading ? "Read" : "Write", static_cast<long long>(n));
        mFailed = true;
        return false;
    }
    // Summed in 64 bits so that a huge n cannot wrap past the test. With mPos 6 and mBuffSize 8, n
    // = 4 gives 10 and is refused, while n = 2 fills the buffer exactly.
    if (static_cast<s64>(mPos) + n > static_cast<s64>(mBuffSize))
    {
        OSLog("%s",
              reading ? "GMemoryStream::Read:  mPos > mBuffSize!!!" : "GMemoryStream::Write:  mPos > mBuffSize!!!");
        mFailed = true;
        return false;
    }
    return true;
}

bool GMemoryStream::Read(void* dst, int n)
{
    if (!Check(kModeRead, n))
        return false;
    if (n > 0)
        memcpy(dst, mBuffer + mPos, n);
    mPos += n;
    return true;
}

bool GMemoryStream::Write(const void* src, int n)
{
    if (!Check(kModeWrite, n))
        return false;
    if (n > 0)
        memcpy(mBuffer + mPos, src, n);
    mPos += n;
    return true;
}

// Values are copied as they lie in memory; the build targets are little-endian.
s32 GMemoryStream::ReadInt()
{
    s32 v = 0;
    Read(&v, 4);
    return v;
}

u32 GMemoryStream::ReadUInt()
{
    u32 v = 0;
    Read(&v, 4);
    return v;
}

float GMemoryStream::ReadFloat()
{
    float v = 0.0f;
    Read(&v, 4);
    return v;
}

u8 GMemoryStream::ReadByte()
{
    u8 v = 0;
    Read(&v, 1);
    return v;
}

bool GMemoryStream::ReadString(IGString& out)
{
    out = IGString();
    u32 count = 0;
    if (!Read(&count, 4))
        return false;
    // Widened from unsigned, so a count of 0xFFFFFFFF stays a huge positive length that Check
    // refuses.
    const s64 n = static_cast<s64>(count);
    if (!Check(kModeRead, n))
        return false;
    const char* bytes = reinterpret_cast<const char*>(mBuffer + mPos);
    int len = 0;
    while (len < static_cast<int>(n) && bytes[len] != 0)
        ++len;
    if (len > 0)
        out = IGString(bytes, len);
    // Skips the whole stored count even when a zero byte ended the text early: count 5 with a zero
    // at index 2 yields two characters but moves mPos by 5, onto the next field.
    mPos += static_cast<int>(n);
    return true;
}

bool GMemoryStream::WriteInt(s32 value)
{
    return Write(&value, 4);
}
bool GMemoryStream::WriteUInt(u32 value)
{
    return Write(&value, 4);
}
bool GMemoryStream::WriteFloat(float value)
{
    return Write(&value, 4);
}
bool GMemoryStream::WriteByte(u8 value)
{
    return Write(&value, 1);
}

bool GMemoryStream::WriteString(const IGString& s)
{
    // A negative mLength is stored as an empty string.
    const s32 len = s.mLength > 0 ? s.mLength : 0;
    if (!WriteUInt(static_cast<u32>(len)))
        return false;
    return Write(s.CStr(), len);
}
