// The two gameplay figures, each against a baseline measured in the same run:
//  R_render: the search scene's frame of the first level of pack 0 (picture, forty heads-up markers, the
//    clock, flying texts of five finds and a miss, the hint effect running), drawn by the game,
//    against one batched draw of the very quads that frame sent to GL (recorded from it), with the
//    same textures and blend modes, in the same order, one glDrawArrays per change of state.
//  R_level: the level loader (GWindow::ShowLevelLoader, its bar's 2 s of update time fed as fast
//    as the frames run, until the "search" scene is on the stack), and the level scene load with
//    its texture lists alone, against the raw decode and upload of the images that load brought in.
// Needs a display (run it under Xvfb) and the generated assets of the build folder (run it there).
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchGameSession.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/platform/OSApplication.h"
#include "engine/platform/host/OSScriptedHost.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGTexture.h"
#include "framework/FWClassRegistry.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GRegisterGameClasses.h"
#include "game/shell/GTextObject.h"
#include "game/shell/GWindow.h"

namespace
{
// Update time of one frame. The loader bar's 2 s therefore take 125 frames, however fast they run.
const unsigned kStepMs = 16;

// The renderer's GL table. It holds the system entry points while timing; for the one recorded
// frame some entries are swapped for recorders that pass the call on.
IGGLFunctions gTable;

// ---- Recording one frame's draws -------------------------------------------------------------

struct ArrayPointer
{
    // The recorder's copy of what one gl*Pointer call set. It holds the address and not the data,
    // so the elements must be read while the draw call is being made.
    GLint size = 0;
    GLenum type = GL_FLOAT;
    // 0 means tightly packed, as in GL; Element turns it into the real step.
    GLsizei stride = 0;
    const GLvoid* data = nullptr;
    bool on = false;
};

// The position is already multiplied by the modelview matrix, so draws made under different
// matrices can share one array.
struct BatchVertex
{
    float x, y, u, v;
    u32 colour;
};

// A run of triangles drawn with one state.
struct DrawRun
{
    GLuint texture; // 0: untextured
    bool blend;
    GLenum src, dst;
    // Both count vertices in the recorded array, not triangles.
    GLint first;
    GLsizei count;
};

// A shadow of the GL state that decides how a triangle looks, together with the triangles gathered
// so far. The Rec functions keep it current, and Capture reads it at each draw.
struct Recorder
{
    GLenum matrixMode = GL_MODELVIEW;
    // Column by column as in GL, so elements 12 and 13 hold the translation. BeginRecording fills
    // it from GL.
    float modelview[16];
    ArrayPointer vertex, colour, texCoord;
    bool texturing = false;
    GLuint texture = 0;
    bool blend = false;
    GLenum src = GL_ONE, dst = GL_ZERO;
    int drawCalls = 0;
    // The batched draw does not repeat viewport changes, so they are counted and reported.
    int viewportChanges = 0;
    std::vector<BatchVertex> vertices;
    std::vector<DrawRun> runs;
};

// A global, because GL entry points are plain functions with no argument through which a recorder
// could be passed.
Recorder gRec;

// Gives null for an array that is not recorded; the callers then only pass the call on to GL.
ArrayPointer* ArrayOf(GLenum array)
{
    switch (array)
    {
    case GL_VERTEX_ARRAY: return &gRec.vertex;
    case GL_COLOR_ARRAY: return &gRec.colour;
    case GL_TEXTURE_COORD_ARRAY: return &gRec.texCoord;
    default: return nullptr;
    }
}

// Like the other Rec functions, notes the state and then makes the real call, so the recorded
// frame is drawn as usual.
void RecEnable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D)
        gRec.texturing = true;
    else if (cap == GL_BLEND)
        gRec.blend = true;
    glEnable(cap);
}

void RecDisable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D)
        gRec.texturing = false;
    else if (cap == GL_BLEND)
        gRec.blend = false;
    glDisable(cap);
}

void RecEnableClientState(GLenum array)
{
    if (ArrayPointer* a = ArrayOf(array))
        a->on = true;
    glEnableClientState(array);
}

void RecDisableClientState(GLenum array)
{
    if (ArrayPointer* a = ArrayOf(array))
        a->on = false;
    glDisableClientState(array);
}

void SetPointer(ArrayPointer& a, GLint size, GLenum type, GLsizei stride, const GLvoid* data)
{
    a.size = size;
    a.type = type;
    a.stride = stride;
    a.data = data;
}

void RecVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* data)
{
    SetPointer(gRec.vertex, size, type, stride, data);
    glVertexPointer(size, type, stride, data);
}

void RecColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* data)
{
    SetPointer(gRec.colour, size, type, stride, data);
    glColorPointer(size, type, stride, data);
}

void RecTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* data)
{
    SetPointer(gRec.texCoord, size, type, stride, data);
    glTexCoordPointer(size, type, stride, data);
}

void RecBindTexture(GLenum target, GLuint texture)
{
    if (target == GL_TEXTURE_2D)
        gRec.texture = texture;
    glBindTexture(target, texture);
}

void RecBlendFunc(GLenum src, GLenum dst)
{
    gRec.src = src;
    gRec.dst = dst;
    glBlendFunc(src, dst);
}

void RecMatrixMode(GLenum mode)
{
    gRec.matrixMode = mode;
    glMatrixMode(mode);
}

// Only the modelview matrix is noted. Projection loads go straight to GL, and the batched draw
// uses the projection it finds there.
void RecLoadMatrixf(const GLfloat* m)
{
    if (gRec.matrixMode == GL_MODELVIEW)
        memcpy(gRec.modelview, m, sizeof(gRec.modelview));
    glLoadMatrixf(m);
}

void RecLoadIdentity()
{
    if (gRec.matrixMode == GL_MODELVIEW)
    {
        memset(gRec.modelview, 0, sizeof(gRec.modelview));
        // The diagonal of a 4 x 4 matrix, the rest having just been cleared.
        gRec.modelview[0] = gRec.modelview[5] = gRec.modelview[10] = gRec.modelview[15] = 1.0f;
    }
    glLoadIdentity();
}

void RecViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    ++gRec.viewportChanges;
    glViewport(x, y, w, h);
}

// naturalSize is the byte size of one element and counts only when the stride is 0. Two packed
// floats take 8 bytes, so index 3 starts at byte 24.
const u8* Element(const ArrayPointer& a, int index, int naturalSize)
{
    GLsizei stride = a.stride ? a.stride : naturalSize;
    return static_cast<const u8*>(a.data) + static_cast<size_t>(index) * stride;
}

// Does on the CPU what GL would do with the modelview matrix, for x and y only: z adds its share
// to them and is then dropped, as the batch has two-component positions.
BatchVertex VertexAt(int index)
{
    // Opaque white and texture coordinates of 0 stand unless the arrays supply values.
    BatchVertex out = {0.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu};
    const float* p = reinterpret_cast<const float*>(Element(gRec.vertex, index, gRec.vertex.size * 4));
    float x = p[0], y = p[1], z = gRec.vertex.size > 2 ? p[2] : 0.0f;
    const float* m = gRec.modelview;
    // With a scale of 2 and a translation of 10, an x of 3 becomes 16.
    out.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    out.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    // An untextured draw may leave the coordinate array switched on, so texturing is tested as
    // well.
    if (gRec.texturing && gRec.texCoord.on && gRec.texCoord.data)
    {
        const float* t = reinterpret_cast<const float*>(Element(gRec.texCoord, index, gRec.texCoord.size * 4));
        out.u = t[0];
        out.v = t[1];
    }
    // Copied as four bytes in memory order, which is how DrawBatched hands the colour back to GL.
    if (gRec.colour.on && gRec.colour.data)
        memcpy(&out.colour, Element(gRec.colour, index, 4), 4);
    return out;
}

