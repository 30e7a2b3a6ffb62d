/*
 * Keeps one player's profile: settings, trophy flags, the last result and one stored result per
 * level, grouped by pack. A finished level should pass through StoreLevelResult before
 * EvaluateTrophies, which judges the last result and the digit total over the stored packs.
 * Lookups find the pack first and then the level, both by linear search. Write and Read must
 * handle the same fields in the same order; Read also normalises settings and merges repeated
 * packs.
 */
#include "game/shell/SUserLocalScore.h"

#include <cmath>
#include <cstring>

#include "engine/core/OSLog.h"
#include "game/shell/GGameConfig.h"
#include "game/shell/GMemoryStream.h"

SUserLocalScore::SUserLocalScore() : soundVolume(1.0f), musicVolume(1.0f), soundOff(0), fullscreen(1), customCursor(1)
{
    memset(trophies, 0, sizeof(trophies));
}

SUserLocalScore::SUserLocalScore(const IGString& playerName) : SUserLocalScore()
{
    name = playerName;
}

void SUserLocalScore::SetLevelScore(s32 packId, s32 levelId, const SLevelResult& result)
{
    for (int i = 0; i < packs.Count(); ++i)
    {
        if (packs[i].packId == packId)
        {
            packs[i].SetLevelScore(levelId, result);
            return;
        }
    }
    SLevelPackScore pack(packId);
    pack.SetLevelScore(levelId, result);
    packs.PushBack(pack);
}

const SLevelPackScore* SUserLocalScore::FindPack(s32 packId) const
{
    for (int i = 0; i < packs.mCount; ++i)
    {
        if (packs.mElements[i].packId == packId)
            return &packs.mElements[i];
    }
    return nullptr;
}

const SLevelResult* SUserLocalScore::FindLevelScore(s32 packId, s32 levelId) const
{
    const SLevelPackScore* pack = FindPack(packId);
    return pack ? pack->FindLevelScore(levelId) : nullptr;
}

int SUserLocalScore::PackTotalScore(s32 packId) const
{
    const SLevelPackScore* pack = FindPack(packId);
    return pack ? pack->TotalScore() : 0;
}

int SUserLocalScore::CompletedLevelCount() const
{
    int count = 0;
    // Each stored entry counts as a completed level, whatever its score.
    for (int i = 0; i < packs.mCount; ++i)
        count += packs.mElements[i].levels.mCount;
    return count;
}

int SUserLocalScore::TotalDigitsFound() const
{
    // Each pack's sum is already clamped to int and the 64-bit total is clamped again, so two
    // packs at 2147483647 still give 2147483647.
    s64 total = 0;
    for (int i = 0; i < packs.mCount; ++i)
        total += packs.mElements[i].DigitsFound();
    return SaturatedInt(total);
}

void SUserLocalScore::StoreLevelResult(s32 packId, s32 levelId, const SLevelResult& result)
{
    lastResult = result;
    const SLevelResult* stored = FindLevelScore(packId, levelId);
    // With 500 stored, another 500 leaves the entry alone, while 501 replaces the whole result and
    // not just its score.
    if (!stored || result.levelScore > stored->levelScore)
        SetLevelScore(packId, levelId, result);
}

// The array must hold at least etTrophyCount ranges in enum order.
void SUserLocalScore::EvaluateTrophies(const STrophyRange* ranges)
{
    const int totalDigits = TotalDigitsFound();
    for (int k = 0; k < etTrophyCount; ++k)
    {
        int value = 0;
        // Kinds come in gold, silver and bronze triples, so k / 3 picks the measured value: k = 7,
        // etSequenceDigitsSilver, gives 2, the longest sequence.
        switch (k / 3)
        {
        case 0: value = lastResult.secondsSpent; break;
        case 1: value = lastResult.levelScore; break;
        case 2: value = lastResult.longestSequence; break;
        case 3: value = lastResult.misses; break;
        case 4: value = totalDigits; break;
        default: value = lastResult.speedBonus; break;
        }
        // Both bounds are inclusive, and a range whose min is above its max matches nothing.
        if (ranges[k].min <= value && value <= ranges[k].max)
        {
            trophies[k] = 1;
            OSLog("STrophy::%s", STrophyName(k));
        }
    }
}

bool SUserLocalScore::Write(GMemoryStream& stream) const
{
    // Results of the single writes are ignored here; the stream's failed state decides at the end.
    stream.WriteString(name);
    stream.WriteFloat(soundVolume);
    stream.WriteFloat(musicVolume);
    stream.WriteByte(soundOff);
    stream.WriteByte(fullscreen);
    stream.WriteByte(customCursor);
    stream.Write(trophies, sizeof(trophies));
    stream.WriteUInt(static_cast<u32>(packs.mCount));
    for (int i = 0; i < packs.mCount; ++i)
    {
        if (!packs.mElements[i].Write(stream))
            break;
    }
    return !stream.Failed();
}

static float SaneVolume(float v)
{
    // This test must come first: NaN compares false with both bounds and would pass through the
    // clamp below. A finite 1.5 becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(v))
        return 1.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Fields are overwritten as they are read, so after a false return the profile may be partly
// filled.
bool SUserLocalScore::Read(GMemoryStream& stream)
{
    packs.Clear();
    if (!stream.ReadString(name) || name.IsEmpty())
    {
        OSLog("SUserLocalScore::Read:  no name");
        return false;
    }
    soundVolume = SaneVolume(stream.ReadFloat());
    musicVolume = SaneVolume(stream.ReadFloat());
    soundOff = stream.ReadByte() ? 1 : 0;
    fullscreen = stream.ReadByte() ? 1 : 0;
    customCursor = stream.ReadByte() ? 1 : 0;
    stream.Read(trophies, sizeof(trophies));
    // Any nonzero byte counts as a won trophy and is brought to 1.
    for (int k = 0; k < etTrophyCount; ++k)
        trophies[k] = trophies[k] ? 1 : 0;
    const u32 count = stream.ReadUInt();
    if (stream.Failed())
        return false;
    // A pack entry takes at least 8 bytes.
    if (static_cast<u64>(count) * 8 > static_cast<u64>(stream.BytesLeft()))
    {
        OSLog("SUserLocalScore::Read:  pack count %u exceeds the data", count);
        return false;
    }
    for (u32 i = 0; i < count; ++i)
    {
        SLevelPackScore pack;
        if (!pack.Read(stream))
            return false;
        bool merged = false;
        for (int p = 0; p < packs.Count() && !merged; ++p)
        {
            if (packs[p].packId != pack.packId)
                continue;
            // A repeated pack adds only levels not yet present, so the first entry wins: levels 1
            // and 2 followed by levels 2 and 3 end as 1, 2, 3, with level 2 from the first pack
            // entry.
            for (int l = 0; l < pack.levels.Count(); ++l)
            {
                if (!packs[p].FindLevelScore(pack.levels[l].levelId))
                    packs[p].levels.PushBack(pack.levels[l]);
            }
            merged = true;
        }
        if (!merged)
            packs.PushBack(pack);
    }
    return !stream.Failed();
}
