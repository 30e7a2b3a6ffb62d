/*
 * Opens one SDL window with an OpenGL 2.1 context on first use and reads its pixels back for the
 * tests. Get has to come first, since the other methods work on the context it made current.
 */
#include "GLContext.h"

#include <GL/gl.h>
#include <SDL.h>
#include <cstring>

// The outcome of the first call is kept in statics: later calls return the same context, or null
// with the same reason, without trying again.
GLContext* GLContext::Get(std::string* reason)
{
    static GLContext* context = nullptr;
    static std::string failure;
    if (context || !failure.empty())
    {
        *reason = failure;
        return context;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        failure = std::string("SDL_Init: ") + SDL_GetError();
        *reason = failure;
        return nullptr;
    }
    // These attributes act only on windows created afterwards, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("engine_render_gl_tests", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window)
    {
        failure = std::string("SDL_CreateWindow: ") + SDL_GetError();
        *reason = failure;
        return nullptr;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl)
    {
        failure = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        *reason = failure;
        return nullptr;
    }
    context = new GLContext();
    context->mWindow = window;
    context->mContext = gl;
    return context;
}

void GLContext::Swap()
{
    SDL_GL_SwapWindow((SDL_Window*)mWindow);
}

std::vector<unsigned char> GLContext::Pixel(int x, int y)
{
    std::vector<unsigned char> rgba(4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so y = 0 reads row 767. In a double-buffered context the
    // read is from the back buffer by default, so it belongs before Swap.
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<unsigned char> GLContext::ReadWindow()
{
    std::vector<unsigned char> bottomUp(kWidth * kHeight * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    // Top row 0 comes from GL row 767, and so on down.
    for (int y = 0; y < kHeight; ++y)
        memcpy(&topDown[y * kWidth * 4], &bottomUp[(kHeight - 1 - y) * kWidth * 4], kWidth * 4);
    return topDown;
}
