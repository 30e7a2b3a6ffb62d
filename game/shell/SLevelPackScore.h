#pragma once

#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "game/shell/SLevelScore.h"

class GMemoryStream;

// A 64-bit sum brought back into int: out-of-range totals stop at the nearest bound.
int SaturatedInt(s64 value);

// One pack's stored results: at most one entry per level id, in the order first stored.
struct SLevelPackScore
{
    s32 packId;
    IGVector<SLevelScore> levels;

    SLevelPackScore() : packId(0) {}
    explicit SLevelPackScore(s32 id) : packId(id) {}

    // Overwrites the entry of levelId or appends a new one.
    void SetLevelScore(s32 levelId, const SLevelResult& result);
    const SLevelResult* FindLevelScore(s32 levelId) const;
    // Sums of the stored values, saturated at the int bounds.
    int TotalScore() const;
    int DigitsFound() const;

    bool Write(GMemoryStream& stream) const;
    // Empties the levels first; false when the entry is cut short or its count exceeds the bytes left.
    bool Read(GMemoryStream& stream);
};