// Appends the draw's triangles (strips and fans unrolled) to the run of the current state.
void Capture(GLenum mode, const std::vector<int>& indices)
{
    // Counted before the tests below, so a draw that adds no triangles still appears in the game's
    // number of draws.
    ++gRec.drawCalls;
    // VertexAt reads the positions as floats, so any other type has to stop here.
    if (!gRec.vertex.on || !gRec.vertex.data || gRec.vertex.type != GL_FLOAT)
        return;
    std::vector<int> triangles;
    int n = static_cast<int>(indices.size());
    if (mode == GL_TRIANGLES)
        triangles = indices;
    else if (mode == GL_TRIANGLE_STRIP)
        for (int i = 2; i < n; ++i)
        {
            // A strip of n indices gives n - 2 triangles: 0 1 2 3 becomes 0 1 2 and 1 2 3.
            triangles.push_back(indices[i - 2]);
            triangles.push_back(indices[i - 1]);
            triangles.push_back(indices[i]);
        }
    else if (mode == GL_TRIANGLE_FAN)
        for (int i = 2; i < n; ++i)
        {
            // The first index is shared by the whole fan: 0 1 2 3 becomes 0 1 2 and 0 2 3.
            triangles.push_back(indices[0]);
            triangles.push_back(indices[i - 1]);
            triangles.push_back(indices[i]);
        }
    // Points, lines and other modes not unrolled above leave the list empty and must not open a
    // run without vertices.
    if (triangles.empty())
        return;
    // State that has no effect is brought to one value: texture 0 when texturing is off, GL_ONE
    // and GL_ZERO when blending is off. Leftover settings then cannot split a run.
    DrawRun run = {gRec.texturing ? gRec.texture : 0u,       gRec.blend,
                   gRec.blend ? gRec.src : GL_ONE,           gRec.blend ? gRec.dst : GL_ZERO,
                   static_cast<GLint>(gRec.vertices.size()), 0};
    // Compared only with the last run, because joining with an earlier one would change the
    // drawing order. Two neighbouring quads sent as strips in the same state become one run of 12
    // vertices.
    if (gRec.runs.empty() || gRec.runs.back().texture != run.texture || gRec.runs.back().blend != run.blend ||
        gRec.runs.back().src != run.src || gRec.runs.back().dst != run.dst)
        gRec.runs.push_back(run);
    for (int index : triangles)
        gRec.vertices.push_back(VertexAt(index));
    // A run is opened with a count of 0 and grows here with each draw that joins it.
    gRec.runs.back().count += static_cast<GLsizei>(triangles.size());
}

// Turns the range into a list of indices, so that Capture handles both kinds of draw: first 4 and
// count 3 give 4, 5, 6.
void RecDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    std::vector<int> indices;
    for (GLsizei i = 0; i < count; ++i)
        indices.push_back(first + i);
    Capture(mode, indices);
    glDrawArrays(mode, first, count);
}

void RecDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* data)
{
    std::vector<int> indices;
    for (GLsizei i = 0; i < count; ++i)
    {
        // The index type decides the width of each entry, so the pointer is cast before it is
        // indexed.
        if (type == GL_UNSIGNED_SHORT)
            indices.push_back(static_cast<const GLushort*>(data)[i]);
        else if (type == GL_UNSIGNED_BYTE)
            indices.push_back(static_cast<const GLubyte*>(data)[i]);
        else
            indices.push_back(static_cast<int>(static_cast<const GLuint*>(data)[i]));
    }
    Capture(mode, indices);
    glDrawElements(mode, count, type, data);
}

// Fills one ArrayPointer from GL's own answers. glGetIntegerv returns enums as plain integers too,
// so one variable serves for size, type and stride.
void ReadArray(GLenum array, GLenum sizeName, GLenum typeName, GLenum strideName, GLenum pointerName, ArrayPointer& out)
{
    GLint value = 0;
    out.on = glIsEnabled(array) == GL_TRUE;
    glGetIntegerv(sizeName, &value);
    out.size = value;
    glGetIntegerv(typeName, &value);
    out.type = static_cast<GLenum>(value);
    glGetIntegerv(strideName, &value);
    out.stride = value;
    GLvoid* pointer = nullptr;
    glGetPointerv(pointerName, &pointer);
    out.data = pointer;
}

// Starts from what GL holds now: the renderer skips calls for state it set in earlier frames.
void BeginRecording()
{
    // Drops the triangles and runs of an earlier recording; the frame can be recorded more than
    // once in a run.
    gRec = Recorder();
    GLint value = 0;
    glGetIntegerv(GL_MATRIX_MODE, &value);
    gRec.matrixMode = static_cast<GLenum>(value);
    glGetFloatv(GL_MODELVIEW_MATRIX, gRec.modelview);
    ReadArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
              GL_VERTEX_ARRAY_POINTER, gRec.vertex);
    gRec.colour.on = glIsEnabled(GL_COLOR_ARRAY) == GL_TRUE;
    ReadArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_POINTER,
              gRec.colour);
    ReadArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
              GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER, gRec.texCoord);
    gRec.texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    gRec.texture = static_cast<GLuint>(value);
    gRec.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    glGetIntegerv(GL_BLEND_SRC, &value);
    gRec.src = static_cast<GLenum>(value);
    glGetIntegerv(GL_BLEND_DST, &value);
    gRec.dst = static_cast<GLenum>(value);

    // The renderer was given the address of gTable, so swapping entries here redirects its calls
    // without building a new renderer. The state is read first, so the shadow is complete before
    // the first recorded call.
    gTable.Enable = RecEnable;
    gTable.Disable = RecDisable;
    gTable.EnableClientState = RecEnableClientState;
    gTable.DisableClientState = RecDisableClientState;
    gTable.VertexPointer = RecVertexPointer;
    gTable.ColorPointer = RecColorPointer;
    gTable.TexCoordPointer = RecTexCoordPointer;
    gTable.DrawArrays = RecDrawArrays;
    gTable.DrawElements = RecDrawElements;
    gTable.BindTexture = RecBindTexture;
    gTable.BlendFunc = RecBlendFunc;
    gTable.MatrixMode = RecMatrixMode;
    gTable.LoadMatrixf = RecLoadMatrixf;
    gTable.LoadIdentity = RecLoadIdentity;
    gTable.Viewport = RecViewport;
}

