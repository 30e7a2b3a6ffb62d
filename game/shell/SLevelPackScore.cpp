/*
 * Keeps one pack's results in a flat list searched linearly by level id, and moves that list to
 * and from a byte stream. Storing and reading both search for the id before appending, which keeps
 * ids unique as long as callers do not push into the list themselves. Both sums go through one
 * saturating conversion.
 */
#include "game/shell/SLevelPackScore.h"

#include <cstdint>

#include "engine/core/OSLog.h"
#include "game/shell/GMemoryStream.h"

void SLevelPackScore::SetLevelScore(s32 levelId, const SLevelResult& result)
{
    for (int i = 0; i < levels.Count(); ++i)
    {
        if (levels[i].levelId == levelId)
        {
            levels[i].result = result;
            return;
        }
    }
    levels.PushBack(SLevelScore(levelId, result));
}

// The result points into the list's own storage, so do not hold it across a call that appends or
// clears levels.
const SLevelResult* SLevelPackScore::FindLevelScore(s32 levelId) const
{
    for (int i = 0; i < levels.mCount; ++i)
    {
        if (levels.mElements[i].levelId == levelId)
            return &levels.mElements[i].result;
    }
    return nullptr;
}

int SaturatedInt(s64 value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}

// Values come from player files as they are stored, so the sums run in 64 bits and saturate.
int SLevelPackScore::TotalScore() const
{
    s64 total = 0;
    for (int i = 0; i < levels.mCount; ++i)
        total += levels.mElements[i].result.levelScore;
    return SaturatedInt(total);
}

int SLevelPackScore::DigitsFound() const
{
    s64 total = 0;
    for (int i = 0; i < levels.mCount; ++i)
        total += levels.mElements[i].result.digitsFound;
    return SaturatedInt(total);
}

bool SLevelPackScore::Write(GMemoryStream& stream) const
{
    bool ok = stream.WriteInt(packId);
    ok = stream.WriteUInt(static_cast<u32>(levels.mCount)) && ok;
    for (int i = 0; i < levels.mCount && ok; ++i)
    {
        ok = stream.WriteInt(levels.mElements[i].levelId) && levels.mElements[i].result.Write(stream);
    }
    return ok && !stream.Failed();
}

bool SLevelPackScore::Read(GMemoryStream& stream)
{
    levels.Clear();
    packId = stream.ReadInt();
    const u32 count = stream.ReadUInt();
    if (stream.Failed())
        return false;
    // One entry takes 4 + 49 x 4 = 200 bytes, so with 399 bytes left a count of 2 is refused
    // before the loop starts. The product is taken in 64 bits because a large count would wrap in
    // 32.
    if (static_cast<u64>(count) * SLevelScore::kFileSize > static_cast<u64>(stream.BytesLeft()))
    {
        OSLog("SLevelPackScore::Read:  level count %u exceeds the data", count);
        return false;
    }
    for (u32 i = 0; i < count; ++i)
    {
        const s32 levelId = stream.ReadInt();
        SLevelResult result;
        // Entries read before a failure stay in the list, so false does not mean an empty pack.
        if (!result.Read(stream))
            return false;
        // One entry per level: of repeated ids the first counts.
        if (!FindLevelScore(levelId))
            levels.PushBack(SLevelScore(levelId, result));
    }
    return !stream.Failed();
}
