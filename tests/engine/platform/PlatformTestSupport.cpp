/*
 * Supplies a fake game window and a fixture that runs the application on a scripted host. Calls on
 * the window turn into short strings in one global list, which TakeEvents hands over and empties.
 * A test calls Start once after SetUp, then drives the application with Send or the host's queue
 * and compares the strings.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

#include <cstdio>

#include "engine/core/OSMessageBox.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGGraphics2D.h"

std::vector<std::string> gGameEvents;
FakeGameWindow* FakeGameWindow::sLast = nullptr;

namespace
{
// The arguments are doubles so that one %g format serves integers and floats; a format with fewer
// fields ignores the rest. %g keeps six significant digits, so 1234567 would read 1.23457e+06.
void Record(const char* format, double a = 0, double b = 0)
{
    char line[128];
    snprintf(line, sizeof(line), format, a, b);
    gGameEvents.push_back(line);
}

// Entries are matched to IGGLFunctions by position, so their order and signatures must follow that
// struct. The last one returns 0, which is GL_NO_ERROR.
const IGGLFunctions kNoGL = {
    [](GLenum) {},
    [](GLenum) {},
    [](GLenum) {},
    [](GLenum) {},
    [](GLint, GLenum, GLsizei, const GLvoid*) {},
    [](GLint, GLenum, GLsizei, const GLvoid*) {},
    [](GLint, GLenum, GLsizei, const GLvoid*) {},
    [](GLenum, GLint, GLsizei) {},
    [](GLenum, GLsizei, GLenum, const GLvoid*) {},
    [](GLenum, GLuint) {},
    [](GLsizei, GLuint*) {},
    [](GLsizei, const GLuint*) {},
    [](GLenum, GLenum, GLint) {},
    [](GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {},
    [](GLenum, GLint) {},
    [](GLenum, GLenum) {},
    [](GLboolean) {},
    [](GLbitfield) {},
    [](GLclampf, GLclampf, GLclampf, GLclampf) {},
    [](GLint, GLint, GLsizei, GLsizei) {},
    [](GLint, GLint, GLsizei, GLsizei) {},
    [](GLenum) {},
    [](const GLfloat*) {},
    []() {},
    []() {},
    []() -> GLenum { return 0; },
};
} // namespace

FakeGameWindow::FakeGameWindow() : mOnUpdate(nullptr)
{
    mOrientationMode = IG_ORIENTATION_LANDSCAPE;
    sLast = this;
    Record("created");
}

FakeGameWindow::~FakeGameWindow()
{
    Record("deleted");
    // A newer window may already have taken sLast, and its pointer must stay.
    if (sLast == this)
        sLast = nullptr;
}

void FakeGameWindow::Draw()
{
    Record("draw");
}

void FakeGameWindow::Update(u32 ms)
{
    Record("update %g", ms);
    if (mOnUpdate)
        mOnUpdate(this);
}

void FakeGameWindow::OnTouchDown(float x, float y, int)
{
    Record("down %g %g", x, y);
}
void FakeGameWindow::OnTouchUp(float x, float y, int)
{
    Record("up %g %g", x, y);
}
void FakeGameWindow::OnTouchMove(float x, float y, int)
{
    Record("touchmove %g %g", x, y);
}
void FakeGameWindow::OnPointerMove(float x, float y)
{
    Record("move %g %g", x, y);
}
void FakeGameWindow::OnPause(bool paused)
{
    Record("pause %g", paused ? 1 : 0);
}
void FakeGameWindow::OnFullscreenChanged(bool on)
{
    Record("fullscreen %g", on ? 1 : 0);
}
void FakeGameWindow::OnDoubleTap(float x, float y, int)
{
    Record("doubletap %g %g", x, y);
}
void FakeGameWindow::OnDeactivate(int reason)
{
    Record("deactivate %g", reason);
}

bool FakeGameWindow::OnKeyDown(int key)
{
    Record("key %g", key);
    return true;
}

IGGraphics2D* FakeGameWindow::CreateGraphics()
{
    return new IGGraphics2D(&kNoGL);
}

IGWindow* MakeFakeGameWindow()
{
    return new FakeGameWindow();
}
IGWindow* MakeNoGameWindow()
{
    return nullptr;
}

void ApplicationTest::SetUp()
{
    gGameEvents.clear();
    OSSetHost(&mHost);
    OSSetMessageBoxHook(&OSHostMessageBoxHook);
}

// The application goes first, while the host and the hook it may call are still installed.
void ApplicationTest::TearDown()
{
    delete mApp;
    mApp = nullptr;
    OSSetMessageBoxHook(nullptr);
    OSSetHost(nullptr);
}

// Calls and events of the start-up are discarded, even when it fails, so a test sees only what
// follows and does not find "created" among its events.
bool ApplicationTest::Start(OSGameWindowFactory factory)
{
    mApp = new OSApplication(factory);
    bool ok = mApp->Init();
    mHost.ClearCalls();
    gGameEvents.clear();
    return ok;
}

// Goes straight to the handler, past the host's queue, and returns its result.
OSLRESULT ApplicationTest::Send(u32 message, OSWPARAM wParam, OSLPARAM lParam)
{
    return mApp->HandleMessage(mApp->mWindow, message, wParam, lParam);
}

std::vector<std::string> ApplicationTest::TakeEvents()
{
    std::vector<std::string> events;
    events.swap(gGameEvents);
    return events;
}
