// The game window's stack, queue, frame update and input rules, on a window without start-up
// (no renderer, no files) with scenes made in code.
#include <gtest/gtest.h>

#include <memory>

#include "ShellTestSupport.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GCloseSceneTask.h"
#include "game/shell/GWindow.h"

namespace
{
// Scenes, tasks and the sound manager here are recorders. Scenes and tasks append a line to the
// global gShellEvents, while the sound manager keeps its calls in its own lists. A test drives the
// window by hand through Update and the touch calls, then compares the log with the exact lines it
// expects, so an extra call fails a test just as a missing one does.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is global and outlives a test, so lines left by an earlier one would show up in
        // the first Take.
        gShellEvents.clear();
        mWindow.reset(new GWindow());
        mSound = new RecordingSoundManager();
        mWindow->mSoundManager = mSound; // the window owns it
    }

    // The window holds the scene from here on. The returned pointer serves for comparison, and a
    // test deletes a scene only after DeleteSceneByName has handed it back.
    RecordingScene* Push(const char* name)
    {
        RecordingScene* scene = new RecordingScene(name);
        mWindow->PushModalScene(scene);
        return scene;
    }

    // Lists the stack from bottom to top, so the last name is the scene that gets input.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (GGameScene* scene : mWindow->mScenes)
            names.push_back(scene->mStrId.CStr());
        return names;
    }

    // Swapping with an empty list also clears the log, so each check sees only what happened since
    // the previous Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(gShellEvents);
        return events;
    }

    std::unique_ptr<GWindow> mWindow;
    // Borrowed from the window, so it must not be used once mWindow is reset.
    RecordingSoundManager* mSound;
};

// Also used for the scene lists that Names returns, as both are plain lists of strings.
typedef std::vector<std::string> Events;
} // namespace

// One Update runs at most one task. With A and B queued, the first call logs only A, the second
// only B, and the third finds nothing to do.
TEST_F(WindowTest, TasksQueuedInOneFrameRunInConsecutiveUpdatesInOrder)
{
    mWindow->AddTask(new RecordingTask("A"));
    mWindow->AddTask(new RecordingTask("B"));
    mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"task A"}));
    mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"task B"}));
    mWindow->Update(16);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(mWindow->mTasks.IsEmpty());
}

namespace
{
// Queues a follower while it runs: the follower lines up behind the tasks already waiting.
class QueueingTask : public GGameTask
{
public:
    void Execute(GWindow* window) override
    {
        gShellEvents.push_back("task queueing");
        window->AddTask(new RecordingTask("follower"));
    }
    GGameTask* Clone() override { return new QueueingTask(); }
};
} // namespace

// After the first update the queue holds "waiting" and then "follower", so three updates are
// needed to see all three lines.
TEST_F(WindowTest, ATaskQueuedDuringATaskRunsAfterTheWaitingOnes)
{
    mWindow->AddTask(new QueueingTask());
    mWindow->AddTask(new RecordingTask("waiting"));
    mWindow->Update(16);
    mWindow->Update(16);
    mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"task queueing", "task waiting", "task follower"}));
}

// Removal and destruction are separate steps: the scene logs its removal while still alive, and
// the caller deletes it afterwards. An unknown name, or one already removed, gives a null pointer.
TEST_F(WindowTest, DeletingAMiddleSceneKeepsTheOthersInOrder)
{
    Push("menu");
    RecordingScene* options = Push("options");
    Push("help");
    Push("pause");
    GGameScene* removed = mWindow->DeleteSceneByName("options");
    EXPECT_EQ(removed, options);
    EXPECT_EQ(Names(), Events({"menu", "help", "pause"}));
    EXPECT_EQ(Take(), Events({"options removed"}));
    delete removed;
    EXPECT_EQ(mWindow->DeleteSceneByName("options"), nullptr);
    EXPECT_EQ(mWindow->GetSceneByName("nothing"), nullptr);
}

// "menu" lies under "pause" and must log nothing, so the whole log consists of the two calls to
// "pause".
TEST_F(WindowTest, OnlyTheTopSceneIsUpdatedAndGetsInput)
{
    Push("menu");
    Push("pause");
    mWindow->OnTouchDown(5, 6, 1);
    mWindow->OnTouchUp(5, 6, 1);
    EXPECT_EQ(Take(), Events({"pause began 5 6", "pause ended 5 6"}));
}

