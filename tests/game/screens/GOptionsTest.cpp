// Options: the two sliders with their volumes, sound switched off, the cursor and full-screen
// switches applied to the application, everything read back from the store; the slider settings.
#include "PlayerScreensFixture.h"

#include <fstream>

#include "engine/audio/IGSoundManager.h"
#include "engine/platform/OSCustomApplication.h"
#include "game/screens/GOptions.h"

namespace
{
// Shared with CaptureLog because the sink is a plain function pointer and cannot carry state; a
// test that reads it must clear it first.
std::vector<std::string> gLog;

void CaptureLog(const char*, const char* message)
{
    gLog.push_back(message);
}

class OptionsTest : public PlayerScreensFixture
{
protected:
    // The cast yields null for an absent scene as well as for one of another type, so the tests
    // also use null to mean that the screen is closed.
    GOptions* Options() { return dynamic_cast<GOptions*>(FindScene("options")); }

    // A failed ASSERT here returns from Open alone, not from the calling test, which would then go
    // on with a null Options().
    void Open()
    {
        mWindow->ShowOptions();
        ASSERT_NE(Options(), nullptr);
        Step();
    }

    // Drags the knob from its centre to the screen x.
    void DragKnob(FWSceneObject* knob, float toX)
    {
        // The knob's present place on the screen is the start, so successive drags continue from
        // where the last one ended; y is held constant.
        IGVec2f p = ScreenPos(knob);
        Drag(p.x, p.y, toX, p.y, 8);
        Advance(0.3f);
    }

    // Takes the picture that is showing now, not the one wanted: mCursorOn is tapped to switch the
    // cursor off. The visibility check catches a test that has lost track of the pair's state.
    void Toggle(FWSceneObject* shown)
    {
        ASSERT_TRUE(shown->mVisible);
        IGVec2f p = ScreenPos(shown);
        Tap(p.x, p.y);
    }

    // This is the volume in force in the sound manager, which can differ from the one stored in
    // the profile.
    float Volume(int category) { return mWindow->GetSoundManager()->GetCategoryVolume(category); }
};
} // namespace

TEST_F(OptionsTest, SlidersSetTheVolumesAndSaveOnRelease)
{
    StartWithPlayers({{"ANN", 0.5f, 0.5f}});
    Open();
    GOptions* options = Options();
    // The borders and the knob's mX are offsets from this centre, while DragKnob wants a screen x;
    // hence the sums below.
    float centre = options->mCenterX;
    EXPECT_FLOAT_EQ(options->mMusicKnob->mQuad.mX, 0.0f) << "0.5 lies in the middle of a symmetric slider";

    // The pointer goes 60 units past the border, but the knob has to stop on it.
    DragKnob(options->mMusicKnob, centre + options->mRightBorder + 60.0f);
    EXPECT_FLOAT_EQ(options->mMusicKnob->mQuad.mX, options->mRightBorder);
    EXPECT_FLOAT_EQ(Store().GetCurrentUser()->musicVolume, 1.0f) << "beyond the end is exactly 1";
    EXPECT_FLOAT_EQ(Volume(kSoundCategoryMusic), 1.0f);

    DragKnob(options->mSoundKnob, centre + options->mLeftBorder - 60.0f);
    EXPECT_FLOAT_EQ(Store().GetCurrentUser()->soundVolume, 0.0f);
    EXPECT_FLOAT_EQ(Volume(kSoundCategorySounds), 0.0f);

    // A step inside the slider moves the knob by the pointer's step.
    IGVec2f p = ScreenPos(options->mSoundKnob);
    // The knob stands at the left end after the previous drag, so 75 units giving 0.25 means a
    // travel of 300 between the borders.
    Drag(p.x, p.y, p.x + 75.0f, p.y, 5);
    Advance(0.3f);
    EXPECT_NEAR(Store().GetCurrentUser()->soundVolume, 0.25f, 0.01f);

    // A second store read from disk; no explicit save was made here, so these values can only come
    // from the releases.
    Reloaded disk;
    EXPECT_FLOAT_EQ(disk.store.GetCurrentUser()->musicVolume, 1.0f);
    EXPECT_NEAR(disk.store.GetCurrentUser()->soundVolume, 0.25f, 0.01f);
}

