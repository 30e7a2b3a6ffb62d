/*
 * Holds the scoring rules and trophy ranges, starting from built-in values that an XML file can
 * override. The constructor fills in the defaults, and Load then reads the file at kPath through
 * LoadFile. ReadAttribute writes a value only when its attribute exists, so a missing or partial
 * file still leaves a full set of rules. LoadFile does not reset anything first, so a second load
 * keeps earlier values wherever the new file is silent.
 */
#include "game/shell/GGameConfig.h"

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"

const char* const GGameConfig::kPath = "assets/configs/game_config.xml";

// Entry k names the element read into trophies[k], and kDefaultTrophies uses the same index, so
// both tables must be reordered together.
static const char* const kTrophyElements[etTrophyCount] = {
    "time_gold",
    "time_silver",
    "time_bronze",
    "level_score_gold",
    "level_score_silver",
    "level_score_bronze",
    "sequence_digits_gold",
    "sequence_digits_silver",
    "sequence_digits_bronze",
    "penalty_gold",
    "penalty_silver",
    "penalty_bronze",
    "total_digit_found_gold",
    "total_digit_found_silver",
    "total_digit_found_bronze",
    "speed_bonus_gold",
    "speed_bonus_silver",
    "speed_bonus_bronze",
};

// Built-in rules: a level of 40 numbers in four minutes, each trophy reachable by a good player.
static const STrophyRange kDefaultTrophies[etTrophyCount] = {
    {0, 120},
    {121, 180},
    {181, 240},
    {25000, 2000000000},
    {18000, 24999},
    {10000, 17999},
    {10, 40},
    {6, 9},
    {3, 5},
    {0, 0},
    {1, 2},
    {3, 5},
    {400, 2000000000},
    {200, 399},
    {40, 199},
    {2000, 2000000000},
    {1000, 1999},
    {300, 999},
};

GGameConfig::GGameConfig()
{
    SetDefaults();
}

void GGameConfig::SetDefaults()
{
    levelTime = 240.0f;
    for (int i = 0; i < 4; ++i)
        scoreForDigit[i] = 100;
    nextAddition = 10;
    bonusForRestSecond = 10;
    fastBonusPersent = 10;
    fastBonusTime = 3;
    for (int k = 0; k < etTrophyCount; ++k)
        trophies[k] = kDefaultTrophies[k];
}

// Skips leading white space, takes one optional sign and reads digits up to the first other
// character. " -12px" gives -12, while "abc" and null give 0.
int GGameConfig::ParseInt(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        // Digits are no longer added once the value reaches 2147483648, so it peaks at 2147483647
        // * 10 + 9 = 21474836479, far inside a long long. The remaining digits are only stepped
        // over.
        if (value < 2147483648LL)
            value = value * 10 + (*text - '0');
    }
    if (negative)
        value = -value;
    // The limits apply after the sign, because -2147483648 fits an int while 2147483648 does not
    // and becomes 2147483647.
    if (value > 2147483647LL)
        value = 2147483647LL;
    if (value < -2147483648LL)
        value = -2147483648LL;
    return static_cast<int>(value);
}

// A missing element or attribute leaves the value as it was, with a log line naming it.
static void ReadAttribute(OSXMLElement* element, const char* elementName, const char* name, int* value)
{
    // A null element counts as a missing attribute, so callers can pass the result of
    // FirstChildElement unchecked.
    const char* text = element ? element->GetAttribute(name) : nullptr;
    if (text)
    {
        *value = GGameConfig::ParseInt(text);
    }
    else
    {
        OSLog("GGameConfig::Load:  no \"%s\" of \"%s\", %d stays", name, elementName, *value);
    }
}

bool GGameConfig::Load()
{
    return LoadFile(kPath);
}

bool GGameConfig::LoadFile(const char* path)
{
    OSXMLDocument document;
    if (!document.LoadFile(path))
    {
        OSLog("GGameConfig::Load:  cannot read %s, built-in rules stay", path);
        return false;
    }
    OSXMLElement* root = document.GetRootElement();
    OSXMLElement* level = root ? root->FirstChildElement("level") : nullptr;
    // No rule has been written up to here, so a false return leaves the configuration as it was.
    if (!level)
    {
        OSLog("GGameConfig::Load:  no \"level\" in %s, built-in rules stay", path);
        return false;
    }
    // ReadAttribute fills an int and levelTime is a float, so the value passes through a local.
    // Starting it from the current time keeps those whole seconds when the attribute is missing.
    int time = static_cast<int>(levelTime);
    ReadAttribute(level->FirstChildElement("level_time"), "level_time", "value", &time);
    levelTime = static_cast<float>(time);
    OSXMLElement* score = level->FirstChildElement("score_for_digit");
    ReadAttribute(score, "score_for_digit", "value0", &scoreForDigit[0]);
    ReadAttribute(score, "score_for_digit", "value1", &scoreForDigit[1]);
    ReadAttribute(score, "score_for_digit", "value2", &scoreForDigit[2]);
    ReadAttribute(score, "score_for_digit", "value3", &scoreForDigit[3]);
    ReadAttribute(score, "score_for_digit", "next_addition", &nextAddition);
    ReadAttribute(level->FirstChildElement("bonus_for_rest_second"), "bonus_for_rest_second", "value",
                  &bonusForRestSecond);
    OSXMLElement* fast = level->FirstChildElement("fast_bonus");
    ReadAttribute(fast, "fast_bonus", "persent", &fastBonusPersent);
    ReadAttribute(fast, "fast_bonus", "time", &fastBonusTime);
    OSXMLElement* trophys = root->FirstChildElement("trophys");
    if (trophys)
    {
        LoadTrophies(trophys);
    }
    else
    {
        // This one message replaces the two per trophy that LoadTrophies would log for a null
        // element.
        OSLog("GGameConfig::Load:  no \"trophys\" in %s, built-in ranges stay", path);
    }
    return true;
}

bool GGameConfig::LoadTrophies(OSXMLElement* trophys)
{
    for (int k = 0; k < etTrophyCount; ++k)
    {
        OSXMLElement* element = trophys ? trophys->FirstChildElement(kTrophyElements[k]) : nullptr;
        // Each end of a range is read by itself, so a file may change one and keep the other.
        ReadAttribute(element, kTrophyElements[k], "min", &trophies[k].min);
        ReadAttribute(element, kTrophyElements[k], "max", &trophies[k].max);
    }
    return true;
}