// The single update of 250 ms is long enough for the tap delay to run out. With no scene to
// receive the tap, the log holds only the task, yet the timer, the pressed flag and the tap
// position must still be reset.
TEST_F(WindowTest, AnEmptyStackStillFiresTheTapResetTheSoundTickAndTheNextTask)
{
    mWindow->OnTouchDown(30, 40, 1);
    mWindow->OnTouchUp(30, 40, 1);
    EXPECT_FLOAT_EQ(mWindow->mTapTimer, GWindow::kTapDelay);
    mWindow->AddTask(new RecordingTask("A"));
    mWindow->Update(250);
    EXPECT_EQ(mWindow->mTapTimer, 0.0f);
    EXPECT_FALSE(mWindow->mPressed);
    EXPECT_EQ(mWindow->mTapPos.x, GWindow::kNoTouch);
    EXPECT_EQ(mWindow->mTapPos.y, GWindow::kNoTouch);
    EXPECT_EQ(mSound->mUpdates, std::vector<int>({1}));
    EXPECT_EQ(Take(), Events({"task A"}));
}

// The first update with a non-zero time ticks at once. The next 62 add 62 * 16 = 992 ms, still
// short of a second; two more bring it to 1024 ms. The count is read only after both, so the test
// does not fix which of them ticks.
TEST_F(WindowTest, TheFirstUpdateTicksTheSoundManagerThenAboutOnceASecond)
{
    mWindow->Update(0);
    EXPECT_TRUE(mSound->mUpdates.empty()) << "an update of 0 ms changes no timer";
    mWindow->Update(16);
    EXPECT_EQ(mSound->mUpdates.size(), 1u);
    for (int i = 0; i < 62; ++i)
        mWindow->Update(16);
    EXPECT_EQ(mSound->mUpdates.size(), 1u) << "0.992 s after the first tick";
    mWindow->Update(16);
    mWindow->Update(16);
    EXPECT_EQ(mSound->mUpdates.size(), 2u);
}

// The timer and position are set by hand, without a press, to control the remaining time exactly.
// Doubling a float is exact, so one step of dt from dt * 2 leaves dt and the second leaves zero.
// The tap must fire at zero, not one update later.
TEST_F(WindowTest, APendingTapFiresOnTheUpdateThatBringsItsTimerToExactlyZero)
{
    Push("menu");
    const float dt = 16.0f * 0.001f;
    mWindow->mTapTimer = dt;
    mWindow->mTapPos.x = 7;
    mWindow->mTapPos.y = 8;
    mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"menu tap 7 8"}));

    mWindow->mTapTimer = dt * 2.0f;
    mWindow->mTapPos.x = 1;
    mWindow->mTapPos.y = 2;
    mWindow->Update(16);
    EXPECT_TRUE(Take().empty());
    mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"menu tap 1 2"}));
}

// One gesture: the calls made on the window, then the scene calls expected in order.
struct GestureCase
{
    // Printed when a case fails, because the generated test names carry only the index; GoogleTest
    // does not accept spaces in them.
    const char* name;
    std::vector<std::vector<float>> steps; // {0 down|1 move|2 up|3 double click, x, y}
    Events expected;
};

class WindowInputTable : public WindowTest, public ::testing::WithParamInterface<GestureCase>
{
};

// The steps run with no Update between them, so no time passes inside a gesture. The 20 updates
// afterwards add 320 ms, enough for a pending tap to fire before the log is read.
TEST_P(WindowInputTable, TheTopSceneGetsTheseCalls)
{
    Push("s");
    for (const std::vector<float>& step : GetParam().steps)
    {
        int kind = static_cast<int>(step[0]);
        if (kind == 0)
            mWindow->OnTouchDown(step[1], step[2], 1);
        else if (kind == 1)
            mWindow->OnTouchMove(step[1], step[2], 1);
        else if (kind == 2)
            mWindow->OnTouchUp(step[1], step[2], 1);
        else
            mWindow->OnDoubleTap(step[1], step[2], 1);
    }
    for (int i = 0; i < 20; ++i)
        mWindow->Update(16);
    EXPECT_EQ(Take(), GetParam().expected) << GetParam().name;
}

