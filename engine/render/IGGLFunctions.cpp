/*
 * Binds the renderer's function table to the system OpenGL library and probes a list of newer
 * entry points at start-up. The probe only writes to the log.
 */
#include "engine/render/IGGLFunctions.h"

#include "engine/core/OSLog.h"

#include <errno.h>

namespace
{
// The initialisers are matched by position, so their order must follow the fields of
// IGGLFunctions. Swapping two with the same signature, such as glEnable and glDisable, would still
// compile.
const IGGLFunctions kSystemGL = {
    glEnable,          glDisable,    glEnableClientState, glDisableClientState, glVertexPointer, glColorPointer,
    glTexCoordPointer, glDrawArrays, glDrawElements,      glBindTexture,        glGenTextures,   glDeleteTextures,
    glTexParameteri,   glTexImage2D, glPixelStorei,       glBlendFunc,          glDepthMask,     glClear,
    glClearColor,      glViewport,   glScissor,           glMatrixMode,         glLoadMatrixf,   glLoadIdentity,
    glFlush,           glGetError,
};

const char* const kEntryPoints[] = {
    "glActiveTexture",
    "glCreateProgram",
    "glDeleteProgram",
    "glLinkProgram",
    "glValidateProgram",
    "glUseProgram",
    "glGetProgramiv",
    "glGetProgramInfoLog",
    "glCreateShader",
    "glDeleteShader",
    "glShaderSource",
    "glCompileShader",
    "glAttachShader",
    "glDetachShader",
    "glGetShaderiv",
    "glGetShaderInfoLog",
    "glGetAttribLocation",
    "glVertexAttribPointer",
    "glEnableVertexAttribArray",
    "glDisableVertexAttribArray",
    "glGetUniformLocation",
    "glUniformMatrix3fv",
    "glUniformMatrix4fv",
    "glUniform1i",
    "glUniform1fv",
    "glUniform3fv",
    "glUniform4fv",
};
} // namespace

const IGGLFunctions* IGGetSystemGL()
{
    return &kSystemGL;
}

bool IGCheckGLEntryPoints(IGGLProcLookup lookup, const IGGLFunctions* gl)
{
    for (const char* name : kEntryPoints)
    {
        // Without a lookup function each name is logged as not found.
        void* entry = lookup ? lookup(name) : nullptr;
        if (!entry)
            OSLog("Loading extension '%s' fail (%d)\n", name, errno);
    }
    // Reading the error also clears it, so a later check does not report it again.
    GLenum error = gl->GetError();
    if (error != 0)
        OSLog("OpenGL error 0x%X\n", (unsigned)error);
    return true;
}
