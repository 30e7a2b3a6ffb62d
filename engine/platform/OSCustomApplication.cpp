/*
 * Runs one window with its GL context from a polling loop and leaves the game itself to a derived
 * class through virtual hooks. Init builds the window and then the context; Run repeats RunPass,
 * which dispatches a message, updates, and draws. Messages reach WindowProc, which finds the
 * object in the window's user data and calls HandleMessage. The viewport in mScreenInfo and the
 * scales mScaleX and mScaleY are set by ChooseDisplayMode and ApplyFullscreenGeometry, and tie
 * together the drawing and the mouse coordinates. Quit stops the loop and frees the context, while
 * the window lives on until the destructor.
 */
#include "engine/platform/OSCustomApplication.h"

#include <GL/gl.h>

#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "engine/platform/OSTextInputs.h"
#include "engine/platform/host/OSHost.h"

namespace
{
// Set by the constructor and cleared by the destructor; it does not own the object.
OSCustomApplication* gApplication = nullptr;

const char* const kWindowClassName = "QUILLORA";
const char* const kWindowTitle = "Calvento";
// Used both to create the window and to bring it back from full screen, so the frame stays the one
// that the size sums in Init and ChooseDisplayMode count in.
const u32 kWindowedStyle = OS_WS_POPUP | OS_WS_CAPTION | OS_WS_SYSMENU | OS_WS_MINIMIZEBOX;

// The colour is 0xRRGGBB, and each cast keeps the low byte: 0x5A3A22 shifted by 8 is 0x5A3A, which
// leaves green 0x3A. The colour has to be set first because glVertex2f takes the current one.
void Vertex(float x, float y, u32 rgb)
{
    glColor3ub(static_cast<GLubyte>(rgb >> 16), static_cast<GLubyte>(rgb >> 8), static_cast<GLubyte>(rgb));
    glVertex2f(x, y);
}

// Works only between glBegin(GL_QUADS) and glEnd. Different top and bottom colours blend into a
// vertical gradient.
void Rect(float x0, float y0, float x1, float y1, u32 top, u32 bottom)
{
    Vertex(x0, y0, top);
    Vertex(x1, y0, top);
    Vertex(x1, y1, bottom);
    Vertex(x0, y1, bottom);
}
} // namespace

OSCustomApplication* OSCustomApplication::GetInstance()
{
    return gApplication;
}

OSCustomApplication::OSCustomApplication()
    : mFullscreen(false), mScreenWidth(0), mScreenHeight(0), mWindowX(0), mWindowY(0), mWindowWidth(0),
      mWindowHeight(0), mActive(false), mVisible(false), mStop(false), mWindow(nullptr), mDC(nullptr),
      mGLContext(nullptr), mModule(nullptr), mLastUpdateTime(0), mCursor(nullptr), mGameCursor(nullptr),
      mArrowCursor(nullptr), mIcon(nullptr), mScaleX(1.0f), mScaleY(1.0f), mWindowedClientWidth(0),
      mWindowedClientHeight(0), mSavedScreenSaver(0), mQuitRequest(false), mWideMode(false), mTimerPeriod(0)
{
    memset(&mSavedPlacement, 0, sizeof(mSavedPlacement));
    memset(mScreenInfo, 0, sizeof(mScreenInfo));
    assert(!gApplication && "one application at a time");
    gApplication = this;
}

