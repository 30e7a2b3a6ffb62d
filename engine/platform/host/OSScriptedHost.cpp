/*
 * Implements OSHost with no operating system behind it: many calls leave a text line in mCalls,
 * and answers come from state set beforehand. Messages from QueueMessage, QueuePress, PostMessage
 * and PostQuitMessage wait in one queue until PeekMessage takes them, and DispatchMessage runs the
 * window procedure. Time is the counter mNow, which Sleep advances without waiting. A class has to
 * be registered before CreateWindow, because the window takes its procedure from the latest
 * registration.
 */
#include "engine/platform/host/OSScriptedHost.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/OSMessageBox.h"

namespace
{
template <class H>
H MakeHandle(uintptr_t value)
{
    return reinterpret_cast<H>(value);
}

template <class H>
uintptr_t HandleValue(H handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}
} // namespace

OSScriptedHost::OSScriptedHost()
    : mLastWindow(nullptr), mCaptured(false), mTextInput(false), mFullscreen(false), mScreenSaver(1), mKeepAwake(false),
      mTimerPeriod(0), mCursor(nullptr), mClassProc(nullptr), mClassStyle(0), mNow(1000), mChangeModeResult(true),
      mFailingGLStep(kGLStepNone), mNextContext(1)
{
    // The clearing comes first because SetScreenSize writes two entries of mMetrics, which a later
    // memset would wipe out.
    memset(mWindows, 0, sizeof(mWindows));
    memset(mMetrics, 0, sizeof(mMetrics));
    mMetrics[OS_SM_CXFIXEDFRAME] = 3;
    mMetrics[OS_SM_CYFIXEDFRAME] = 3;
    mMetrics[OS_SM_CYCAPTION] = 22;
    SetScreenSize(1920, 1080);
    SetWorkArea(0, 0, 1920, 1040);
}

OSScriptedHost::~OSScriptedHost() {}

// Adds one formatted line to the log that CountCalls and FindCall search. vsnprintf cuts lines
// longer than 511 characters. Changing a format text changes which prefixes match.
void OSScriptedHost::Record(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    mCalls.PushBack(IGString(line));
}

// Handles are slot index plus one, which leaves 0 free to mean no window: handle 1 is mWindows[0].
// Null, values beyond kMaxWindows and slots not in use all give nullptr.
OSScriptedHost::Window* OSScriptedHost::Find(OSWindowHandle window)
{
    uintptr_t value = HandleValue(window);
    if (value == 0 || value > kMaxWindows || !mWindows[value - 1].mUsed)
        return nullptr;
    return &mWindows[value - 1];
}

// Addresses the window created last; if there is none, or it was destroyed, the message carries a
// null window and DispatchMessage returns 0 without running a procedure.
void OSScriptedHost::QueueMessage(u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    OSMessage m = {mLastWindow, message, wParam, lParam};
    mQueue.PushBack(m);
}

void OSScriptedHost::QueuePress(int x, int y)
{
    // Press stands to the left of && so that the tracker sees each press even when the class lacks
    // OS_CS_DBLCLKS; without that style a second quick press stays an ordinary OS_WM_LBUTTONDOWN.
    bool doubleClick = mClicks.Press(mLastWindow, mNow, x, y) && (mClassStyle & OS_CS_DBLCLKS);
    QueueMessage(doubleClick ? OS_WM_LBUTTONDBLCLK : OS_WM_LBUTTONDOWN, 1, OSMakeLParam(x, y));
}

void OSScriptedHost::SetMetric(int index, int value)
{
    if (index >= 0 && index < 16)
        mMetrics[index] = value;
}

void OSScriptedHost::SetWorkArea(int left, int top, int right, int bottom)
{
    mWorkArea.mLeft = left;
    mWorkArea.mTop = top;
    mWorkArea.mRight = right;
    mWorkArea.mBottom = bottom;
}

// Keeps the metrics and the current display mode in agreement. The work area is separate and needs
// its own SetWorkArea call.
void OSScriptedHost::SetScreenSize(int width, int height)
{
    mMetrics[OS_SM_CXSCREEN] = width;
    mMetrics[OS_SM_CYSCREEN] = height;
    mCurrentMode.mWidth = width;
    mCurrentMode.mHeight = height;
    mCurrentMode.mBitsPerPixel = 32;
    mCurrentMode.mFrequency = 60;
}

void OSScriptedHost::AddDisplayMode(const OSDisplayMode& mode)
{
    mModes.PushBack(mode);
}

void OSScriptedHost::QueueBoxAnswer(int answer)
{
    mBoxAnswers.PushBack(answer);
}