// The drag limit is measured in a straight line from the press point: (106, 108) is 6 and 8 away,
// so exactly 10 and still a tap. Two moves of 6 reach 12 and start a drag reported from 100; the
// next one is reported from 112, the previous point, and counts although it is only 3 long. A drag
// call comes before its move and the drag end before the release, and no tap follows. The release
// after a double click must not start a new tap.
INSTANTIATE_TEST_SUITE_P(
    Gestures, WindowInputTable,
    ::testing::Values(GestureCase{"press and release at one point",
                                  {{0, 100, 100}, {2, 100, 100}},
                                  {"s began 100 100", "s ended 100 100", "s tap 100 100"}},
                      GestureCase{"exactly 10 units is no drag",
                                  {{0, 100, 100}, {1, 106, 108}, {2, 106, 108}},
                                  {"s began 100 100", "s moved 106 108", "s ended 106 108", "s tap 106 108"}},
                      GestureCase{"11 units is a drag from the press point",
                                  {{0, 100, 100}, {1, 111, 100}, {2, 111, 100}},
                                  {"s began 100 100", "s drag 111 100 from 100 100", "s moved 111 100", "s dragend 0",
                                   "s ended 111 100"}},
                      GestureCase{"two moves of 6 start the drag from the press point",
                                  {{0, 100, 100}, {1, 106, 100}, {1, 112, 100}, {1, 115, 100}, {2, 115, 100}},
                                  {"s began 100 100", "s moved 106 100", "s drag 112 100 from 100 100",
                                   "s moved 112 100", "s drag 115 100 from 112 100", "s moved 115 100", "s dragend 0",
                                   "s ended 115 100"}},
                      GestureCase{"a double click gives no single tap",
                                  {{0, 50, 60}, {2, 50, 60}, {3, 50, 60}, {2, 50, 60}},
                                  {"s began 50 60", "s ended 50 60", "s double 50 60", "s ended 50 60"}},
                      GestureCase{"a newer release replaces the pending tap",
                                  {{0, 10, 10}, {2, 10, 10}, {0, 20, 20}, {2, 20, 20}},
                                  {"s began 10 10", "s ended 10 10", "s began 20 20", "s ended 20 20", "s tap 20 20"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return "Case" + std::to_string(info.index); });

// The tap was meant for "options". If closing that scene left the tap pending, "menu" would
// receive it within the 320 ms that follow, and the log would end with a "menu tap" line.
TEST_F(WindowTest, AClosingTaskCancelsThePendingTap)
{
    Push("menu");
    Push("options");
    mWindow->OnTouchDown(10, 10, 1);
    mWindow->OnTouchUp(10, 10, 1);
    mWindow->AddTask(new GCloseSceneTask("options"));
    for (int i = 0; i < 20; ++i)
        mWindow->Update(16);
    EXPECT_EQ(Names(), Events({"menu"}));
    EXPECT_EQ(Take(), Events({"options began 10 10", "options ended 10 10", "options removed"}));

    // Also when its scene is not on the stack.
    mWindow->OnTouchDown(10, 10, 1);
    mWindow->OnTouchUp(10, 10, 1);
    mWindow->AddTask(new GCloseSceneTask("help"));
    mWindow->Update(16);
    EXPECT_EQ(mWindow->mTapTimer, 0.0f);
    EXPECT_EQ(mWindow->mTapPos.x, GWindow::kNoTouch);
}

namespace
{
// Changes the top scene without touching the pending tap, in contrast to GCloseSceneTask.
class PushSceneTask : public GGameTask
{
public:
    void Execute(GWindow* window) override { window->PushModalScene(new RecordingScene("level")); }
    GGameTask* Clone() override { return new PushSceneTask(); }
};
} // namespace

// The receiver of a tap is chosen when the timer runs out, not at the press. So "menu" gets the
// press and release, while "level", pushed in between, gets the tap at the old position.
TEST_F(WindowTest, ATapAfterAScreenChangeGoesToTheNewTopScene)
{
    Push("menu");
    mWindow->OnTouchDown(10, 20, 1);
    mWindow->OnTouchUp(10, 20, 1);
    mWindow->AddTask(new PushSceneTask());
    for (int i = 0; i < 20; ++i)
        mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"menu began 10 20", "menu ended 10 20", "level tap 10 20"}));
}

