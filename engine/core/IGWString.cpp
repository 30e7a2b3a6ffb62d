/*
 * Keeps UTF-16 text in one malloc block with a zero unit at its end, and converts it from UTF-8,
 * to single bytes and to or from a stream. Copies go through Assign; Resize discards the text and
 * supplies a zeroed block, which the UTF-8 conversion depends on to find its length. mLength
 * counts 16-bit units, so a character stored as a surrogate pair counts as two.
 */
#include "engine/core/IGWString.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/IGStream.h"
#include "engine/core/IGString.h"
#include "engine/core/IGUTF.h"

IGWString::IGWString() : mChars(nullptr), mLength(0) {}

IGWString::IGWString(const u16* chars, int n) : mChars(nullptr), mLength(0)
{
    Assign(chars, n);
}

// The members are cleared first because the assignment calls Resize, which frees mChars.
IGWString::IGWString(const IGString& utf8) : mChars(nullptr), mLength(0)
{
    *this = utf8;
}

IGWString::IGWString(const IGWString& other) : mChars(nullptr), mLength(0)
{
    Assign(other.mChars, other.mLength);
}

IGWString::~IGWString()
{
    free(mChars);
}

void IGWString::Assign(const u16* chars, int n)
{
    if (!chars || n <= 0)
    {
        free(mChars);
        mChars = nullptr;
        mLength = 0;
        return;
    }
    // Same-length text reuses the block; otherwise malloc comes before free, so a failed
    // allocation keeps the old text.
    if (n != mLength || !mChars)
    {
        u16* units = static_cast<u16*>(malloc((static_cast<size_t>(n) + 1) * sizeof(u16)));
        if (!units)
            return;
        free(mChars);
        mChars = units;
        mLength = n;
    }
    memmove(mChars, chars, static_cast<size_t>(n) * sizeof(u16));
    mChars[n] = 0;
}

void IGWString::Resize(int n)
{
    free(mChars);
    mChars = nullptr;
    mLength = 0;
    if (n <= 0)
        return;
    // Nothing of the old text is kept. calloc zeroes the terminator and every unit before it; on
    // failure the string stays empty.
    mChars = static_cast<u16*>(calloc(static_cast<size_t>(n) + 1, sizeof(u16)));
    if (mChars)
        mLength = n;
}

IGWString& IGWString::operator=(const IGWString& source)
{
    if (this != &source)
        Assign(source.mChars, source.mLength);
    return *this;
}

IGWString& IGWString::operator=(const IGString& utf8)
{
    if (utf8.mLength == 0)
    {
        Resize(0);
        return *this;
    }
    // The byte count is enough room: sequences of 1 to 3 bytes give one unit and those of 4 bytes
    // give two.
    Resize(utf8.mLength);
    if (!mChars)
        return *this;
    const u8* source = reinterpret_cast<const u8*>(utf8.mText);
    if (utf8.mLength == 1)
    {
        // A lone byte skips the decoder: 0x41 stays 0x41, while 0xE9 becomes 0xFFE9.
        mChars[0] = source[0] < 0x80 ? source[0] : static_cast<u16>(0xFF00 + source[0]);
    }
    else
    {
        u16* target = mChars;
        // The result code is not used. If decoding stops early, the units stored so far stay and
        // the zeroes after them mark the end.
        ConvertUTF8toUTF16(&source, source + utf8.mLength, &target, mChars + utf8.mLength);
    }
    // Cuts the length to the units before the first zero: C3 A9 gets room for two units but fills
    // one, so mLength becomes 1. A zero character in the source ends the text too.
    int length = 0;
    while (length < mLength && mChars[length] != 0)
        length++;
    if (length == 0)
        Resize(0);
    else
        mLength = length;
    return *this;
}

