// The player list: rows and underline, selection on touch-down, adding and renaming through the name
// entry, deleting the current player after the question, the limit of five, leaving with a save.
#include "PlayerScreensFixture.h"

#include "game/screens/GChosePlayer.h"
#include "game/shell/GShowEnterNameTask.h"

namespace
{
// Drives the player list through the window with touches and button clicks. Results are read from
// three places: the rows as drawn, the current player in memory and, through Reloaded, what was
// saved, so a test can tell a change from a saved change. A test first sets up its players and
// then calls OpenList, because the other helpers look up the scene by name and RowPoint reads its
// layout without a check.
class ChosePlayerTest : public PlayerScreensFixture
{
protected:
    // Looked up anew on each call, so the result is null once the list has closed.
    GChosePlayer* List() { return dynamic_cast<GChosePlayer*>(FindScene("chose_player")); }

    void OpenList()
    {
        mWindow->ShowChosePlayer();
        ASSERT_NE(List(), nullptr);
        Step();
    }

    bool Visible(const char* id)
    {
        // An object that is absent counts as hidden, so a false result does not prove that the id
        // exists.
        FWSceneObject* object = Child("chose_player", id);
        return object && object->mVisible;
    }

    // Rows as drawn: "name" per shown row, with "*" behind the underlined one.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // Hidden rows are skipped, not reported, so an entry's index equals its row number only
        // while the shown rows come first.
        for (int i = 0; i < GChosePlayer::kRows; ++i)
        {
            std::string n = std::to_string(i);
            if (!Visible(("text" + n).c_str()))
            {
                EXPECT_FALSE(Visible(("dig" + n).c_str()));
                EXPECT_FALSE(Visible(("under" + n).c_str()));
                continue;
            }
            EXPECT_TRUE(Visible(("dig" + n).c_str()));
            rows.push_back(Text("chose_player", ("text" + n).c_str()) + (Visible(("under" + n).c_str()) ? "*" : ""));
        }
        return rows;
    }

    // The centre of row i's touch rectangle.
    IGVec2f RowPoint(int i)
    {
        GChosePlayer* list = List();
        IGVec2f p;
        p.x = list->mFirstRowX + list->mRowWidth * 0.5f;
        // Half a row is added to reach the middle: row 1 lies 1.5 row heights below the first
        // row's top. The row need not hold a player.
        p.y = list->mFirstRowY + list->mRowHeight * (i + 0.5f);
        return p;
    }

    GButton* ButtonOf(const char* id) { return dynamic_cast<GButton*>(Child("chose_player", id)); }
};
} // namespace

TEST_F(ChosePlayerTest, AddSelectRenameAndDeleteTheCurrentPlayer)
{
    StartWithPlayers({{"ANN"}, {"BOB"}});
    OpenList();
    EXPECT_EQ(Rows(), std::vector<std::string>({"ANN*", "BOB"}));
    EXPECT_FALSE(Visible("small_window"));

    // The selection happens on touch-down, before any release.
    IGVec2f bob = RowPoint(1);
    // No touch-up yet: the two checks below would fail if the row were selected on release.
    mWindow->OnTouchDown(bob.x, bob.y, 1);
    EXPECT_EQ(Rows(), std::vector<std::string>({"ANN", "BOB*"}));
    EXPECT_EQ(Current(), "BOB");
    mWindow->OnTouchUp(bob.x, bob.y, 1);
    Advance(0.3f);

    Click("chose_player", "add_user");
    EnterName("CID");
    EXPECT_EQ(TopScene(), List()) << "the list is the top scene again";
    EXPECT_EQ(Rows(), std::vector<std::string>({"ANN", "BOB", "CID*"}));

    Click("chose_player", "edit_user");
    EnterName("DEE");
    EXPECT_EQ(Rows(), std::vector<std::string>({"ANN", "BOB", "DEE*"}));

    Click("chose_player", "delete_user");
    EXPECT_TRUE(Visible("small_window"));
    EXPECT_TRUE(Visible("delete_user_per"));
    EXPECT_EQ(Text("chose_player", "small_window_title"), "Are you sure you want to delete profile? ");
    // While the question is open the rows take no touches.
    IGVec2f ann = RowPoint(0);
    mWindow->OnTouchDown(ann.x, ann.y, 1);
    mWindow->OnTouchUp(ann.x, ann.y, 1);
    Advance(0.3f);
    EXPECT_EQ(Current(), "DEE");

    Click("chose_player", "delete_user_per");
    EXPECT_FALSE(Visible("small_window"));
    EXPECT_EQ(Rows(), std::vector<std::string>({"ANN*", "BOB"})) << "the first profile becomes current";
    Reloaded disk;
    EXPECT_EQ(disk.Names(), std::vector<std::string>({"ANN", "BOB"})) << "saved at once";
    EXPECT_EQ(disk.Current(), "ANN");
}

