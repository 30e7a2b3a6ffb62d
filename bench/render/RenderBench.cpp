// A frame of about 2000 sprites from three atlases drawn through IGGraphics2D::DrawQuad,
// against the same quads drawn as one glDrawArrays per atlas. Prints the ratio of the two.
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRenderState.h"
#include "engine/render/IGTexture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const int kSprites = 2000;
const int kAtlases = 3;
const int kFramesPerAtlas = 16;

// Both benchmarks draw from this one scene: the states feed DrawQuad, and the batch arrays hold
// the same quads already transformed to screen positions.
struct Scene
{
    // Declared first, so it is destroyed last, after the atlases and the states that point into
    // them.
    IGGraphics2D graphics;
    IGTexture atlases[kAtlases];
    std::vector<IGRenderState> states;
    // Per atlas: two triangles per quad, x y u v and a colour per vertex.
    std::vector<float> batchVertices[kAtlases];
    std::vector<u32> batchColors[kAtlases];
};

// Benchmark functions receive only a benchmark::State, so they reach the scene through this
// pointer; main sets it before the run and deletes it afterwards.
Scene* gScene = nullptr;

u32 Next(u32& seed)
{
    // A linear congruential step, wrapping modulo 2^32, so every run builds the same scene. From
    // seed 7 the new seed is 4029102 and the result is 4029102 >> 16 = 61.
    seed = seed * 214013u + 2531011u;
    return (seed >> 16) & 0x7FFF;
}

void BuildScene(Scene& scene)
{
    int screen[6] = {1024, 768, 0, 0, 1024, 768};
    static int info[6];
    memcpy(info, screen, sizeof(info));
    scene.graphics.Init(1024, 768, 0, info);
    scene.graphics.SetRotation(0);
    scene.graphics.setViewport(0, 0, 1024, 768, false);
    scene.graphics.SetClearColor(0xFF000000u);

    for (int a = 0; a < kAtlases; ++a)
    {
        IGRawImage image;
        image.Allocate(256, 256, PF_RGBA8888);
        for (int i = 0; i < 256 * 256; ++i)
        {
            // Red differs per atlas and wraps at 256: with a = 1, pixel 200 gives 400, stored as
            // 144. Green is the row, as a row is 256 pixels.
            image.mPixels[i * 4] = (u8)(i * (a + 1));
            image.mPixels[i * 4 + 1] = (u8)(i >> 8);
            image.mPixels[i * 4 + 2] = (u8)(a * 80);
            // An alpha below 255 keeps the sprites translucent, so blending has real work to do.
            image.mPixels[i * 4 + 3] = 200;
        }
        IGTexture& atlas = scene.atlases[a];
        atlas.mGLName = scene.graphics.CreateTexture(&image, false);
        atlas.mWidth = atlas.mHeight = 256;
        atlas.mAtlasId = a + 1;
        // Sized before the states are given addresses of these frames; a resize after that could
        // leave them dangling.
        atlas.mFrames.Resize(kFramesPerAtlas);
        for (int f = 0; f < kFramesPerAtlas; ++f)
        {
            IGImage& frame = atlas.mFrames[f];
            frame.mTexture = &atlas;
            // Sixteen 64-pixel cells fill the 256 x 256 atlas row by row: frame 6 lies at x 128, y
            // 64.
            frame.mX = (f % 4) * 64;
            frame.mY = (f / 4) * 64;
            frame.mWidth = frame.mHeight = 64;
            frame.mPivotX = frame.mPivotY = 32;
            frame.SetTexCoords(256, 256);
        }
    }

    u32 seed = 7;
    scene.states.resize(kSprites);
    for (int i = 0; i < kSprites; ++i)
    {
        IGRenderState& state = scene.states[i];
        state.Init();
        state.mKind = IG_RS_KIND_FRAME;
        state.mFlags = 0x73;
        state.mBlendMode = 1;
        // Scene order: runs of sprites from one atlas, as a scene's objects come.
        int atlas = (i / 50) % kAtlases;
        // The 40 runs of 50 change atlas 39 times per frame, and sprite 150 is back on atlas 0.
        // Atlas 0 gets 700 sprites, the other two 650 each.
        state.SetImage(&scene.atlases[atlas].mFrames[Next(seed) % kFramesPerAtlas]);
        state.mX = (float)(Next(seed) % 1024);
        state.mY = (float)(Next(seed) % 768);
        state.mRotationZ = (float)(Next(seed) % 360);
        state.mScaleX = state.mScaleY = 0.5f + (Next(seed) % 100) / 100.0f;
        // The multiplication copies the value into three bytes, so 0x12 becomes the grey 0x121212;
        // above 255 the copies overlap and give a tint. The top byte stays 0xFF.
        u32 colour = 0xFF000000u | (Next(seed) * 0x10101u & 0xFFFFFFu);
        for (u32& c : state.mColors)
            c = colour;
        // Must precede the loop below, which reads mMatrix.
        scene.graphics.BuildMatrix(&state);

        // Two triangles sharing the edge between corners 1 and 2, which makes six vertices per
        // quad.
        const int order[6] = {0, 1, 2, 2, 1, 3};
        for (int k : order)
        {
            float x = state.mCorners[k * 2], y = state.mCorners[k * 2 + 1];
            const float* m = state.mMatrix;
            // A column-major 4 x 4 matrix applied with z = 0; elements 12 and 13 are the
            // translation.
            scene.batchVertices[atlas].push_back(m[0] * x + m[4] * y + m[12]);
            scene.batchVertices[atlas].push_back(m[1] * x + m[5] * y + m[13]);
            scene.batchVertices[atlas].push_back(state.mTexCoords[k * 2]);
            scene.batchVertices[atlas].push_back(state.mTexCoords[k * 2 + 1]);
            scene.batchColors[atlas].push_back(state.mColors[k]);
        }
    }
}