OSCustomApplication::~OSCustomApplication()
{
    // The context goes before the window, since the device context is given back with the window's
    // handle. An object that never got a window or a context makes no host calls that need a host.
    ReleaseGLContext();
    if (mWindow)
    {
        OSHost* host = OSGetHost();
        // The derived part is gone: the window's last messages go to the default handling.
        host->SetWindowUserData(mWindow, nullptr);
        host->DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    // With asserts compiled out a second object would take over the pointer; the test keeps the
    // first one from clearing it.
    if (gApplication == this)
        gApplication = nullptr;
}

bool OSCustomApplication::Init()
{
    OSHost* host = OSGetHost();
    assert(host && "install a host before the application starts");
    mModule = host->GetModuleHandle();
    mDisplayManager.EnumerateModes();

    int framedWidth = kDesignWidth + 2 * host->GetSystemMetrics(OS_SM_CXFIXEDFRAME);
    int framedHeight =
        kDesignHeight + host->GetSystemMetrics(OS_SM_CYCAPTION) + 2 * host->GetSystemMetrics(OS_SM_CYFIXEDFRAME);
    // Preset to the framed size, so if GetWorkArea leaves the rectangle untouched, the client area
    // keeps its full design size.
    OSRect work = {0, 0, framedWidth, framedHeight};
    host->GetWorkArea(&work);
    int workWidth = work.mRight - work.mLeft;
    int workHeight = work.mBottom - work.mTop;
    // The client area loses exactly what the framed window has too much. With a frame of 3 the
    // framed width is 1030; a work area 1000 wide leaves 1024 - 30 = 994. Width and height shrink
    // independently, which is why there are two scales.
    mWindowedClientWidth = framedWidth > workWidth ? kDesignWidth - (framedWidth - workWidth) : kDesignWidth;
    mWindowedClientHeight = framedHeight > workHeight ? kDesignHeight - (framedHeight - workHeight) : kDesignHeight;

    CreateMainWindow();
    if (!CreateGLContext())
        return false;
    // The hook runs with the context current and the window not yet shown, so GL resources can be
    // loaded here.
    OnCreate();
    host->ShowWindow(mWindow, OS_SW_SHOW);
    host->UpdateWindow(mWindow);
    host->KeepAwake(true);
    return true;
}

bool OSCustomApplication::CreateMainWindow()
{
    OSHost* host = OSGetHost();
    mFullscreen = false;
    mScreenInfo[OS_SCREEN_DESIGN_WIDTH] = kDesignWidth;
    mScreenInfo[OS_SCREEN_DESIGN_HEIGHT] = kDesignHeight;
    // Must come before CreateWindow, which uses the position and size it works out.
    ChooseDisplayMode();

    mArrowCursor = host->LoadCursor(OS_IDC_ARROW);
    mGameCursor = host->LoadCursor(OS_IDC_GAME_CURSOR);
    mCursor = mGameCursor;
    mIcon = host->LoadIcon(OS_IDI_APPLICATION_ICON);

    OSWindowClass windowClass;
    windowClass.mName = kWindowClassName;
    windowClass.mStyle = OS_CS_HREDRAW | OS_CS_VREDRAW | OS_CS_DBLCLKS | OS_CS_OWNDC;
    windowClass.mProc = &OSCustomApplication::WindowProc;
    windowClass.mIcon = mIcon;
    windowClass.mCursor = mGameCursor;
    host->RegisterWindowClass(windowClass);

    mWindow = host->CreateWindow(kWindowClassName, kWindowTitle, mFullscreen ? OS_WS_POPUP : kWindowedStyle, mWindowX,
                                 mWindowY, mWindowWidth, mWindowHeight);
    // WindowProc can reach this object only from here on; until then it uses the default handling.
    if (mWindow)
        host->SetWindowUserData(mWindow, this);
    return mWindow != nullptr;
}

void OSCustomApplication::ChooseDisplayMode()
{
    OSHost* host = OSGetHost();
    OSDisplayMode now;
    // Goes back to the desktop mode when another one is active; the mode is then queried again
    // below because this call may have changed it.
    if (host->GetCurrentDisplayMode(&now) && !(now == mDisplayManager.mDesktop))
        mDisplayManager.ChangeMode(mDisplayManager.mDesktop);

    mScreenInfo[OS_SCREEN_VIEWPORT_X] = 0;
    mScreenInfo[OS_SCREEN_VIEWPORT_Y] = 0;
    mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH] = mWindowedClientWidth;
    mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT] = mWindowedClientHeight;
    // A client width of 994 gives 0.9707, and a pointer at 497 then maps to 512, the middle of the
    // design space.
    mScaleX = static_cast<float>(mWindowedClientWidth) / static_cast<float>(kDesignWidth);
    mScaleY = static_cast<float>(mWindowedClientHeight) / static_cast<float>(kDesignHeight);
    if (host->GetCurrentDisplayMode(&now))
    {
        mScreenWidth = now.mWidth;
        mScreenHeight = now.mHeight;
    }

    // The outer size adds the frame on both sides, but the caption only once.
    mWindowWidth = mWindowedClientWidth + 2 * host->GetSystemMetrics(OS_SM_CXFIXEDFRAME);
    mWindowHeight = mWindowedClientHeight + 2 * host->GetSystemMetrics(OS_SM_CYFIXEDFRAME) +
                    host->GetSystemMetrics(OS_SM_CYCAPTION);
    OSRect work = {0, 0, mScreenWidth, mScreenHeight};
    host->GetWorkArea(&work);
    mWindowX = (work.mRight - mWindowWidth - work.mLeft) / 2;
    mWindowY = (work.mBottom - work.mTop - mWindowHeight) / 2;
    // A window larger than the work area would get a negative position; zero keeps its left edge
    // on the screen.
    if (mWindowX < 0)
        mWindowX = 0;
    if (mWindowY < 0)
        mWindowY = 0;
}