IGWString& IGWString::operator+=(const IGWString& tail)
{
    if (tail.mLength == 0)
        return *this;
    int length = mLength + tail.mLength;
    u16* units = static_cast<u16*>(malloc((static_cast<size_t>(length) + 1) * sizeof(u16)));
    if (!units)
        return *this;
    if (mLength)
        memcpy(units, mChars, static_cast<size_t>(mLength) * sizeof(u16));
    memcpy(units + mLength, tail.mChars, static_cast<size_t>(tail.mLength) * sizeof(u16));
    units[length] = 0;
    // Freed only after both copies, because tail may be this same string.
    free(mChars);
    mChars = units;
    mLength = length;
    return *this;
}

IGWString& IGWString::operator+=(u16 c)
{
    IGWString tail(&c, 1);
    return *this += tail;
}

bool operator==(const IGWString& a, const IGWString& b)
{
    if (a.mLength != b.mLength)
        return false;
    // Comparing raw bytes is enough for equality; it would not give an order by unit value on a
    // little-endian machine.
    return a.mLength == 0 || memcmp(a.mChars, b.mChars, static_cast<size_t>(a.mLength) * sizeof(u16)) == 0;
}

bool operator!=(const IGWString& a, const IGWString& b)
{
    return !(a == b);
}

IGWString IGWString::Left(int n) const
{
    // Zero or negative n passes through to Assign, which makes an empty string.
    if (n > mLength)
        n = mLength;
    return IGWString(mChars, n);
}

bool IGWString::Save(IGStream* stream) const
{
    // The header holds the number of units, not bytes.
    u8 header[4] = {static_cast<u8>(mLength), static_cast<u8>(mLength >> 8), static_cast<u8>(mLength >> 16),
                    static_cast<u8>(mLength >> 24)};
    if (stream->Write(header, 4) != 4)
        return false;
    for (int i = 0; i < mLength; i++)
    {
        // Splitting each unit by shifts gives the same file on machines of either byte order.
        u8 unit[2] = {static_cast<u8>(mChars[i]), static_cast<u8>(mChars[i] >> 8)};
        if (stream->Write(unit, 2) != 2)
            return false;
    }
    return true;
}

bool IGWString::Load(IGStream* stream)
{
    u8 header[4];
    if (stream->Read(header, 4) != 4)
    {
        Resize(0);
        return false;
    }
    u32 n = header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<u32>(header[3]) << 24);
    if (n == 0)
    {
        Resize(0);
        return true;
    }
    // Each unit takes two bytes, so 10 bytes left allow at most 5 units. Halving the limit, not
    // doubling n, avoids overflow and keeps length * 2 within int.
    if (n > static_cast<u32>(stream->ReadLimit()) / 2)
    {
        Resize(0);
        return false;
    }
    int length = static_cast<int>(n);
    if (length != mLength || !mChars)
    {
        u16* units = static_cast<u16*>(malloc((static_cast<size_t>(length) + 1) * sizeof(u16)));
        if (!units)
        {
            Resize(0);
            return false;
        }
        free(mChars);
        mChars = units;
        mLength = length;
    }
    int bytes = length * 2;
    if (stream->Read(mChars, bytes) != bytes)
    {
        // The old text is already lost at this point, so the string becomes empty.
        Resize(0);
        return false;
    }
    // The stream form is little-endian; decode it in place.
    u8* raw = reinterpret_cast<u8*>(mChars);
    // Unit i is built from bytes 2i and 2i + 1 and stored over those same bytes, so no unread byte
    // is overwritten.
    for (int i = 0; i < length; i++)
        mChars[i] = static_cast<u16>(raw[2 * i] | (raw[2 * i + 1] << 8));
    mChars[length] = 0;
    return true;
}

// Keeps only the low byte of each unit: 0x00E9 gives 0xE9, but 0x0141 gives 0x41. The caller owns
// the result and releases it with free; an empty string still yields a block with just the
// terminator.
char* IGWString::ToNarrow() const
{
    char* narrow = static_cast<char*>(malloc(static_cast<size_t>(mLength) + 1));
    if (!narrow)
        return nullptr;
    for (int i = 0; i < mLength; i++)
        narrow[i] = static_cast<char>(mChars[i] & 0xFF);
    narrow[mLength] = 0;
    return narrow;
}
