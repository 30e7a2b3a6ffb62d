#pragma once

#include <cstdint>

#include "engine/core/IGTypes.h"

// Opaque handles handed out by the installed host; null means none.
typedef struct OSWindowTag* OSWindowHandle;
typedef struct OSDeviceContextTag* OSDCHandle;
typedef struct OSGLContextTag* OSGLContextHandle;
typedef struct OSCursorTag* OSCursorHandle;
typedef struct OSIconTag* OSIconHandle;
typedef struct OSModuleTag* OSModuleHandle;

typedef uintptr_t OSWPARAM;
typedef intptr_t OSLPARAM;
typedef intptr_t OSLRESULT;

typedef OSLRESULT (*OSWindowProc)(OSWindowHandle window, u32 message, OSWPARAM wParam, OSLPARAM lParam);

// Window messages, with the numbers the window procedure expects.
enum
{
    OS_WM_NULL = 0x0000,
    OS_WM_CREATE = 0x0001,
    OS_WM_DESTROY = 0x0002,
    OS_WM_SIZE = 0x0005,
    OS_WM_ACTIVATE = 0x0006,
    OS_WM_CLOSE = 0x0010,
    OS_WM_QUIT = 0x0012,
    OS_WM_KEYDOWN = 0x0100,
    OS_WM_KEYUP = 0x0101,
    OS_WM_CHAR = 0x0102,
    OS_WM_SYSKEYDOWN = 0x0104,
    OS_WM_SYSKEYUP = 0x0105,
    OS_WM_CTLCOLOREDIT = 0x0133,
    OS_WM_CTLCOLORSTATIC = 0x0138,
    OS_WM_MOUSEMOVE = 0x0200,
    OS_WM_LBUTTONDOWN = 0x0201,
    OS_WM_LBUTTONUP = 0x0202,
    OS_WM_LBUTTONDBLCLK = 0x0203
};

// wParam of OS_WM_SIZE.
enum
{
    OS_SIZE_RESTORED = 0,
    OS_SIZE_MINIMIZED = 1,
    OS_SIZE_MAXIMIZED = 2
};

// Low word of wParam of OS_WM_ACTIVATE.
enum
{
    OS_WA_INACTIVE = 0,
    OS_WA_ACTIVE = 1,
    OS_WA_CLICKACTIVE = 2
};

// lParam of key messages: bit 29 is set while Alt is held.
const OSLPARAM OS_KF_ALTDOWN = OSLPARAM(1) << 29;

// Virtual-key codes. Digits and letters are their upper-case ASCII codes (0x30-0x39, 0x41-0x5A).
enum
{
    OS_VK_BACK = 0x08,
    OS_VK_TAB = 0x09,
    OS_VK_RETURN = 0x0D,
    OS_VK_SHIFT = 0x10,
    OS_VK_CONTROL = 0x11,
    OS_VK_MENU = 0x12,
    OS_VK_ESCAPE = 0x1B,
    OS_VK_SPACE = 0x20,
    OS_VK_LEFT = 0x25,
    OS_VK_UP = 0x26,
    OS_VK_RIGHT = 0x27,
    OS_VK_DOWN = 0x28,
    OS_VK_DELETE = 0x2E,
    OS_VK_LWIN = 0x5B,
    OS_VK_RWIN = 0x5C,
    OS_VK_F1 = 0x70
};

// System metrics indices.
enum
{
    OS_SM_CXSCREEN = 0,
    OS_SM_CYSCREEN = 1,
    OS_SM_CYCAPTION = 4,
    OS_SM_CXFIXEDFRAME = 7,
    OS_SM_CYFIXEDFRAME = 8
};

// Window styles.
enum : u32
{
    OS_WS_POPUP = 0x80000000u,
    OS_WS_VISIBLE = 0x10000000u,
    OS_WS_CAPTION = 0x00C00000u,
    OS_WS_SYSMENU = 0x00080000u,
    OS_WS_MINIMIZEBOX = 0x00020000u
};

// Window class styles.
enum : u32
{
    OS_CS_VREDRAW = 0x0001u,
    OS_CS_HREDRAW = 0x0002u,
    OS_CS_DBLCLKS = 0x0008u,
    OS_CS_OWNDC = 0x0020u
};

// ShowWindow commands.
enum
{
    OS_SW_HIDE = 0,
    OS_SW_SHOWNORMAL = 1,
    OS_SW_MINIMIZE = 6,
    OS_SW_SHOW = 5
};

// Icons of message boxes.
enum
{
    OS_MB_ICONNONE = 0,
    OS_MB_ICONERROR = 0x10,
    OS_MB_ICONINFORMATION = 0x40
};

// Resources built into the program.
enum
{
    OS_IDI_APPLICATION_ICON = 101,
    OS_IDC_GAME_CURSOR = 102,
    OS_IDC_ARROW = 32512
};

struct OSMessage
{
    OSWindowHandle mWindow; // null for thread messages (the quit message)
    u32 mMessage;
    OSWPARAM mWParam;
    OSLPARAM mLParam;
};

struct OSRect
{
    int mLeft;
    int mTop;
    int mRight;
    int mBottom;
};

// The framed window's rectangle in screen pixels and how it is shown.
struct OSWindowPlacement
{
    int mShowCommand;
    OSRect mRect;
};

struct OSWindowClass
{
    const char* mName;
    u32 mStyle;
    OSWindowProc mProc;
    OSIconHandle mIcon;
    OSCursorHandle mCursor;
};

struct OSPixelFormat
{
    bool mDrawToWindow;
    bool mOpenGL;
    bool mDoubleBuffer;
    bool mRGBA;
    int mColorBits;
    int mDepthBits;
};

// A display mode: size in pixels, colour depth and refresh rate.
struct OSDisplayMode
{
    int mWidth;
    int mHeight;
    int mBitsPerPixel;
    int mFrequency;
};

inline u16 OSLoWord(OSWPARAM value)
{
    return static_cast<u16>(value & 0xFFFF);
}
inline u16 OSHiWord(OSWPARAM value)
{
    return static_cast<u16>((value >> 16) & 0xFFFF);
}
// Packs two 16-bit words the way mouse messages carry a position (x low, y high).
inline OSLPARAM OSMakeLParam(int low, int high)
{
    return static_cast<OSLPARAM>((static_cast<u32>(high & 0xFFFF) << 16) | static_cast<u32>(low & 0xFFFF));
}
// Signed words, so positions left of or above the window stay negative.
inline int OSGetXLParam(OSLPARAM value)
{
    return static_cast<s16>(value & 0xFFFF);
}
inline int OSGetYLParam(OSLPARAM value)
{
    return static_cast<s16>((value >> 16) & 0xFFFF);
}
