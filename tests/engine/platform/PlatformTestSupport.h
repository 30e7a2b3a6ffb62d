#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/IGWindow.h"
#include "engine/platform/OSApplication.h"
#include "engine/platform/host/OSScriptedHost.h"

// What the fake game window was told, in order ("down 10 20", "pause 1", ...). Survives the
// window's deletion.
extern std::vector<std::string> gGameEvents;

// A game window that records its calls and owns a renderer bound to a do-nothing GL table.
class FakeGameWindow : public IGWindow
{
public:
    FakeGameWindow();
    ~FakeGameWindow() override;
    void Draw() override;
    void Update(u32 ms) override;
    void OnTouchDown(float x, float y, int n) override;
    void OnTouchUp(float x, float y, int n) override;
    void OnTouchMove(float x, float y, int n) override;
    void OnPointerMove(float x, float y) override;
    void OnPause(bool paused) override;
    void OnFullscreenChanged(bool on) override;
    void OnDoubleTap(float x, float y, int n) override;
    void OnDeactivate(int reason) override;
    bool OnKeyDown(int key) override;
    IGGraphics2D* CreateGraphics() override;

    // Called from Update when set (for example to request the quit).
    void (*mOnUpdate)(FakeGameWindow* self);
    static FakeGameWindow* sLast;
};

IGWindow* MakeFakeGameWindow();
IGWindow* MakeNoGameWindow();

// A scripted host installed for the test and an application started on it.
class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the application; false when its start-up failed.
    bool Start(OSGameWindowFactory factory = &MakeFakeGameWindow);
    OSLRESULT Send(u32 message, OSWPARAM wParam = 0, OSLPARAM lParam = 0);
    // The events recorded since the last call, then forgotten.
    std::vector<std::string> TakeEvents();

    OSScriptedHost mHost;
    OSApplication* mApp = nullptr;
};
