/*
 * Replaces the GL functions with ones that draw nothing and write each call down as text. Tests
 * hand the table from RecordingGL to the code they check and then read the call list, the loaded
 * matrices or the quads. Some calls also update a small model of GL state: matrix mode, modelview
 * matrix, array pointers and bound texture. DrawArrays combines that state into a RecordedQuad. It
 * is all global, and ClearGLCalls empties the lists but leaves the state as it was.
 */
#include "RecordingGL.h"

#include <cstdio>
#include <cstring>

namespace
{
std::vector<std::string> gCalls;
std::vector<std::vector<float>> gMatrices;
std::vector<RecordedQuad> gQuads;
// The last matrix passed to LoadMatrixf in any mode. LoadIdentity does not change it.
float gMatrix[16];
GLenum gMatrixMode = GL_MODELVIEW;
// Starts as all zeros, so quad corners come out as (0, 0) until a modelview matrix or the identity
// has been loaded.
float gModelView[16];
const void* gVertex = nullptr;
GLint gVertexSize = 0;
const void* gColor = nullptr;
const void* gTexCoord = nullptr;
// Starts at 1 because GL reserves texture name 0. Names only count up, so a deleted one is not
// handed out again.
GLuint gNextName = 1;
GLuint gBound = 0;

// Values without a case come out in hex. That includes combined bits: clearing colour and depth
// together gives "0x4100". Numbers that GL uses for several names get the one listed here, so 1
// always reads "ONE".
std::string Name(GLenum e)
{
    switch (e)
    {
    case GL_BLEND: return "BLEND";
    case GL_TEXTURE_2D: return "TEXTURE_2D";
    case GL_SCISSOR_TEST: return "SCISSOR_TEST";
    case GL_VERTEX_ARRAY: return "VERTEX_ARRAY";
    case GL_COLOR_ARRAY: return "COLOR_ARRAY";
    case GL_TEXTURE_COORD_ARRAY: return "TEXTURE_COORD_ARRAY";
    case GL_FLOAT: return "FLOAT";
    case GL_UNSIGNED_BYTE: return "UNSIGNED_BYTE";
    case GL_UNSIGNED_SHORT: return "UNSIGNED_SHORT";
    case GL_TRIANGLES: return "TRIANGLES";
    case GL_TRIANGLE_FAN: return "TRIANGLE_FAN";
    case GL_TRIANGLE_STRIP: return "TRIANGLE_STRIP";
    case GL_SRC_ALPHA: return "SRC_ALPHA";
    case GL_ONE_MINUS_SRC_ALPHA: return "ONE_MINUS_SRC_ALPHA";
    case GL_ONE: return "ONE";
    case GL_PROJECTION: return "PROJECTION";
    case GL_MODELVIEW: return "MODELVIEW";
    case GL_TEXTURE_MIN_FILTER: return "MIN_FILTER";
    case GL_TEXTURE_MAG_FILTER: return "MAG_FILTER";
    case GL_GENERATE_MIPMAP: return "GENERATE_MIPMAP";
    case GL_TEXTURE_WRAP_S: return "WRAP_S";
    case GL_TEXTURE_WRAP_T: return "WRAP_T";
    case GL_LINEAR: return "LINEAR";
    case GL_LINEAR_MIPMAP_LINEAR: return "LINEAR_MIPMAP_LINEAR";
    case GL_CLAMP_TO_EDGE: return "CLAMP_TO_EDGE";
    case GL_UNPACK_ALIGNMENT: return "UNPACK_ALIGNMENT";
    case GL_RGBA8: return "RGBA8";
    case GL_RGBA: return "RGBA";
    case GL_RGB: return "RGB";
    case GL_ALPHA: return "ALPHA";
    case GL_UNSIGNED_SHORT_4_4_4_4: return "UNSIGNED_SHORT_4_4_4_4";
    case GL_UNSIGNED_SHORT_5_5_5_1: return "UNSIGNED_SHORT_5_5_5_1";
    case GL_UNSIGNED_SHORT_5_6_5: return "UNSIGNED_SHORT_5_6_5";
    case GL_COLOR_BUFFER_BIT: return "COLOR_BUFFER_BIT";
    case GL_DEPTH_BUFFER_BIT: return "DEPTH_BUFFER_BIT";
    default:
    {
        // The longest text is "0x" with eight digits and the end mark, 11 characters.
        char text[16];
        snprintf(text, sizeof(text), "0x%X", e);
        return text;
    }
    }
}

std::string Num(double v)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", v);
    return text;
}

