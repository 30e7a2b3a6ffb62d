/*
 * Keeps a byte string in one malloc block with a zero byte after the text, and builds joining,
 * comparing, splitting, formatting and stream storage on it. Plain copies go through Assign, while
 * the append operators and Load manage the block themselves. Empty text has no block at all, so
 * code that touches mText checks the length first. An append or assignment that cannot get memory
 * leaves the old text, whereas a failed Load leaves the string empty.
 */
#include "engine/core/IGString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/IGStream.h"

namespace
{
char gFormatBuffer[1024];
}

IGString::IGString() : mText(nullptr), mLength(0) {}

IGString::IGString(const char* text) : mText(nullptr), mLength(0)
{
    if (text)
        Assign(text, static_cast<int>(strlen(text)));
}

IGString::IGString(const char* buffer, int n) : mText(nullptr), mLength(0)
{
    if (buffer && n > 0)
        Assign(buffer, n);
}

IGString::IGString(const IGString& other) : mText(nullptr), mLength(0)
{
    Assign(other.mText, other.mLength);
}

IGString::~IGString()
{
    free(mText);
}

void IGString::Assign(const char* bytes, int n)
{
    if (!bytes || n <= 0)
    {
        free(mText);
        mText = nullptr;
        mLength = 0;
        return;
    }
    // Text of the same length reuses the block. Otherwise the new block is obtained before the old
    // one is freed, so a failed malloc changes nothing.
    if (n != mLength || !mText)
    {
        char* text = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
        if (!text)
            return;
        free(mText);
        mText = text;
        mLength = n;
    }
    memmove(mText, bytes, static_cast<size_t>(n));
    mText[n] = 0;
}

IGString& IGString::operator=(const IGString& source)
{
    if (this != &source)
        Assign(source.mText, source.mLength);
    return *this;
}

IGString& IGString::operator+=(const IGString& tail)
{
    if (tail.mLength == 0)
        return *this;
    int length = mLength + tail.mLength;
    char* text = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (!text)
        return *this;
    if (mLength)
        memcpy(text, mText, static_cast<size_t>(mLength));
    memcpy(text + mLength, tail.mText, static_cast<size_t>(tail.mLength));
    text[length] = 0;
    // Freed only after both copies, because tail may be this same string.
    free(mText);
    mText = text;
    mLength = length;
    return *this;
}

IGString& IGString::operator+=(char c)
{
    char* text = static_cast<char*>(malloc(static_cast<size_t>(mLength) + 2));
    if (!text)
        return *this;
    if (mLength)
        memcpy(text, mText, static_cast<size_t>(mLength));
    // The extra two bytes in the allocation are for c and the terminator.
    text[mLength] = c;
    text[mLength + 1] = 0;
    free(mText);
    mText = text;
    mLength++;
    return *this;
}

IGString operator+(const IGString& a, const IGString& b)
{
    IGString result(a);
    result += b;
    return result;
}

bool operator==(const IGString& a, const IGString& b)
{
    if (a.mLength != b.mLength)
        return false;
    // Two empty strings are equal without memcmp, since their mText is null.
    return a.mLength == 0 || memcmp(a.mText, b.mText, static_cast<size_t>(a.mLength)) == 0;
}

bool operator!=(const IGString& a, const IGString& b)
{
    return !(a == b);
}

bool operator<(const IGString& a, const IGString& b)
{
    // The shared prefix decides first and the length breaks a tie: "ab" and "abc" agree over 2
    // bytes, so "ab" comes first. memcmp compares unsigned bytes, which puts bytes from 0x80 up
    // after ASCII.
    int common = a.mLength < b.mLength ? a.mLength : b.mLength;
    int order = common ? memcmp(a.mText, b.mText, static_cast<size_t>(common)) : 0;
    return order < 0 || (order == 0 && a.mLength < b.mLength);
}

bool IGString::Save(IGStream* stream) const
{
    u8 header[4] = {static_cast<u8>(mLength), static_cast<u8>(mLength >> 8), static_cast<u8>(mLength >> 16),
                    static_cast<u8>(mLength >> 24)};
    if (stream->Write(header, 4) != 4)
        return false;
    // An empty string is complete with its four-byte header.
    return mLength == 0 || stream->Write(mText, mLength) == mLength;
}

bool IGString::Load(IGStream* stream)
{
    u8 header[4];
    if (stream->Read(header, 4) != 4)
    {
        Assign(nullptr, 0);
        return false;
    }
    u32 n = header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<u32>(header[3]) << 24);
    if (n == 0)
    {
        Assign(nullptr, 0);
        return true;
    }
    // Tested before any allocation; it also guarantees that n fits the int used below.
    if (n > static_cast<u32>(stream->ReadLimit()))
    {
        Assign(nullptr, 0);
        return false;
    }
    int length = static_cast<int>(n);
    if (length != mLength || !mText)
    {
        char* text = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
        if (!text)
        {
            Assign(nullptr, 0);
            return false;
        }
        free(mText);
        mText = text;
        mLength = length;
    }
    // The earlier text is already gone or partly overwritten here, so a short read empties the
    // string instead of restoring it.
    if (stream->Read(mText, length) != length)
    {
        Assign(nullptr, 0);
        return false;
    }
    mText[length] = 0;
    return true;
}

IGVector<IGString, 16> IGString::Split(char separator) const
{
    IGVector<IGString, 16> pieces;
    if (mLength == 0)
    {
        pieces.PushBack(IGString());
        return pieces;
    }
    int start = 0;
    for (int i = 0; i < mLength; i++)
    {
        if (mText[i] == separator)
        {
            // For 'a,,b' the separator at 1 yields 'a' and moves start to 2; the one at 2 yields a
            // piece of length 0 and moves start to 3.
            pieces.PushBack(IGString(mText + start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last separator, 'b' in that example. For 'a,' start equals mLength, so no
    // empty piece is added.
    if (start < mLength)
        pieces.PushBack(IGString(mText + start, mLength - start));
    return pieces;
}

IGString IGString::Format(const char* format, ...)
{
    if (!format)
        return IGString();
    va_list args;
    va_start(args, format);
    int written = vsnprintf(gFormatBuffer, sizeof(gFormatBuffer), format, args);
    va_end(args);
    // A negative result means a formatting error and gives an empty string. Text that was cut
    // returns its full length instead, so it passes through here.
    if (written < 0)
        gFormatBuffer[0] = 0;
    return IGString(gFormatBuffer);
}

IGString IGString::FromInt(int value)
{
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "%d", value);
    return IGString(buffer);
}

IGString IGString::FromLong(long value)
{
    // Even a 64-bit long needs at most 20 characters with its sign, plus the terminator.
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "%ld", value);
    return IGString(buffer);
}