TEST_F(ChosePlayerTest, AtFiveProfilesAddingShowsTheNoticeInstead)
{
    StartWithPlayers({{"A1"}, {"A2"}, {"A3"}, {"A4"}, {"A5"}}, "A3");
    OpenList();
    EXPECT_EQ(Rows(), std::vector<std::string>({"A1", "A2", "A3*", "A4", "A5"}));
    GButton* add = ButtonOf("add_user");
    ASSERT_NE(add, nullptr);
    // The button is only dimmed, not disabled, because its click has to arrive to bring up the
    // notice. The delete button of a single profile is both dimmed and disabled.
    EXPECT_EQ(add->mAlpha, 128);
    EXPECT_FALSE(add->mDisabled);

    Click("chose_player", "add_user");
    Steps(3);
    EXPECT_EQ(FindScene("enter_name"), nullptr) << "no name entry opens";
    EXPECT_TRUE(Visible("small_window"));
    // The notice shares its window with the delete question, so the confirming button must be
    // hidden here.
    EXPECT_FALSE(Visible("delete_user_per"));
    EXPECT_EQ(Text("chose_player", "small_window_title"),
              "You can not create more than 5 profiles. Please delete an existing profile first. ");
    EXPECT_FALSE(ButtonOf("go_to_menu")->mTouchable);
    EXPECT_FALSE(ButtonOf("edit_user")->mTouchable);

    EXPECT_TRUE(Shoot("chose_player_limit"));
    Click("chose_player", "cancel_del");
    EXPECT_FALSE(Visible("small_window"));
    EXPECT_TRUE(ButtonOf("go_to_menu")->mTouchable);
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(ChosePlayerTest, TheLastProfileCannotBeDeleted)
{
    StartWithPlayers({{"SOLO"}});
    OpenList();
    GButton* remove = ButtonOf("delete_user");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->mDisabled);
    EXPECT_EQ(remove->mAlpha, 128);
    Click("chose_player", "delete_user");
    EXPECT_FALSE(Visible("small_window"));
    // Called directly to get past the disabled button: the method has to refuse a single profile
    // by itself.
    List()->ShowDeleteConfirmWindow();
    EXPECT_FALSE(Visible("small_window")) << "the question never opens for one profile";
    EXPECT_EQ(Names(), std::vector<std::string>({"SOLO"}));
}

TEST_F(ChosePlayerTest, LeavingSavesTheSelection)
{
    StartWithPlayers({{"ANN"}, {"BOB"}});
    OpenList();
    IGVec2f bob = RowPoint(1);
    Tap(bob.x, bob.y);
    {
        // This copy lives only inside the braces; a second one is made after leaving, since this
        // one shows the state before the save.
        Reloaded disk;
        EXPECT_EQ(disk.Current(), "ANN") << "the selection is not saved on the touch";
    }
    Click("chose_player", "go_to_menu");
    EXPECT_EQ(List(), nullptr);
    Reloaded disk;
    EXPECT_EQ(disk.Current(), "BOB");
}

TEST_F(ChosePlayerTest, ATouchBelowTheLastRowSelectsNothing)
{
    StartWithPlayers({{"ANN"}, {"BOB"}});
    OpenList();
    // Rows count from 0, so with two players row 3 is a touch place without a player.
    IGVec2f below = RowPoint(3);
    mWindow->OnTouchDown(below.x, below.y, 1);
    mWindow->OnTouchUp(below.x, below.y, 1);
    Advance(0.3f);
    EXPECT_EQ(Current(), "ANN");
    EXPECT_EQ(Rows(), std::vector<std::string>({"ANN*", "BOB"}));
}

TEST_F(ChosePlayerTest, ANameEntryTaskOfAClosedListOpensNothing)
{
    StartWithPlayers({{"ANN"}});
    OpenList();
    GChosePlayer* list = List();
    mWindow->AddTask(new GShowEnterNameTask(1, list));
    // The queued task still holds the pointer to the list when the list is deleted. It runs in the
    // steps below and must notice that the scene is gone before it opens anything.
    delete mWindow->DeleteSceneByName("chose_player");
    Steps(2);
    EXPECT_EQ(FindScene("enter_name"), nullptr);
}

TEST_F(ChosePlayerTest, WithoutPlayersTheListIsEmptyAndSavesNothing)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry());
    // A start without profiles opens the name entry first; it is removed unconfirmed so that the
    // list can open with no player at all.
    delete mWindow->DeleteSceneByName("enter_name");
    OpenList();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(ButtonOf("delete_user")->mDisabled);
    Click("chose_player", "go_to_menu");
    Reloaded disk;
    EXPECT_TRUE(disk.Names().empty());
}

TEST_F(ChosePlayerTest, LooksLikeAPadOnTheStudioWall)
{
    StartWithPlayers({{"ANN"}, {"BOB"}, {"CLARA"}}, "BOB");
    OpenList();
    EXPECT_TRUE(Shoot("chose_player"));
    Click("chose_player", "delete_user");
    EXPECT_TRUE(Shoot("chose_player_delete"));
}
