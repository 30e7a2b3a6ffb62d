#pragma once

#include "game/shell/STrophy.h"

class OSXMLElement;

// A trophy is awarded when its value lies in [min, max], both ends included.
struct STrophyRange
{
    int min;
    int max;
};

// The rules of play read from "assets/configs/game_config.xml". Built with playable defaults; a load
// changes only what the file holds, so a missing file, element or attribute keeps the value before it.
struct GGameConfig
{
    static const char* const kPath;

    float levelTime;
    int scoreForDigit[4];
    int nextAddition;
    int bonusForRestSecond;
    int fastBonusPersent;
    int fastBonusTime;
    STrophyRange trophies[etTrophyCount];

    GGameConfig();
    void SetDefaults();

    bool Load();
    bool LoadFile(const char* path);
    bool LoadTrophies(OSXMLElement* trophys);

    // Decimal integer: leading blanks and a sign allowed, stops at the first non-digit; no digits gives 0.
    static int ParseInt(const char* text);
};
