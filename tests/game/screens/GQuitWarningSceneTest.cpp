// The quit warning: cancel closes it, sliding off OK does nothing, OK ends the program at the main
// loop's next check even with tasks waiting.
#include "PlayerScreensFixture.h"

#include "engine/platform/OSCustomApplication.h"
#include "game/screens/GQuitWarningScene.h"
#include "game/shell/GGameTask.h"

namespace
{
class QuitWarningTest : public PlayerScreensFixture
{
protected:
    void Open()
    {
        mWindow->ShowQuitWarning();
        ASSERT_NE(FindScene("quit_warning"), nullptr);
        Step();
    }
};
} // namespace

TEST_F(QuitWarningTest, CancelClosesTheWarning)
{
    StartWithPlayers({{"ANN"}});
    Open();
    EXPECT_TRUE(Shoot("quit_warning"));
    Click("quit_warning", "btn_cancel");
    EXPECT_EQ(FindScene("quit_warning"), nullptr);
    // Closing alone is not enough: cancel must also leave no quit request behind for the main
    // loop.
    EXPECT_FALSE(mApp->mQuitRequest);
}

TEST_F(QuitWarningTest, PressingOkAndSlidingOffDoesNothing)
{
    StartWithPlayers({{"ANN"}});
    Open();
    IGVec2f ok = ScreenPos(Child("quit_warning", "btn_ok"));
    mWindow->OnTouchDown(ok.x, ok.y, 1);
    // The press starts on the button and the release lands 200 units below it, so only the place
    // of the release can hold the button back.
    mWindow->OnTouchMove(ok.x, ok.y + 200.0f, 1);
    mWindow->OnTouchUp(ok.x, ok.y + 200.0f, 1);
    // Gives a delayed reaction time to arrive, so the checks also cover a quit that would come
    // through a later frame.
    Advance(0.3f);
    EXPECT_FALSE(mApp->mQuitRequest);
    EXPECT_NE(FindScene("quit_warning"), nullptr);
}

namespace
{
// Kept outside the task because the queued objects are deleted before the test looks at the
// result.
bool gTaskRan = false;

class MarkTask : public GGameTask
{
public:
    void Execute(GWindow*) override { gTaskRan = true; }
    GGameTask* Clone() override { return new MarkTask(); }
};
} // namespace

TEST_F(QuitWarningTest, OkEndsTheProgramWithExitCodeZeroAndTasksStillQueued)
{
    StartWithPlayers({{"ANN"}});
    Open();
    IGVec2f ok = ScreenPos(Child("quit_warning", "btn_ok"));
    // The flag outlives a single test, so it is reset before the tasks are queued.
    gTaskRan = false;
    // No frame is stepped between queueing and Run, so both tasks are still waiting when the quit
    // request is set.
    mWindow->AddTask(new MarkTask());
    mWindow->AddTask(new MarkTask());
    mWindow->OnTouchDown(ok.x, ok.y, 1);
    mWindow->OnTouchUp(ok.x, ok.y, 1);
    EXPECT_TRUE(mApp->mQuitRequest) << "at once, not through a task";
    EXPECT_NE(FindScene("quit_warning"), nullptr) << "the warning stays on the stack";
    EXPECT_EQ(mApp->Run(), 0);
    EXPECT_TRUE(mApp->mStop);
    EXPECT_EQ(mApp->mGameWindow, nullptr) << "the game window went with every scene";
    EXPECT_FALSE(gTaskRan) << "queued tasks were deleted unexecuted";
    // The window died inside Run; clearing the fixture's pointer keeps later code from reaching a
    // deleted object.
    mWindow = nullptr;
}
