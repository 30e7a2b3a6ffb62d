#pragma once
#include <GL/gl.h>

// Every GL call of the renderer goes through this table, so a recording double can
// stand in for libGL. Entry points are the GL 1.1 ones exported by libGL.
struct IGGLFunctions
{
    void (*Enable)(GLenum cap);
    void (*Disable)(GLenum cap);
    void (*EnableClientState)(GLenum array);
    void (*DisableClientState)(GLenum array);
    void (*VertexPointer)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*ColorPointer)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*TexCoordPointer)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count);
    void (*DrawElements)(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices);
    void (*BindTexture)(GLenum target, GLuint texture);
    void (*GenTextures)(GLsizei n, GLuint* textures);
    void (*DeleteTextures)(GLsizei n, const GLuint* textures);
    void (*TexParameteri)(GLenum target, GLenum pname, GLint param);
    void (*TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const GLvoid* pixels);
    void (*PixelStorei)(GLenum pname, GLint param);
    void (*BlendFunc)(GLenum sfactor, GLenum dfactor);
    void (*DepthMask)(GLboolean flag);
    void (*Clear)(GLbitfield mask);
    void (*ClearColor)(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
    void (*Viewport)(GLint x, GLint y, GLsizei width, GLsizei height);
    void (*Scissor)(GLint x, GLint y, GLsizei width, GLsizei height);
    void (*MatrixMode)(GLenum mode);
    void (*LoadMatrixf)(const GLfloat* m);
    void (*LoadIdentity)();
    void (*Flush)();
    GLenum (*GetError)();
};

// The table bound to the system libGL.
const IGGLFunctions* IGGetSystemGL();

// Looks up a GL entry point by name in the current context (the host's proc lookup).
typedef void* (*IGGLProcLookup)(const char* name);

// Start-up check of the GL 2.0 entry points; logs each missing one and any GL error.
// Always true: nothing in the renderer depends on them.
bool IGCheckGLEntryPoints(IGGLProcLookup lookup, const IGGLFunctions* gl = IGGetSystemGL());