bool OSCustomApplication::CreateGLContext()
{
    OSHost* host = OSGetHost();
    OSPixelFormat format;
    memset(&format, 0, sizeof(format));
    format.mDrawToWindow = true;
    format.mOpenGL = true;
    format.mDoubleBuffer = true;
    format.mRGBA = true;
    format.mColorBits = 32;
    format.mDepthBits = 24;

    mDC = host->GetDC(mWindow);
    // Each step below runs only if the one before it worked, and failure names the first that did
    // not. ReleaseGLContext then frees whatever was already obtained, so the handles are null
    // again when this returns false.
    const char* failure = nullptr;
    int number = host->ChoosePixelFormat(mDC, format);
    if (number == 0)
        failure = "Can't find suitable PixelFormat";
    else if (!host->SetPixelFormat(mDC, number, format))
        failure = "Can't set The PixelFormat";
    else if (!(mGLContext = host->CreateGLContext(mDC)))
        failure = "Can't Create Render Device Context";
    else if (!host->MakeCurrent(mDC, mGLContext))
        failure = "Can't set current Render Device Context";
    if (failure)
    {
        // Without a context nothing can run: start-up ends here.
        host->MessageBox(failure, "Error", OS_MB_OK, OS_MB_ICONERROR);
        OSLog("OSCustomApplication::CreateGLContext: %s", failure);
        ReleaseGLContext();
        return false;
    }
    // Needs the context that MakeCurrent has just bound.
    InitGLState();
    return true;
}

// A new context starts with GL's default state, so this runs after every successful creation,
// including the one in ResetOGL. Without a GL driver no GL call is made.
void OSCustomApplication::InitGLState()
{
    if (!OSGetHost()->HasGLDriver())
        return;
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // With lighting on, this lets glColor calls set the material colour.
    glEnable(GL_COLOR_MATERIAL);
}

// Unbinds the context before deleting it and gives the device context back last, because the
// unbinding still needs it. Nulling both handles makes a repeated call harmless, as when Quit and
// later the destructor both come here.
void OSCustomApplication::ReleaseGLContext()
{
    OSHost* host = OSGetHost();
    if (mGLContext)
    {
        host->MakeCurrent(mDC, nullptr);
        host->DeleteGLContext(mGLContext);
    }
    if (mDC)
        host->ReleaseDC(mWindow, mDC);
    mGLContext = nullptr;
    mDC = nullptr;
}

// GL objects such as textures die with the old context, so OnResetOGL is the place to build them
// again. If no new context can be made the application quits and the hook is not called.
void OSCustomApplication::ResetOGL()
{
    OSLog("OSCustomApplication::ResetOGL");
    ReleaseGLContext();
    if (!CreateGLContext())
    {
        Quit();
        return;
    }
    OnResetOGL();
}

