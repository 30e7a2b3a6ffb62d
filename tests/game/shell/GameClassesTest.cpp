// The game's classes join the class registry after the framework's, in table order.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "framework/FWClassRegistry.h"
#include "game/shell/GGameLoader.h"
#include "game/shell/GLevelLoader.h"

// Checks class registration in two ways: the order in which the rows land, and whether each name
// creates an object that reports that same name. Both tests call RegisterGameTestClasses first,
// then read the registry by index or create objects through it. Order is tested as a subsequence:
// the names from index 13 on are filtered down to the expected ones, so further rows between them
// do not fail the comparison.
TEST(GameClasses, TheGameRowsFollowTheFrameworksThirteenInTableOrder)
{
    RegisterGameTestClasses();
    std::vector<std::string> names;
    for (int i = 0; i < FWGetClassCount(); ++i)
        names.push_back(FWGetClassDef(i)->name);
    // Thirteen framework rows plus the seven names below make 20. The check is fatal because
    // names[12] and begin() + 13 rely on that length.
    ASSERT_GE(names.size(), 20u);
    EXPECT_EQ(names[12], "FWScene");
    std::vector<std::string> game(names.begin() + 13, names.end());
    // Only the rows built so far; later ones take their places between them.
    std::vector<std::string> expected = {"GButton",      "GGameLoader",       "GGameScene", "GImageObject",
                                         "GLevelLoader", "GTextInputsObject", "GTextObject"};
    std::vector<std::string> found;
    for (const std::string& name : game)
        if (std::find(expected.begin(), expected.end(), name) != expected.end())
            found.push_back(name);
    EXPECT_EQ(found, expected);
    for (const std::string& name : game)
        EXPECT_EQ(name[0], 'G') << name << " is not a game class";
}

TEST(GameClasses, EveryGameClassIsCreatedByTheNameItAnswers)
{
    RegisterGameTestClasses();
    for (const char* name :
         {"GButton", "GGameLoader", "GGameScene", "GImageObject", "GLevelLoader", "GTextInputsObject", "GTextObject"})
    {
        FWBaseClass* object = FWCreateObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->GetClassName(), name);
        delete object;
    }
    FWBaseClass* loader = FWCreateObject("GGameLoader");
    EXPECT_NE(dynamic_cast<GGameScene*>(loader), nullptr);
    delete loader;
}
