// Help: the demonstration script starts with the second update and plays in a loop; "back" closes
// the screen, also when its file holds no script.
#include "PlayerScreensFixture.h"

#include <fstream>

#include "game/screens/GHelp.h"
#include "game/shell/SDescAnim.h"

namespace
{
// Follows the demonstration by stepping frames and reading the countdown of its first entry, the
// hidden number's alpha and the found text. The second test loads a copy of the shipped scene file
// with the script cut out, to show that closing the screen does not depend on it.
class HelpTest : public PlayerScreensFixture
{
protected:
    GHelp* Help() { return dynamic_cast<GHelp*>(FindScene("help")); }
};
} // namespace

TEST_F(HelpTest, TheScriptShowsTheNumberBeingFoundAndBackCloses)
{
    StartWithPlayers({{"ANN"}});
    mWindow->ShowHelp();
    GHelp* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_GT(help->mScript.mDescs.Count(), 10) << "the scene file holds the demonstration";
    // Read before any frame, as the baseline: the first step must leave it unchanged, the second
    // must lower it.
    float firstDelay = help->mScript.mDescs[0]->mCountdown;
    Step();
    EXPECT_TRUE(help->mStarted);
    EXPECT_FLOAT_EQ(help->mScript.mDescs[0]->mCountdown, firstDelay) << "the first frame is not animated";
    Step();
    EXPECT_LT(help->mScript.mDescs[0]->mCountdown, firstDelay);

    FWSceneObject* number = Child("help", "help_number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->mAlpha, 0);
    EXPECT_EQ(Text("help", "help_found"), "Found 0 / 40");
    Advance(2.5f);
    EXPECT_TRUE(Shoot("help_searching"));
    Advance(2.0f);
    EXPECT_EQ(number->mAlpha, 255) << "the hidden number lit up";
    EXPECT_EQ(Text("help", "help_found"), "Found 1 / 40");
    EXPECT_TRUE(Shoot("help"));
    // Long enough for the script to end and begin again, which puts the count back from 1 to 0.
    Advance(5.0f);
    EXPECT_EQ(Text("help", "help_found"), "Found 0 / 40") << "the script started over";

    Click("help", "back");
    EXPECT_EQ(Help(), nullptr);
}

TEST_F(HelpTest, WithoutAScriptTheScreenStillClosesWithBack)
{
    StartWithPlayers({{"ANN"}});
    std::string text;
    {
        std::ifstream in("assets/resource_win/1024_help.sxm");
        text.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The opening tag is searched without its closing bracket, so attributes in it do no harm.
    size_t from = text.find("<animationas");
    size_t to = text.find("</animationas>");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The length runs to the end of the closing tag, so no stray tag is left in the file.
    text.erase(from, to + strlen("</animationas>") - from);
    std::string path = DataHome() + "/help_plain.sxm";
    std::ofstream(path) << text;
    GGameScene* scene = mWindow->LoadScene(path.c_str());
    GHelp* help = dynamic_cast<GHelp*>(scene);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->mScript.mDescs.Count(), 0);
    mWindow->PushModalScene(help);
    Steps(20);
    Click("help", "back");
    EXPECT_EQ(Help(), nullptr);
}
