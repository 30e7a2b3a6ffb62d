/*
 * Plays the operating system for a test through the OSHost interface. A test sets up the
 * conditions with the script methods, runs the code under test against the host, then inspects the
 * public record fields. Script and overrides meet in shared members: queued messages wait in
 * mQueue, time is held in mNow, and chosen answers stay in the private fields until an override
 * needs them. Windows live in a small fixed table inside the object.
 */
#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"
#include "engine/platform/host/OSHost.h"
#include "engine/platform/host/OSHostInput.h"

// The host of tests: messages the test queues, a clock the test advances (Sleep advances it
// too), chosen metrics, work area, display modes and message-box answers, GL steps that can be
// made to fail, and a record of the calls made ("Name arg arg ...", one string per call).
class OSScriptedHost : public OSHost
{
public:
    // FailGLStep stores one of these values, so one step at a time can be chosen: a second call
    // replaces the first, and kGLStepNone selects no step.
    enum GLStep
    {
        kGLStepNone,
        kGLStepChoosePixelFormat,
        kGLStepSetPixelFormat,
        kGLStepCreateContext,
        kGLStepMakeCurrent
    };

    // Text and caption are held as strings of the record's own, so a test can check them after the
    // call that showed the box has ended.
    struct Box
    {
        IGString mText;
        IGString mCaption;
        int mType;
        int mIcon;
        bool mQuitPending; // a quit message waited in the queue while the box showed
    };

    OSScriptedHost();
    ~OSScriptedHost() override;

    // Script.
    void QueueMessage(u32 message, OSWPARAM wParam = 0, OSLPARAM lParam = 0); // to the last window made
    // A left-button press at client (x, y) now, counted into a double click as the real host does.
    void QueuePress(int x, int y);
    // The clock is unsigned 32-bit and wraps: from 0xFFFFFFF0, Advance(0x20) leaves it at 0x10.
    // That lets a test drive code across the wrap. No message is queued by the step.
    void Advance(u32 ms) { mNow += ms; }
    // Replaces the clock outright, so it can also move time backwards.
    void SetTime(u32 now) { mNow = now; }
    void SetMetric(int index, int value);
    void SetWorkArea(int left, int top, int right, int bottom);
    void SetScreenSize(int width, int height); // also the current display mode's size
    void AddDisplayMode(const OSDisplayMode& mode);
    // One stored result, kept until it is set again, not a queue like the message-box answers.
    void SetChangeModeResult(bool ok) { mChangeModeResult = ok; }
    void QueueBoxAnswer(int answer);
    void FailGLStep(GLStep step) { mFailingGLStep = step; }

    // Record.
    int CountCalls(const char* prefix) const;
    // Position of the first call starting with prefix at or after from; -1 when none.
    int FindCall(const char* prefix, int from = 0) const;
    // Empties the call strings alone; mBoxes and mQueue keep their entries. Positions obtained
    // from FindCall before this no longer apply.
    void ClearCalls() { mCalls.Clear(); }
    int PendingMessages() const { return mQueue.Count(); }
    bool HasPendingQuit() const;

    // Kept in call order, so a test can prove that one call followed another: if the first is
    // found at 3, search for the second from 4.
    IGVector<IGString> mCalls;
    IGVector<Box> mBoxes;
    // Public so that a test can look at waiting messages without taking them out through
    // PeekMessage.
    IGVector<OSMessage> mQueue;
    OSWindowHandle mLastWindow;
    bool mCaptured;
    bool mTextInput;
    bool mFullscreen;
    int mScreenSaver;
    bool mKeepAwake;
    u32 mTimerPeriod; // 0 when none is set
    OSCursorHandle mCursor;

