#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "game/shell/SLevelPackScore.h"
#include "game/shell/SLevelResult.h"
#include "game/shell/STrophy.h"

class GMemoryStream;
struct STrophyRange;

// One player's profile. In a player file: name, settings, trophies, packs (the last result is not saved).
struct SUserLocalScore
{
    // Bytes of a player file with no packs, besides the name.
    enum
    {
        kFixedFileSize = 37
    };

    SLevelResult lastResult;
    u8 trophies[etTrophyCount];
    IGString name;
    IGVector<SLevelPackScore> packs;
    float soundVolume;
    float musicVolume;
    u8 soundOff;
    u8 fullscreen;
    u8 customCursor;

    SUserLocalScore();
    explicit SUserLocalScore(const IGString& playerName);

    void SetLevelScore(s32 packId, s32 levelId, const SLevelResult& result);
    const SLevelResult* FindLevelScore(s32 packId, s32 levelId) const;
    const SLevelPackScore* FindPack(s32 packId) const;
    int PackTotalScore(s32 packId) const;
    int CompletedLevelCount() const;
    int TotalDigitsFound() const;

    // Stores a finished level: the last result always, the stored entry only when new or strictly better.
    void StoreLevelResult(s32 packId, s32 levelId, const SLevelResult& result);
    // Sets every trophy whose range holds its value; flags are never cleared.
    void EvaluateTrophies(const STrophyRange* ranges);

    bool Write(GMemoryStream& stream) const;
    // Empties the packs first; false on a cut-short, over-long or nameless profile.
    bool Read(GMemoryStream& stream);
};
