/*
 * Checks the generated game rules for complete and plausible values, then uses those values to
 * judge the trophy ranges. The level's time, points and bonuses are read first, because the best
 * possible score and speed bonus are worked out from them. Each measure's three tiers are then
 * checked for order, and some also for being within reach.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "GeneratedTree.h"

namespace
{
// A missing element or attribute is recorded as a failure and read as 0, so the test goes on and
// can report further gaps in the same run.
int IntAttribute(TiXmlElement* parent, const char* element, const char* attribute)
{
    TiXmlElement* child = parent ? parent->FirstChildElement(element) : nullptr;
    EXPECT_NE(child, nullptr) << element;
    const char* value = child ? child->Attribute(attribute) : nullptr;
    EXPECT_NE(value, nullptr) << element << " " << attribute;
    return value ? atoi(value) : 0;
}

struct Range
{
    int mMin;
    int mMax;
};
} // namespace

TEST(GameConfigTests, HasEveryRuleAndReachableOrderedTrophies)
{
    const std::string& tree = BuildTree();
    TiXmlDocument document((tree + "/assets/configs/game_config.xml").c_str());
    ASSERT_TRUE(document.LoadFile());
    TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    TiXmlElement* level = root->FirstChildElement("level");
    ASSERT_NE(level, nullptr);

    int levelTime = IntAttribute(level, "level_time", "value");
    int points = IntAttribute(level, "score_for_digit", "value0");
    // These three are only checked for being there; their values are not used.
    for (const char* name : {"value1", "value2", "value3"})
        IntAttribute(level, "score_for_digit", name);
    int addition = IntAttribute(level, "score_for_digit", "next_addition");
    int perSecond = IntAttribute(level, "bonus_for_rest_second", "value");
    int speedStep = IntAttribute(level, "fast_bonus", "persent");
    int speedTime = IntAttribute(level, "fast_bonus", "time");
    // Forty numbers in a few minutes: at most 40 finds, each within the quick window when rushed.
    EXPECT_GE(levelTime, 120);
    EXPECT_LE(levelTime, 600);
    EXPECT_GT(points, 0);
    EXPECT_GE(addition, 0);
    EXPECT_GT(perSecond, 0);
    EXPECT_GT(speedStep, 0);
    EXPECT_GT(speedTime, 0);
    // Forty quick windows must fit in less than twice the level time: at 300 seconds a window of
    // 14 passes (560 < 600) and one of 15 does not.
    EXPECT_LT(speedTime * 40, levelTime * 2);

    TiXmlElement* trophies = root->FirstChildElement("trophys");
    ASSERT_NE(trophies, nullptr);
    const char* measures[] = {"time", "level_score", "sequence_digits", "penalty", "total_digit_found", "speed_bonus"};
    // The best a level can give, for the upper reach of each measure.
    int bestScore = 2 * (40 * points + addition * 39 * 40 / 2) + (levelTime - 1) * perSecond + speedStep * 39 * 40 / 2;
    // 39 * 40 / 2 is 780, the sum of 0 to 39: the first of forty finds earns nothing extra and
    // each later one a step more. A step of 5 gives 3900.
    int bestSpeed = speedStep * 39 * 40 / 2;
    for (const char* measure : measures)
    {
        // Index 0 is gold, 1 silver and 2 bronze, in the order of the suffixes below.
        Range ranges[3];
        const char* tiers[] = {"_gold", "_silver", "_bronze"};
        for (int t = 0; t < 3; ++t)
        {
            std::string name = std::string(measure) + tiers[t];
            ranges[t].mMin = IntAttribute(trophies, name.c_str(), "min");
            ranges[t].mMax = IntAttribute(trophies, name.c_str(), "max");
            EXPECT_LE(ranges[t].mMin, ranges[t].mMax) << name;
            EXPECT_GE(ranges[t].mMin, 0) << name;
        }
        // Tiers do not overlap, and gold is the better end (lower for time and misses).
        bool lowerIsBetter = std::string(measure) == "time" || std::string(measure) == "penalty";
        // Comparing neighbours is enough, since each range has its minimum at or below its
        // maximum. The limits are strict: for time, gold up to 100 needs silver to start at 101 or
        // later.
        for (int t = 0; t + 1 < 3; ++t)
        {
            if (lowerIsBetter)
                EXPECT_LT(ranges[t].mMax, ranges[t + 1].mMin) << measure;
            else
                EXPECT_GT(ranges[t].mMin, ranges[t + 1].mMax) << measure;
        }
        // The measures "penalty" and "total_digit_found" match no branch here and get only the
        // range and order checks.
        std::string m = measure;
        if (m == "time")
        {
            EXPECT_LT(ranges[2].mMax, levelTime);
        }
        else if (m == "level_score")
        {
            EXPECT_LT(ranges[0].mMin, bestScore);
        }
        else if (m == "sequence_digits")
        {
            EXPECT_LE(ranges[0].mMin, 40);
        }
        else if (m == "speed_bonus")
        {
            EXPECT_LT(ranges[0].mMin, bestSpeed / 2);
        }
    }
}
