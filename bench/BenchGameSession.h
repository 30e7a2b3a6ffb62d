#pragma once

#include <SDL.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>

#include "engine/core/OSLog.h"
#include "framework/FWClassRegistry.h"
#include "game/shell/GRegisterGameClasses.h"

// What a benchmark that runs the game needs around it: a fresh data folder (XDG_DATA_HOME), a quiet
// log, SDL's silent audio, a hidden 1024 x 768 window with a GL context, and the scene classes.
// Everything is given back, the folder removed, when the session goes.
class BenchGameSession
{
public:
    explicit BenchGameSession(const char* title)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!mkdtemp(mDataHome))
            return;
        mHaveFolder = true;
        setenv("XDG_DATA_HOME", mDataHome, 1);
        OSSetLogSink(&Quiet);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        mWindow = SDL_CreateWindow(title, 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        mContext = mWindow ? SDL_GL_CreateContext(mWindow) : nullptr;
        if (!mContext)
        {
            fprintf(stderr, "no GL context: %s\n", SDL_GetError());
            return;
        }
        FWRegisterFrameworkClasses();
        GRegisterGameClasses();
    }

    ~BenchGameSession()
    {
        if (mContext)
            SDL_GL_DeleteContext(mContext);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        SDL_Quit();
        OSSetLogSink(nullptr);
        if (mHaveFolder)
            nftw(mDataHome, &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    BenchGameSession(const BenchGameSession&) = delete;
    BenchGameSession& operator=(const BenchGameSession&) = delete;

    bool Ok() const { return mContext != nullptr; }

private:
    static void Quiet(const char*, const char*) {}
    static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

    char mDataHome[32] = "/tmp/calvento-bench-XXXXXX";
    bool mHaveFolder = false;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
};
