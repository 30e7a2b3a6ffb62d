#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/OSApplication.h"
#include "engine/platform/host/OSScriptedHost.h"

class GGameScene;
class GWindow;

// Registers the framework's and the game's scene classes, as the program's main does (once is enough;
// later calls change nothing).
void RegisterGameTestClasses();

// The headless game every game test drives: the real application and GWindow over the scripted
// host, drawing through Mesa into an offscreen SDL window, reading the generated assets of the build
// folder, with a fresh temporary data folder per test (removed afterwards). Time moves only in fixed
// 16 ms steps; positions are design units (1024 x 768).
class GameFixture : public ::testing::Test
{
protected:
    static const unsigned kStepMs = 16;

    void SetUp() override;
    void TearDown() override;

    // Starts the application with the game window (GWindow::Init runs its start-up). Tests that
    // prepare the data folder first (players, "prefs.db") call it themselves after setting up
    // with mAutoStart = false.
    void StartGame();

    // One frame: the host clock, the window's update of 16 ms and its draw.
    void Step();
    void Steps(int count);
    // Whole 16 ms frames until at least seconds have passed.
    void Advance(float seconds);
    // Steps until the named scene is on the stack (true) or maxSeconds have passed (false).
    bool RunUntilScene(const char* name, float maxSeconds);

    // Taps through the main menu's opening cards while they play (a tap skips each of the two).
    void SkipOpeningCards();
    // A fresh install: the main menu, its cards skipped, then the first name entry (true when it is up).
    bool ReachFirstNameEntry();

    // Forgets the queued tasks (such as the first name entry a fresh install waits to show).
    void DropPendingTasks();

    // Press and release at one point, then the 0.2 s (and a frame) after which the tap fires.
    void Tap(float x, float y);
    // Press, release, double click, release: the mouse's order of a double click.
    void DoubleClick(float x, float y);
    // Press at from, moves in equal steps (one frame each) to to, release.
    void Drag(float fromX, float fromY, float toX, float toY, int moves);
    // Characters through the application's message handling, as the keyboard sends them.
    void Type(const char* text);
    void KeyDown(int key);

    GGameScene* FindScene(const char* name);
    GGameScene* TopScene();
    std::vector<std::string> SceneNames();

    // Draws one frame and reads it back: rows top to bottom, RGBA, 1024 x 768.
    std::vector<unsigned char> ReadFrame();
    // Writes the frame as a PNG (for a look by eye) and returns false when it cannot.
    bool WriteFramePng(const std::string& path, const std::vector<unsigned char>& rgba);

    // The data folder of this test (XDG_DATA_HOME) and the game's folder in it.
    std::string DataHome() const { return mDataHome; }
    std::string GameDataFolder() const { return mDataHome + "/Tolvane/Calvento"; }

    bool mAutoStart = true;
    OSScriptedHost mHost;
    OSApplication* mApp = nullptr;
    GWindow* mWindow = nullptr;

private:
    std::string mDataHome;
    std::string mSavedDataHome;
    bool mHadDataHome = false;
};
