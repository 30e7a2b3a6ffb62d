/*
 * Implements the host services on SDL2 while keeping Win32-style windows, messages and handles.
 * Windows live in fixed slots whose addresses are the handles, and a slot is free while its
 * mSDLWindow is null. PeekMessage pumps SDL events through Translate into a ring queue, and
 * DispatchMessage hands a taken message to the window's procedure. Init must succeed before
 * windows are made, and a class must be registered before CreateWindow can use it. Rectangles are
 * converted between framed and client form by style. Cursors and the icon are made on first use
 * and belong to the host until Shutdown.
 */
#include "engine/platform/host/OSSDLHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "engine/platform/host/HostImages.h"

namespace
{
// Fixed decoration sizes: the window manager draws the real frame, and fixed values keep
// framed and client rectangles convertible both ways.
const int kFrameWidth = 2;
const int kFrameHeight = 2;
const int kCaptionHeight = 24;
// Characters per line of a message box's text.
const int kMessageBoxColumns = 60;

// Maps an SDL key to the virtual-key code the window procedure expects, using the fact that SDL
// numbers letters, digits and F1 to F12 in runs: SDLK_c gives 0x43 and SDLK_F3 gives 0x72. Keys
// with no mapping give 0, which Translate takes as a reason to drop the event.
int VirtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 0x41 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return 0x30 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return OS_VK_F1 + (key - SDLK_F1);
    switch (key)
    {
    case SDLK_BACKSPACE: return OS_VK_BACK;
    case SDLK_TAB: return OS_VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return OS_VK_RETURN;
    case SDLK_ESCAPE: return OS_VK_ESCAPE;
    case SDLK_SPACE: return OS_VK_SPACE;
    case SDLK_LEFT: return OS_VK_LEFT;
    case SDLK_UP: return OS_VK_UP;
    case SDLK_RIGHT: return OS_VK_RIGHT;
    case SDLK_DOWN: return OS_VK_DOWN;
    case SDLK_DELETE: return OS_VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return OS_VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return OS_VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return OS_VK_MENU;
    case SDLK_LGUI: return OS_VK_LWIN;
    case SDLK_RGUI: return OS_VK_RWIN;
    default: return 0;
    }
}

// Decodes one UTF-8 sequence; returns its length, 0 at the end, and U+FFFD for a bad byte.
int DecodeUTF8(const char* text, u32* code)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] == 0)
        return 0;
    // The high bits of the first byte give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3
    // and 11110xxx is 4. A stray continuation byte fits none of them and is consumed alone.
    int length = s[0] < 0x80 ? 1 : (s[0] >> 5) == 0x6 ? 2 : (s[0] >> 4) == 0xE ? 3 : (s[0] >> 3) == 0x1E ? 4 : 0;
    if (length == 0)
    {
        *code = 0xFFFD;
        return 1;
    }
    // Keeps the payload bits of the first byte; each later byte adds six. For 0xC3 0xA9 the value
    // starts at 3 and becomes 0xE9.
    u32 value = length == 1 ? s[0] : length == 2 ? (s[0] & 0x1F) : length == 3 ? (s[0] & 0x0F) : (s[0] & 0x07);
    for (int i = 1; i < length; i++)
    {
        // The terminating zero fails this test as well, so a cut-off sequence never reads past the
        // end of the string.
        if ((s[i] & 0xC0) != 0x80)
        {
            *code = 0xFFFD;
            // Consumes only the bytes before the bad one, so the next call decodes that byte as a
            // fresh start.
            return i;
        }
        value = (value << 6) | (s[i] & 0x3F);
    }
    *code = value;
    return length;
}

// A variable set to an empty string counts as not set.
bool IsSet(const char* name)
{
    const char* value = getenv(name);
    return value && value[0];
}

// The surface borrows the pixel array instead of copying it, so the array must outlive the
// surface. The built-in images last for the whole program.
SDL_Surface* SurfaceOf(const unsigned char* rgba, int width, int height)
{
    // RGBA bytes in memory are SDL's ABGR8888 on a little-endian machine, RGBA8888 on a big one.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32, width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}
} // namespace

OSSDLHost::OSSDLHost()
    : mStarted(false), mQueueHead(0), mQueueCount(0), mQueueFullLogged(false), mGameCursor(nullptr),
      mArrowCursor(nullptr), mIcon(nullptr), mCaptured(false)
{
    // Zeroing makes each slot free: a class slot is free without a procedure, a window slot
    // without an SDL window.
    memset(mClasses, 0, sizeof(mClasses));
    memset(mWindows, 0, sizeof(mWindows));
    memset(mQueue, 0, sizeof(mQueue));
}

OSSDLHost::~OSSDLHost()
{
    Shutdown();
}

