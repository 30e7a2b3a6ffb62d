/*
 * Decodes UTF-8 into UTF-16 one sequence at a time. For each one the converter looks up the number
 * of trailing bytes, has IsLegalUTF8 check the bytes, folds them into a code point and stores one
 * unit or a surrogate pair. It stops at the first problem with both positions on a sequence
 * boundary, so a caller can tell how much was converted and go on from there.
 */
#include "engine/core/IGUTF.h"

namespace
{
// Number of bytes that follow a lead byte, indexed by that byte. Entries of 4 and 5 lead to
// lengths that IsLegalUTF8 refuses.
const int kTrailingBytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

// Sum of the marker bits left in the value after folding, indexed by the trailing byte count. For
// one trailing byte it is (0xC0 << 6) + 0x80 = 0x3080.
const u32 kOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u, 0x03C82080u, 0xFA082080u, 0x82082080u};
} // namespace

bool IsLegalUTF8(const u8* sequence, int length)
{
    if (length < 1 || length > 4)
        return false;
    const u8* end = sequence + length;
    u8 a;
    // Checks run from the last byte back to the first, each case falling into the next shorter
    // one. At case 2, a is the second byte, whose range depends on the lead byte.
    switch (length)
    {
    case 4:
        if ((a = *--end) < 0x80 || a > 0xBF)
            return false;
        // fall through
    case 3:
        if ((a = *--end) < 0x80 || a > 0xBF)
            return false;
        // fall through
    case 2:
        if ((a = *--end) > 0xBF)
            return false;
        switch (*sequence)
        {
        case 0xE0:
            // Lower second bytes would be an overlong form of a value that fits two bytes.
            if (a < 0xA0)
                return false;
            break;
        case 0xED:
            // Higher second bytes would encode the surrogates 0xD800 to 0xDFFF.
            if (a > 0x9F)
                return false;
            break;
        case 0xF0:
            // Lower second bytes would be an overlong form of a value that fits three bytes.
            if (a < 0x90)
                return false;
            break;
        case 0xF4:
            // Higher second bytes would pass 0x10FFFF.
            if (a > 0x8F)
                return false;
            break;
        default:
            if (a < 0x80)
                return false;
        }
        // fall through
    case 1:
        if (*sequence >= 0x80 && *sequence < 0xC2)
            return false;
    }
    return *sequence <= 0xF4;
}

int ConvertUTF8toUTF16(const u8** sourceStart, const u8* sourceEnd, u16** targetStart, u16* targetEnd)
{
    int result = conversionOK;
    const u8* source = *sourceStart;
    u16* target = *targetStart;
    while (source < sourceEnd)
    {
        int extra = kTrailingBytes[*source];
        // The lead byte takes one place itself: with extra 2 and only 2 bytes left, the sequence
        // is incomplete.
        if (extra >= sourceEnd - source)
        {
            result = sourceExhausted;
            break;
        }
        if (!IsLegalUTF8(source, extra + 1))
        {
            result = sourceIllegal;
            break;
        }
        const u8* sequence = source;
        // C3 A9: 0xC3 << 6 = 0x30C0, plus 0xA9 = 0x3169, minus 0x3080 = 0xE9.
        u32 value = 0;
        for (int i = 0; i < extra; i++)
        {
            value += *source++;
            value <<= 6;
        }
        value += *source++;
        value -= kOffsets[extra];
        if (target >= targetEnd)
        {
            // Step back so that the caller sees the whole sequence as unread.
            source = sequence;
            result = targetExhausted;
            break;
        }
        if (value <= 0xFFFF)
        {
            if (value >= 0xD800 && value <= 0xDFFF)
            {
                source = sequence;
                result = sourceIllegal;
                break;
            }
            *target++ = static_cast<u16>(value);
        }
        else if (value > 0x10FFFF)
        {
            source = sequence;
            result = sourceIllegal;
            break;
        }
        else
        {
            // A pair needs room for both units; half a pair is not written.
            if (target + 1 >= targetEnd)
            {
                source = sequence;
                result = targetExhausted;
                break;
            }
            // 0x1F600 becomes 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            value -= 0x10000;
            *target++ = static_cast<u16>(0xD800 + (value >> 10));
            *target++ = static_cast<u16>(0xDC00 + (value & 0x3FF));
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}