void Record(const std::string& call)
{
    gCalls.push_back(call);
}

void Enable(GLenum cap)
{
    Record("Enable(" + Name(cap) + ")");
}
void Disable(GLenum cap)
{
    Record("Disable(" + Name(cap) + ")");
}
void EnableClientState(GLenum a)
{
    Record("EnableClientState(" + Name(a) + ")");
}
void DisableClientState(GLenum a)
{
    Record("DisableClientState(" + Name(a) + ")");
}
void VertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p)
{
    // Only the address is kept. DrawArrays reads through it later, so the array has to stay alive
    // until the draw.
    gVertex = p;
    gVertexSize = size;
    Record("VertexPointer(" + Num(size) + "," + Name(type) + "," + Num(stride) + ")");
}
void ColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p)
{
    gColor = p;
    Record("ColorPointer(" + Num(size) + "," + Name(type) + "," + Num(stride) + ")");
}
void TexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p)
{
    gTexCoord = p;
    Record("TexCoordPointer(" + Num(size) + "," + Name(type) + "," + Num(stride) + ")");
}
void DrawArrays(GLenum mode, GLint first, GLsizei count)
{
    Record("DrawArrays(" + Name(mode) + "," + Num(first) + "," + Num(count) + ")");
    // Only four-vertex draws with two coordinates per vertex count as quads. The corners are read
    // as tightly packed floats from the start of the array; first and the stride appear in the
    // text but do not move the reading position.
    if (gVertex && gVertexSize == 2 && count == 4)
    {
        RecordedQuad quad;
        const float* v = (const float*)gVertex;
        for (int i = 0; i < 4; ++i)
        {
            // The matrix is column-major, so the translation sits in elements 12 and 13. With
            // scale 2 in element 0 and 10 in element 12, x = 3 becomes 16.
            quad.x[i] = gModelView[0] * v[i * 2] + gModelView[4] * v[i * 2 + 1] + gModelView[12];
            quad.y[i] = gModelView[1] * v[i * 2] + gModelView[5] * v[i * 2 + 1] + gModelView[13];
        }
        // Takes the four colour bytes of the first vertex as one number, or 0 without a pointer.
        // Switching the colour array on or off does not affect this.
        quad.color = gColor ? *(const unsigned*)gColor : 0;
        quad.texture = gBound;
        gQuads.push_back(quad);
    }
}
void DrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid*)
{
    Record("DrawElements(" + Name(mode) + "," + Num(count) + "," + Name(type) + ")");
}
void BindTexture(GLenum target, GLuint texture)
{
    gBound = texture;
    Record("BindTexture(" + Name(target) + "," + Num(texture) + ")");
}
void GenTextures(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i)
        names[i] = gNextName++;
    Record("GenTextures(" + Num(n) + ")");
}
void DeleteTextures(GLsizei n, const GLuint* names)
{
    // The text names only the first texture, and the check on n avoids reading an empty list. The
    // bound texture is left alone.
    Record("DeleteTextures(" + Num(n) + "," + Num(n > 0 ? names[0] : 0) + ")");
}
void TexParameteri(GLenum target, GLenum pname, GLint param)
{
    // The mipmap switch is a plain 0 or 1 and is printed as a number; Name would turn 1 into
    // "ONE". The other parameters are treated as GL constants.
    std::string value = (pname == GL_GENERATE_MIPMAP) ? Num(param) : Name((GLenum)param);
    Record("TexParameteri(" + Name(target) + "," + Name(pname) + "," + value + ")");
}
void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border, GLenum format,
                GLenum type, const GLvoid* pixels)
{
    // Pixel contents are not kept, only whether a pointer was given.
    Record("TexImage2D(" + Name(target) + "," + Num(level) + "," + Name((GLenum)internalFormat) + "," + Num(w) + "," +
           Num(h) + "," + Num(border) + "," + Name(format) + "," + Name(type) + "," + (pixels ? "data" : "null") + ")");
}
void PixelStorei(GLenum pname, GLint param)
{
    Record("PixelStorei(" + Name(pname) + "," + Num(param) + ")");
}
void BlendFunc(GLenum s, GLenum d)
{
    Record("BlendFunc(" + Name(s) + "," + Name(d) + ")");
}
void DepthMask(GLboolean flag)
{
    Record(std::string("DepthMask(") + (flag ? "TRUE" : "FALSE") + ")");
}
void Clear(GLbitfield mask)
{
    Record("Clear(" + Name(mask) + ")");
}
void ClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    Record("ClearColor(" + Num(r) + "," + Num(g) + "," + Num(b) + "," + Num(a) + ")");
}
void Viewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    Record("Viewport(" + Num(x) + "," + Num(y) + "," + Num(w) + "," + Num(h) + ")");
}
void Scissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    Record("Scissor(" + Num(x) + "," + Num(y) + "," + Num(w) + "," + Num(h) + ")");
}
void MatrixMode(GLenum mode)
{
    gMatrixMode = mode;
    Record("MatrixMode(" + Name(mode) + ")");
}
void LoadMatrixf(const GLfloat* m)
{
    memcpy(gMatrix, m, sizeof(gMatrix));
    // Projection matrices go into the list and gMatrix too, but only a modelview matrix may move
    // the recorded quads.
    if (gMatrixMode == GL_MODELVIEW)
        memcpy(gModelView, m, sizeof(gModelView));
    gMatrices.push_back(std::vector<float>(m, m + 16));
    Record("LoadMatrixf");
}
void LoadIdentity()
{
    // Only the modelview copy is reset. The matrix list gets no entry, so it holds explicit loads
    // alone.
    if (gMatrixMode == GL_MODELVIEW)
    {
        memset(gModelView, 0, sizeof(gModelView));
        gModelView[0] = gModelView[5] = gModelView[10] = gModelView[15] = 1.0f;
    }
    Record("LoadIdentity");
}
void Flush()
{
    Record("Flush");
}
GLenum GetError()
{
    Record("GetError");
    // 0 is GL_NO_ERROR, so a caller that polls until no error is left stops after one call.
    return 0;
}