TEST_F(OptionsTest, WithSoundOffTheMusicKnobChangesTheProfileButNotThePlayingVolume)
{
    StartWithPlayers({{"ANN", 0.5f, 0.5f, true}});
    Open();
    // The profile holds 0.5 at this point, so the zero comes from the sound switch and not from
    // the slider.
    ASSERT_FLOAT_EQ(Volume(kSoundCategoryMusic), 0.0f);
    GOptions* options = Options();
    DragKnob(options->mMusicKnob, options->mCenterX + options->mRightBorder + 10.0f);
    EXPECT_FLOAT_EQ(Store().GetCurrentUser()->musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(Volume(kSoundCategoryMusic), 0.0f);
}

TEST_F(OptionsTest, ADragBesideTheKnobsChangesAndSavesNothing)
{
    StartWithPlayers({{"ANN", 0.5f, 0.5f}});
    Open();
    // Changed in memory only: a save would carry it to disk.
    Store().GetCurrentUser()->trophies[0] = 1;
    // The whole path runs along y 720, clear of both knobs, so neither is picked up at the press
    // or on the way.
    Drag(512, 720, 700, 720, 6);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(Store().GetCurrentUser()->musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(Store().GetCurrentUser()->soundVolume, 0.5f);
    Reloaded disk;
    EXPECT_EQ(disk.store.GetCurrentUser()->trophies[0], 0) << "nothing was saved";
}

TEST_F(OptionsTest, TheSwitchesChangeTheCursorAndTheWindowAndAreSaved)
{
    StartWithPlayers({{"ANN"}});
    Open();
    GOptions* options = Options();
    OSCustomApplication* app = OSCustomApplication::GetInstance();
    // Both switches must start as on, because the toggles below tap the "on" pictures first.
    ASSERT_TRUE(app->IsFullscreen());
    ASSERT_EQ(app->mCursor, app->mGameCursor);

    Toggle(options->mCursorOn);
    EXPECT_TRUE(options->mCursorOff->mVisible);
    EXPECT_FALSE(options->mCursorOn->mVisible);
    EXPECT_EQ(app->mCursor, app->mArrowCursor) << "the system arrow is in force";
    EXPECT_EQ(Store().GetCurrentUser()->customCursor, 0);

    Toggle(options->mFullscreenOn);
    EXPECT_FALSE(app->IsFullscreen()) << "the window left full screen";
    EXPECT_TRUE(options->mFullscreenOff->mVisible);
    EXPECT_FALSE(options->mFullscreenOn->mVisible);
    {
        // The inner block ends this second store before the next toggle changes the profile again.
        Reloaded disk;
        EXPECT_EQ(disk.store.GetCurrentUser()->customCursor, 0);
        EXPECT_EQ(disk.store.GetCurrentUser()->fullscreen, 0);
    }

    Toggle(options->mFullscreenOff);
    EXPECT_TRUE(app->IsFullscreen());
    EXPECT_TRUE(options->mFullscreenOn->mVisible);
    Toggle(options->mCursorOff);
    EXPECT_EQ(app->mCursor, app->mGameCursor);

    // Reopened, the screen shows what the store holds.
    Click("options", "back");
    EXPECT_EQ(Options(), nullptr);
    // Changed behind the closed screen's back, so the reopened one can show the "off" picture only
    // by reading the store anew.
    Store().GetCurrentUser()->customCursor = 0;
    Open();
    EXPECT_TRUE(Options()->mCursorOff->mVisible);
    EXPECT_TRUE(Options()->mFullscreenOn->mVisible);
}

TEST_F(OptionsTest, AltEnterWhileOpenMovesTheFullScreenPair)
{
    StartWithPlayers({{"ANN"}});
    Open();
    OSCustomApplication* app = OSCustomApplication::GetInstance();
    // The application is called directly, with no tap on the switch, so the pictures and the
    // profile must follow the change by themselves.
    app->SetFullscreen(false);
    EXPECT_TRUE(Options()->mFullscreenOff->mVisible);
    EXPECT_FALSE(Options()->mFullscreenOn->mVisible);
    EXPECT_EQ(Store().GetCurrentUser()->fullscreen, 0);
}

TEST_F(OptionsTest, WithoutAPlayerTheScreenShowsDefaultsAppliesChangesAndSavesNothing)
{
    StartFresh();
    ASSERT_TRUE(ReachFirstNameEntry());
    // DeleteSceneByName takes the scene off the window and hands it over; the caller has to delete
    // it.
    delete mWindow->DeleteSceneByName("enter_name");
    Open();
    GOptions* options = Options();
    EXPECT_FLOAT_EQ(options->mMusicKnob->mQuad.mX, options->mRightBorder) << "full volume by default";
    OSCustomApplication* app = OSCustomApplication::GetInstance();
    Toggle(options->mCursorOn);
    EXPECT_EQ(app->mCursor, app->mArrowCursor);
    DragKnob(options->mMusicKnob, options->mCenterX);
    // Half the travel gives about half the volume; the tolerance allows for the pointer's steps
    // and for borders that are not symmetric.
    EXPECT_NEAR(Volume(kSoundCategoryMusic), 0.5f, 0.02f);
    EXPECT_EQ(Store().mUsers.Count(), 0);
    Reloaded disk;
    EXPECT_TRUE(disk.Names().empty());
}

TEST_F(OptionsTest, SliderSettingsFromTheSceneFile)
{
    StartWithPlayers({{"ANN", 0.5f, 0.5f}});
    // Expected outcome for each settings block. An absent or empty value takes its own default,
    // "80.5px" is read up to the unit as 80.5, and a left border equal to or beyond the right one
    // puts both back to -110 and 120 with a log line.
    struct Case
    {
        const char* settings;
        float centre, left, right;
        bool logged;
    } cases[] = {
        {"", 240, -110, 120, false},
        {"<slider_settinds/>", 240, -110, 120, false},
        {"<slider_settinds><center_x value=\"500\"/><left_border value=\"\"/><right_border value=\"80.5px\"/>"
         "</slider_settinds>",
         500, -110, 80.5f, false},
        {"<slider_settinds><left_border value=\"50\"/><right_border value=\"50\"/></slider_settinds>", 240, -110, 120,
         true},
        {"<slider_settinds><left_border value=\"90\"/><right_border value=\"-90\"/></slider_settinds>", 240, -110, 120,
         true},
    };
    std::string path = DataHome() + "/options_case.sxm";
    for (const Case& c : cases)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before LoadScene reads it. Each case overwrites the same path.
        std::ofstream(path) << "<scene type=\"GOptions\" str_id=\"options\">" << c.settings
                            << "<objects><object type=\"GImageObject\" str_id=\"music\" p=\"0,7\"/></objects></scene>";
        gLog.clear();
        OSSetLogSink(&CaptureLog);
        GOptions* options = dynamic_cast<GOptions*>(mWindow->LoadScene(path.c_str()));
        // The sink is taken off before the assertion, which may leave the test early and would
        // otherwise keep CaptureLog installed for later tests.
        OSSetLogSink(nullptr);
        ASSERT_NE(options, nullptr) << c.settings;
        EXPECT_FLOAT_EQ(options->mCenterX, c.centre) << c.settings;
        EXPECT_FLOAT_EQ(options->mLeftBorder, c.left) << c.settings;
        EXPECT_FLOAT_EQ(options->mRightBorder, c.right) << c.settings;
        bool logged = false;
        for (const std::string& line : gLog)
            logged |= line.find("GOptions - slider borders") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << c.settings;
        // Selects the cases with the default travel: -110 + 0.5 * 230 = 5. With a right border of
        // 80.5 the middle would be -14.75 instead.
        if (c.right == 120)
        {
            EXPECT_FLOAT_EQ(options->mMusicKnob->mQuad.mX, 5.0f) << "0.5 on the default slider";
            EXPECT_FLOAT_EQ(options->mMusicKnob->mQuad.mY, 7.0f);
        }
        // A scene obtained from LoadScene belongs to the test here, unlike the one opened by
        // ShowOptions.
        delete options;
    }
}

TEST_F(OptionsTest, LooksLikeAWindowOfSwitchesAndSliders)
{
    // Unequal volumes put the two knobs on opposite sides of the centre, so a mix-up of the
    // sliders would show in the picture.
    StartWithPlayers({{"ANN", 0.7f, 0.3f, false, true, false}});
    Open();
    EXPECT_TRUE(Shoot("options"));
}