void EndRecording()
{
    // Copying the whole system table undoes all the swaps at once, so the timed draws do not pay
    // for the recorders.
    gTable = *IGGetSystemGL();
}

// ---- The game, headless ----------------------------------------------------------------------

class BenchWindow : public GWindow
{
public:
    // Gives the renderer gTable in place of the system table, which is what lets the recorders be
    // swapped in later.
    IGGraphics2D* CreateGraphics() override { return mNoGraphics ? nullptr : new IGGraphics2D(&gTable); }
};

// The factory handed to OSApplication. main relies on the result being a GWindow when it casts
// mGameWindow.
IGWindow* MakeWindow()
{
    return new BenchWindow();
}

// Points at a local of main, which outlives the benchmarks.
OSScriptedHost* gHost = nullptr;
GWindow* gWindow = nullptr;
GSearchScene* gSearch = nullptr; // the scene the frame benchmarks draw, once set up

// One frame of the game. The host's time moves on first, so the update already sees the new time,
// and the draw then shows the updated state.
void Step()
{
    gHost->Advance(kStepMs);
    gWindow->Update(kStepMs);
    gWindow->Draw();
}

void RemoveLevel()
{
    // Cleared before the scene it points at is deleted, so EnsureSearchScene builds a new one next
    // time.
    gSearch = nullptr;
    // A scene taken off the stack belongs to the caller, hence the delete. The loop goes on until
    // no scene of that name is left.
    while (GGameScene* scene = gWindow->DeleteSceneByName("search"))
        delete scene;
    // One frame without the level, so that the next benchmark does not begin with this work.
    Step();
}

// Runs the loader from ShowLevelLoader to the level on the stack; the frames it took, or -1.
int RunLevelLoader()
{
    // Set back before each run, so that the same level is opened every time.
    gWindow->GetLevelPacksData().GetCurrentPack()->currentLevel = 0;
    gWindow->ShowLevelLoader();
    int frames = 0;
    // Waits until the level is on the stack and the loader has left it. The limit of 2000 frames
    // is 32 s of update time, far beyond the bar's 2 s, and keeps a failed load from looping for
    // ever.
    while ((!gWindow->GetSceneByName("search") || gWindow->GetSceneByName("level_loader")) && frames < 2000)
    {
        Step();
        ++frames;
    }
    return gWindow->GetSceneByName("search") ? frames : -1;
}

// Needs a current pack with at least one level; main checks both before it runs anything that
// calls this.
const char* LevelScenePath()
{
    return gWindow->GetLevelPacksData().GetCurrentPack()->levels[0].sxm.CStr();
}

// ---- The level's images ----------------------------------------------------------------------

struct ImageFile
{
    std::string path;
    bool upload; // false: a mask, kept in memory only
};

// Filled once, before the benchmarks run, and only read after that.
std::vector<ImageFile> gLevelImages;
int gLevelLists = 0;