// Filled by position, so the order must follow the members of IGGLFunctions. Several functions
// share a signature, Enable and Disable for instance, and swapping those would still compile.
const IGGLFunctions kRecording = {
    Enable,          Disable,    EnableClientState, DisableClientState, VertexPointer, ColorPointer,
    TexCoordPointer, DrawArrays, DrawElements,      BindTexture,        GenTextures,   DeleteTextures,
    TexParameteri,   TexImage2D, PixelStorei,       BlendFunc,          DepthMask,     Clear,
    ClearColor,      Viewport,   Scissor,           MatrixMode,         LoadMatrixf,   LoadIdentity,
    Flush,           GetError,
};
} // namespace

const IGGLFunctions* RecordingGL()
{
    return &kRecording;
}
std::vector<std::string>& GLCalls()
{
    return gCalls;
}
// Pointers, matrices in use, the bound texture and the next texture name survive, so a test can
// set up first, clear, and then look only at the calls that follow.
void ClearGLCalls()
{
    gCalls.clear();
    gMatrices.clear();
    gQuads.clear();
}
// Points at the global copy, so the next LoadMatrixf changes what the caller sees. LoadedMatrices
// keeps the earlier ones.
const float* LastLoadedMatrix()
{
    return gMatrix;
}
std::vector<std::vector<float>>& LoadedMatrices()
{
    return gMatrices;
}
const void* LastVertexPointer()
{
    return gVertex;
}
const void* LastColorPointer()
{
    return gColor;
}
const void* LastTexCoordPointer()
{
    return gTexCoord;
}
std::vector<RecordedQuad>& RecordedQuads()
{
    return gQuads;
}
