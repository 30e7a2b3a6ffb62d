/*
 * Computes MD5 digests and turns bytes into hexadecimal and percent-encoded text. A digest runs
 * Init, then Update for the data, then Final, which pads the message and writes the result; all
 * three share one MD5State on the caller's stack. Update gathers input into 64-byte blocks and
 * Transform mixes each full block into the four state words. MD5Hex and URLEncode build their text
 * with the same digit table.
 */
#include "engine/core/IGMD5.h"

#include <cstring>

#include "engine/core/OSLog.h"

namespace
{
struct MD5State
{
    u32 state[4];
    // Bytes taken in so far, padding included. Its remainder by 64 is also the fill of block, so
    // no separate counter is kept.
    u64 bytes;
    u8 block[64];
};

// One added constant for each of the 64 steps, fixed by RFC 1321.
const u32 kSines[64] = {0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
                        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
                        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
                        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
                        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
                        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
                        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
                        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation for each step; every run of sixteen steps repeats its own four amounts.
const int kShifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                         14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                         4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

u32 RotateLeft(u32 x, int n)
{
    // n is between 4 and 23 here. A shift of 0 would make the right shift 32 bits wide, which is
    // undefined for a u32.
    return (x << n) | (x >> (32 - n));
}

void Transform(u32 state[4], const u8 block[64])
{
    u32 m[16];
    // Words are assembled low byte first, whatever the machine's byte order. The top byte is cast
    // because shifting it by 24 as an int could run into the sign bit.
    for (int i = 0; i < 16; i++)
        m[i] = block[i * 4] | (block[i * 4 + 1] << 8) | (block[i * 4 + 2] << 16) |
               (static_cast<u32>(block[i * 4 + 3]) << 24);
    u32 a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; i++)
    {
        u32 f;
        int g;
        // Four rounds of sixteen steps, each with its own mixing function f and its own order g of
        // message words. In the second round, steps 16 and 17 take words 81 % 16 = 1 and 86 % 16 =
        // 6.
        if (i < 16)
        {
            f = (b & c) | (~b & d);
            g = i;
        }
        else if (i < 32)
        {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        }
        else if (i < 48)
        {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        }
        else
        {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // d is overwritten before a receives its old value, so it is kept aside.
        u32 next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSines[i] + m[g], kShifts[i]);
        a = next;
    }
    // Added to the previous state, not stored over it; this chains each block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Init(MD5State* s)
{
    s->state[0] = 0x67452301;
    s->state[1] = 0xEFCDAB89;
    s->state[2] = 0x98BADCFE;
    s->state[3] = 0x10325476;
    s->bytes = 0;
}

void Update(MD5State* s, const u8* data, size_t length)
{
    size_t used = static_cast<size_t>(s->bytes % 64);
    s->bytes += length;
    while (length > 0)
    {
        // Takes what fits in the block. With 60 bytes used and 10 to add, 4 complete the block and
        // the other 6 start the next one.
        size_t take = 64 - used < length ? 64 - used : length;
        memcpy(s->block + used, data, take);
        used += take;
        data += take;
        length -= take;
        if (used == 64)
        {
            Transform(s->state, s->block);
            used = 0;
        }
    }
}

void Final(MD5State* s, u8 digest[16])
{
    // Taken before the padding, because Update counts the padding bytes as well.
    u64 bits = s->bytes * 8;
    static const u8 kPadding[64] = {0x80};
    size_t used = static_cast<size_t>(s->bytes % 64);
    // Fills up to byte 56 of a block, leaving 8 for the length, with at least one byte of padding.
    // With 55 used it adds 1; with 56 there is no room left, so it adds 64 and ends in the next
    // block.
    size_t pad = used < 56 ? 56 - used : 120 - used;
    Update(s, kPadding, pad);
    u8 length[8];
    // The length goes in low byte first, as do the digest words below.
    for (int i = 0; i < 8; i++)
        length[i] = static_cast<u8>(bits >> (8 * i));
    Update(s, length, 8);
    for (int i = 0; i < 16; i++)
        digest[i] = static_cast<u8>(s->state[i / 4] >> (8 * (i % 4)));
}

bool IsUnreserved(u8 c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '~' || c == '!' ||
           c == '*' || c == '(' || c == ')' || c == '\'';
}

const char kHexDigits[] = "0123456789abcdef";
} // namespace

void MD5(const u8* data, int length, u8 digest[16])
{
    MD5State s;
    Init(&s);
    if (data && length > 0)
        Update(&s, data, static_cast<size_t>(length));
    Final(&s, digest);
}

IGString MD5Hex(const IGString& text)
{
    u8 digest[16];
    MD5(reinterpret_cast<const u8*>(text.mText), text.mLength, digest);
    char hex[33];
    for (int i = 0; i < 16; i++)
    {
        hex[i * 2] = kHexDigits[digest[i] >> 4];
        hex[i * 2 + 1] = kHexDigits[digest[i] & 0xF];
    }
    // The length is given explicitly, so the buffer needs no terminator.
    return IGString(hex, 32);
}

IGString ByteToHex(u8 byte)
{
    char hex[2] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    return IGString(hex, 2);
}

IGString URLEncode(const IGString& text)
{
    // Worst case three bytes per input byte; one allocation for the result.
    IGVector<char, 16> out;
    out.Reserve(text.mLength * 3 + 1);
    for (int i = 0; i < text.mLength; i++)
    {
        // As a signed char, a byte above 0x7F would be negative, and its high digit would index
        // outside the table.
        u8 c = static_cast<u8>(text.mText[i]);
        if (IsUnreserved(c))
        {
            out.PushBack(static_cast<char>(c));
            continue;
        }
        OSLog("char = [%c]", c);
        out.PushBack('%');
        // A space, 0x20, becomes %20.
        out.PushBack(kHexDigits[c >> 4]);
        out.PushBack(kHexDigits[c & 0xF]);
    }
    return IGString(out.mElements, out.mCount);
}
