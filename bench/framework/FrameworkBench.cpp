// Frame cost of the scene framework and the particle system, measured over a GL table that does
// nothing, so the figures are the framework's own. Each scene figure is also given as a ratio against
// drawing the same quads straight through the renderer in the same run ("vs_raw") and against the same
// scene with z in tree order ("vs_tree"); "allocs" counts heap allocations per steady frame (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/IGRandom.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/render/IGGLFunctions.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWImageObject.h"
#include "framework/FWScene.h"
#include "particles/PRCustomParticles.h"

namespace
{
// The benchmarks read this before and after their timed loop and divide the difference by the
// number of frames.
std::atomic<long> sAllocations(0);
} // namespace

// Replaces the program-wide operator new, so allocations made by the framework and the particle
// system are counted as well. The standard array form forwards to this one, so arrays count too.
// Direct calls of malloc do not.
void* operator new(size_t size)
{
    sAllocations.fetch_add(1, std::memory_order_relaxed);
    // A request for 0 bytes must still give a valid pointer, but malloc(0) may return null, which
    // the next test would take for lack of memory.
    void* p = malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
// Memory from the operator new above comes from malloc, so both delete forms have to give it to
// free.
void operator delete(void* p) noexcept
{
    free(p);
}
void operator delete(void* p, size_t) noexcept
{
    free(p);
}

namespace
{
void NoEnum(GLenum) {}
void NoPointer(GLint, GLenum, GLsizei, const GLvoid*) {}
void NoDrawArrays(GLenum, GLint, GLsizei) {}
void NoDrawElements(GLenum, GLsizei, GLenum, const GLvoid*) {}
void NoBind(GLenum, GLuint) {}
// Hands out non-zero names, because 0 means "no texture" in GL; n = 3 gives 1, 2, 3.
void NoGen(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i)
        names[i] = 1 + i;
}
void NoDelete(GLsizei, const GLuint*) {}
void NoTexParameter(GLenum, GLenum, GLint) {}
void NoTexImage(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {}
void NoPixelStore(GLenum, GLint) {}
void NoBlend(GLenum, GLenum) {}
void NoDepthMask(GLboolean) {}
void NoClear(GLbitfield) {}
void NoClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void NoRect(GLint, GLint, GLsizei, GLsizei) {}
void NoLoadMatrix(const GLfloat*) {}
void NoVoid() {}
GLenum NoError()
{
    return 0;
}

// The entries are matched by position to the members of IGGLFunctions. Many neighbours share a
// signature, so a swapped pair would still compile; a change of order in that struct has to be
// repeated here.
const IGGLFunctions kNullGL = {
    NoEnum,       NoEnum, NoEnum,   NoEnum,         NoPointer,    NoPointer,    NoPointer, NoDrawArrays, NoDrawElements,
    NoBind,       NoGen,  NoDelete, NoTexParameter, NoTexImage,   NoPixelStore, NoBlend,   NoDepthMask,  NoClear,
    NoClearColor, NoRect, NoRect,   NoEnum,         NoLoadMatrix, NoVoid,       NoVoid,    NoError};

// The values travel as the second benchmark argument, and BM_SceneFrame casts them back.
enum Order
{
    kTreeOrder = 0,
    kRandomOrder = 1,
    kReversedOrder = 2,
};

// The member order matters: the texture manager is constructed with the address of mGraphics, and
// the context points at both.
struct Bench
{
    Bench() : mGraphics(&kNullGL), mTextures(&mGraphics)
    {
        FWRegisterFrameworkClasses();
        // Built by hand, with no image file behind it. Atlas id 1 and the four frames fit the ids
        // MakeScene passes to SetFrame: 1 above the low 16 bits, 0 to 3 within them.
        IGTexture* texture = new IGTexture();
        texture->mAtlasId = 1;
        texture->mWidth = texture->mHeight = 256;
        texture->mGLName = 1;
        texture->mRefCount = 1;
        texture->mFrames.Resize(4);
        for (int i = 0; i < 4; ++i)
        {
            IGImage& frame = texture->mFrames[i];
            frame.mTexture = texture;
            // Four 32 x 32 frames side by side: the last covers x 96 to 128, inside the 256 wide
            // texture. The pivot of 16 is the frame's centre.
            frame.mX = 32 * i;
            frame.mWidth = frame.mHeight = 32;
            frame.mPivotX = frame.mPivotY = 16;
            frame.SetTexCoords(256, 256);
        }
        mTextures.mTextures.PushBack(texture);
        mContext = {&mGraphics, &mTextures, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr};
    }

    // Groups of ten images under plain nodes, so transforms walk a real tree.
    FWScene* MakeScene(int objects, Order order)
    {
        // The caller owns the returned scene and deletes it.
        FWScene* scene = new FWScene();
        scene->SetContext(&mContext);
        // Seeding again for each scene keeps its random z values independent of the scenes built
        // before it.
        IGSeedRandom(7);
        FWSceneObject* group = nullptr;
        for (int i = 0; i < objects; ++i)
        {
            // True for i = 0, so a group exists before the first image is added. 500 objects make
            // 50 groups.
            if (i % 10 == 0)
            {
                group = new FWSceneObject();
                FWSceneObject::AddChild(scene, group);
                group->SetPosition((float)(i % 37) * 20, (float)(i % 23) * 20);
            }
            FWImageObject* image = new FWImageObject();
            FWSceneObject::AddChild(group, image);
            image->SetFrame((1 << 16) | (i & 3));
            image->SetPosition((float)(i % 10) * 3, (float)(i % 7) * 3);
            // With 500 objects, reversed order gives the first image z 500 and the last z 1.
            image->mZ = order == kTreeOrder       ? (float)i
                        : order == kReversedOrder ? (float)(objects - i)
                                                  : (float)IGRandom();
        }
        return scene;
    }

    IGGraphics2D mGraphics;
    IGTextureManager mTextures;
    FWSceneContext mContext;
};

// Built on first use and kept until the program ends, so the framework classes are registered once
// and the context outlives the scenes that point at it.
Bench& Shared()
{
    static Bench sBench;
    return sBench;
}

// Seconds per frame of drawing the scene's gathered quads straight through the renderer.
double RawSecondsPerFrame(FWScene* scene)
{
    IGGraphics2D& graphics = Shared().mGraphics;
    const int frames = 200;
    auto start = std::chrono::steady_clock::now();
    // Reads the render list and quads as the scene's last frame left them, so the scene must have
    // been updated and drawn before. BM_SceneFrame calls this after its loop.
    for (int f = 0; f < frames; ++f)
        for (FWSceneObject* object : scene->mRenderList)
            graphics.DrawQuad(&object->mQuad);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / frames;
}

// Seconds per frame of updating and drawing a scene of that many objects with z in tree order.
double TreeOrderSecondsPerFrame(int objects)
{
    FWScene* scene = Shared().MakeScene(objects, kTreeOrder);
    const int frames = 300;
    float step = 0;
    // Three untimed frames keep the work of the first frames out of the figure.
    for (int warm = 0; warm < 3; ++warm)
    {
        scene->Update(16);
        scene->Draw();
    }
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f)
    {
        // The scene's direct children are the groups. With 50 groups, frame 50 comes back to group
        // 0, so 300 frames move each group six times.
        FWSceneObject* group = scene->mChildren[f % scene->mChildren.mCount];
        step += 1.0f;
        group->SetPosition(step, step);
        scene->Update(16);
        scene->Draw();
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    delete scene;
    return took.count() / frames;
}

// Keeps its own clock beside the library's, because the ratios need the seconds per frame while
// the function is still running.
void BM_SceneFrame(benchmark::State& state)
{
    Bench& bench = Shared();
    FWScene* scene = bench.MakeScene((int)state.range(0), (Order)state.range(1));
    float step = 0;
    for (int warm = 0; warm < 3; ++warm)
    {
        scene->Update(16);
        scene->Draw();
    }
    // Read after the warm-up, so that allocations of the first frames do not count against the
    // steady ones.
    long allocationsBefore = sAllocations.load();
    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        // Move one group per frame, as a live scene does.
        FWSceneObject* group = scene->mChildren[frames % scene->mChildren.mCount];
        step += 1.0f;
        group->SetPosition(step, step);
        scene->Update(16);
        scene->Draw();
        ++frames;
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Worked out before the two baselines run, because building the tree order scene allocates
    // too. The test of frames avoids a division by zero.
    state.counters["allocs"] = (double)(sAllocations.load() - allocationsBefore) / (frames ? frames : 1);
    double perFrame = took.count() / (frames ? frames : 1);
    state.counters["vs_raw"] = perFrame / RawSecondsPerFrame(scene);
    state.counters["vs_tree"] = perFrame / TreeOrderSecondsPerFrame((int)state.range(0));
    state.SetLabel(state.range(1) == kTreeOrder     ? "z in tree order"
                   : state.range(1) == kRandomOrder ? "z random"
                                                    : "z reversed");
    delete scene;
}
// The product gives six cases, each of the two sizes with each of the three orders.
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({{500, 2000}, {kTreeOrder, kRandomOrder, kReversedOrder}})
    ->Unit(benchmark::kMicrosecond);

void BM_ParticleFrame(benchmark::State& state)
{
    Bench& bench = Shared();
    int live = (int)state.range(0);
    // Only the particle count differs between the cases; the "live" counter reports how many
    // particles the system held at the end.
    std::string xml = "<particles type='PRCustomParticles' birthrate='1000000' count='" + std::to_string(live) +
                      "'><texture file='none'/><init_params><life range='1000,1000'/><scale range='1,1'/>"
                      "<rotate_velocity range='-1,1'/><velocity range_angle='0,6.28' range_length='5,10'/>"
                      "<frame range='0,3'/></init_params><anim_params><scale_graph count='2' life_pr='0,100' "
                      "keys='1,0.5'/><color_graph count='2' life_pr='0,100' keys='255,255,255,255 255,200,100,0'/>"
                      "</anim_params></particles>";
    OSXMLDocument document;
    document.Parse(xml.c_str());
    PRCustomParticles system;
    system.mTextureManager = &bench.mTextures;
    system.Load(document.GetRootElement());
    // The XML names no image to load, so the shared texture is put in after Load and counted as
    // having one more holder.
    system.mTexture = bench.mTextures.mTextures[0];
    system.mTexture->mRefCount++;
    system.Restart();
    // One update goes before the allocation count is read, so the first births stay out of
    // "allocs".
    system.Update(16);
    long allocationsBefore = sAllocations.load();
    int frames = 0;
    for (auto _ : state)
    {
        system.Update(16);
        system.Draw(&bench.mGraphics);
        ++frames;
    }
    state.counters["allocs"] = (double)(sAllocations.load() - allocationsBefore) / (frames ? frames : 1);
    state.counters["live"] = system.mLiveCount;
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
