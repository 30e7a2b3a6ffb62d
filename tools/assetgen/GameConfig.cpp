// "assets/configs/game_config.xml": the rules of play and the 18 trophy ranges (inclusive).
// Tuned for a five-minute level of 40 numbers: a find scores 100 + 10 per earlier find (11800 for all 40,
// doubled when the level is finished in time), 10 points per second left, and a speed bonus growing by
// 20 for each find within 4 s of the last one.
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/XmlWriter.h"

namespace
{
struct TrophyRange
{
    const char* mElement;
    int mMin;
    int mMax;
};

// In the order of the trophy kinds: gold, silver, bronze of each measure.
const TrophyRange kTrophies[] = {
    // Seconds spent (a level lasts 300 s).
    {"time_gold", 0, 150},
    {"time_silver", 151, 210},
    {"time_bronze", 211, 270},
    // Level score: finishing in time doubles the find points (23600 for all 40) and adds the time bonus.
    {"level_score_gold", 26000, 2000000},
    {"level_score_silver", 20000, 25999},
    {"level_score_bronze", 12000, 19999},
    // Longest run of numbers found in ascending order.
    {"sequence_digits_gold", 8, 40},
    {"sequence_digits_silver", 5, 7},
    {"sequence_digits_bronze", 3, 4},
    // Wrong clicks.
    {"penalty_gold", 0, 0},
    {"penalty_silver", 1, 3},
    {"penalty_bronze", 4, 6},
    // Numbers found over every stored level (40 a level).
    {"total_digit_found_gold", 1200, 2000000},
    {"total_digit_found_silver", 400, 1199},
    {"total_digit_found_bronze", 120, 399},
    // Speed bonus of one level (a run of n quick finds earns 20 * n * (n + 1) / 2).
    {"speed_bonus_gold", 1500, 2000000},
    {"speed_bonus_silver", 800, 1499},
    {"speed_bonus_bronze", 300, 799},
};

bool GenerateGameConfig(const GenContext& context)
{
    XmlWriter xml;
    xml.Open("game_config");
    xml.Open("level");
    xml.Open("level_time");
    xml.Attr("value", 300);
    xml.Close();
    xml.Open("score_for_digit");
    xml.Attr("value0", 100);
    xml.Attr("value1", 150);
    xml.Attr("value2", 200);
    xml.Attr("value3", 250);
    xml.Attr("next_addition", 10);
    xml.Close();
    xml.Open("bonus_for_rest_second");
    xml.Attr("value", 10);
    xml.Close();
    xml.Open("fast_bonus");
    xml.Attr("persent", 20);
    xml.Attr("time", 4);
    xml.Close();
    xml.Close();
    xml.Open("trophys");
    for (const TrophyRange& trophy : kTrophies)
    {
        xml.Open(trophy.mElement);
        xml.Attr("min", trophy.mMin);
        xml.Attr("max", trophy.mMax);
        xml.Close();
    }
    xml.Close();
    xml.Close();
    return context.WriteText("assets/configs/game_config.xml", xml.Result());
}

GenRegistration sGameConfig("game_config", 50, GenerateGameConfig);
} // namespace
