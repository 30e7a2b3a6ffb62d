#pragma once

#include "engine/core/IGTypes.h"

enum IGConversionResult
{
    conversionOK = 0,
    sourceExhausted = 1,
    targetExhausted = 2,
    sourceIllegal = 3
};

// Strict UTF-8 to UTF-16. On return both start pointers stand after the last converted
// sequence (at the failing sequence on an error).
int ConvertUTF8toUTF16(const u8** sourceStart, const u8* sourceEnd, u16** targetStart, u16* targetEnd);

// Whether one sequence of 1 to 4 bytes is well-formed.
bool IsLegalUTF8(const u8* sequence, int length);