// The handler keeps its own task and queues a fresh clone for each click, so running one queued
// task cannot affect the other or a later click.
TEST_F(WindowTest, APushTaskHandlerClickedTwiceQueuesTwoIndependentClones)
{
    GButtonHendlerPushTask handler(mWindow.get(), new RecordingTask("click"));
    handler.OnClick();
    handler.OnClick();
    ASSERT_EQ(mWindow->mTasks.Count(), 2);
    EXPECT_NE(mWindow->mTasks[0], mWindow->mTasks[1]);
    EXPECT_NE(mWindow->mTasks[0], handler.mTask);
    mWindow->Update(16);
    mWindow->Update(16);
    EXPECT_EQ(Take(), Events({"task click", "task click"}));

    // A handler without a window must ignore the click. The queue was emptied by the two updates
    // above, so anything in it now would come from this click.
    GButtonHendlerPushTask orphan(nullptr, new RecordingTask("none"));
    orphan.OnClick();
    EXPECT_TRUE(mWindow->mTasks.IsEmpty());
}

// False means unhandled, and the answer is the same for an empty stack as for a scene that does
// not deal with the key.
TEST_F(WindowTest, KeysGoToTheTopSceneAndAreUnhandledByTheBase)
{
    EXPECT_FALSE(mWindow->OnKeyDown(27));
    Push("menu");
    EXPECT_FALSE(mWindow->OnKeyDown(27));
}

TEST_F(WindowTest, PauseSilencesBothCategoriesAndResumeRestoresThePlayersVolumes)
{
    mWindow->OnPause(true);
    EXPECT_EQ(mSound->mVolumes[0], 0.0f);
    EXPECT_EQ(mSound->mVolumes[1], 0.0f);
    // 0.25 is a marker unlike the silence set by the pause: if resuming wrote any other volume
    // without a current player, the check below would notice.
    mSound->mVolumes[0] = mSound->mVolumes[1] = 0.25f;
    mWindow->OnPause(false);
    EXPECT_EQ(mSound->mVolumes[0], 0.25f) << "without a player nothing changes";

    GLocalScore& store = mWindow->GetLocalScore();
    store.mUsers.PushBack(SUserLocalScore(IGString("Ann")));
    // An index into mUsers, set directly so that no preferences are needed to select the player.
    store.mCurrent = 0;
    store.mUsers[0].musicVolume = 0.6f;
    store.mUsers[0].soundVolume = 0.3f;
    mWindow->OnPause(true);
    mWindow->OnPause(false);
    EXPECT_FLOAT_EQ(mSound->mVolumes[0], 0.6f);
    EXPECT_FLOAT_EQ(mSound->mVolumes[1], 0.3f);
    // The sound-off flag outranks the stored volumes: both categories go to 0 although the player
    // still has 0.6 and 0.3.
    store.mUsers[0].soundOff = 1;
    mWindow->OnPause(false);
    EXPECT_EQ(mSound->mVolumes[0], 0.0f);
    EXPECT_EQ(mSound->mVolumes[1], 0.0f);
}

// A handle of -1 stands for no music playing. The first call stops handle 7, clears it and starts
// one tune; the second finds the menu music already running and must keep its handle, or the tune
// would start again over itself.
TEST_F(WindowTest, ResultMusicStopsTheLevelTuneAndStartsTheMenuMusicOnce)
{
    mWindow->mLevelMusic = 7;
    mWindow->PlayResultMusic();
    EXPECT_EQ(mSound->mStopped, std::vector<int>({7}));
    EXPECT_EQ(mWindow->mLevelMusic, -1);
    EXPECT_EQ(mSound->mPlayed, std::vector<int>({13}));
    int handle = mWindow->mMenuMusic;
    mWindow->PlayResultMusic();
    EXPECT_EQ(mSound->mPlayed.size(), 1u);
    EXPECT_EQ(mWindow->mMenuMusic, handle);
}

// Neither list may hold a null entry, since code that walks the stack, such as Names above, uses
// each scene without a check.
TEST_F(WindowTest, NullScenesAndTasksAreRefused)
{
    mWindow->PushModalScene(nullptr);
    mWindow->AddTask(nullptr);
    EXPECT_TRUE(mWindow->mScenes.IsEmpty());
    EXPECT_TRUE(mWindow->mTasks.IsEmpty());
}
