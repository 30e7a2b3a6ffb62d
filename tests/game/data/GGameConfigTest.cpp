/*
 * Checks how the game rules are read from an XML configuration and which built-in values survive
 * when parts of it are absent. Each test writes a small file into the fixture's folder, loads it
 * into a new GGameConfig and compares the fields, often with a second, default-constructed config
 * as the reference. The last test reads the generated configuration instead and uses the log to
 * find absent values.
 */
#include "game/shell/GGameConfig.h"
#include "tests/game/data/GameDataFixture.h"

class GGameConfigTest : public GameDataTest
{
};

// The order is part of the check: name k must belong to trophies[k], because the tests use one
// index for both.
static const char* const kTrophyNames[18] = {"time_gold",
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
                                             "speed_bonus_bronze"};

// Gives each trophy its own range, from -1..5 for k = 0 to 169..175 for k = 17, so two swapped
// entries cannot pass unnoticed. The first minimum also covers a negative number.
static std::string TrophysElement()
{
    std::string xml = "<trophys>";
    for (int k = 0; k < 18; ++k)
    {
        xml += "<" + std::string(kTrophyNames[k]) + " min=\"" + std::to_string(k * 10 - 1) + "\" max=\"" +
               std::to_string(k * 10 + 5) + "\"/>";
    }
    return xml + "</trophys>";
}

TEST_F(GGameConfigTest, ParseIntReadsLeadingDecimalDigits)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // Leading blanks and one sign are accepted, and reading stops at the first other character.
    // Text without digits gives 0 and values outside int stop at its limits. The lowest int is
    // written as a subtraction because 2147483648 does not fit in an int literal.
    const Case cases[] = {{"90", 90},
                          {"90.5", 90},
                          {"12abc", 12},
                          {"  -1", -1},
                          {"+7", 7},
                          {"abc", 0},
                          {"", 0},
                          {"-", 0},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GGameConfig::ParseInt(c.text), c.value) << c.text;
}

TEST_F(GGameConfigTest, LoadsEveryValueWhateverTheElementOrder)
{
    // The trophies come before the level, and fast_bonus before level_time, to show that elements
    // are looked up by name and not by position.
    WriteText(Path("config.xml"),
              "<config>" + TrophysElement() +
                  "<level><fast_bonus persent=\"15\" time=\"4\"/><level_time value=\"90.5\"/>"
                  "<score_for_digit value0=\"100\" value1=\"12abc\" value2=\"3\" value3=\"4\" next_addition=\"20\"/>"
                  "<bonus_for_rest_second value=\"25\"/></level></config>");
    GGameConfig config;
    ASSERT_TRUE(config.LoadFile(Path("config.xml").c_str()));
    // The field is a float, yet the text is read as an integer, so the fraction of "90.5" is lost.
    EXPECT_EQ(config.levelTime, 90.0f);
    EXPECT_EQ(config.scoreForDigit[0], 100);
    EXPECT_EQ(config.scoreForDigit[1], 12);
    EXPECT_EQ(config.scoreForDigit[2], 3);
    EXPECT_EQ(config.scoreForDigit[3], 4);
    EXPECT_EQ(config.nextAddition, 20);
    EXPECT_EQ(config.bonusForRestSecond, 25);
    EXPECT_EQ(config.fastBonusPersent, 15);
    EXPECT_EQ(config.fastBonusTime, 4);
    for (int k = 0; k < 18; ++k)
    {
        EXPECT_EQ(config.trophies[k].min, k * 10 - 1) << kTrophyNames[k];
        EXPECT_EQ(config.trophies[k].max, k * 10 + 5) << kTrophyNames[k];
    }
}

TEST_F(GGameConfigTest, MissingPartsKeepTheBuiltInRules)
{
    const GGameConfig defaults;
    struct Case
    {
        const char* what;
        std::string xml;
        bool loads;
    };
    // A document without a level element is refused as a whole: the trophies it does hold must not
    // replace the built-in ones. An empty level element is enough for a successful load.
    const Case cases[] = {
        {"no file", "", false},
        {"not xml", "<config><level>", false},
        {"no level", "<config>" + TrophysElement() + "</config>", false},
        {"empty level, no trophys", "<config><level/></config>", true},
    };
    for (const Case& c : cases)
    {
        // Empty text stands for an absent file, so whatever lies at that path is removed before
        // the load.
        if (c.xml.empty())
        {
            remove(Path("config.xml").c_str());
        }
        else
        {
            WriteText(Path("config.xml"), c.xml);
        }
        GGameConfig config;
        EXPECT_EQ(config.LoadFile(Path("config.xml").c_str()), c.loads) << c.what;
        EXPECT_EQ(config.levelTime, defaults.levelTime) << c.what;
        EXPECT_EQ(config.nextAddition, defaults.nextAddition) << c.what;
        EXPECT_EQ(config.fastBonusTime, defaults.fastBonusTime) << c.what;
        EXPECT_EQ(config.trophies[17].max, defaults.trophies[17].max) << c.what;
    }
    // A single value present changes that value only.
    WriteText(Path("config.xml"),
              "<c><level><level_time value=\"77\"/></level><trophys><time_gold max=\"9\"/></trophys></c>");
    GGameConfig config;
    ASSERT_TRUE(config.LoadFile(Path("config.xml").c_str()));
    EXPECT_EQ(config.levelTime, 77.0f);
    EXPECT_EQ(config.scoreForDigit[0], defaults.scoreForDigit[0]);
    // The attribute that is absent keeps its built-in value and is logged, while its neighbour max
    // is still taken from the file.
    EXPECT_EQ(config.trophies[etTimeGold].min, defaults.trophies[etTimeGold].min);
    EXPECT_EQ(config.trophies[etTimeGold].max, 9);
    EXPECT_TRUE(Logged("GGameConfig::Load:  no \"min\" of \"time_gold\", 0 stays"));
}

TEST_F(GGameConfigTest, BuiltInRulesArePlayable)
{
    const GGameConfig config;
    EXPECT_GT(config.levelTime, 60.0f);
    EXPECT_GT(config.scoreForDigit[0], 0);
    // A trophy is awarded when a value lies from min to max inclusive, so a range with min above
    // max could never be won.
    for (int k = 0; k < 18; ++k)
        EXPECT_LE(config.trophies[k].min, config.trophies[k].max) << k;
}

// Runs with the build folder as working folder; the generated asset tree may not be there yet.
// Every element and attribute must be present: a missing one would be logged.
TEST_F(GGameConfigTest, GeneratedConfigurationLoadsWhole)
{
    // The tree is produced by a separate step, so its absence skips the test instead of failing
    // it.
    if (!Exists(GGameConfig::kPath))
        GTEST_SKIP() << "no generated " << GGameConfig::kPath;
    GGameConfig config;
    ASSERT_TRUE(config.Load());
    EXPECT_GT(config.levelTime, 0.0f);
    EXPECT_GT(config.scoreForDigit[0], 0);
    for (int k = 0; k < 18; ++k)
        EXPECT_LE(config.trophies[k].min, config.trophies[k].max) << kTrophyNames[k];
    // Messages about absent values carry the class name, as "GGameConfig::Load:  no ..." does, so
    // a line holding that name means the file is incomplete.
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("GGameConfig"), std::string::npos) << line;
}
