/*
 * Sets up, drives and takes down a whole game inside one test. SetUp readies the classes, the GL
 * context, the data folder and the host, and StartGame then builds the application on top of them.
 * The input and scene helpers work through mWindow and mApp, so they need a successful StartGame
 * first. Time passes only through Step, which the waiting and input helpers call in turn.
 */
#include "GameFixture.h"

#include <ftw.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "engine/core/OSMessageBox.h"
#include "engine/platform/host/OSHost.h"
#include "engine/render/GLContext.h"
#include "framework/FWClassRegistry.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"
#include "game/shell/GRegisterGameClasses.h"
#include "game/shell/GWindow.h"

namespace
{
IGWindow* MakeGameWindow()
{
    return GWindow::Create();
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // remove() takes both files and empty folders. A non-zero result ends the nftw walk.
    return remove(path);
}
} // namespace

void RegisterGameTestClasses()
{
    FWRegisterFrameworkClasses();
    GRegisterGameClasses();
}

void GameFixture::SetUp()
{
    RegisterGameTestClasses();
    std::string reason;
    ASSERT_NE(GLContext::Get(&reason), nullptr) << "no GL context: " << reason;

    const char* previous = getenv("XDG_DATA_HOME");
    // The flag keeps an unset variable apart from one set to an empty string.
    mHadDataHome = previous != nullptr;
    if (previous)
        mSavedDataHome = previous;
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/calvento-game-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    mDataHome = folder;
    setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
    // No sound card in tests: the mixer runs on SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    mHost.SetScreenSize(1024, 768);
    OSSetHost(&mHost);
    OSSetMessageBoxHook(&OSHostMessageBoxHook);
    // The flag is static, so a value left by an earlier test in the same process would carry over.
    GWindow::sStartupFailed = false;
    if (mAutoStart)
        StartGame();
}

void GameFixture::TearDown()
{
    // The application is deleted while the host, the hook and the data folder are still there.
    // GoogleTest also runs TearDown after a fatal failure in SetUp, when mApp is still null and
    // the delete does nothing.
    delete mApp;
    mApp = nullptr;
    mWindow = nullptr;
    OSSetMessageBoxHook(nullptr);
    OSSetHost(nullptr);
    // FTW_DEPTH visits a folder's contents before the folder, so it is empty when remove() reaches
    // it. FTW_PHYS keeps the walk from following symbolic links out of the tree.
    if (!mDataHome.empty())
        nftw(mDataHome.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    if (mHadDataHome)
        setenv("XDG_DATA_HOME", mSavedDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

void GameFixture::StartGame()
{
    mApp = new OSApplication(&MakeGameWindow);
    ASSERT_TRUE(mApp->Init());
    mWindow = static_cast<GWindow*>(mApp->mGameWindow);
    ASSERT_NE(mWindow, nullptr);
}

void GameFixture::Step()
{
    mHost.Advance(kStepMs);
    mWindow->Update(kStepMs);
    mWindow->Draw();
}

void GameFixture::Steps(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

void GameFixture::Advance(float seconds)
{
    int frames = 0;
    // Rounds up to whole frames: 0.5 s needs 32 frames, as 31 give only 0.496 s.
    while (frames * kStepMs * 0.001f < seconds)
        ++frames;
    Steps(frames);
}

bool GameFixture::RunUntilScene(const char* name, float maxSeconds)
{
    // The check comes before the step, so a scene already on the stack costs no frame. The check
    // after the loop covers the last step.
    for (float t = 0.0f; t <= maxSeconds; t += kStepMs * 0.001f)
    {
        if (FindScene(name))
            return true;
        Step();
    }
    return FindScene(name) != nullptr;
}

void GameFixture::SkipOpeningCards()
{
    for (int i = 0; i < 2 && TopScene() && TopScene()->IsPlayingIntro(); ++i)
        Tap(512.0f, 700.0f);
}

bool GameFixture::ReachFirstNameEntry()
{
    if (!RunUntilScene("main_menu", 5.0f))
        return false;
    SkipOpeningCards();
    return RunUntilScene("enter_name", 1.0f);
}

void GameFixture::DropPendingTasks()
{
    for (int i = 0; i < mWindow->mTasks.Count(); ++i)
        delete mWindow->mTasks[i];
    // The list is cleared right after the deletes, so the next update finds no dangling pointers.
    mWindow->mTasks.Clear();
}

void GameFixture::Tap(float x, float y)
{
    mWindow->OnTouchDown(x, y, 1);
    mWindow->OnTouchUp(x, y, 1);
    Advance(GWindow::kTapDelay);
    Step();
}

void GameFixture::DoubleClick(float x, float y)
{
    mWindow->OnTouchDown(x, y, 1);
    mWindow->OnTouchUp(x, y, 1);
    // The double click gets whole coordinates, 10.7 becoming 10, while the presses around it keep
    // their fractions.
    mWindow->OnDoubleTap(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)), 1);
    mWindow->OnTouchUp(x, y, 1);
    Advance(GWindow::kTapDelay);
    Step();
}

void GameFixture::Drag(float fromX, float fromY, float toX, float toY, int moves)
{
    mWindow->OnTouchDown(fromX, fromY, 1);
    Step();
    for (int i = 1; i <= moves; ++i)
    {
        // t ends at exactly 1, so the last move lands on the release point: four moves from 0 to
        // 100 go to 25, 50, 75 and 100.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        mWindow->OnTouchMove(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t, 1);
        Step();
    }
    mWindow->OnTouchUp(toX, toY, 1);
    Step();
}

void GameFixture::Type(const char* text)
{
    // The cast through unsigned char keeps bytes above 127 from being sign-extended into huge
    // codes. One frame follows the whole text, not each character.
    for (const char* c = text; *c; ++c)
        mApp->HandleMessage(mApp->mWindow, OS_WM_CHAR, static_cast<OSWPARAM>(static_cast<unsigned char>(*c)), 0);
    Step();
}

void GameFixture::KeyDown(int key)
{
    mApp->HandleMessage(mApp->mWindow, OS_WM_KEYDOWN, static_cast<OSWPARAM>(key), 0);
    Step();
}

GGameScene* GameFixture::FindScene(const char* name)
{
    for (int i = 0; i < mWindow->mScenes.Count(); ++i)
        if (strcmp(mWindow->mScenes[i]->mStrId.CStr(), name) == 0)
            return mWindow->mScenes[i];
    return nullptr;
}

GGameScene* GameFixture::TopScene()
{
    return mWindow->GetTopScene();
}

std::vector<std::string> GameFixture::SceneNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < mWindow->mScenes.Count(); ++i)
        names.push_back(mWindow->mScenes[i]->mStrId.CStr());
    return names;
}

std::vector<unsigned char> GameFixture::ReadFrame()
{
    std::string reason;
    GLContext* context = GLContext::Get(&reason);
    // Draws without an update, so reading a frame does not move game time.
    mWindow->Draw();
    return context ? context->ReadWindow() : std::vector<unsigned char>();
}

bool GameFixture::WriteFramePng(const std::string& path, const std::vector<unsigned char>& rgba)
{
    const int width = GLContext::kWidth, height = GLContext::kHeight;
    // The row loop below indexes by the fixed window size, so a buffer of another size must be
    // turned away first.
    if (rgba.size() != static_cast<size_t>(width) * height * 4)
        return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failed write below ends in the
    // same clean-up as a failed creation.
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rgba[static_cast<size_t>(y) * width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return true;
}