// Matches by prefix, not by whole call: "SetWindow" counts SetWindowPlacement, SetWindowStyle and
// SetWindowFullscreen alike, and "SetCursor 1" also counts "SetCursor 12".
int OSScriptedHost::CountCalls(const char* prefix) const
{
    int count = 0;
    size_t n = strlen(prefix);
    for (int i = 0; i < mCalls.Count(); i++)
        if (strncmp(mCalls[i].CStr(), prefix, n) == 0)
            count++;
    return count;
}

// Gives the index of the first match at or after from, or -1. To walk through repeated calls, pass
// the last result plus one; a negative from starts at 0.
int OSScriptedHost::FindCall(const char* prefix, int from) const
{
    size_t n = strlen(prefix);
    for (int i = from < 0 ? 0 : from; i < mCalls.Count(); i++)
        if (strncmp(mCalls[i].CStr(), prefix, n) == 0)
            return i;
    return -1;
}

bool OSScriptedHost::HasPendingQuit() const
{
    for (int i = 0; i < mQueue.Count(); i++)
        if (mQueue[i].mMessage == OS_WM_QUIT)
            return true;
    return false;
}

bool OSScriptedHost::RegisterWindowClass(const OSWindowClass& windowClass)
{
    Record("RegisterWindowClass %s 0x%X", windowClass.mName ? windowClass.mName : "", windowClass.mStyle);
    // Only one class is remembered: a second registration replaces procedure and style, while
    // existing windows keep the procedure copied into their slot.
    mClassProc = windowClass.mProc;
    mClassStyle = windowClass.mStyle;
    return true;
}

OSWindowHandle OSScriptedHost::CreateWindow(const char* className, const char* title, u32 style, int x, int y,
                                            int width, int height)
{
    Record("CreateWindow %s %s 0x%X %d %d %d %d", className ? className : "", title ? title : "", style, x, y, width,
           height);
    // Takes the lowest free slot, so the handle value of a destroyed window can come back for a
    // new one. With all slots taken the result is nullptr, though the call is already logged.
    for (int i = 0; i < kMaxWindows; i++)
    {
        if (mWindows[i].mUsed)
            continue;
        Window& w = mWindows[i];
        w.mUsed = true;
        w.mProc = mClassProc;
        w.mUserData = nullptr;
        w.mStyle = style;
        w.mPlacement.mShowCommand = OS_SW_HIDE;
        // Stored as edges, not as a size: x 10, y 20, width 640 and height 480 give 10, 20, 650,
        // 500.
        w.mPlacement.mRect = {x, y, x + width, y + height};
        // Slot and handle are set before OS_WM_CREATE goes out, because the procedure may already
        // use the handle, for instance in SetWindowUserData.
        mLastWindow = MakeHandle<OSWindowHandle>(i + 1);
        if (w.mProc)
            w.mProc(mLastWindow, OS_WM_CREATE, 0, 0);
        return mLastWindow;
    }
    return nullptr;
}

void OSScriptedHost::DestroyWindow(OSWindowHandle window)
{
    Window* w = Find(window);
    Record("DestroyWindow");
    if (!w)
        return;
    if (w->mProc)
        w->mProc(window, OS_WM_DESTROY, 0, 0);
    // Cleared only after OS_WM_DESTROY, so the procedure can still reach its user data through
    // Find.
    w->mUsed = false;
    if (mLastWindow == window)
        mLastWindow = nullptr;
}

void OSScriptedHost::SetWindowUserData(OSWindowHandle window, void* data)
{
    if (Window* w = Find(window))
        w->mUserData = data;
}

void* OSScriptedHost::GetWindowUserData(OSWindowHandle window)
{
    Window* w = Find(window);
    return w ? w->mUserData : nullptr;
}

void OSScriptedHost::ShowWindow(OSWindowHandle window, int command)
{
    Record("ShowWindow %d", command);
    if (Window* w = Find(window))
        w->mPlacement.mShowCommand = command;
}

void OSScriptedHost::UpdateWindow(OSWindowHandle)
{
    Record("UpdateWindow");
}

bool OSScriptedHost::GetWindowPlacement(OSWindowHandle window, OSWindowPlacement* placement)
{
    Window* w = Find(window);
    if (!w)
        return false;
    *placement = w->mPlacement;
    return true;
}

bool OSScriptedHost::SetWindowPlacement(OSWindowHandle window, const OSWindowPlacement& placement)
{
    Record("SetWindowPlacement %d %d %d %d %d", placement.mShowCommand, placement.mRect.mLeft, placement.mRect.mTop,
           placement.mRect.mRight, placement.mRect.mBottom);
    Window* w = Find(window);
    if (!w)
        return false;
    w->mPlacement = placement;
    return true;
}

void OSScriptedHost::SetWindowStyle(OSWindowHandle window, u32 style)
{
    Record("SetWindowStyle 0x%X", style);
    if (Window* w = Find(window))
        w->mStyle = style;
}