// The images of the level scene's texture lists that were not resident before it loaded.
void FindLevelImages()
{
    // Has to run before the level is loaded for the first time, because lists the level itself
    // brought in would then be found resident and left out. If the scene file does not load, the
    // list stays empty.
    OSXMLDocument scene;
    if (!scene.LoadFile(LevelScenePath()))
        return;
    OSXMLElement* root = scene.GetRootElement();
    OSXMLElement* resources = root ? root->FirstChildElement("scene_resource") : nullptr;
    // A missing root or resources element gives null here, and the loop is simply not entered.
    for (OSXMLElement* entry = resources ? resources->FirstChildElement("resources") : nullptr; entry;
         entry = entry->NextSiblingElement("resources"))
    {
        const char* id = entry->GetAttribute("id");
        if (!id)
            continue;
        std::string list = std::string("assets/resource_win/") + id;
        int index = 0;
        if (gWindow->GetTextureManager().FindByName(list.c_str(), index))
            continue; // held by the game already: the load only takes a reference
        OSXMLDocument document;
        if (!document.LoadFile(list.c_str()))
            continue;
        ++gLevelLists;
        OSXMLElement* listRoot = document.GetRootElement();
        OSXMLElement* textures = listRoot ? listRoot->FirstChildElement("textures") : nullptr;
        for (OSXMLElement* texture = textures ? textures->FirstChildElement("texture") : nullptr; texture;
             texture = texture->NextSiblingElement("texture"))
        {
            const char* file = texture->GetAttribute("file");
            const char* kind = texture->GetAttribute("type_load");
            // Only the type "m" marks a mask. A texture without the attribute is taken as one to
            // upload.
            if (file)
                gLevelImages.push_back({file, !kind || strcmp(kind, "m") != 0});
        }
    }
}

// ---- R_level ---------------------------------------------------------------------------------