int OSCustomApplication::Run()
{
    OSHost* host = OSGetHost();
    u32 period = 0;
    if (host->GetTimerMinPeriod(&period))
    {
        host->BeginTimerPeriod(period);
        mTimerPeriod = period;
    }
    // The clock starts here, so the time spent in Init does not count towards the first update.
    mLastUpdateTime = host->GetTime();
    while (!mStop)
        RunPass();
    // The period has to be ended with the same value it was begun with; it is still 0 if the host
    // offered none.
    if (mTimerPeriod)
        host->EndTimerPeriod(mTimerPeriod);
    mTimerPeriod = 0;
    return 0;
}

void OSCustomApplication::RunPass()
{
    OSHost* host = OSGetHost();
    OSMessage message;
    // At most one message is handled per pass, so a full queue cannot hold up updates and drawing.
    if (mWindow && host->PeekMessage(&message, mWindow, 0, 0, true))
        host->DispatchMessage(message);

    u32 now = host->GetTime();
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x00000010 gives
    // 32.
    u32 elapsed = now - mLastUpdateTime;
    if (mActive && mVisible)
    {
        // Short passes add up because mLastUpdateTime moves only with an update: after 10 ms
        // nothing happens, after 20 ms Update gets 20. There is no upper limit, so a slow pass
        // leads to one large step.
        if (elapsed >= 16)
        {
            Update(elapsed);
            mLastUpdateTime = now;
        }
    }
    else
    {
        // Time spent inactive or hidden is thrown away, so the game does not jump ahead on its
        // return.
        mLastUpdateTime = now;
    }

    // RequestQuit only sets the flag; tearing down here keeps OnDestroy from running underneath
    // the game callback that made the request.
    if (mQuitRequest)
        Quit();

    // After Quit there is neither a game nor a context to draw with; a minimised or hidden
    // window shows nothing, so it is not drawn either.
    if (mGLContext && mVisible)
    {
        Render();
        if (host->HasGLDriver())
            glFlush();
        host->SwapBuffers(mDC);
    }
    host->Sleep(10);
}

void OSCustomApplication::Quit()
{
    if (mStop)
        return;
    OSHost* host = OSGetHost();
    // Set before anything else, so a Quit called from within the steps below returns at once.
    mStop = true;
    if (mFullscreen)
        host->SetScreenSaverActive(mSavedScreenSaver);
    // Comes before the context is released, so the derived class can still delete its GL objects.
    OnDestroy();
    ReleaseGLContext();
    host->PostQuitMessage(0);
}

OSLRESULT OSCustomApplication::WindowProc(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    OSHost* host = OSGetHost();
    OSCustomApplication* application = static_cast<OSCustomApplication*>(host->GetWindowUserData(window));
    // True for a window whose object is not attached yet or has been detached by the destructor.
    if (!application)
        return host->DefWindowProc(window, message, wParam, lParam);
    return application->HandleMessage(window, message, wParam, lParam);
}

