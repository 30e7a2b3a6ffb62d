// The name entry: the first start's "PLAYER", typing and Enter into a saved profile with its
// version, renaming, taken names, blank texts, and the name rules for any text the field delivers.
#include "PlayerScreensFixture.h"

#include <fstream>

#include "game/screens/GEnterName.h"
#include "game/shell/GShowEnterNameTask.h"
#include "game/shell/GTextInputsObject.h"

namespace
{
// Types into the name entry key by key and checks which profiles result, in memory and as saved.
// Confirming, by Enter or the button, does not commit at once: the scene does so in a later update
// and then queues a task that closes it, so the tests run some frames after a confirmation.
// ShowEnterName(1) adds a player and ShowEnterName(2) renames the current one; in both cases a
// name that another profile holds selects that profile instead.
class EnterNameTest : public PlayerScreensFixture
{
protected:
    GEnterName* Entry() { return dynamic_cast<GEnterName*>(FindScene("enter_name")); }
};
} // namespace

TEST_F(EnterNameTest, AFreshInstallNamesThePlayerAndSavesTheProfileWithItsVersion)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry()) << "the loader opens the name entry when no profile exists";
    Step();
    EXPECT_EQ(Text("enter_name", "input_text"), "PLAYER");
    // The offered text is only a proposal; no profile exists until it is confirmed.
    EXPECT_EQ(Store().mUsers.Count(), 0);
    {
        Reloaded disk;
        EXPECT_TRUE(disk.Names().empty()) << "nothing is saved before a player exists";
    }

    Backspaces(6);
    Keys("ANN7");
    EXPECT_EQ(Text("enter_name", "input_text"), "ANN7");
    KeyDown(13);
    Steps(3);
    EXPECT_EQ(Entry(), nullptr) << "the name entry closed itself";
    EXPECT_EQ(Names(), std::vector<std::string>({"ANN7"}));
    EXPECT_EQ(Current(), "ANN7");

    Reloaded disk;
    EXPECT_EQ(disk.Names(), std::vector<std::string>({"ANN7"}));
    EXPECT_EQ(disk.Current(), "ANN7");
    EXPECT_STREQ(disk.Version().CStr(), "1.0.2");
}

TEST_F(EnterNameTest, TheOkButtonConfirmsAndLaterKeysGoNowhere)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry());
    Step();
    ASSERT_NE(Entry(), nullptr);
    // Confirmed by the button's task; the commit happens in the next update of the scene.
    Click("enter_name", "btn_ok");
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>({"PLAYER"}));

    // Between the commit and its closing task the name entry takes no more keys.
    mWindow->ShowEnterName(1);
    GEnterName* entry = Entry();
    ASSERT_NE(entry, nullptr);
    Step();
    ASSERT_TRUE(mWindow->OnKeyDown(13));
    // The scene is updated directly, not through the window, so that the closing task stays in the
    // queue and the state between commit and closing can be checked.
    entry->Update(16.0f);
    ASSERT_EQ(mWindow->mTasks.Count(), 1) << "the closing task is queued";
    EXPECT_FALSE(entry->mInput->mEditing);
    EXPECT_FALSE(entry->OnKeyDown('Z'));
    EXPECT_FALSE(mWindow->OnKeyDown('Z'));
    EXPECT_EQ(Text("enter_name", "input_text"), "PLAYER");
    // This frame runs the queued task, which removes the scene; entry must not be used after it.
    Step();
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>({"PLAYER"})) << "a taken name adds no profile";
}

TEST_F(EnterNameTest, ABlankTextWaitsAndTheFirstCharacterCommitsWithoutAnotherEnter)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry());
    Step();
    Backspaces(6);
    KeyDown(13);
    Steps(5);
    ASSERT_NE(Entry(), nullptr) << "an empty text is not committed";
    EXPECT_EQ(Store().mUsers.Count(), 0);
    // The earlier Enter still stands. A blank alone is not a name, but with B the text becomes
    // one, and it is saved without the leading blank.
    KeyDown(' ');
    KeyDown('B');
    Steps(2);
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>({"B"}));
}

TEST_F(EnterNameTest, RenamingChangesTheCurrentNameOrSelectsTheOwnerOfATakenOne)
{
    StartWithPlayers({{"ANN"}, {"BOB"}}, "BOB");
    mWindow->ShowEnterName(2);
    Step();
    EXPECT_EQ(Text("enter_name", "input_text"), "BOB");
    // BOB loses its last letter and gains an X: BO, then BOX.
    Backspaces(1);
    Keys("X");
    KeyDown(13);
    Steps(3);
    EXPECT_EQ(Names(), std::vector<std::string>({"ANN", "BOX"}));
    EXPECT_EQ(Current(), "BOX");
    {
        Reloaded disk;
        EXPECT_EQ(disk.Names(), std::vector<std::string>({"ANN", "BOX"}));
        EXPECT_STREQ(disk.Version().CStr(), "1.0.2");
    }

    mWindow->ShowEnterName(2);
    // The current player is BOX here. The rename is dropped and ANN becomes current, while BOX
    // keeps its name.
    EnterName("ANN");
    EXPECT_EQ(Names(), std::vector<std::string>({"ANN", "BOX"})) << "no profile takes a taken name";
    EXPECT_EQ(Current(), "ANN");

    mWindow->ShowEnterName(2);
    Step();
    KeyDown(13);
    Steps(3);
    EXPECT_EQ(Names(), std::vector<std::string>({"ANN", "BOX"})) << "an unchanged name changes nothing";
    EXPECT_EQ(Current(), "ANN");
}