void BM_LevelLoader(benchmark::State& state)
{
    // The benchmarks run in random order, so another one may have left its level on the stack.
    RemoveLevel();
    int frames = 0;
    for (auto _ : state)
    {
        frames = RunLevelLoader();
        if (frames < 0)
        {
            state.SkipWithError("the level did not open");
            break;
        }
        // Taking the level down again is not part of opening it, so the clock stands still
        // meanwhile.
        state.PauseTiming();
        RemoveLevel();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

void BM_LevelSceneLoad(benchmark::State& state)
{
    // A level still on the stack would hold its texture lists, and the load would then only take
    // references to them.
    RemoveLevel();
    for (auto _ : state)
    {
        // Loads the scene without the loader and its bar. It is not put on the stack, so this
        // function deletes it, outside the timed part.
        GGameScene* scene = gWindow->LoadScene(LevelScenePath());
        if (!scene)
        {
            state.SkipWithError("the level scene did not load");
            break;
        }
        state.PauseTiming();
        delete scene;
        state.ResumeTiming();
    }
}

// The baseline of both R_level figures: the same image files decoded and uploaded one after
// another, with no scene, lists or bar around them.
void BM_RawDecodeUpload(benchmark::State& state)
{
    IGGraphics2D* graphics = gWindow->GetGraphics();
    std::vector<u32> names;
    for (auto _ : state)
    {
        for (const ImageFile& file : gLevelImages)
        {
            IGRawImage* image = OSLoadImage(file.path.c_str(), PF_RGBA8888);
            // A file that cannot be decoded is passed over, and the run goes on.
            if (!image)
                continue;
            // Masks are decoded but not uploaded, matching what the level load does with them.
            if (file.upload)
                names.push_back(graphics->CreateTexture(image, false));
            delete image;
        }
        // Waits until GL has really carried out the uploads; otherwise part of their cost could
        // fall outside the measured time.
        glFinish();
        // Deleting the textures in each iteration keeps them from piling up. It runs inside the
        // timed loop.
        for (u32 name : names)
            graphics->DeleteTexture(name);
        names.clear();
    }
    state.counters["images"] = static_cast<double>(gLevelImages.size());
}

// ---- R_render --------------------------------------------------------------------------------

std::vector<BatchVertex> gBatch;
// The runs index into gBatch, so both have to come from the same recording.
std::vector<DrawRun> gRuns;
int gFrameDrawCalls = 0;
int gFlyingTexts = 0;
std::string gStack;

// Counts the texts in use; empty slots and idle texts are passed over.
int Flying(const SFloatingTextPool& pool)
{
    int count = 0;
    for (int i = 0; i < pool.mTexts.Count(); ++i)
        count += pool.mTexts[i] && !pool.mTexts[i]->IsIdle() ? 1 : 0;
    return count;
}

// A screen point on the number's own shape near its position, or false.
bool PointOn(GSearchObject* object, int* outX, int* outY)
{
    // The translation of the object's matrix, which serves as the centre of the search.
    int cx = static_cast<int>(object->mQuad.mMatrix[12]), cy = static_cast<int>(object->mQuad.mMatrix[13]);
    for (int r = 0; r <= 60; ++r)
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
            {
                // Keeps only the edge of the square, since the inner points were tried with
                // smaller r. For r = 2 that leaves 16 of the 25 points, so the search moves
                // outwards without testing a point twice.
                if (std::abs(x - cx) != r && std::abs(y - cy) != r)
                    continue;
                if (!object->HitTest(x, y))
                    continue;
                bool other = false;
                // A point that another number also answers to is refused, because a tap there
                // might find that one instead.
                for (int i = 0; i < gSearch->mSearchObjects.Count() && !other; ++i)
                    other = gSearch->mSearchObjects[i] != object && gSearch->mSearchObjects[i]->HitTest(x, y);
                if (other)
                    continue;
                *outX = x;
                *outY = y;
                return true;
            }
    return false;
}

// Opens the level and sets the frame up: five quick finds (points and speed texts, their markers
// popping), a miss (the red text, the clock shaking), the hint on a missing number, a few frames on.
// Then records one frame. The scene is not updated again, so every timed draw is that frame.
bool EnsureSearchScene()
{
    // The scene can be used again as long as it is still the one on the stack. RemoveLevel clears
    // the pointer, so after a loader benchmark the level is opened and recorded afresh.
    if (gSearch && gWindow->GetSceneByName("search") == gSearch)
        return true;
    RemoveLevel();
    if (RunLevelLoader() < 0)
        return false;
    Step();
    // Gives null if the scene of that name is of another class, which the next test catches.
    gSearch = dynamic_cast<GSearchScene*>(gWindow->GetSceneByName("search"));
    // Five numbers are found by tapping, and at least one more has to remain for the hint.
    if (!gSearch || gSearch->mSearchObjects.Count() < 6)
        return false;
    for (int i = 0; i < 5; ++i)
    {
        int x = 0, y = 0;
        if (!PointOn(gSearch->mSearchObjects[i], &x, &y))
            return false;
        gSearch->OnTap(static_cast<float>(x), static_cast<float>(y));
        // A frame after each tap starts the finds one frame apart, so their texts are at different
        // stages in the recorded frame.
        Step();
    }
    gSearch->OnTap(4.0f, 4.0f); // the picture's corner: no number there
    gSearch->ShowHint();
    // 12 frames make 192 ms, enough to bring the effects under way before the frame is recorded.
    for (int i = 0; i < 12; ++i)
        Step();

    // Counted with no update between here and the recording, so the number belongs to the recorded
    // frame.
    gFlyingTexts = Flying(gSearch->mYellowTexts) + Flying(gSearch->mRedTexts);
    BeginRecording();
    gWindow->Draw();
    EndRecording();
    // Copied out, because gRec is emptied when the next recording begins.
    gBatch = gRec.vertices;
    gRuns = gRec.runs;
    gFrameDrawCalls = gRec.drawCalls;
    for (int i = 0; i < gWindow->mScenes.Count(); ++i)
        gStack += std::string(i ? ", " : "") + gWindow->mScenes[i]->mStrId.CStr();
    if (gRec.viewportChanges)
        fprintf(stderr, "note: the recorded frame changed the viewport %d times\n", gRec.viewportChanges);
    // An empty batch counts as a failure, since DrawBatched takes the address of its first vertex.
    return !gBatch.empty();
}

void BM_SearchSceneFrame(benchmark::State& state)
{
    if (!EnsureSearchScene())
    {
        state.SkipWithError("the search scene could not be set up");
        return;
    }
    for (auto _ : state)
    {
        // Drawn without an update, so each iteration shows the same frame.
        gWindow->Draw();
        // Without this, the loop could measure only how fast the commands are queued and not the
        // drawing itself. The batched benchmark waits in the same way, so the two can be compared.
        glFinish();
    }
    state.counters["draws"] = gFrameDrawCalls;
}

// The recorded frame as one vertex array, one glDrawArrays per run.
void DrawBatched(IGGraphics2D* graphics)
{
    graphics->Clear();
    glDepthMask(GL_FALSE);
    // The recorded positions already contain the modelview matrix, and a second one would move
    // them again. The callers select the modelview mode and save the matrix beforehand.
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The three pointers lead into the same interleaved array in client memory, so gBatch must not
    // be empty or change its size while it is drawn.
    glVertexPointer(2, GL_FLOAT, sizeof(BatchVertex), &gBatch[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), &gBatch[0].colour);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &gBatch[0].u);
    // Null for the first run, which makes that run set its state whatever GL held before.
    const DrawRun* last = nullptr;
    for (const DrawRun& run : gRuns)
    {
        // Texturing is switched only when going between textured and untextured runs. A change
        // from one texture to another needs just the bind below.
        if (!last || (last->texture != 0) != (run.texture != 0))
        {
            if (run.texture)
            {
                glEnable(GL_TEXTURE_2D);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            else
            {
                glDisable(GL_TEXTURE_2D);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        if (run.texture && (!last || last->texture != run.texture))
            glBindTexture(GL_TEXTURE_2D, run.texture);
        if (!last || last->blend != run.blend)
            run.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // The factors matter only while blending is on, so runs without it leave them alone.
        if (run.blend && (!last || last->src != run.src || last->dst != run.dst))
            glBlendFunc(run.src, run.dst);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        last = &run;
    }
}

void BM_BatchedFrame(benchmark::State& state)
{
    if (!EnsureSearchScene())
    {
        state.SkipWithError("the search scene could not be set up");
        return;
    }
    IGGraphics2D* graphics = gWindow->GetGraphics();
    // Left as found, so the renderer's own idea of the GL state still holds afterwards.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT);
    // The array pointers and their switches are client state, which glPushAttrib does not save.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // glPushMatrix acts on the matrix of the current mode, so the modelview matrix is selected
    // before it is saved.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (auto _ : state)
    {
        DrawBatched(graphics);
        glFinish();
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    // The number of runs, to be set beside the "draws" of the game's own frame.
    state.counters["draws"] = static_cast<double>(gRuns.size());
}

std::vector<unsigned char> ReadBack()
{
    // Four bytes for each pixel of the 1024 x 768 window, 3145728 in all. The size must stay in
    // step with that of the session's window.
    std::vector<unsigned char> pixels(1024 * 768 * 4);
    glFinish();
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// How far the batched picture is from the game's: the share of pixels off by more than 8 in a channel.
double FrameDifference()
{
    gWindow->Draw();
    // Read back before the batch is drawn, because that clears the same buffer.
    std::vector<unsigned char> game = ReadBack();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    DrawBatched(gWindow->GetGraphics());
    std::vector<unsigned char> batched = ReadBack();
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    // Counts pixels, not channels: the break after the first channel that is too far off keeps a
    // pixel from counting twice. A red of 100 against 108 still passes, 109 does not. Alpha is not
    // compared.
    size_t off = 0;
    for (size_t i = 0; i < game.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(game[i + c]) - static_cast<int>(batched[i + c])) > 8)
            {
                ++off;
                break;
            }
    return 100.0 * static_cast<double>(off) / static_cast<double>(game.size() / 4);
}

// Both sides of each ratio use the same unit, milliseconds for the level and microseconds for the
// frame, because the reporter keeps the times in that unit.
BENCHMARK(BM_LevelLoader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecodeUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchSceneFrame)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's real time (the median of its repetitions when there are several).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // Failed runs have no usable time. The library also reports aggregates of the
            // repetitions, such as their mean, which would distort the median if they were mixed
            // in.
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            // Filed under the bare function name, so repetitions come together and PrintRatio can
            // look them up by that name.
            mTimes[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            mCpuTimes[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const char* name, bool cpu = false)
    {
        // A copy, so sorting leaves the recorded order alone.
        std::vector<double> times = cpu ? mCpuTimes[name] : mTimes[name];
        // 0 stands for "not measured"; PrintRatio then prints nothing.
        if (times.empty())
            return 0.0;
        std::sort(times.begin(), times.end());
        // With three repetitions this is index 1, the middle one. With an even number it is the
        // upper of the middle two, index 2 of four.
        return times[times.size() / 2];
    }
    std::map<std::string, std::vector<double>> mTimes;
    std::map<std::string, std::vector<double>> mCpuTimes;
};

// Real time includes waiting for the rasterizer (Mesa's threads); CPU time is the calling thread's.
void PrintRatio(const char* label, RatioReporter& reporter, const char* name, const char* base)
{
    double real = reporter.Median(name), realBase = reporter.Median(base);
    double cpu = reporter.Median(name, true), cpuBase = reporter.Median(base, true);
    // A benchmark that failed or was filtered out on the command line has a median of 0, so its
    // line is left out and nothing is divided by zero.
    if (real > 0.0 && realBase > 0.0 && cpu > 0.0 && cpuBase > 0.0)
        printf("%s: %.2f real, %.2f CPU\n", label, real / realBase, cpu / cpuBase);
}
} // namespace

int main(int argc, char** argv)
{
    // Stands first because everything below needs its GL context, and as the first local it is
    // also destroyed last.
    BenchGameSession session("play_bench");
    if (!session.Ok())
        return 1;
    // Filled before Init, so the table is complete when the window creates its renderer on it.
    gTable = *IGGetSystemGL();
    OSScriptedHost host;
    host.SetScreenSize(1024, 768);
    // Installed before the application is made, and taken away again after it is deleted.
    OSSetHost(&host);
    gHost = &host;
    OSApplication* application = new OSApplication(&MakeWindow);
    int status = 1;
    if (application->Init())
    {
        gWindow = static_cast<GWindow*>(application->mGameWindow);
        // Lets the game's own loading run to its end, so that it does not fall into the first
        // measurement. The limit stops a loader that never finishes.
        for (int frames = 0; gWindow->GetSceneByName("game_loader") && frames < 100000; ++frames)
            Step();
        // The session starts with an empty data folder, so there is no player yet; one is added
        // and selected for the game to play as.
        gWindow->mLocalScore.AddUser(IGString("BENCH"));
        gWindow->mLocalScore.SelectUser(IGString("BENCH"));
        GLevelPackData* pack =
            gWindow->GetLevelPacksData().SetCurrentPack(0) ? gWindow->GetLevelPacksData().GetCurrentPack() : nullptr;
        if (!pack || pack->levels.Count() == 0)
        {
            fprintf(stderr, "pack 0 has no levels: run from the build folder after the assets are generated\n");
        }
        else
        {
            // Comes before the benchmarks, while the level's own lists are not resident yet.
            FindLevelImages();
            // Three repetitions in random order by default: the medians stand up to a busy machine.
            std::vector<char*> args(argv, argv + argc);
            // Arrays and not literals, because the library takes the arguments as writable
            // strings.
            char repetitions[] = "--benchmark_repetitions=3";
            char interleaving[] = "--benchmark_enable_random_interleaving=true";
            // Placed right after the program name and so before the user's arguments; a flag given
            // on the command line is read later and overrides these.
            args.insert(args.begin() + 1, {repetitions, interleaving});
            int count = static_cast<int>(args.size());
            benchmark::Initialize(&count, args.data());
            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);

            printf("level: %d texture lists loaded, %zu image files decoded\n", gLevelLists, gLevelImages.size());
            // Empty when no frame benchmark ran, for example because of a filter; there is then no
            // recorded frame to describe.
            if (!gRuns.empty())
            {
                std::vector<GLuint> textures;
                int additive = 0;
                for (const DrawRun& run : gRuns)
                {
                    if (std::find(textures.begin(), textures.end(), run.texture) == textures.end())
                        textures.push_back(run.texture);
                    // A destination factor of GL_ONE adds to what is already on the screen. Three
                    // vertices make one triangle.
                    additive += run.blend && run.dst == GL_ONE ? run.count / 3 : 0;
                }
                printf("frame: %d GL draws by the game; %zu triangles (%d additive) from %zu textures in %zu "
                       "batched draws; %.2f%% of pixels differ; %d flying texts; scenes: %s\n",
                       gFrameDrawCalls, gBatch.size() / 3, additive, textures.size(), gRuns.size(), FrameDifference(),
                       gFlyingTexts, gStack.c_str());
            }
            PrintRatio("R_level (level loader / raw decode and upload)", reporter, "BM_LevelLoader",
                       "BM_RawDecodeUpload");
            PrintRatio("R_level scene (level scene load with its lists / raw decode and upload)", reporter,
                       "BM_LevelSceneLoad", "BM_RawDecodeUpload");
            PrintRatio("R_render (search scene frame / batched draw of its quads)", reporter, "BM_SearchSceneFrame",
                       "BM_BatchedFrame");
            // Reached only after the benchmarks have run; a failed Init or a pack without levels
            // leaves the status at 1.
            status = 0;
        }
    }
    // The level is taken down while the window and the host still exist, since RemoveLevel runs
    // one more frame.
    if (gWindow)
        RemoveLevel();
    // Deleted while its host is still installed and, since the session is still alive, while the
    // GL context exists.
    delete application;
    OSSetHost(nullptr);
    return status;
}