OSLRESULT OSCustomApplication::HandleMessage(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    OSHost* host = OSGetHost();
    switch (message)
    {
    case OS_WM_CREATE: return 0;
    // Closing is not passed to the default handling: Quit stops the loop, and the window itself is
    // destroyed later by the destructor.
    case OS_WM_CLOSE:
    case OS_WM_DESTROY: Quit(); return 0;
    case OS_WM_SIZE:
        if (wParam == OS_SIZE_RESTORED || wParam == OS_SIZE_MAXIMIZED)
        {
            mVisible = true;
            host->ShowWindow(window, OS_SW_SHOW);
            // mActive is left as it is, so updates continue only if an activation message has set
            // it.
            OnPause(false);
            OnDeactivate();
            OnActivate();
        }
        else if (wParam == OS_SIZE_MINIMIZED)
        {
            mVisible = false;
            OnPause(true);
        }
        return 0;
    case OS_WM_ACTIVATE:
        OSLog("wParam = %d", static_cast<int>(wParam));
        if (wParam == OS_WA_ACTIVE || wParam == OS_WA_CLICKACTIVE)
        {
            mActive = true;
            mVisible = true;
            OnActivate();
            OnPause(false);
        }
        else if (wParam == OS_WA_INACTIVE)
        {
            // mVisible is left alone: a window that merely lost the focus is still drawn, but no
            // longer updated.
            mActive = false;
            OnDeactivate();
            OnPause(true);
        }
        return 0;
    case OS_WM_KEYDOWN: OnKeyDown(static_cast<int>(wParam)); return 0;
    case OS_WM_KEYUP:
        // In full screen the Windows key minimises the window, and OnKeyUp does not see it. The
        // steps match those of losing the focus.
        if ((wParam == OS_VK_LWIN || wParam == OS_VK_RWIN) && mFullscreen)
        {
            mActive = false;
            OnDeactivate();
            OnPause(true);
            host->ShowWindow(window, OS_SW_MINIMIZE);
        }
        else
        {
            OnKeyUp(static_cast<int>(wParam));
        }
        return 0;
    case OS_WM_SYSKEYDOWN:
        // Alt+Enter switches the screen mode and is kept from the default handling; other system
        // keys are passed on.
        if (wParam == OS_VK_RETURN && (lParam & OS_KF_ALTDOWN))
        {
            SetFullscreen(!mFullscreen);
            return 0;
        }
        return host->DefWindowProc(window, message, wParam, lParam);
    case OS_WM_CHAR:
        // No native field exists: the focused field takes the typed character.
        if (OSTextInputs::HandleChar(static_cast<u32>(wParam)))
            return 0;
        return host->DefWindowProc(window, message, wParam, lParam);
    case OS_WM_CTLCOLOREDIT:
    case OS_WM_CTLCOLORSTATIC:
    {
        OSLRESULT brush = 0;
        if (OSTextInputs::OnCtlColor(wParam, lParam, &brush))
            return brush;
        return host->DefWindowProc(window, message, wParam, lParam);
    }
    case OS_WM_MOUSEMOVE:
    case OS_WM_LBUTTONDOWN:
    case OS_WM_LBUTTONUP:
    case OS_WM_LBUTTONDBLCLK:
    {
        // Signed words: with the mouse captured, a pointer left of or above the window is negative.
        float x = static_cast<float>(OSGetXLParam(lParam) - mScreenInfo[OS_SCREEN_VIEWPORT_X]) / mScaleX;
        float y = static_cast<float>(OSGetYLParam(lParam) - mScreenInfo[OS_SCREEN_VIEWPORT_Y]) / mScaleY;
        if (message == OS_WM_MOUSEMOVE)
        {
            OnMouseMove(x, y);
        }
        else if (message == OS_WM_LBUTTONDOWN)
        {
            // Held presses keep reporting to this window, so a release outside still arrives.
            host->SetCapture(window);
            // A press on the black bars is dropped, though the mouse is already captured. Moves,
            // releases and double clicks are passed on wherever they fall, so their handlers must
            // accept coordinates outside the design space.
            if (x >= 0.0f && x <= static_cast<float>(kDesignWidth) && y >= 0.0f &&
                y <= static_cast<float>(kDesignHeight))
                OnMouseDown(x, y);
        }
        else if (message == OS_WM_LBUTTONUP)
        {
            host->ReleaseCapture();
            OnMouseUp(x, y);
        }
        else
        {
            // The second press of a double click arrives as this message instead of a button-down,
            // and the first release has ended the capture, so it is taken again.
            host->SetCapture(window);
            OnMouseDoubleClick(static_cast<int>(x), static_cast<int>(y));
        }
        return 0;
    }
    default: return host->DefWindowProc(window, message, wParam, lParam);
    }
}