void BM_DrawQuadFrame(benchmark::State& state)
{
    Scene& scene = *gScene;
    for (auto _ : state)
    {
        scene.graphics.Clear();
        for (IGRenderState& sprite : scene.states)
            scene.graphics.DrawQuad(&sprite);
        // Waits until GL has finished the frame, so the time covers the drawing and not just the
        // queuing of commands.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_BatchedFrame(benchmark::State& state)
{
    Scene& scene = *gScene;
    for (auto _ : state)
    {
        scene.graphics.Clear();
        // The batch positions already include each sprite's matrix, so a matrix left by the
        // renderer would transform them twice.
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // Drawing atlas by atlas changes the order in which overlapping sprites blend, so the two
        // frames compare in cost, not pixel for pixel.
        for (int a = 0; a < kAtlases; ++a)
        {
            glBindTexture(GL_TEXTURE_2D, scene.atlases[a].mGLName);
            // The stride of 16 bytes is four floats, x y u v, so the texture coordinates start two
            // floats in. GL reads these arrays from client memory during glDrawArrays.
            glVertexPointer(2, GL_FLOAT, 16, scene.batchVertices[a].data());
            glTexCoordPointer(2, GL_FLOAT, 16, scene.batchVertices[a].data() + 2);
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, scene.batchColors[a].data());
            // One colour per vertex makes this size the vertex count: 700 sprites give 4200.
            // batchVertices holds four floats for each.
            glDrawArrays(GL_TRIANGLES, 0, (GLsizei)scene.batchColors[a].size());
        }
        glFinish();
        // Leave GL as the renderer expects it.
        scene.graphics.Reset2DState(1);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

BENCHMARK(BM_BatchedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawQuadFrame)->Unit(benchmark::kMicrosecond);

// Keeps the times by benchmark name for main's ratio while still printing the usual table. A name
// reported again overwrites its earlier time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
            mCpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> mTimes;
    std::map<std::string, double> mCpuTimes;
};
} // namespace

int main(int argc, char** argv)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("engine_render_bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // Stays null when the window failed too, so one check covers both errors.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
    {
        fprintf(stderr, "no GL context: %s\n", SDL_GetError());
        return 1;
    }
    // Needs the current GL context, as BuildScene creates textures; building here also keeps the
    // set-up out of the measured time.
    gScene = new Scene();
    BuildScene(*gScene);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double quad = reporter.mTimes["BM_DrawQuadFrame"];
    double batched = reporter.mTimes["BM_BatchedFrame"];
    // A benchmark left out by a command-line filter reads as 0 from the map, and then no ratio is
    // printed.
    if (quad > 0 && batched > 0)
    {
        printf("DrawQuad frame / batched frame (%d sprites, %d atlases): %.2f real, %.2f CPU\n", kSprites, kAtlases,
               quad / batched, reporter.mCpuTimes["BM_DrawQuadFrame"] / reporter.mCpuTimes["BM_BatchedFrame"]);
    }

    // Goes before the context, so that GL is still there while the scene is destroyed.
    delete gScene;
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
