/*
 * Drives the application object through start-up, main loop, window messages and full screen on a
 * scripted host instead of a real window system. A test sets up the host, starts the application,
 * sends messages or runs single passes, and then checks two records: the calls the host received
 * and the events the fake game wrote. Taking the events also empties their list, so many tests do
 * it once just before the step they examine. Time is the host's own clock, moved by Advance and by
 * the loop's sleeps, which makes the elapsed times exact.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

#include "engine/platform/CreateGameWindow.h"
#include "engine/render/IGGraphics2D.h"

// The program's factory as the game provides it: the game, and a close already waiting for its window.
IGWindow* CreateGameWindow()
{
    // RunApplication is given no factory, so it gets its window here. The queued close is what
    // ends its loop; the cast needs the scripted host to be the one installed.
    static_cast<OSScriptedHost*>(OSGetHost())->QueueMessage(OS_WM_CLOSE);
    return MakeFakeGameWindow();
}

namespace
{
typedef std::vector<std::string> Events;

// Records the activation the base application leaves empty.
class ActivationRecordingApplication : public OSApplication
{
public:
    ActivationRecordingApplication() : OSApplication(&MakeFakeGameWindow) {}
    // Written to the game's own event list, so that its place among the pause and deactivate
    // events can be checked.
    void OnActivate() override { gGameEvents.push_back("activate"); }
};

// --- start-up ---------------------------------------------------------------------------

TEST_F(ApplicationTest, WindowedClientShrinksByWhatTheFramedWindowExceedsTheWorkArea)
{
    // Framed: 1024 + 2*3 = 1030 by 768 + 21 + 2*3 = 795.
    mHost.SetMetric(OS_SM_CYCAPTION, 21);
    // The frame exceeds this area by 1030 - 1000 = 30 across and 795 - 700 = 95 down, so the
    // client becomes 1024 - 30 = 994 by 768 - 95 = 673.
    mHost.SetWorkArea(0, 0, 1000, 700);
    ASSERT_TRUE(Start());
    EXPECT_EQ(994, mApp->mWindowedClientWidth);
    EXPECT_EQ(673, mApp->mWindowedClientHeight);
    EXPECT_EQ(994, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH]);
    EXPECT_EQ(673, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT]);
    EXPECT_FLOAT_EQ(994.0f / 1024.0f, mApp->mScaleX);
    EXPECT_EQ(0, mApp->mWindowX);
    EXPECT_EQ(0, mApp->mWindowY);
}

TEST_F(ApplicationTest, StartUpCentresTheWindowAndCreatesTheGameWithTheScreenRecord)
{
    mHost.SetMetric(OS_SM_CYCAPTION, 21);
    mHost.SetWorkArea(0, 40, 1920, 1080);
    mApp = new OSApplication(&MakeFakeGameWindow);
    ASSERT_TRUE(mApp->Init());

    EXPECT_EQ(1024, mApp->mWindowedClientWidth);
    EXPECT_EQ(768, mApp->mWindowedClientHeight);
    // The free space is 1920 - 1030 = 890 across and 1040 - 795 = 245 down; halved in whole
    // numbers that gives 445 and 122.
    EXPECT_EQ((1920 - 1030) / 2, mApp->mWindowX);
    EXPECT_EQ((1080 - 40 - 795) / 2, mApp->mWindowY);
    EXPECT_GE(mHost.FindCall("CreateWindow QUILLORA Calvento"), 0);
    ASSERT_NE(nullptr, FakeGameWindow::sLast);
    IGGraphics2D* graphics = FakeGameWindow::sLast->GetGraphics();
    ASSERT_NE(nullptr, graphics);
    // Compares the pointers: the renderer holds the application's own screen record, not a copy,
    // so the application's later changes are visible to it.
    EXPECT_EQ(mApp->mScreenInfo, graphics->mScreenInfo);
    EXPECT_EQ(1024.0f, graphics->mWidth);
    EXPECT_EQ(90.0f, FakeGameWindow::sLast->mAllowedAngle);
    EXPECT_EQ(mApp->mTextInputs, FakeGameWindow::sLast->mTextInputsListener);
    // The window shows only after the game exists, then the display is kept awake.
    int context = mHost.FindCall("MakeCurrent");
    int show = mHost.FindCall("ShowWindow 5");
    EXPECT_LT(context, show);
    EXPECT_LT(show, mHost.FindCall("KeepAwake 1"));
}

struct GLFailure
{
    OSScriptedHost::GLStep step;
    const char* text;
};

// Joins the application fixture with a parameter, so each table entry gets a fresh host and
// application.
class GLFailureTest : public ApplicationTest, public ::testing::WithParamInterface<GLFailure>
{
};

TEST_P(GLFailureTest, ShowsItsBoxAndEndsTheStartUp)
{
    // The host has to be told before Start, because the context is made during start-up.
    mHost.FailGLStep(GetParam().step);
    EXPECT_FALSE(Start());
    ASSERT_EQ(1, mHost.mBoxes.Count());
    EXPECT_STREQ(GetParam().text, mHost.mBoxes[0].mText.CStr());
    EXPECT_STREQ("Error", mHost.mBoxes[0].mCaption.CStr());
    EXPECT_EQ(OS_MB_ICONERROR, mHost.mBoxes[0].mIcon);
    EXPECT_EQ(nullptr, mApp->mGameWindow);
    EXPECT_EQ(nullptr, mApp->mGLContext);
    // The factory was never called: a failed step ends the start-up before the game is created.
    EXPECT_EQ(nullptr, FakeGameWindow::sLast);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GLFailureTest,
    ::testing::Values(GLFailure{OSScriptedHost::kGLStepChoosePixelFormat, "Can't find suitable PixelFormat"},
                      GLFailure{OSScriptedHost::kGLStepSetPixelFormat, "Can't set The PixelFormat"},
                      GLFailure{OSScriptedHost::kGLStepCreateContext, "Can't Create Render Device Context"},
                      GLFailure{OSScriptedHost::kGLStepMakeCurrent, "Can't set current Render Device Context"}));

// The failed start must give exit code 1, create no game, never ask to keep the display awake, and
// leave no application instance behind.
TEST_F(ApplicationTest, RunApplicationEndsWithAnErrorCodeWhenTheContextFails)
{
    mHost.FailGLStep(OSScriptedHost::kGLStepMakeCurrent);
    EXPECT_EQ(1, RunApplication());
    EXPECT_EQ(Events{}, TakeEvents());
    EXPECT_EQ(0, mHost.CountCalls("KeepAwake"));
    EXPECT_EQ(nullptr, OSCustomApplication::GetInstance());
}

TEST_F(ApplicationTest, RunApplicationRunsTheGameUntilTheWindowIsClosed)
{
    EXPECT_EQ(0, RunApplication());
    // No draw or update stands between the two, because the close queued by the factory is handled
    // before the first frame.
    EXPECT_EQ((Events{"created", "deleted"}), TakeEvents());
    EXPECT_TRUE(mHost.HasPendingQuit());
    EXPECT_EQ(nullptr, OSCustomApplication::GetInstance());
}

// --- main loop ------------------------------------------------------------------------

TEST_F(ApplicationTest, UpdatesOnlyOnce16MsHavePassedAndPassesTheRealElapsedTime)
{
    ASSERT_TRUE(Start());
    Send(OS_WM_ACTIVATE, OS_WA_ACTIVE);
    TakeEvents();
    // Starts the count at zero, so that only the time added below is measured.
    mApp->mLastUpdateTime = mHost.GetTime();
    mHost.Advance(10);
    mApp->RunPass(); // 10 ms: nothing, and the time keeps adding up
    mHost.Advance(1);
    mApp->RunPass(); // 10 + sleep 10 + 1 = 21 ms
    Events events = TakeEvents();
    // The first pass draws without updating, since 10 is below 16. The second passes on the whole
    // 21, not a fixed step of 16.
    EXPECT_EQ((Events{"draw", "update 21", "draw"}), events);
}

TEST_F(ApplicationTest, AfterALongInactiveSpellTheFirstUpdateIsOneFrameLong)
{
    ASSERT_TRUE(Start());
    // The spell adds up to 60000 ms. Inactive passes have to move the last update time along, or
    // the first update after activation would get all of it.
    mApp->mLastUpdateTime = mHost.GetTime();
    Send(OS_WM_ACTIVATE, OS_WA_INACTIVE);
    for (int i = 0; i < 3; i++)
    {
        mHost.Advance(20000);
        mApp->RunPass();
    }
    Send(OS_WM_ACTIVATE, OS_WA_ACTIVE);
    TakeEvents();
    for (int i = 0; i < 5; i++)
        mApp->RunPass();
    Events events = TakeEvents();
    // Stays 0 if no update is found, which then fails the lower bound.
    u32 first = 0;
    for (const std::string& e : events)
        if (sscanf(e.c_str(), "update %u", &first) == 1)
            break;
    EXPECT_GE(first, 16u);
    // The loop sleeps 10 ms at a time, so the first moment at or past 16 can overshoot by no more
    // than one sleep.
    EXPECT_LE(first, 26u);
}

TEST_F(ApplicationTest, QuitRequestedDuringAnUpdateEndsTheLoopBeforeItDraws)
{
    ASSERT_TRUE(Start());
    // The hook asks for the quit from inside the game's update, the point between updating and
    // drawing in the same pass.
    FakeGameWindow::sLast->mOnUpdate = [](FakeGameWindow*) { OSCustomApplication::GetInstance()->RequestQuit(); };
    mHost.QueueMessage(OS_WM_ACTIVATE, OS_WA_ACTIVE);

    EXPECT_EQ(0, mApp->Run());

    // The passes see 0, 10 and 20 ms: two only draw, the third updates and then deletes the game
    // without a third draw. That is why the buffers are swapped twice.
    EXPECT_EQ((Events{"pause 0", "draw", "draw", "update 20", "deleted"}), TakeEvents());
    EXPECT_EQ(2, mHost.CountCalls("SwapBuffers"));
    EXPECT_EQ(nullptr, mApp->mGameWindow);
    EXPECT_EQ(nullptr, mApp->mGLContext);
    // The finest timer period is set for the loop's lifetime only.
    EXPECT_GE(mHost.FindCall("BeginTimerPeriod 1"), 0);
    EXPECT_GE(mHost.FindCall("EndTimerPeriod 1"), 0);
    EXPECT_EQ(0u, mHost.mTimerPeriod);
}

TEST_F(ApplicationTest, QuitRunsOnceWhateverAsksForIt)
{
    ASSERT_TRUE(Start());
    // The request only takes effect in the next pass; that pass deletes the game and does not
    // draw. The close, the destroy and the direct Quit that follow must find nothing left to do.
    mApp->RequestQuit();
    mApp->RunPass();
    Send(OS_WM_CLOSE);
    Send(OS_WM_DESTROY);
    mApp->Quit();

    EXPECT_EQ((Events{"deleted"}), TakeEvents());
    EXPECT_EQ(1, mHost.CountCalls("PostQuitMessage 0"));
    EXPECT_EQ(1, mHost.CountCalls("DeleteGLContext"));
    EXPECT_EQ(0, mHost.CountCalls("SwapBuffers"));
    EXPECT_TRUE(mApp->mStop);
}

TEST_F(ApplicationTest, WithoutAGameTheLoopStillRunsAndQuits)
{
    // A factory that returns no window is not a failure: start-up succeeds, without text inputs.
    ASSERT_TRUE(Start(&MakeNoGameWindow));
    EXPECT_EQ(nullptr, mApp->mTextInputs);
    mApp->mLastUpdateTime = mHost.GetTime();
    Send(OS_WM_ACTIVATE, OS_WA_ACTIVE);
    Send(OS_WM_LBUTTONDOWN, 1, OSMakeLParam(10, 10));
    Send(OS_WM_KEYDOWN, 0x41);
    // 30 ms is past the update threshold, so the pass also goes through its update step without a
    // game.
    mHost.Advance(30);
    mApp->RunPass();
    EXPECT_EQ(1, mHost.CountCalls("SwapBuffers"));
    Send(OS_WM_CLOSE);
    EXPECT_TRUE(mApp->mStop);
}

// --- messages -------------------------------------------------------------------------

struct MouseCase
{
    // Only used in the failure message; the generated test names come from the index.
    const char* name;
    int screenWidth, screenHeight; // 0: windowed 1024 x 768
    u32 message;
    int x, y;
    Events expected;
};

class MouseMappingTest : public ApplicationTest, public ::testing::WithParamInterface<MouseCase>
{
};

TEST_P(MouseMappingTest, ReachesTheGameInDesignUnits)
{
    const MouseCase& c = GetParam();
    if (c.screenWidth)
        mHost.SetScreenSize(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(Start());
    // The switch comes after Start, because the game has to exist to be told of it. The event it
    // causes is thrown away below.
    if (c.screenWidth)
        mApp->SetFullscreen(true);
    TakeEvents();
    EXPECT_EQ(0, Send(c.message, 0, OSMakeLParam(c.x, c.y)));
    EXPECT_EQ(c.expected, TakeEvents()) << c.name;
}

// Design position is the pixel less the viewport offset, divided by the scale. On 2048 x 1536 the
// scale is 2, so 2049 gives 1024.5, past the inclusive edge of 1024, and the press is dropped. On
// 1920 x 1080 the offset is 240 and the scale 1440 / 1024 = 1.40625: a release at 100 gives -140 /
// 1.40625 = -99.5556 and is still reported. The double click at 255, 29 gives 10.67 and 20.62, cut
// to 10 and 20.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseMappingTest,
    ::testing::Values(MouseCase{"down on the far corner", 0, 0, OS_WM_LBUTTONDOWN, 1024, 768, {"down 1024 768"}},
                      MouseCase{"down half a unit past the edge", 2048, 1536, OS_WM_LBUTTONDOWN, 2049, 0, {}},
                      MouseCase{"down scaled", 2048, 1536, OS_WM_LBUTTONDOWN, 2048, 1536, {"down 1024 768"}},
                      MouseCase{"down on the left bar", 1920, 1080, OS_WM_LBUTTONDOWN, 100, 500, {}},
                      MouseCase{"up outside keeps its sign", 0, 0, OS_WM_LBUTTONUP, -30, 900, {"up -30 900"}},
                      MouseCase{"up on the bar", 1920, 1080, OS_WM_LBUTTONUP, 100, 0, {"up -99.5556 0"}},
                      MouseCase{
                          "double click truncates", 1920, 1080, OS_WM_LBUTTONDBLCLK, 255, 29, {"doubletap 10 20"}},
                      MouseCase{"move without the button", 0, 0, OS_WM_MOUSEMOVE, 5, 6, {"move 5 6"}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ApplicationTest, ADragReportsTouchMovesAndEndsOutsideTheWindowUnderCapture)
{
    ASSERT_TRUE(Start());
    Send(OS_WM_LBUTTONDOWN, 1, OSMakeLParam(100, 100));
    EXPECT_TRUE(mHost.mCaptured);
    // The negative position must survive the packing into 16 bits, and the capture is what lets a
    // drag go on outside the client area.
    Send(OS_WM_MOUSEMOVE, 1, OSMakeLParam(-5, 120));
    Send(OS_WM_LBUTTONUP, 0, OSMakeLParam(-8, 130));
    EXPECT_FALSE(mHost.mCaptured);
    Send(OS_WM_MOUSEMOVE, 0, OSMakeLParam(50, 50));
    // While the button is held a move is reported twice, as move and as touchmove; after the
    // release only as move.
    EXPECT_EQ((Events{"down 100 100", "move -5 120", "touchmove -5 120", "up -8 130", "move 50 50"}), TakeEvents());
}

TEST_F(ApplicationTest, DoubleClickDoesNotMakeMovesTouchMoves)
{
    ASSERT_TRUE(Start());
    Send(OS_WM_LBUTTONDBLCLK, 1, OSMakeLParam(10, 20));
    // The message says the button is down, yet no touchmove follows: a drag begins with a plain
    // press, not with the button state a move carries.
    Send(OS_WM_MOUSEMOVE, 1, OSMakeLParam(12, 20));
    EXPECT_EQ((Events{"doubletap 10 20", "move 12 20"}), TakeEvents());
}

TEST_F(ApplicationTest, AltEnterTogglesFullScreenAndEnterAloneGoesToTheDefault)
{
    ASSERT_TRUE(Start());
    Send(OS_WM_SYSKEYDOWN, OS_VK_RETURN, 1 | OS_KF_ALTDOWN);
    EXPECT_TRUE(mApp->IsFullscreen());
    Send(OS_WM_SYSKEYDOWN, OS_VK_RETURN, 1 | OS_KF_ALTDOWN);
    EXPECT_FALSE(mApp->IsFullscreen());
    EXPECT_EQ((Events{"fullscreen 1", "fullscreen 0"}), TakeEvents());

    mHost.ClearCalls();
    // Without the Alt bit the same message changes nothing and is handed to the host's default
    // procedure.
    Send(OS_WM_SYSKEYDOWN, OS_VK_RETURN, 1);
    EXPECT_FALSE(mApp->IsFullscreen());
    EXPECT_EQ(1, mHost.CountCalls("DefWindowProc 0x104 13"));
    Send(OS_WM_KEYDOWN, OS_VK_RETURN, 1);
    EXPECT_EQ((Events{"key 13"}), TakeEvents());
}

TEST_F(ApplicationTest, WindowsKeyMinimisesAndPausesOnlyInFullScreen)
{
    ASSERT_TRUE(Start());
    Send(OS_WM_ACTIVATE, OS_WA_ACTIVE);
    TakeEvents();
    // In a window the key is ignored; in full screen it minimises, deactivates and pauses the
    // game, in that order of events for the last two.
    Send(OS_WM_KEYUP, OS_VK_LWIN);
    EXPECT_EQ(Events{}, TakeEvents());
    EXPECT_TRUE(mApp->mActive);
    EXPECT_EQ(0, mHost.CountCalls("ShowWindow 6"));

    mApp->SetFullscreen(true);
    TakeEvents();
    Send(OS_WM_KEYUP, OS_VK_RWIN);
    EXPECT_EQ((Events{"deactivate 1", "pause 1"}), TakeEvents());
    EXPECT_FALSE(mApp->mActive);
    EXPECT_EQ(1, mHost.CountCalls("ShowWindow 6"));
}

TEST_F(ApplicationTest, RestoringPausesOffThenDeactivatesThenActivates)
{
    // Built by hand rather than with Start, because the activation has to be recorded by the
    // derived class.
    mApp = new ActivationRecordingApplication();
    ASSERT_TRUE(mApp->Init());
    TakeEvents();
    Send(OS_WM_SIZE, OS_SIZE_MINIMIZED);
    EXPECT_FALSE(mApp->mVisible);
    EXPECT_EQ((Events{"pause 1"}), TakeEvents());
    Send(OS_WM_SIZE, OS_SIZE_RESTORED);
    EXPECT_TRUE(mApp->mVisible);
    // The order is part of the expected behaviour: the pause is lifted first, then a deactivation
    // comes before the activation.
    EXPECT_EQ((Events{"pause 0", "deactivate 1", "activate"}), TakeEvents());
}

struct ActivateCase
{
    OSWPARAM wParam;
    bool active;
    // Empty means that the message must be ignored.
    Events expected;
};

class ActivateTest : public ApplicationTest, public ::testing::WithParamInterface<ActivateCase>
{
};

TEST_P(ActivateTest, SetsTheFlagsAndPauses)
{
    ASSERT_TRUE(Start());
    // Starts from the opposite state, so that a message that does nothing cannot pass as one that
    // set the flag.
    mApp->mActive = !GetParam().active;
    Send(OS_WM_ACTIVATE, GetParam().wParam);
    EXPECT_EQ(GetParam().expected, TakeEvents());
    if (!GetParam().expected.empty())
        EXPECT_EQ(GetParam().active, mApp->mActive);
    else
        EXPECT_EQ(!GetParam().active, mApp->mActive);
}

// The low word holds the kind of activation and the high word is nonzero for a minimised window.
// So 0x10001 is an activation while minimised and has to change nothing.
INSTANTIATE_TEST_SUITE_P(Table, ActivateTest,
                         ::testing::Values(ActivateCase{1, true, {"pause 0"}}, ActivateCase{2, true, {"pause 0"}},
                                           ActivateCase{0, false, {"deactivate 1", "pause 1"}},
                                           ActivateCase{0x10001, true, {}}));

// --- full screen ----------------------------------------------------------------------

struct ViewportCase
{
    int screenWidth, screenHeight;
    int x, y, width, height;
};

class FullscreenViewportTest : public ApplicationTest, public ::testing::WithParamInterface<ViewportCase>
{
};

TEST_P(FullscreenViewportTest, IsTheLargestCentredFourByThreeArea)
{
    const ViewportCase& c = GetParam();
    mHost.SetScreenSize(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(Start());
    mApp->SetFullscreen(true);

    EXPECT_EQ(c.x, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_X]);
    EXPECT_EQ(c.y, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_Y]);
    EXPECT_EQ(c.width, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH]);
    EXPECT_EQ(c.height, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT]);
    // The two scales are checked apart because whole-pixel sizes can make them differ a little:
    // 1066 / 1024 is not quite 800 / 768.
    EXPECT_FLOAT_EQ(c.width / 1024.0f, mApp->mScaleX);
    EXPECT_FLOAT_EQ(c.height / 768.0f, mApp->mScaleY);
    // The renderer got the same viewport before the game heard of the change.
    IGGraphics2D* graphics = FakeGameWindow::sLast->GetGraphics();
    EXPECT_EQ(static_cast<float>(c.x), graphics->mViewportX);
    EXPECT_EQ(static_cast<float>(c.height), graphics->mViewportHeight);
    EXPECT_EQ((Events{"fullscreen 1"}), TakeEvents());
    EXPECT_GE(mHost.FindCall("SetWindowStyle 0x10000000"), 0);
    EXPECT_TRUE(mHost.mFullscreen);
}

// A wide screen keeps its height: 1080 * 4 / 3 = 1440, leaving (1920 - 1440) / 2 = 240 on each
// side. 800 * 4 / 3 is cut to 1066, with an offset of 107. A tall screen keeps its width; for 1280
// x 1024 the expected height is 959, one below the exact 960, and the offset is 65 / 2 = 32, so a
// change in rounding shows here.
INSTANTIATE_TEST_SUITE_P(Screens, FullscreenViewportTest,
                         ::testing::Values(ViewportCase{1920, 1080, 240, 0, 1440, 1080},
                                           ViewportCase{1280, 1024, 0, 32, 1280, 959},
                                           ViewportCase{1280, 800, 107, 0, 1066, 800},
                                           ViewportCase{1600, 1200, 0, 0, 1600, 1200}));

TEST_F(ApplicationTest, LeavingFullScreenRestoresPlacementScreenSaverAndViewport)
{
    mHost.SetScreenSize(1920, 1080);
    ASSERT_TRUE(Start());
    OSWindowPlacement before;
    ASSERT_TRUE(mHost.GetWindowPlacement(mApp->mWindow, &before));
    // Set before the switch, so that the application finds a screen saver that is on and has
    // something to give back.
    mHost.mScreenSaver = 1;

    mApp->SetFullscreen(true);
    EXPECT_EQ(0, mHost.mScreenSaver);
    mHost.ClearCalls();
    mApp->SetFullscreen(true); // already on: nothing
    // Repeating the current state must not reach the host at all; a second pass could overwrite
    // the saved placement and screen saver with the full-screen ones.
    EXPECT_EQ(0, mHost.mCalls.Count());

    mApp->SetFullscreen(false);
    OSWindowPlacement after;
    ASSERT_TRUE(mHost.GetWindowPlacement(mApp->mWindow, &after));
    EXPECT_EQ(before.mRect.mLeft, after.mRect.mLeft);
    EXPECT_EQ(before.mRect.mTop, after.mRect.mTop);
    EXPECT_EQ(before.mRect.mRight, after.mRect.mRight);
    EXPECT_EQ(before.mRect.mBottom, after.mRect.mBottom);
    EXPECT_EQ(1, mHost.mScreenSaver);
    EXPECT_FALSE(mHost.mFullscreen);
    EXPECT_EQ(0, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_X]);
    EXPECT_EQ(1024, mApp->mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH]);
    EXPECT_FLOAT_EQ(1.0f, mApp->mScaleY);
    EXPECT_EQ((Events{"fullscreen 1", "fullscreen 0"}), TakeEvents());
}

TEST_F(ApplicationTest, QuittingInFullScreenGivesTheScreenSaverBack)
{
    ASSERT_TRUE(Start());
    mHost.mScreenSaver = 1;
    mApp->SetFullscreen(true);
    // Closes without leaving full screen first, so the quit itself has to restore the setting.
    Send(OS_WM_CLOSE);
    EXPECT_EQ(1, mHost.mScreenSaver);
}

TEST_F(ApplicationTest, CursorChoiceAppliesNowAndToTheWindowClass)
{
    ASSERT_TRUE(Start());
    mApp->SetCursor(false);
    EXPECT_EQ(1, mHost.CountCalls("SetCursor 32512"));
    // The cursor is set twice over: once for the moment and once in the window class, from which
    // the system takes it again when the mouse moves.
    EXPECT_EQ(1, mHost.CountCalls("SetClassCursor 32512"));
    mApp->SetCursor(true);
    EXPECT_EQ(1, mHost.CountCalls("SetClassCursor 102"));
    EXPECT_EQ(reinterpret_cast<OSCursorHandle>(102), mHost.mCursor);
}
} // namespace