    // OSHost
    bool RegisterWindowClass(const OSWindowClass& windowClass) override;
    OSWindowHandle CreateWindow(const char* className, const char* title, u32 style, int x, int y, int width,
                                int height) override;
    void DestroyWindow(OSWindowHandle window) override;
    void SetWindowUserData(OSWindowHandle window, void* data) override;
    void* GetWindowUserData(OSWindowHandle window) override;
    void ShowWindow(OSWindowHandle window, int command) override;
    void UpdateWindow(OSWindowHandle window) override;
    bool GetWindowPlacement(OSWindowHandle window, OSWindowPlacement* placement) override;
    bool SetWindowPlacement(OSWindowHandle window, const OSWindowPlacement& placement) override;
    void SetWindowStyle(OSWindowHandle window, u32 style) override;
    void SetWindowFullscreen(OSWindowHandle window, bool on) override;
    void SetFocus(OSWindowHandle window) override;
    void SetCapture(OSWindowHandle window) override;
    void ReleaseCapture() override;
    OSModuleHandle GetModuleHandle() override;
    bool PeekMessage(OSMessage* message, OSWindowHandle window, u32 first, u32 last, bool remove) override;
    OSLRESULT DispatchMessage(const OSMessage& message) override;
    bool PostMessage(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam) override;
    void PostQuitMessage(int exitCode) override;
    OSLRESULT DefWindowProc(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam) override;
    int GetSystemMetrics(int index) override;
    bool GetWorkArea(OSRect* area) override;
    bool GetCurrentDisplayMode(OSDisplayMode* mode) override;
    bool EnumDisplayMode(int index, OSDisplayMode* mode) override;
    bool ChangeDisplayMode(const OSDisplayMode& mode) override;
    int GetScreenSaverActive() override;
    void SetScreenSaverActive(int active) override;
    void KeepAwake(bool on) override;
    int MessageBox(const char* text, const char* caption, int type, int icon) override;
    OSCursorHandle LoadCursor(int resource) override;
    OSIconHandle LoadIcon(int resource) override;
    void SetCursor(OSCursorHandle cursor) override;
    void SetClassCursor(OSWindowHandle window, OSCursorHandle cursor) override;
    void SetClassBackground(OSWindowHandle window, u8 red, u8 green, u8 blue) override;
    u32 GetTime() override;
    void Sleep(u32 ms) override;
    bool GetTimerMinPeriod(u32* period) override;
    void BeginTimerPeriod(u32 period) override;
    void EndTimerPeriod(u32 period) override;
    OSDCHandle GetDC(OSWindowHandle window) override;
    void ReleaseDC(OSWindowHandle window, OSDCHandle dc) override;
    int ChoosePixelFormat(OSDCHandle dc, const OSPixelFormat& format) override;
    bool SetPixelFormat(OSDCHandle dc, int number, const OSPixelFormat& format) override;
    OSGLContextHandle CreateGLContext(OSDCHandle dc) override;
    bool MakeCurrent(OSDCHandle dc, OSGLContextHandle context) override;
    void DeleteGLContext(OSGLContextHandle context) override;
    void SwapBuffers(OSDCHandle dc) override;
    void* GetGLProcAddress(const char* name) override;
    // A fixed answer, not affected by FailGLStep.
    bool HasGLDriver() override { return false; }
    void StartTextInput() override;
    void StopTextInput() override;

private:
    // One slot of the window table. Procedure, user data, style and placement are held per slot,
    // so windows do not share them; mUsed tells a taken slot from a free one.
    struct Window
    {
        bool mUsed;
        OSWindowProc mProc;
        void* mUserData;
        u32 mStyle;
        OSWindowPlacement mPlacement;
    };
    enum
    {
        // The table is a plain array that never moves, so a Window pointer into it keeps pointing
        // at the same slot while the host exists.
        kMaxWindows = 4
    };

    // The attribute lets the compiler check arguments against the format. The hidden this counts
    // as argument 1, so the format is 2 and the values start at 3.
    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    Window* Find(OSWindowHandle window);

    Window mWindows[kMaxWindows];
    OSWindowProc mClassProc;
    u32 mClassStyle;
    OSDoubleClickTracker mClicks;
    u32 mNow;
    // Has room for metric indexes 0 to 15.
    int mMetrics[16];
    OSRect mWorkArea;
    OSDisplayMode mCurrentMode;
    IGVector<OSDisplayMode> mModes;
    bool mChangeModeResult;
    // A list, so that answers for several boxes can be lined up before the code that shows them
    // runs.
    IGVector<int> mBoxAnswers;
    GLStep mFailingGLStep;
    int mNextContext;
};