// Uses no host state, so it can be installed as a plain function hook.
void OSSDLHost::OpenURL(const char* url)
{
    if (SDL_OpenURL(url) != 0)
        OSLog("OSOpenURL: %s", SDL_GetError());
}

bool OSSDLHost::Init()
{
    if (mStarted)
        return true;
    // Without a desktop SDL would fall back to an invisible window nobody can close; a driver
    // chosen on purpose (tests take the off-screen one) is respected.
    bool driverChosen = IsSet("SDL_VIDEODRIVER");
    // Checked before SDL_Init, so the user gets a plain message on stderr instead of a window that
    // never appears.
    if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    {
        fputs("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; the game needs a desktop\n", stderr);
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    {
        OSLog("SDL_Init failed: %s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL may still settle on a driver without a screen when the desktop refuses the connection.
    // SDL is closed again and mStarted stays false, which leaves Shutdown nothing to do.
    if (!driverChosen && driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0))
    {
        fprintf(stderr, "no display: the desktop could not be reached (SDL chose \"%s\"); the game needs a desktop\n",
                driver);
        SDL_Quit();
        return false;
    }
    // SDL2 switches text input on by itself on desktops. It stays off here until a field takes the
    // focus and calls StartTextInput.
    SDL_StopTextInput();
    mStarted = true;
    return true;
}

// Does nothing unless Init succeeded, so calling it by hand and again from the destructor is
// harmless. Windows go first, while their procedures can still use the host; cursors and icon
// follow, and SDL_Quit comes last because the frees before it need SDL.
void OSSDLHost::Shutdown()
{
    if (!mStarted)
        return;
    for (int i = 0; i < kMaxWindows; i++)
        if (mWindows[i].mSDLWindow)
            DestroyWindow(HandleOf(&mWindows[i]));
    if (mGameCursor)
        SDL_FreeCursor(mGameCursor);
    if (mArrowCursor)
        SDL_FreeCursor(mArrowCursor);
    if (mIcon)
        SDL_FreeSurface(mIcon);
    // Cleared so that LoadCursor and LoadIcon create them anew if the host is started again.
    mGameCursor = nullptr;
    mArrowCursor = nullptr;
    mIcon = nullptr;
    SDL_Quit();
    mStarted = false;
}

// Turns a handle back into its slot. Null, a pointer outside the array and a destroyed window all
// give null, which callers treat as an unknown window. Slots are reused, so a handle must not be
// kept after its window is destroyed: it could then name a newer window.
OSSDLHost::Window* OSSDLHost::Find(OSWindowHandle window)
{
    Window* w = reinterpret_cast<Window*>(window);
    if (w < mWindows || w >= mWindows + kMaxWindows || !w->mSDLWindow)
        return nullptr;
    return w;
}

// SDL events carry SDL's own window id. An event still waiting for a window that has been
// destroyed finds no slot, and Translate drops it.
OSSDLHost::Window* OSSDLHost::FindBySDLId(u32 id)
{
    for (int i = 0; i < kMaxWindows; i++)
        if (mWindows[i].mSDLWindow && SDL_GetWindowID(mWindows[i].mSDLWindow) == id)
            return &mWindows[i];
    return nullptr;
}

OSWindowHandle OSSDLHost::HandleOf(Window* window)
{
    return reinterpret_cast<OSWindowHandle>(window);
}

// Takes the fixed frame off a captioned window; other styles have no frame here. A framed
// rectangle (100, 100)-(904, 728) gives the client rectangle (102, 126)-(902, 726), which is 800
// by 600.
void OSSDLHost::ClientRectOf(u32 style, const OSRect& framed, OSRect* client)
{
    *client = framed;
    if (style & OS_WS_CAPTION)
    {
        client->mLeft += kFrameWidth;
        client->mRight -= kFrameWidth;
        client->mTop += kFrameHeight + kCaptionHeight;
        client->mBottom -= kFrameHeight;
    }
}

// Exact inverse of ClientRectOf for the same style, so reading a placement and setting it again
// does not make the window creep or shrink.
void OSSDLHost::FramedRectOf(u32 style, const OSRect& client, OSRect* framed)
{
    *framed = client;
    if (style & OS_WS_CAPTION)
    {
        framed->mLeft -= kFrameWidth;
        framed->mRight += kFrameWidth;
        framed->mTop -= kFrameHeight + kCaptionHeight;
        framed->mBottom += kFrameHeight;
    }
}

bool OSSDLHost::RegisterWindowClass(const OSWindowClass& windowClass)
{
    for (int i = 0; i < kMaxClasses; i++)
    {
        WindowClass& c = mClasses[i];
        // Takes the first slot that is free or already has this name. Slots fill from the front,
        // so a registered name is met before a free slot and is overwritten in place, not added
        // twice. When the table is full, a new name fails.
        if (c.mProc && strcmp(c.mName, windowClass.mName) != 0)
            continue;
        snprintf(c.mName, sizeof(c.mName), "%s", windowClass.mName);
        c.mStyle = windowClass.mStyle;
        c.mProc = windowClass.mProc;
        c.mIcon = windowClass.mIcon;
        c.mCursor = windowClass.mCursor;
        return true;
    }
    return false;
}

// Finds the class and a free slot, makes a hidden SDL window of the client size and fills the slot
// before calling the procedure. Returns null when the class is unknown, the slots are used up or
// SDL fails; no slot is taken in those cases.
OSWindowHandle OSSDLHost::CreateWindow(const char* className, const char* title, u32 style, int x, int y, int width,
                                       int height)
{
    const WindowClass* windowClass = nullptr;
    for (int i = 0; i < kMaxClasses; i++)
        if (mClasses[i].mProc && strcmp(mClasses[i].mName, className) == 0)
            windowClass = &mClasses[i];
    Window* w = nullptr;
    for (int i = 0; i < kMaxWindows && !w; i++)
        if (!mWindows[i].mSDLWindow)
            w = &mWindows[i];
    if (!windowClass || !w)
    {
        OSLog("OSSDLHost::CreateWindow: no class \"%s\" or no free window", className);
        return nullptr;
    }

    // The pixel format of an SDL GL window is fixed when the window is made.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The caller gives the framed size, while SDL wants the client area.
    OSRect framed = {x, y, x + width, y + height};
    OSRect client;
    ClientRectOf(style, framed, &client);
    // Starts hidden, so nothing appears until ShowWindow is called.
    u32 flags = SDL_WINDOW_HIDDEN;
    // A class without its own device context gets a window without OpenGL, for which
    // ChoosePixelFormat later returns 0.
    if (windowClass->mStyle & OS_CS_OWNDC)
        flags |= SDL_WINDOW_OPENGL;
    if (!(style & OS_WS_CAPTION))
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sdlWindow = SDL_CreateWindow(title, client.mLeft, client.mTop, client.mRight - client.mLeft,
                                             client.mBottom - client.mTop, flags);
    if (!sdlWindow)
    {
        OSLog("SDL_CreateWindow failed: %s", SDL_GetError());
        return nullptr;
    }
    // From here on Find accepts the handle. The slot must be complete before OS_WM_CREATE is sent,
    // because the procedure may call back into the host with it.
    w->mSDLWindow = sdlWindow;
    w->mClass = windowClass;
    w->mProc = windowClass->mProc;
    w->mUserData = nullptr;
    w->mStyle = style;
    w->mFullscreen = false;
    w->mPlacement.mShowCommand = OS_SW_SHOWNORMAL;
    w->mPlacement.mRect = framed;
    if (windowClass->mIcon)
        SDL_SetWindowIcon(sdlWindow, reinterpret_cast<SDL_Surface*>(windowClass->mIcon));
    if (windowClass->mCursor)
        SDL_SetCursor(reinterpret_cast<SDL_Cursor*>(windowClass->mCursor));
    OSWindowHandle handle = HandleOf(w);
    // Called directly rather than queued, so creation handling is finished when CreateWindow
    // returns. The user data is still null here unless the procedure sets it, and the result is
    // ignored.
    w->mProc(handle, OS_WM_CREATE, 0, 0);
    return handle;
}

void OSSDLHost::DestroyWindow(OSWindowHandle window)
{
    Window* w = Find(window);
    if (!w)
        return;
    // Sent while the slot is still valid, so the procedure can read its user data and release its
    // GL context. Only afterwards does the SDL window go and the slot become free.
    w->mProc(window, OS_WM_DESTROY, 0, 0);
    SDL_DestroyWindow(w->mSDLWindow);
    w->mSDLWindow = nullptr;
    // The slot address may be reused by a new window, and a press on the old one must not pair
    // with a press there.
    mClicks.Reset();
    // Messages of the window die with it.
    int kept = 0;
    for (int i = 0; i < mQueueCount; i++)
    {
        // Packs the queue in place. The write position never passes the read position, so no
        // unread message is overwritten. A quit message posted during OS_WM_DESTROY has a null
        // window and therefore survives.
        const OSMessage& m = mQueue[(mQueueHead + i) % kQueueSize];
        if (m.mWindow != window)
            mQueue[(mQueueHead + kept++) % kQueueSize] = m;
    }
    mQueueCount = kept;
}

void OSSDLHost::SetWindowUserData(OSWindowHandle window, void* data)
{
    if (Window* w = Find(window))
        w->mUserData = data;
}

void* OSSDLHost::GetWindowUserData(OSWindowHandle window)
{
    Window* w = Find(window);
    return w ? w->mUserData : nullptr;
}

void OSSDLHost::ShowWindow(OSWindowHandle window, int command)
{
    Window* w = Find(window);
    if (!w)
        return;
    switch (command)
    {
    case OS_SW_HIDE: SDL_HideWindow(w->mSDLWindow); break;
    case OS_SW_MINIMIZE: SDL_MinimizeWindow(w->mSDLWindow); break;
    // Any other command just shows the window.
    default: SDL_ShowWindow(w->mSDLWindow); break;
    }
}

void OSSDLHost::UpdateWindow(OSWindowHandle) {}

bool OSSDLHost::GetWindowPlacement(OSWindowHandle window, OSWindowPlacement* placement)
{
    Window* w = Find(window);
    if (!w)
        return false;
    // While full screen, the caller gets the placement kept on entry, not the display-sized one,
    // so saving it preserves the windowed position.
    if (w->mFullscreen)
    {
        *placement = w->mPlacement;
        return true;
    }
    int x, y, width, height;
    // SDL reports the client area, so the frame is added back according to the style.
    SDL_GetWindowPosition(w->mSDLWindow, &x, &y);
    SDL_GetWindowSize(w->mSDLWindow, &width, &height);
    OSRect client = {x, y, x + width, y + height};
    FramedRectOf(w->mStyle, client, &placement->mRect);
    placement->mShowCommand =
        (SDL_GetWindowFlags(w->mSDLWindow) & SDL_WINDOW_MINIMIZED) ? OS_SW_MINIMIZE : OS_SW_SHOWNORMAL;
    return true;
}

bool OSSDLHost::SetWindowPlacement(OSWindowHandle window, const OSWindowPlacement& placement)
{
    Window* w = Find(window);
    if (!w)
        return false;
    // A full-screen window covers the display; it gets back the placement it had before.
    if (w->mFullscreen)
        return true;
    OSRect client;
    // The rectangle is framed, and the window's present style decides how much of it is client
    // area.
    ClientRectOf(w->mStyle, placement.mRect, &client);
    SDL_SetWindowSize(w->mSDLWindow, client.mRight - client.mLeft, client.mBottom - client.mTop);
    SDL_SetWindowPosition(w->mSDLWindow, client.mLeft, client.mTop);
    if (placement.mShowCommand == OS_SW_MINIMIZE)
        SDL_MinimizeWindow(w->mSDLWindow);
    return true;
}

void OSSDLHost::SetWindowStyle(OSWindowHandle window, u32 style)
{
    Window* w = Find(window);
    if (!w)
        return;
    // Recorded even in full screen, where the border is left alone; SetWindowFullscreen applies it
    // when the window comes back.
    w->mStyle = style;
    if (!w->mFullscreen)
        SDL_SetWindowBordered(w->mSDLWindow, (style & OS_WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
}

void OSSDLHost::SetWindowFullscreen(OSWindowHandle window, bool on)
{
    Window* w = Find(window);
    if (!w || w->mFullscreen == on)
        return;
    if (on)
    {
        // The placement has to be read before mFullscreen is set, since GetWindowPlacement would
        // otherwise return the old kept one.
        OSWindowPlacement placement;
        if (GetWindowPlacement(window, &placement))
            w->mPlacement = placement;
        w->mFullscreen = true;
        if (SDL_SetWindowFullscreen(w->mSDLWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            OSLog("SDL_SetWindowFullscreen failed: %s", SDL_GetError());
        return;
    }
    // Cleared first, because SetWindowPlacement ignores the rectangle of a full-screen window and
    // the restore below would do nothing.
    w->mFullscreen = false;
    if (SDL_SetWindowFullscreen(w->mSDLWindow, 0) != 0)
        OSLog("SDL_SetWindowFullscreen failed: %s", SDL_GetError());
    // SDL's own memory of the windowed size is not relied on: the kept placement is applied.
    SDL_SetWindowBordered(w->mSDLWindow, (w->mStyle & OS_WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    SetWindowPlacement(window, w->mPlacement);
}

void OSSDLHost::SetFocus(OSWindowHandle window)
{
    if (Window* w = Find(window))
        SDL_RaiseWindow(w->mSDLWindow);
}

void OSSDLHost::SetCapture(OSWindowHandle window)
{
    if (!Find(window))
        return;
    // Capture can be refused, so ReleaseCapture undoes it only when it was really obtained.
    if (SDL_CaptureMouse(SDL_TRUE) == 0)
        mCaptured = true;
}

void OSSDLHost::ReleaseCapture()
{
    if (mCaptured)
        SDL_CaptureMouse(SDL_FALSE);
    mCaptured = false;
}

OSModuleHandle OSSDLHost::GetModuleHandle()
{
    // There is no module to name; the host's own address serves as a non-null handle.
    return reinterpret_cast<OSModuleHandle>(this);
}

// Appends to the ring: with a head of 6 and 3 messages waiting in a ring of 8, the new one goes to
// slot 1. Returns false when the message is dropped.
bool OSSDLHost::Enqueue(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    // Like the system's, pointer moves are coalesced: only the latest position waits.
    if (message == OS_WM_MOUSEMOVE && mQueueCount > 0)
    {
        // Only the newest message is looked at. A move is never merged across a click or key that
        // came between, so their order holds.
        OSMessage& last = mQueue[(mQueueHead + mQueueCount - 1) % kQueueSize];
        if (last.mMessage == OS_WM_MOUSEMOVE && last.mWindow == window)
        {
            last.mWParam = wParam;
            last.mLParam = lParam;
            return true;
        }
    }
    if (mQueueCount == kQueueSize)
    {
        // Logged once per overflow; taking a message out in PeekMessage arms the log again.
        if (!mQueueFullLogged)
            OSLog("OSSDLHost: message queue full, message 0x%X dropped", message);
        mQueueFullLogged = true;
        return false;
    }
    OSMessage& m = mQueue[(mQueueHead + mQueueCount) % kQueueSize];
    m.mWindow = window;
    m.mMessage = message;
    m.mWParam = wParam;
    m.mLParam = lParam;
    mQueueCount++;
    return true;
}

// Turns one SDL event into zero or more queued messages. Events for unknown windows, unmapped keys
// and unhandled types produce nothing. No window procedure is called from here; that waits for
// DispatchMessage.
void OSSDLHost::Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        // A request to quit becomes a close message for each open window, leaving the decision to
        // the window procedures.
        for (int i = 0; i < kMaxWindows; i++)
            if (mWindows[i].mSDLWindow)
                Enqueue(HandleOf(&mWindows[i]), OS_WM_CLOSE, 0, 0);
        return;
    case SDL_WINDOWEVENT:
    {
        Window* w = FindBySDLId(event.window.windowID);
        if (!w)
            return;
        OSWindowHandle h = HandleOf(w);
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: Enqueue(h, OS_WM_SIZE, OS_SIZE_RESTORED, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED: Enqueue(h, OS_WM_SIZE, OS_SIZE_MINIMIZED, 0); break;
        case SDL_WINDOWEVENT_MAXIMIZED: Enqueue(h, OS_WM_SIZE, OS_SIZE_MAXIMIZED, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Enqueue(h, OS_WM_ACTIVATE, OS_WA_ACTIVE, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Enqueue(h, OS_WM_ACTIVATE, OS_WA_INACTIVE, 0); break;
        case SDL_WINDOWEVENT_CLOSE: Enqueue(h, OS_WM_CLOSE, 0, 0); break;
        default: break;
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        Window* w = FindBySDLId(event.key.windowID);
        int key = VirtualKeyOf(event.key.keysym.sym);
        if (!w || key == 0)
            return;
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        // Laid out like Win32 key messages: the low word is a repeat count of 1, and bit 29 tells
        // that Alt is held.
        OSLPARAM lParam = 1 | (alt ? OS_KF_ALTDOWN : 0);
        if (event.type == SDL_KEYDOWN)
        {
            // Bit 30 says the key was already down, which lets the receiver tell auto-repeat from
            // a first press.
            if (event.key.repeat)
                lParam |= OSLPARAM(1) << 30;
            Enqueue(HandleOf(w), alt ? OS_WM_SYSKEYDOWN : OS_WM_KEYDOWN, static_cast<OSWPARAM>(key), lParam);
            // Text input reports printable characters only; the erase key comes as a character too.
            if (key == OS_VK_BACK && !alt)
                Enqueue(HandleOf(w), OS_WM_CHAR, OS_VK_BACK, lParam);
        }
        else
        {
            // A release always has the key down before it (bit 30) and marks the change to up (bit
            // 31).
            lParam |= (OSLPARAM(1) << 30) | (OSLPARAM(1) << 31);
            Enqueue(HandleOf(w), alt ? OS_WM_SYSKEYUP : OS_WM_KEYUP, static_cast<OSWPARAM>(key), lParam);
        }
        return;
    }
    case SDL_TEXTINPUT:
    {
        Window* w = FindBySDLId(event.text.windowID);
        if (!w)
            return;
        const char* text = event.text.text;
        u32 code;
        int n;
        // One event may carry several characters, and each becomes its own message. Decoding stops
        // at the terminating zero.
        while ((n = DecodeUTF8(text, &code)) > 0)
        {
            Enqueue(HandleOf(w), OS_WM_CHAR, code, 1);
            text += n;
        }
        return;
    }
    case SDL_MOUSEMOTION:
    {
        Window* w = FindBySDLId(event.motion.windowID);
        if (!w)
            return;
        OSWPARAM buttons = (event.motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
        // Coordinates are packed into 16 bits each and read back signed: -5 travels as 0xFFFB and
        // OSGetXLParam returns -5.
        Enqueue(HandleOf(w), OS_WM_MOUSEMOVE, buttons, OSMakeLParam(event.motion.x, event.motion.y));
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        Window* w = FindBySDLId(event.button.windowID);
        if (!w)
            return;
        if (event.button.button != SDL_BUTTON_LEFT)
        {
            // A press of another button between two left presses keeps them from forming a double
            // click.
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mClicks.Reset();
            return;
        }
        OSLPARAM position = OSMakeLParam(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONUP)
        {
            Enqueue(HandleOf(w), OS_WM_LBUTTONUP, 0, position);
            return;
        }
        // SDL's own click count takes presses 32 pixels apart as one place: the host counts.
        bool doubleClick = mClicks.Press(w, event.button.timestamp, event.button.x, event.button.y) &&
                           (w->mClass->mStyle & OS_CS_DBLCLKS);
        // The double-click message replaces the second button-down instead of following it. The
        // tracker is fed even for classes that did not ask for double clicks, which then get an
        // ordinary button-down.
        Enqueue(HandleOf(w), doubleClick ? OS_WM_LBUTTONDBLCLK : OS_WM_LBUTTONDOWN, 1, position);
        return;
    }
    default: return;
    }
}

void OSSDLHost::PumpEvents()
{
    if (!mStarted)
        return;
    SDL_Event event;
    // Drains SDL completely, so messages land in the host's queue in the order SDL delivered the
    // events.
    while (SDL_PollEvent(&event))
        Translate(event);
}

// Returns the oldest message that passes both filters. Without remove it stays queued and the next
// call can return it again.
bool OSSDLHost::PeekMessage(OSMessage* message, OSWindowHandle window, u32 first, u32 last, bool remove)
{
    PumpEvents();
    for (int i = 0; i < mQueueCount; i++)
    {
        const OSMessage& m = mQueue[(mQueueHead + i) % kQueueSize];
        // The quit message has no window, so a caller that filters by window never sees it.
        if (window && m.mWindow != window)
            continue;
        if ((first || last) && (m.mMessage < first || m.mMessage > last))
            continue;
        *message = m;
        if (remove)
        {
            // Closes the gap by moving the older messages one slot towards the tail and then
            // advancing the head. Taking B from A, B, C copies A over B and leaves A, C in order.
            for (int j = i; j > 0; j--)
                mQueue[(mQueueHead + j) % kQueueSize] = mQueue[(mQueueHead + j - 1) % kQueueSize];
            mQueueHead = (mQueueHead + 1) % kQueueSize;
            mQueueCount--;
            mQueueFullLogged = false;
        }
        return true;
    }
    return false;
}

OSLRESULT OSSDLHost::DispatchMessage(const OSMessage& message)
{
    // A quit message or one for a destroyed window finds no slot and gives 0, so the message loop
    // must recognise quit itself.
    Window* w = Find(message.mWindow);
    if (!w)
        return 0;
    return w->mProc(message.mWindow, message.mMessage, message.mWParam, message.mLParam);
}

bool OSSDLHost::PostMessage(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    return Enqueue(window, message, wParam, lParam);
}

void OSSDLHost::PostQuitMessage(int exitCode)
{
    // Queued behind the messages already waiting, so those are handled first. The exit code
    // travels in wParam.
    Enqueue(nullptr, OS_WM_QUIT, static_cast<OSWPARAM>(exitCode), 0);
}

OSLRESULT OSSDLHost::DefWindowProc(OSWindowHandle, u32, OSWPARAM, OSLPARAM)
{
    // No default action exists: a procedure that passes OS_WM_CLOSE on here keeps its window and
    // must call DestroyWindow itself.
    return 0;
}

int OSSDLHost::GetSystemMetrics(int index)
{
    switch (index)
    {
    case OS_SM_CXSCREEN:
    case OS_SM_CYSCREEN:
    {
        // The size is that of the first display's desktop mode, or 0 when SDL cannot tell.
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return 0;
        return index == OS_SM_CXSCREEN ? mode.w : mode.h;
    }
    // The same constants as in ClientRectOf, so a caller who adds them up gets the client size
    // wanted: 800 + 2 * 2 by 600 + 2 * 2 + 24 is 804 by 628 framed.
    case OS_SM_CXFIXEDFRAME: return kFrameWidth;
    case OS_SM_CYFIXEDFRAME: return kFrameHeight;
    case OS_SM_CYCAPTION: return kCaptionHeight;
    default: return 0;
    }
}

bool OSSDLHost::GetWorkArea(OSRect* area)
{
    SDL_Rect r;
    // SDL gives a position and size, while OSRect holds edges; right and bottom lie just past the
    // area.
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return false;
    area->mLeft = r.x;
    area->mTop = r.y;
    area->mRight = r.x + r.w;
    area->mBottom = r.y + r.h;
    return true;
}

bool OSSDLHost::GetCurrentDisplayMode(OSDisplayMode* mode)
{
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(0, &m) != 0)
        return false;
    mode->mWidth = m.w;
    mode->mHeight = m.h;
    // Counts the format's significant bits, so a mode stored in 32 bits without alpha reports 24.
    mode->mBitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    mode->mFrequency = m.refresh_rate;
    return true;
}

bool OSSDLHost::EnumDisplayMode(int index, OSDisplayMode* mode)
{
    SDL_DisplayMode m;
    // SDL's count is negative on failure, so index 0 is already past the end and
    // OSDisplayManager's loop stops at once.
    if (index < 0 || index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &m) != 0)
        return false;
    mode->mWidth = m.w;
    mode->mHeight = m.h;
    mode->mBitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    mode->mFrequency = m.refresh_rate;
    return true;
}

bool OSSDLHost::ChangeDisplayMode(const OSDisplayMode& mode)
{
    // Full screen covers the desktop in its own mode, so only that mode can be applied.
    OSDisplayMode current;
    if (!GetCurrentDisplayMode(&current))
        return false;
    // Only the size is compared. On a 1920x1080 desktop a request for 1920x1080 succeeds whatever
    // its depth and frequency, without touching the display, and 1280x720 is refused.
    if (current.mWidth == mode.mWidth && current.mHeight == mode.mHeight)
        return true;
    OSLog("OSSDLHost::ChangeDisplayMode: %dx%d is not the desktop mode", mode.mWidth, mode.mHeight);
    return false;
}

int OSSDLHost::GetScreenSaverActive()
{
    return SDL_IsScreenSaverEnabled() ? 1 : 0;
}

void OSSDLHost::SetScreenSaverActive(int active)
{
    if (active)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void OSSDLHost::KeepAwake(bool on)
{
    // Shares one SDL switch with SetScreenSaverActive, so the latest call of either wins. Turning
    // it off enables the screen saver whatever its state was before.
    SetScreenSaverActive(on ? 0 : 1);
}

int OSSDLHost::MessageBox(const char* text, const char* caption, int type, int icon)
{
    u32 flags = icon == OS_MB_ICONERROR         ? SDL_MESSAGEBOX_ERROR
                : icon == OS_MB_ICONINFORMATION ? SDL_MESSAGEBOX_INFORMATION
                                                : 0;
    // The single button answers both Return and Escape. Button ids are the result codes
    // themselves, so SDL's answer needs no translation.
    SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, OS_IDOK, "OK"}};
    SDL_MessageBoxButtonData yesNoCancel[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, OS_IDYES, "Yes"},
                                              {0, OS_IDNO, "No"},
                                              {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, OS_IDCANCEL, "Cancel"}};
    bool question = type == OS_MB_YESNOCANCEL;
    SDL_MessageBoxData data;
    memset(&data, 0, sizeof(data));
    data.flags = flags;
    data.title = caption ? caption : "";
    // SDL's box does not wrap: a long line would make it wider than the screen.
    std::string wrapped = OSWrapMessageText(text, kMessageBoxColumns);
    // Points into wrapped, which must live until the box has closed.
    data.message = wrapped.c_str();
    data.numbuttons = question ? 3 : 1;
    data.buttons = question ? yesNoCancel : ok;
    int answer = -1;
    // The answer stays negative when the box is closed without a button. The text then goes to the
    // log, and the caller gets Cancel or OK, just as when no host is installed.
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0)
    {
        OSLog("%s: %s", data.title, text ? text : "");
        return question ? OS_IDCANCEL : OS_IDOK;
    }
    return answer;
}

OSCursorHandle OSSDLHost::LoadCursor(int resource)
{
    if (resource == OS_IDC_GAME_CURSOR)
    {
        // Made once and shared, so callers must not free the handle. After a failure the pointer
        // stays null and the next call tries again.
        if (!mGameCursor)
        {
            SDL_Surface* surface = SurfaceOf(kHostCursorRGBA, kHostCursorWidth, kHostCursorHeight);
            if (surface)
            {
                mGameCursor = SDL_CreateColorCursor(surface, kHostCursorHotX, kHostCursorHotY);
                // SDL copies the pixels into the cursor, so the temporary surface can go.
                SDL_FreeSurface(surface);
            }
        }
        return reinterpret_cast<OSCursorHandle>(mGameCursor);
    }
    if (resource == OS_IDC_ARROW)
    {
        if (!mArrowCursor)
            mArrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return reinterpret_cast<OSCursorHandle>(mArrowCursor);
    }
    return nullptr;
}

OSIconHandle OSSDLHost::LoadIcon(int resource)
{
    if (resource != OS_IDI_APPLICATION_ICON)
        return nullptr;
    // The handle is an SDL surface, which CreateWindow casts back for the window icon. The surface
    // is kept because later windows may use it too.
    if (!mIcon)
        mIcon = SurfaceOf(kHostIconRGBA, kHostIconWidth, kHostIconHeight);
    return reinterpret_cast<OSIconHandle>(mIcon);
}

void OSSDLHost::SetCursor(OSCursorHandle cursor)
{
    // Null leaves the present cursor in place instead of hiding it.
    if (cursor)
        SDL_SetCursor(reinterpret_cast<SDL_Cursor*>(cursor));
}

void OSSDLHost::SetClassCursor(OSWindowHandle window, OSCursorHandle cursor)
{
    Window* w = Find(window);
    // The class is shared, so the change holds for later windows of the class too. SDL has one
    // cursor for the whole program, so it is also switched at once below.
    if (w)
        const_cast<WindowClass*>(w->mClass)->mCursor = cursor;
    SetCursor(cursor);
}

// The GL picture covers the whole client area, so a class background never shows.
void OSSDLHost::SetClassBackground(OSWindowHandle, u8, u8, u8) {}

u32 OSSDLHost::GetTime()
{
    // Counts from SDL's start and wraps after about 49 days, so times should be compared by
    // unsigned subtraction.
    return SDL_GetTicks();
}

void OSSDLHost::Sleep(u32 ms)
{
    SDL_Delay(ms);
}

// Linux timers have no system-wide period to set: the period calls are kept as no-ops.
bool OSSDLHost::GetTimerMinPeriod(u32* period)
{
    *period = 1;
    return true;
}

void OSSDLHost::BeginTimerPeriod(u32) {}

void OSSDLHost::EndTimerPeriod(u32) {}

OSDCHandle OSSDLHost::GetDC(OSWindowHandle window)
{
    // A device context is the window handle under another type. Nothing is allocated, so ReleaseDC
    // has nothing to do.
    return Find(window) ? reinterpret_cast<OSDCHandle>(window) : nullptr;
}

void OSSDLHost::ReleaseDC(OSWindowHandle, OSDCHandle) {}

// SDL fixed the format when the window was made, so 1 is the single number offered, and only for a
// window with OpenGL. The requested colour and depth bits are not compared.
int OSSDLHost::ChoosePixelFormat(OSDCHandle dc, const OSPixelFormat& format)
{
    Window* w = Find(reinterpret_cast<OSWindowHandle>(dc));
    if (!w || !format.mOpenGL || !format.mDrawToWindow || !format.mRGBA)
        return 0;
    return (SDL_GetWindowFlags(w->mSDLWindow) & SDL_WINDOW_OPENGL) ? 1 : 0;
}

bool OSSDLHost::SetPixelFormat(OSDCHandle dc, int number, const OSPixelFormat&)
{
    Window* w = Find(reinterpret_cast<OSWindowHandle>(dc));
    // Only checks that the number is the one ChoosePixelFormat gives.
    return w && number == 1 && (SDL_GetWindowFlags(w->mSDLWindow) & SDL_WINDOW_OPENGL);
}

OSGLContextHandle OSSDLHost::CreateGLContext(OSDCHandle dc)
{
    Window* w = Find(reinterpret_cast<OSWindowHandle>(dc));
    if (!w)
        return nullptr;
    // SDL also makes the new context current, which setting the swap interval below relies on.
    SDL_GLContext context = SDL_GL_CreateContext(w->mSDLWindow);
    if (!context)
    {
        OSLog("SDL_GL_CreateContext failed: %s", SDL_GetError());
        return nullptr;
    }
    // The main loop paces itself; waiting for the display's refresh would slow every pass.
    SDL_GL_SetSwapInterval(0);
    return reinterpret_cast<OSGLContextHandle>(context);
}

bool OSSDLHost::MakeCurrent(OSDCHandle dc, OSGLContextHandle context)
{
    Window* w = Find(reinterpret_cast<OSWindowHandle>(dc));
    // Without a valid window only a release is possible: a null context detaches the current one,
    // and a real context fails.
    if (!w)
        return context == nullptr && SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    if (SDL_GL_MakeCurrent(w->mSDLWindow, reinterpret_cast<SDL_GLContext>(context)) != 0)
    {
        OSLog("SDL_GL_MakeCurrent failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

void OSSDLHost::DeleteGLContext(OSGLContextHandle context)
{
    if (context)
        SDL_GL_DeleteContext(reinterpret_cast<SDL_GLContext>(context));
}

void OSSDLHost::SwapBuffers(OSDCHandle dc)
{
    // Shows the back buffer; an unknown device context is ignored.
    if (Window* w = Find(reinterpret_cast<OSWindowHandle>(dc)))
        SDL_GL_SwapWindow(w->mSDLWindow);
}

void* OSSDLHost::GetGLProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

void OSSDLHost::StartTextInput()
{
    // Lets SDL send the text events that Translate turns into OS_WM_CHAR.
    SDL_StartTextInput();
}

void OSSDLHost::StopTextInput()
{
    SDL_StopTextInput();
}