void OSScriptedHost::SetWindowFullscreen(OSWindowHandle, bool on)
{
    Record("SetWindowFullscreen %d", on ? 1 : 0);
    mFullscreen = on;
}

void OSScriptedHost::SetFocus(OSWindowHandle)
{
    Record("SetFocus");
}

void OSScriptedHost::SetCapture(OSWindowHandle)
{
    Record("SetCapture");
    mCaptured = true;
}

void OSScriptedHost::ReleaseCapture()
{
    Record("ReleaseCapture");
    mCaptured = false;
}

OSModuleHandle OSScriptedHost::GetModuleHandle()
{
    return MakeHandle<OSModuleHandle>(0x400000);
}

// Scans from the oldest message and hands out the first that passes both filters. A null window
// accepts all windows, and first and last both 0 accept all messages; otherwise the range is
// inclusive. PostQuitMessage queues with a null window, so a call that names a window passes over
// the quit and leaves it waiting.
bool OSScriptedHost::PeekMessage(OSMessage* message, OSWindowHandle window, u32 first, u32 last, bool remove)
{
    for (int i = 0; i < mQueue.Count(); i++)
    {
        const OSMessage& m = mQueue[i];
        if (window && m.mWindow != window)
            continue;
        if ((first || last) && (m.mMessage < first || m.mMessage > last))
            continue;
        *message = m;
        // m refers into the queue, so the copy to the caller has to be made before Remove takes
        // the entry out.
        if (remove)
            mQueue.Remove(i);
        return true;
    }
    return false;
}

OSLRESULT OSScriptedHost::DispatchMessage(const OSMessage& message)
{
    Window* w = Find(message.mWindow);
    if (!w || !w->mProc)
        return 0;
    return w->mProc(message.mWindow, message.mMessage, message.mWParam, message.mLParam);
}

bool OSScriptedHost::PostMessage(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    OSMessage m = {window, message, wParam, lParam};
    mQueue.PushBack(m);
    return true;
}

void OSScriptedHost::PostQuitMessage(int exitCode)
{
    Record("PostQuitMessage %d", exitCode);
    OSMessage m = {nullptr, OS_WM_QUIT, static_cast<OSWPARAM>(exitCode), 0};
    mQueue.PushBack(m);
}

OSLRESULT OSScriptedHost::DefWindowProc(OSWindowHandle, u32 message, OSWPARAM wParam, OSLPARAM)
{
    Record("DefWindowProc 0x%X %lu", message, static_cast<unsigned long>(wParam));
    return 0;
}

int OSScriptedHost::GetSystemMetrics(int index)
{
    return index >= 0 && index < 16 ? mMetrics[index] : 0;
}

bool OSScriptedHost::GetWorkArea(OSRect* area)
{
    *area = mWorkArea;
    return true;
}

bool OSScriptedHost::GetCurrentDisplayMode(OSDisplayMode* mode)
{
    *mode = mCurrentMode;
    return true;
}

bool OSScriptedHost::EnumDisplayMode(int index, OSDisplayMode* mode)
{
    if (index < 0 || index >= mModes.Count())
        return false;
    *mode = mModes[index];
    return true;
}

bool OSScriptedHost::ChangeDisplayMode(const OSDisplayMode& mode)
{
    Record("ChangeDisplayMode %d %d %d %d", mode.mWidth, mode.mHeight, mode.mBitsPerPixel, mode.mFrequency);
    // The call is logged before this check, so a refused change also shows in the log, while mode
    // and metrics stay as they were.
    if (!mChangeModeResult)
        return false;
    mCurrentMode = mode;
    mMetrics[OS_SM_CXSCREEN] = mode.mWidth;
    mMetrics[OS_SM_CYSCREEN] = mode.mHeight;
    return true;
}

int OSScriptedHost::GetScreenSaverActive()
{
    return mScreenSaver;
}

void OSScriptedHost::SetScreenSaverActive(int active)
{
    Record("SetScreenSaverActive %d", active);
    mScreenSaver = active;
}

void OSScriptedHost::KeepAwake(bool on)
{
    Record("KeepAwake %d", on ? 1 : 0);
    mKeepAwake = on;
}

int OSScriptedHost::MessageBox(const char* text, const char* caption, int type, int icon)
{
    Box box;
    box.mText = IGString(text);
    box.mCaption = IGString(caption);
    box.mType = type;
    box.mIcon = icon;
    // Taken as the box opens, so it can be told later whether a quit was already waiting at that
    // moment.
    box.mQuitPending = HasPendingQuit();
    mBoxes.PushBack(box);
    Record("MessageBox %s", caption ? caption : "");
    // Prepared answers are used up oldest first, one per box. When they run out, a yes-no-cancel
    // box answers cancel and any other type answers OK, so the caller is not blocked.
    if (mBoxAnswers.Count() > 0)
    {
        int answer = mBoxAnswers[0];
        mBoxAnswers.Remove(0);
        return answer;
    }
    return type == OS_MB_YESNOCANCEL ? OS_IDCANCEL : OS_IDOK;
}