void OSCustomApplication::SetCursor(bool gameCursor)
{
    OSHost* host = OSGetHost();
    mCursor = gameCursor ? mGameCursor : mArrowCursor;
    host->SetCursor(mCursor);
    host->SetClassCursor(mWindow, mCursor);
}

// Acts on mFullscreen, which the caller must have set already, and refreshes the viewport and both
// scales together.
void OSCustomApplication::ApplyFullscreenGeometry()
{
    OSHost* host = OSGetHost();
    int sw = host->GetSystemMetrics(OS_SM_CXSCREEN);
    int sh = host->GetSystemMetrics(OS_SM_CYSCREEN);
    // The ratios are single precision and the products are taken wider before truncation:
    // 1280 / 1.3333334f is just below 960 and gives 959 (a float quotient would round to 960).
    float a = static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);
    float r = static_cast<float>(sw) / static_cast<float>(sh);
    int areaWidth = sw;
    int areaHeight = sh;
    // Fits the largest 4:3 area into the screen. 1920 x 1080 is wider, so the width becomes 1440
    // with bars of 240 at the sides; 1280 x 1024 is narrower, so the height becomes 959 and the
    // viewport starts at 32. With equal ratios the area fills the screen.
    if (a < r)
        areaWidth = static_cast<int>(static_cast<double>(sh) * static_cast<double>(a));
    else if (a > r)
        areaHeight = static_cast<int>(static_cast<double>(sw) / static_cast<double>(a));

    if (mFullscreen)
    {
        mDisplayManager.ChangeMode(mDisplayManager.mCurrent);
        host->SetWindowFullscreen(mWindow, true);
        OSWindowPlacement placement;
        placement.mShowCommand = OS_SW_SHOWNORMAL;
        placement.mRect = {0, 0, sw, sh};
        host->SetWindowPlacement(mWindow, placement);
        host->SetWindowStyle(mWindow, OS_WS_VISIBLE);
        mScreenInfo[OS_SCREEN_VIEWPORT_X] = (sw - areaWidth) / 2;
        mScreenInfo[OS_SCREEN_VIEWPORT_Y] = (sh - areaHeight) / 2;
        mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH] = areaWidth;
        mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT] = areaHeight;
    }
    else
    {
        // The style first: the window leaves full screen with its frame and then takes its old place.
        host->SetWindowStyle(mWindow, kWindowedStyle);
        host->SetWindowFullscreen(mWindow, false);
        host->SetWindowPlacement(mWindow, mSavedPlacement);
        mScreenInfo[OS_SCREEN_VIEWPORT_X] = 0;
        mScreenInfo[OS_SCREEN_VIEWPORT_Y] = 0;
        mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH] = mWindowedClientWidth;
        mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT] = mWindowedClientHeight;
    }
    mScaleX = static_cast<float>(mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH]) / static_cast<float>(kDesignWidth);
    mScaleY = static_cast<float>(mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT]) / static_cast<float>(kDesignHeight);
}

void OSCustomApplication::SetFullscreen(bool on)
{
    // More than a shortcut: entering full screen twice would overwrite the saved placement and
    // screen saver setting with the full-screen ones.
    if (on == mFullscreen)
        return;
    OSHost* host = OSGetHost();
    mFullscreen = on;
    if (on)
    {
        // Read before the geometry changes, since this is the place the window returns to.
        host->GetWindowPlacement(mWindow, &mSavedPlacement);
        mSavedScreenSaver = host->GetScreenSaverActive();
        host->SetScreenSaverActive(0);
    }
    else
    {
        host->SetScreenSaverActive(mSavedScreenSaver);
    }
    ApplyFullscreenGeometry();
    host->ShowWindow(mWindow, OS_SW_SHOW);
    host->UpdateWindow(mWindow);
    host->SetFocus(mWindow);
    // Reports the viewport, not the window: 1440 x 1080 on a 1920 x 1080 screen.
    OnResize(mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH], mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT]);
    OnFullscreenChanged(on);
}

