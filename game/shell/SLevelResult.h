/*
 * Fixed-layout record of one level's outcome; its field order and size are also its stored form.
 */
#pragma once

#include "engine/core/IGTypes.h"

class GMemoryStream;

// The result of one played level: 49 signed 32-bit values in file order.
struct SLevelResult
{
    enum
    {
        // Seven values before the digit array, 40 in it and two after it: 7 + 40 + 2 = 49.
        kValueCount = 49,
        kDigitCount = 40
    };

    s32 digitsFound;
    s32 secondsLeft;
    s32 secondsSpent;
    s32 digitScore;
    s32 speedBonus;
    s32 timeBonus;
    s32 levelScore;
    s32 foundDigits[kDigitCount];
    s32 misses;
    s32 longestSequence;

    SLevelResult();
    void Clear();
    bool Write(GMemoryStream& stream) const;
    bool Read(GMemoryStream& stream);
    bool operator==(const SLevelResult& other) const;
};

static_assert(sizeof(SLevelResult) == SLevelResult::kValueCount * 4, "SLevelResult must be 49 packed values");
