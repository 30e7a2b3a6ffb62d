#pragma once

// Trophy kinds: indices into a player's trophy flags and into the configuration's trophy ranges.
enum STrophy
{
    etTimeGold,
    etTimeSilver,
    etTimeBronze,
    etLevelScoreGold,
    etLevelScoreSilver,
    etLevelScoreBronze,
    etSequenceDigitsGold,
    etSequenceDigitsSilver,
    etSequenceDigitsBronze,
    etPenaltyGold,
    etPenaltySilver,
    etPenaltyBronze,
    etTotalDigitFoundGold,
    etTotalDigitFoundSilver,
    etTotalDigitFoundBronze,
    etSpeedBonusGold,
    etSpeedBonusSilver,
    etSpeedBonusBronze,
    etTrophyCount
};

// "etTimeGold" ... for kind 0..17, null outside.
const char* STrophyName(int kind);