TEST_F(EnterNameTest, CreatingATakenNameSelectsThatProfile)
{
    StartWithPlayers({{"ANN"}, {"BOB"}}, "BOB");
    mWindow->ShowEnterName(1);
    EnterName("ANN");
    EXPECT_EQ(Names(), std::vector<std::string>({"ANN", "BOB"}));
    EXPECT_EQ(Current(), "ANN");
}

TEST_F(EnterNameTest, NamesAreTrimmedAndCutInWholeCharacters)
{
    // Blanks are trimmed at both ends, inner ones stay, and the cut comes at the limit in
    // characters. The literal ending in B is split in two because the hex escape before it would
    // otherwise take B as another digit.
    struct Case
    {
        const char* text;
        int limit;
        const char* name;
    } cases[] = {
        {"ANN", 12, "ANN"},
        {"  ANN  ", 12, "ANN"},
        {" A B ", 12, "A B"},
        {"      ", 12, ""},
        {"", 12, ""},
        {"ABCDEFGHIJKLMNOP", 12, "ABCDEFGHIJKL"},
        // Twelve characters of two bytes each are 24 bytes: the limit counts characters.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 12,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"Zo\xC3\xAB \xE2\x82\xAC", 12, "Zo\xC3\xAB \xE2\x82\xAC"},
        // A character beyond the 16-bit range stays whole.
        {"A\xF0\x9F\x8E\xA8"
         "B",
         2, "A\xF0\x9F\x8E\xA8"},
        // A cut that ends on a blank drops it too.
        {"AB CD", 3, "AB"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GEnterName::NameFromText(IGString(c.text), c.limit).CStr(), c.name) << c.text;
}

TEST_F(EnterNameTest, RenamingWithoutAPlayerMakesTheFirstOne)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry());
    delete mWindow->DeleteSceneByName("enter_name");
    // With no player to rename, the rename mode creates a profile from the typed name.
    mWindow->ShowEnterName(2);
    Step();
    EXPECT_EQ(Text("enter_name", "input_text"), "") << "no current player: an empty name";
    EnterName("ZED");
    EXPECT_EQ(Names(), std::vector<std::string>({"ZED"}));
    EXPECT_EQ(Current(), "ZED");
}

TEST_F(EnterNameTest, ShowsAsAWindowOverTheDimmedScreen)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry());
    Steps(2);
    EXPECT_TRUE(Shoot("enter_name"));
}

TEST_F(EnterNameTest, TheMenuBelowShowsTheNewName)
{
    StartWithPlayers({{"ANN"}});
    // A stand-in for the menu: its player name is the text "name".
    std::string path = DataHome() + "/menu.sxm";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // LoadScene reads it. The name sits inside another object, so it has to be found below the
    // scene's top level.
    std::ofstream(path) << "<scene type=\"GGameScene\" str_id=\"main_menu\"><objects>"
                           "<object type=\"GTextObject\" str_id=\"plate\"><objects>"
                           "<object type=\"GTextObject\" str_id=\"name\" txt=\"ANN\"/></objects></object>"
                           "</objects></scene>";
    GGameScene* menu = mWindow->LoadScene(path.c_str());
    ASSERT_NE(menu, nullptr);
    // The menu goes in first so that the name entry opens above it.
    mWindow->PushModalScene(menu);
    mWindow->ShowEnterName(1);
    EnterName("BEA");
    EXPECT_EQ(Text("main_menu", "name"), "BEA");
    EXPECT_EQ(Current(), "BEA");
}

TEST_F(EnterNameTest, ALongImportedNameConfirmedAsItIsStaysWhole)
{
    StartWithPlayers({{"Marguerite-Anne Zo\xC3\xAB"}});
    mWindow->ShowEnterName(2);
    Step();
    // The name has 19 characters, more than the limit of 12, but confirming it unchanged must not
    // cut it.
    KeyDown(13);
    Steps(3);
    EXPECT_EQ(Names(), std::vector<std::string>({"Marguerite-Anne Zo\xC3\xAB"}));
    // Edited, it is held to the limit in characters.
    mWindow->ShowEnterName(2);
    Step();
    // Backspace makes the text differ from the stored name, so the limit applies: the first 12
    // characters are the ten of Marguerite, the hyphen and A.
    KeyDown(8);
    KeyDown(13);
    Steps(3);
    EXPECT_EQ(Names(), std::vector<std::string>({"Marguerite-A"}));
}
