/*
 * Turns a trophy kind into its name through a table indexed by the enum value.
 */
#include "game/shell/STrophy.h"

// The order must match the STrophy enum. An extra name fails to compile, but a missing one would
// leave a null at the end.
static const char* const kTrophyNames[etTrophyCount] = {
    "etTimeGold",
    "etTimeSilver",
    "etTimeBronze",
    "etLevelScoreGold",
    "etLevelScoreSilver",
    "etLevelScoreBronze",
    "etSequenceDigitsGold",
    "etSequenceDigitsSilver",
    "etSequenceDigitsBronze",
    "etPenaltyGold",
    "etPenaltySilver",
    "etPenaltyBronze",
    "etTotalDigitFoundGold",
    "etTotalDigitFoundSilver",
    "etTotalDigitFoundBronze",
    "etSpeedBonusGold",
    "etSpeedBonusSilver",
    "etSpeedBonusBronze",
};

const char* STrophyName(int kind)
{
    return kind >= 0 && kind < etTrophyCount ? kTrophyNames[kind] : nullptr;
}
