#pragma once

#include "engine/platform/OSCustomApplication.h"

class IGWindow;
class IGTextInputs;

typedef IGWindow* (*OSGameWindowFactory)();

// The application of the program: forwards every event to the game window it creates, and
// owns that window and the text-entry service. Without a game window it draws its test picture.
class OSApplication : public OSCustomApplication
{
public:
    explicit OSApplication(OSGameWindowFactory factory);
    ~OSApplication() override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnDeactivate() override;
    void OnResetOGL() override;
    void Render() override;
    void Update(u32 ms) override;
    void OnMouseDown(float x, float y) override;
    void OnMouseUp(float x, float y) override;
    void OnMouseMove(float x, float y) override;
    void OnMouseCancel() override;
    void OnMouseDoubleClick(int x, int y) override;
    void OnKeyDown(int key) override;
    void OnFullscreenChanged(bool on) override;
    void OnPause(bool paused) override;

    IGWindow* mGameWindow; // owned
    bool mMouseButtonHeld;
    IGTextInputs* mTextInputs; // owned

private:
    OSGameWindowFactory mFactory;
};

// Creates the application with CreateGameWindow, starts it, runs the loop when the start
// succeeded and deletes it. Returns the loop's result, or 1 when the start failed.
int RunApplication();