void OSCustomApplication::SetWideMode(bool on)
{
    if (on == mWideMode)
        return;
    mWideMode = on;
    // In a window only the flag is recorded. In full screen the context is rebuilt too, which can
    // end in Quit if that fails.
    if (!mFullscreen)
        return;
    ApplyFullscreenGeometry();
    ResetOGL();
}

void OSCustomApplication::Render()
{
    if (!OSGetHost()->HasGLDriver())
        return;
    // A fixed picture in the design space: a parchment sheet in a wooden frame with a teal
    // diamond and a gold disc at its centre, black bars around it in full screen.
    glDisable(GL_SCISSOR_TEST);
    // Undoes what InitGLState switched on and whatever earlier drawing may have left enabled, as
    // lighting or a bound texture would alter the flat colours.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    int windowHeight = mFullscreen ? mScreenHeight : mWindowedClientHeight;
    int vx = mScreenInfo[OS_SCREEN_VIEWPORT_X];
    int vy = mScreenInfo[OS_SCREEN_VIEWPORT_Y];
    int vw = mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH];
    int vh = mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT];
    glViewport(0, 0, mFullscreen ? mScreenWidth : mWindowedClientWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL counts from the bottom edge, mScreenInfo from the top. With height 1024, offset 32 and
    // viewport height 959 the lower edge lies at 33.
    glViewport(vx, windowHeight - vy - vh, vw, vh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is 768 and top is 0, so y grows downwards as it does in the mouse coordinates.
    glOrtho(0.0, kDesignWidth, kDesignHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glBegin(GL_QUADS);
    Rect(0, 0, 1024, 768, 0x5A3A22, 0x5A3A22);
    Rect(24, 24, 1000, 744, 0xF1E3C2, 0xCDB27C);
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    // The centre comes first, then the rim, whose first point is repeated to close the shape. Each
    // corner lies 170 from the centre: 384 - 170 = 214, 512 + 170 = 682.
    Vertex(512, 384, 0x1F6F6A);
    Vertex(512, 214, 0x1F6F6A);
    Vertex(682, 384, 0x1F6F6A);
    Vertex(512, 554, 0x1F6F6A);
    Vertex(342, 384, 0x1F6F6A);
    Vertex(512, 214, 0x1F6F6A);
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    Vertex(512, 384, 0xE2B84F);
    // 48 steps of 7.5 degrees need 49 points, the last one falling on the first to close the disc.
    for (int i = 0; i <= 48; i++)
    {
        float angle = static_cast<float>(i) * (6.2831853f / 48.0f);
        Vertex(512.0f + 60.0f * std::cos(angle), 384.0f + 60.0f * std::sin(angle), 0xE2B84F);
    }
    glEnd();
}

// The hooks are empty, so a derived class overrides only those it needs.
void OSCustomApplication::OnCreate() {}
// Called from Quit alone, and at most once thanks to mStop. The destructor does not call it.
void OSCustomApplication::OnDestroy() {}
void OSCustomApplication::OnActivate() {}
void OSCustomApplication::OnDeactivate() {}
void OSCustomApplication::OnResetOGL() {}
// Called when SetFullscreen changes the mode, not for size messages.
void OSCustomApplication::OnResize(int, int) {}
void OSCustomApplication::Update(u32) {}
void OSCustomApplication::OnMouseDown(float, float) {}
void OSCustomApplication::OnMouseUp(float, float) {}
void OSCustomApplication::OnMouseMove(float, float) {}
void OSCustomApplication::OnMouseCancel() {}
void OSCustomApplication::OnMouseDoubleClick(int, int) {}
void OSCustomApplication::OnKeyDown(int) {}
void OSCustomApplication::OnKeyUp(int) {}
void OSCustomApplication::Reserved18() {}
void OSCustomApplication::OnFullscreenChanged(bool) {}
// May come several times in a row with the same value, since size and activation messages both
// call it; an override must not count the calls.
void OSCustomApplication::OnPause(bool) {}
void OSCustomApplication::Reserved22(int) {}