OSCursorHandle OSScriptedHost::LoadCursor(int resource)
{
    Record("LoadCursor %d", resource);
    // The handle is the resource number itself, so the log shows which cursor was chosen: the
    // result of LoadCursor(5) is logged as "SetCursor 5".
    return MakeHandle<OSCursorHandle>(static_cast<uintptr_t>(resource));
}

OSIconHandle OSScriptedHost::LoadIcon(int resource)
{
    Record("LoadIcon %d", resource);
    return MakeHandle<OSIconHandle>(static_cast<uintptr_t>(resource));
}

void OSScriptedHost::SetCursor(OSCursorHandle cursor)
{
    Record("SetCursor %lu", static_cast<unsigned long>(HandleValue(cursor)));
    mCursor = cursor;
}

void OSScriptedHost::SetClassCursor(OSWindowHandle, OSCursorHandle cursor)
{
    Record("SetClassCursor %lu", static_cast<unsigned long>(HandleValue(cursor)));
}

void OSScriptedHost::SetClassBackground(OSWindowHandle, u8 red, u8 green, u8 blue)
{
    Record("SetClassBackground %d %d %d", red, green, blue);
}

u32 OSScriptedHost::GetTime()
{
    return mNow;
}

void OSScriptedHost::Sleep(u32 ms)
{
    Record("Sleep %u", ms);
    // Moves the clock instead of waiting: from the starting value 1000, Sleep(16) makes GetTime
    // return 1016 at once.
    mNow += ms;
}

bool OSScriptedHost::GetTimerMinPeriod(u32* period)
{
    *period = 1;
    return true;
}

void OSScriptedHost::BeginTimerPeriod(u32 period)
{
    Record("BeginTimerPeriod %u", period);
    mTimerPeriod = period;
}

void OSScriptedHost::EndTimerPeriod(u32 period)
{
    Record("EndTimerPeriod %u", period);
    mTimerPeriod = 0;
}

OSDCHandle OSScriptedHost::GetDC(OSWindowHandle window)
{
    Record("GetDC");
    // The device context has the same value as the window handle. For an unknown window it is
    // null, which makes the pixel format and context steps fail in turn.
    return Find(window) ? MakeHandle<OSDCHandle>(HandleValue(window)) : nullptr;
}

void OSScriptedHost::ReleaseDC(OSWindowHandle, OSDCHandle)
{
    Record("ReleaseDC");
}

int OSScriptedHost::ChoosePixelFormat(OSDCHandle dc, const OSPixelFormat& format)
{
    Record("ChoosePixelFormat %d %d", format.mColorBits, format.mDepthBits);
    return dc && mFailingGLStep != kGLStepChoosePixelFormat ? 1 : 0;
}

bool OSScriptedHost::SetPixelFormat(OSDCHandle dc, int number, const OSPixelFormat&)
{
    Record("SetPixelFormat %d", number);
    return dc && mFailingGLStep != kGLStepSetPixelFormat;
}

OSGLContextHandle OSScriptedHost::CreateGLContext(OSDCHandle dc)
{
    Record("CreateGLContext");
    if (!dc || mFailingGLStep == kGLStepCreateContext)
        return nullptr;
    // Numbers start at 1 and count up, so a handle differs from null and a re-created context can
    // be told from the earlier one in the log.
    return MakeHandle<OSGLContextHandle>(static_cast<uintptr_t>(mNextContext++));
}

bool OSScriptedHost::MakeCurrent(OSDCHandle, OSGLContextHandle context)
{
    Record("MakeCurrent %lu", static_cast<unsigned long>(HandleValue(context)));
    // A null context succeeds even when this step is set to fail, so releasing the current context
    // still works.
    return !(context && mFailingGLStep == kGLStepMakeCurrent);
}

void OSScriptedHost::DeleteGLContext(OSGLContextHandle context)
{
    Record("DeleteGLContext %lu", static_cast<unsigned long>(HandleValue(context)));
}

void OSScriptedHost::SwapBuffers(OSDCHandle)
{
    Record("SwapBuffers");
}

void* OSScriptedHost::GetGLProcAddress(const char*)
{
    return nullptr;
}

void OSScriptedHost::StartTextInput()
{
    Record("StartTextInput");
    mTextInput = true;
}

void OSScriptedHost::StopTextInput()
{
    Record("StopTextInput");
    mTextInput = false;
}
