#pragma once

#include "engine/platform/host/OSHostTypes.h"

// The operating-system services the application shell needs, in the shape it expects.
// One host is installed for the whole process (the SDL host in the program, the scripted
// host in tests); every call runs on the main thread.
class OSHost
{
public:
    virtual ~OSHost();

    // Windows. Positions and sizes of CreateWindow and placements are of the framed window.
    virtual bool RegisterWindowClass(const OSWindowClass& windowClass) = 0;
    // Sends OS_WM_CREATE to the class procedure before returning.
    virtual OSWindowHandle CreateWindow(const char* className, const char* title, u32 style, int x, int y, int width,
                                        int height) = 0;
    // Sends OS_WM_DESTROY to the class procedure before the window goes.
    virtual void DestroyWindow(OSWindowHandle window) = 0;
    virtual void SetWindowUserData(OSWindowHandle window, void* data) = 0;
    virtual void* GetWindowUserData(OSWindowHandle window) = 0;
    virtual void ShowWindow(OSWindowHandle window, int command) = 0;
    virtual void UpdateWindow(OSWindowHandle window) = 0;
    virtual bool GetWindowPlacement(OSWindowHandle window, OSWindowPlacement* placement) = 0;
    virtual bool SetWindowPlacement(OSWindowHandle window, const OSWindowPlacement& placement) = 0;
    virtual void SetWindowStyle(OSWindowHandle window, u32 style) = 0;
    // Covers the whole display (on) or gives the window back its own placement (off).
    virtual void SetWindowFullscreen(OSWindowHandle window, bool on) = 0;
    virtual void SetFocus(OSWindowHandle window) = 0;
    // While captured, mouse messages reach the window wherever the pointer is.
    virtual void SetCapture(OSWindowHandle window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual OSModuleHandle GetModuleHandle() = 0;

    // Messages. PeekMessage never waits; with a window only that window's messages are taken
    // (the quit message belongs to no window); first..last filters the ids, 0..0 takes any.
    virtual bool PeekMessage(OSMessage* message, OSWindowHandle window, u32 first, u32 last, bool remove) = 0;
    virtual OSLRESULT DispatchMessage(const OSMessage& message) = 0;
    virtual bool PostMessage(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    virtual OSLRESULT DefWindowProc(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam) = 0;

    // Screen.
    virtual int GetSystemMetrics(int index) = 0;
    // The work area of the primary monitor (the screen minus panels).
    virtual bool GetWorkArea(OSRect* area) = 0;
    virtual bool GetCurrentDisplayMode(OSDisplayMode* mode) = 0;
    // Raw modes of the primary display by index; false past the last one.
    virtual bool EnumDisplayMode(int index, OSDisplayMode* mode) = 0;
    // A temporary full-screen mode change, undone when the program ends.
    virtual bool ChangeDisplayMode(const OSDisplayMode& mode) = 0;
    virtual int GetScreenSaverActive() = 0;
    virtual void SetScreenSaverActive(int active) = 0;
    // Keeps the system and the display awake while on.
    virtual void KeepAwake(bool on) = 0;

    // A modal box; type OS_MB_OK or OS_MB_YESNOCANCEL; returns OS_IDOK, OS_IDYES, OS_IDNO or OS_IDCANCEL.
    virtual int MessageBox(const char* text, const char* caption, int type, int icon) = 0;

    // Cursors and icons: OS_IDC_GAME_CURSOR, OS_IDC_ARROW, OS_IDI_APPLICATION_ICON.
    virtual OSCursorHandle LoadCursor(int resource) = 0;
    virtual OSIconHandle LoadIcon(int resource) = 0;
    virtual void SetCursor(OSCursorHandle cursor) = 0;
    virtual void SetClassCursor(OSWindowHandle window, OSCursorHandle cursor) = 0;
    virtual void SetClassBackground(OSWindowHandle window, u8 red, u8 green, u8 blue) = 0;

    // Time in milliseconds.
    virtual u32 GetTime() = 0;
    virtual void Sleep(u32 ms) = 0;
    virtual bool GetTimerMinPeriod(u32* period) = 0;
    virtual void BeginTimerPeriod(u32 period) = 0;
    virtual void EndTimerPeriod(u32 period) = 0;

    // OpenGL context of a window.
    virtual OSDCHandle GetDC(OSWindowHandle window) = 0;
    virtual void ReleaseDC(OSWindowHandle window, OSDCHandle dc) = 0;
    // A format number above 0, or 0 when none fits.
    virtual int ChoosePixelFormat(OSDCHandle dc, const OSPixelFormat& format) = 0;
    virtual bool SetPixelFormat(OSDCHandle dc, int number, const OSPixelFormat& format) = 0;
    virtual OSGLContextHandle CreateGLContext(OSDCHandle dc) = 0;
    // A null context releases the current one.
    virtual bool MakeCurrent(OSDCHandle dc, OSGLContextHandle context) = 0;
    virtual void DeleteGLContext(OSGLContextHandle context) = 0;
    virtual void SwapBuffers(OSDCHandle dc) = 0;
    virtual void* GetGLProcAddress(const char* name) = 0;
    // False when GL calls reach no driver (tests): callers then skip their own GL calls.
    virtual bool HasGLDriver() = 0;

    // Characters typed arrive as OS_WM_CHAR (wParam = the code point) while text input is on.
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
};

// The installed host (not owned); null until one is installed.
OSHost* OSGetHost();
void OSSetHost(OSHost* host);

// Routes the core's OSMessageBox to the installed host (no icon); OK when no host is installed.
int OSHostMessageBoxHook(const char* text, const char* caption, int type);
