/*
 * Connects the platform's events to the game window. OnCreate checks the GL entry points, asks the
 * factory for the window, attaches the text inputs and initialises it; later events are forwarded
 * while that window exists. Mouse events become touches numbered 1, with mMouseButtonHeld deciding
 * whether a move is also a drag. Without a window, Render falls back to the base class and presses
 * are only logged.
 */
#include "engine/platform/OSApplication.h"

#include "engine/core/OSLog.h"
#include "engine/platform/IGWindow.h"
#include "engine/platform/OSTextInputs.h"
#include "engine/platform/host/OSHost.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGGraphics2D.h"

namespace
{
void* LookUpGLEntry(const char* name)
{
    return OSGetHost()->GetGLProcAddress(name);
}
} // namespace

OSApplication::OSApplication(OSGameWindowFactory factory)
    : mGameWindow(nullptr), mMouseButtonHeld(false), mTextInputs(nullptr), mFactory(factory)
{
}

OSApplication::~OSApplication()
{
    // The renderer and the game's textures still need the context: the game goes first.
    delete mGameWindow;
    mGameWindow = nullptr;
    // Deleted after the window, which holds a plain pointer to it as a listener.
    delete mTextInputs;
    mTextInputs = nullptr;
}

void OSApplication::OnCreate()
{
    OSHost* host = OSGetHost();
    // Without a driver there are no entry points to look up.
    if (host->HasGLDriver() && !IGCheckGLEntryPoints(&LookUpGLEntry))
    {
        // Quitting here leaves mGameWindow null, so the event methods that may still run must cope
        // without it.
        Quit();
        return;
    }
    mGameWindow = mFactory ? mFactory() : nullptr;
    // A null factory and a factory returning null end the same way: no text inputs are made and
    // the program runs without a game.
    if (!mGameWindow)
        return;
    mTextInputs = new OSTextInputs(mWindow, mModule);
    // Must come before Init, which sets the first orientation; attached later, the text inputs
    // would miss it.
    mGameWindow->mTextInputsListener = mTextInputs;
    mGameWindow->Init(static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight), 90.0f, mScreenInfo);
}

void OSApplication::OnDestroy()
{
    delete mGameWindow;
    // Cleared because the destructor deletes the pointer again, and because later events test it.
    // The text inputs stay until the destructor.
    mGameWindow = nullptr;
}

void OSApplication::OnDeactivate()
{
    if (mGameWindow)
        mGameWindow->OnDeactivate(1);
    // Input may stop before the release arrives; a flag left set would turn later plain moves into
    // drags.
    mMouseButtonHeld = false;
}

void OSApplication::OnResetOGL()
{
    // A window without a renderer has no GL state to rebuild.
    if (mGameWindow && mGameWindow->GetGraphics())
        mGameWindow->ResetGraphicsState(1);
}

void OSApplication::Render()
{
    if (mGameWindow)
        mGameWindow->Draw();
    else
        OSCustomApplication::Render();
}

void OSApplication::Update(u32 ms)
{
    if (mGameWindow)
        mGameWindow->Update(ms);
}

void OSApplication::OnMouseDown(float x, float y)
{
    mMouseButtonHeld = true;
    if (mGameWindow)
        mGameWindow->OnTouchDown(x, y, 1);
    else
        OSLog("test picture: press at %.0f, %.0f", x, y); // what the end-to-end test watches
}

void OSApplication::OnMouseUp(float x, float y)
{
    if (mGameWindow)
        mGameWindow->OnTouchUp(x, y, 1);
    mMouseButtonHeld = false;
}

void OSApplication::OnMouseMove(float x, float y)
{
    if (!mGameWindow)
        return;
    // The pointer move is reported whether or not the button is held, and before the touch move,
    // so a drag produces both calls.
    mGameWindow->OnPointerMove(x, y);
    if (mMouseButtonHeld)
        mGameWindow->OnTouchMove(x, y, 1);
}

void OSApplication::OnMouseCancel()
{
    if (mGameWindow)
        mGameWindow->OnTouchCancel(1);
    // A cancelled press ends the drag as a release does, but the game hears OnTouchCancel instead
    // of OnTouchUp.
    mMouseButtonHeld = false;
}

void OSApplication::OnMouseDoubleClick(int x, int y)
{
    if (mGameWindow)
        mGameWindow->OnDoubleTap(static_cast<float>(x), static_cast<float>(y), 1);
    else
        OSLog("test picture: double click at %d, %d", x, y);
}

void OSApplication::OnKeyDown(int key)
{
    // The window's bool answer is dropped, so returning true or false changes nothing here.
    if (mGameWindow)
        mGameWindow->OnKeyDown(key);
}

void OSApplication::OnFullscreenChanged(bool on)
{
    if (!mGameWindow)
        return;
    // The viewport is updated before the window is told, so the game's own handler already finds
    // the renderer using the current screen record.
    if (IGGraphics2D* graphics = mGameWindow->GetGraphics())
        graphics->setViewport(static_cast<float>(mScreenInfo[OS_SCREEN_VIEWPORT_X]),
                              static_cast<float>(mScreenInfo[OS_SCREEN_VIEWPORT_Y]),
                              static_cast<float>(mScreenInfo[OS_SCREEN_VIEWPORT_WIDTH]),
                              static_cast<float>(mScreenInfo[OS_SCREEN_VIEWPORT_HEIGHT]), on);
    mGameWindow->OnFullscreenChanged(on);
}

void OSApplication::OnPause(bool paused)
{
    if (mGameWindow)
        mGameWindow->OnPause(paused);
}
