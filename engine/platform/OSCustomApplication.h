#pragma once

#include "engine/core/IGTypes.h"
#include "engine/platform/OSDisplayManager.h"
#include "engine/platform/host/OSHostTypes.h"

// Indices of the screen information record handed to the game window and the renderer.
enum
{
    OS_SCREEN_DESIGN_WIDTH = 0,
    OS_SCREEN_DESIGN_HEIGHT = 1,
    OS_SCREEN_VIEWPORT_X = 2,
    OS_SCREEN_VIEWPORT_Y = 3,
    OS_SCREEN_VIEWPORT_WIDTH = 4,
    OS_SCREEN_VIEWPORT_HEIGHT = 5
};

// The application base: the one window with its GL context, the mapping of the 1024 x 768
// design space onto it, the main loop and the message handling. Exactly one instance exists;
// everything runs on the thread that calls Run. The host must be installed first.
class OSCustomApplication
{
public:
    OSCustomApplication();
    virtual ~OSCustomApplication();

    // Start-up; false (nothing further created) when the window or its GL context fails.
    virtual bool Init();
    // The main loop; returns 0.
    virtual int Run();
    virtual void OnCreate();
    virtual void OnDestroy();
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void OnResetOGL();
    virtual void OnResize(int width, int height);
    // Clears the screen and draws a fixed coloured test picture.
    virtual void Render();
    virtual void Update(u32 ms);
    virtual void OnMouseDown(float x, float y);
    virtual void OnMouseUp(float x, float y);
    virtual void OnMouseMove(float x, float y);
    virtual void OnMouseCancel();
    virtual void OnMouseDoubleClick(int x, int y);
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int key);
    virtual void Reserved18();
    // Ends the loop and releases the game and the GL context; later calls do nothing.
    virtual void Quit();
    virtual void OnFullscreenChanged(bool on);
    virtual void OnPause(bool paused);
    virtual void Reserved22(int value);
    // The game cursor (resource 102) or the system arrow, now and for the window class.
    virtual void SetCursor(bool gameCursor);
    virtual void SetFullscreen(bool on);
    virtual void SetWideMode(bool on);

    // One pass of the main loop: one message, the paced update, the quit request, the frame, the sleep.
    void RunPass();
    OSLRESULT HandleMessage(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam);
    static OSLRESULT WindowProc(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam);
    // Set by the game's quit confirmation; the main loop then quits.
    void RequestQuit() { mQuitRequest = true; }
    bool IsFullscreen() const { return mFullscreen; }
    // The one instance, or null.
    static OSCustomApplication* GetInstance();

    bool CreateMainWindow();
    bool CreateGLContext();
    void InitGLState();
    void ChooseDisplayMode();
    void ResetOGL();

    OSWindowPlacement mSavedPlacement;
    bool mFullscreen;
    int mScreenWidth, mScreenHeight;
    int mWindowX, mWindowY, mWindowWidth, mWindowHeight;
    bool mActive;
    bool mVisible;
    bool mStop;
    OSWindowHandle mWindow;
    OSDCHandle mDC;
    OSGLContextHandle mGLContext;
    OSModuleHandle mModule;
    u32 mLastUpdateTime;
    OSCursorHandle mCursor, mGameCursor, mArrowCursor;
    OSIconHandle mIcon;
    int mScreenInfo[6]; // see OS_SCREEN_*; handed out as the screen information record
    float mScaleX, mScaleY;
    OSDisplayManager mDisplayManager;
    int mWindowedClientWidth, mWindowedClientHeight;
    int mSavedScreenSaver;
    bool mQuitRequest;
    bool mWideMode;
    u32 mTimerPeriod; // 0 when none was set

protected:
    void ReleaseGLContext();
    void ApplyFullscreenGeometry();
};

// The design space of the window.
const int kDesignWidth = 1024;
const int kDesignHeight = 768;
