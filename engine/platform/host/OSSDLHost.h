/*
 * Declares a host that keeps its windows, window classes and waiting messages in fixed arrays
 * inside the object itself. Callers hold opaque handles, and the private lookups lead from a
 * handle or an SDL window id to a Window slot. SDL events come in through PumpEvents and Translate
 * and become entries in the message ring, from which PeekMessage serves the caller. Init has to
 * succeed before a window can be shown.
 */
#pragma once

#include "engine/platform/host/OSHost.h"
#include "engine/platform/host/OSHostInput.h"

// Only pointers and references to these appear below, so forward declarations are enough and
// includers don't pull in the SDL headers. SDL_Event has to be declared as a union, as SDL defines
// it; another keyword would clash with that definition.
struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

// The real host over SDL2: one SDL window per created window, SDL events turned into window
// messages, the desktop's full screen, an OpenGL context through SDL.
class OSSDLHost : public OSHost
{
public:
    OSSDLHost();
    ~OSSDLHost() override;

    // Starts SDL's video; false and one "no display: ..." line on standard error when there is
    // no desktop to show a window on (unless SDL_VIDEODRIVER chooses a driver).
    bool Init();
    void Shutdown();

    // Hands a checked web address to the desktop's browser; installed as the core's URL opener.
    static void OpenURL(const char* url);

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
    bool HasGLDriver() override { return true; }
    void StartTextInput() override;
    void StopTextInput() override;

private:
    struct WindowClass
    {
        // An array inside the slot, so the name can outlive the caller's string; 64 bytes hold at
        // most 63 characters and the terminator.
        char mName[64];
        u32 mStyle;
        OSWindowProc mProc;
        OSIconHandle mIcon;
        OSCursorHandle mCursor;
    };
    struct Window
    {
        SDL_Window* mSDLWindow;
        // Points at a class slot of the same host, so that slot must stay unchanged while a window
        // uses it.
        const WindowClass* mClass;
        OSWindowProc mProc;
        void* mUserData;
        u32 mStyle;
        bool mFullscreen;
        OSWindowPlacement mPlacement; // the windowed placement kept while in full screen
    };
    enum
    {
        kMaxClasses = 4,
        kMaxWindows = 4,
        kQueueSize = 256
    };

    Window* Find(OSWindowHandle window);
    // SDL events name their window by a numeric id rather than by pointer or handle, hence this
    // second lookup.
    Window* FindBySDLId(u32 id);
    OSWindowHandle HandleOf(Window* window);
    void PumpEvents();
    void Translate(const SDL_Event& event);
    // False when the queue is full (the message is dropped).
    bool Enqueue(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam);
    // The pair converts between a window's outer rectangle and its client area, with the style
    // deciding how much frame there is. They have to stay exact inverses: a mismatch of one pixel
    // would move or resize a window whose placement is read and written back.
    void ClientRectOf(u32 style, const OSRect& framed, OSRect* client);
    void FramedRectOf(u32 style, const OSRect& client, OSRect* framed);

    bool mStarted;
    WindowClass mClasses[kMaxClasses];
    Window mWindows[kMaxWindows];
    OSMessage mQueue[kQueueSize]; // fixed ring: no allocation while messages flow
    // Head and count together describe the ring, and positions wrap at kQueueSize: with the head
    // at 250 and 10 messages waiting, the next free slot is (250 + 10) % 256 = 4.
    int mQueueHead;
    int mQueueCount;
    bool mQueueFullLogged;
    SDL_Cursor* mGameCursor;
    SDL_Cursor* mArrowCursor;
    SDL_Surface* mIcon;
    bool mCaptured;
    OSDoubleClickTracker mClicks;
};
