/*
 * Runs a pool of particles through emission, ageing and drawing. Load or SetPoolSize sizes the
 * pool, Restart starts the clock, and Update then ages live particles, checks whether emission is
 * over and fills free slots. Subclasses shape the particles through InitParticle at birth and
 * UpdateParticle on later updates. Draw packs the live particles into vertex and index buffers
 * shared by all systems, so their contents are valid just for the draw call that follows.
 */
#include "particles/PRSystem.h"

#include <stdlib.h>
#include <string.h>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

namespace
{
// Shared by every system; sized for the largest pool of the systems alive, freed with the last one.
IGVertex* sVertices = nullptr;
u16* sIndices = nullptr;
// Counted in particles: one takes 4 vertices and 6 indices.
int sBufferCapacity = 0;
int sLiveSystems = 0;

// Grows the buffers but never shrinks them. The capacity is raised last, so if the second
// allocation fails the old capacity still holds for both buffers.
bool EnsureSharedBuffers(int particles)
{
    if (particles <= sBufferCapacity)
        return true;
    IGVertex* vertices = (IGVertex*)realloc(sVertices, sizeof(IGVertex) * 4 * (size_t)particles);
    if (!vertices)
        return false;
    sVertices = vertices;
    u16* indices = (u16*)realloc(sIndices, sizeof(u16) * 6 * (size_t)particles);
    if (!indices)
        return false;
    sIndices = indices;
    // Indices depend on the quad number alone, so those already written stay valid.
    for (int i = sBufferCapacity; i < particles; ++i)
    {
        u16* quad = &sIndices[6 * i];
        // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 9, 11, 10. The largest pool ends at
        // vertex 43687, which fits 16 bits.
        u16 base = (u16)(4 * i);
        quad[0] = base;
        quad[1] = (u16)(base + 1);
        quad[2] = (u16)(base + 2);
        quad[3] = (u16)(base + 1);
        quad[4] = (u16)(base + 3);
        quad[5] = (u16)(base + 2);
    }
    sBufferCapacity = particles;
    return true;
}

void FreeSharedBuffers()
{
    free(sVertices);
    free(sIndices);
    sVertices = nullptr;
    sIndices = nullptr;
    sBufferCapacity = 0;
}

bool Equals(const char* text, const char* value)
{
    return text && strcmp(text, value) == 0;
}
} // namespace

PRSystem::PRSystem()
    : mInitialState(kPRStateEmitting), mBirthRate(0), mPoolSize(0), mEmittedCount(0), mEmittedLimit(2147483647),
      mState(kPRStateNotStarted), mLiveCount(0), mBlendMode(IG_BLEND_ALPHA), mX(0), mY(0), mLinkType(kPRLinkNone),
      mElapsed(0), mLifetime(10000000.0f), mTexture(nullptr), mPoolCapacity(0), mPool(nullptr), mEmissionTime(0),
      mCurrentBirthRate(0), mCacheFlag(true), mTextureManager(nullptr), mParent(nullptr)
{
    ++sLiveSystems;
}

PRSystem::~PRSystem()
{
    delete[] mPool;
    mPool = nullptr;
    if (mTexture && mTextureManager)
        mTextureManager->Release(mTexture);
    mTexture = nullptr;
    // The count includes this system, so zero means no other can still draw from the buffers.
    if (--sLiveSystems == 0)
        FreeSharedBuffers();
}

int PRSystem::GetSharedBufferCapacity()
{
    return sBufferCapacity;
}

void PRSystem::SetPoolSize(int count)
{
    if (count < 0)
        count = 0;
    if (count > kMaxParticles)
    {
        OSLog("PRSystem - %s: count %d clamped to %d", mName.CStr(), count, kMaxParticles);
        count = kMaxParticles;
    }
    mPoolSize = count;
    // A smaller count keeps the pool and merely lowers the limit. Growing replaces the pool and
    // drops the particles alive in it.
    if (count > mPoolCapacity)
    {
        PRParticle* pool = new PRParticle[count];
        // Zeroed slots are not alive, which matches the live count of 0 set below.
        memset(pool, 0, sizeof(PRParticle) * (size_t)count);
        delete[] mPool;
        mPool = pool;
        mPoolCapacity = count;
        mLiveCount = 0;
        if (!EnsureSharedBuffers(count))
            OSLog("PRSystem - no memory for %d particles' draw buffers", count);
    }
}

bool PRSystem::Load(OSXMLElement* element)
{
    OSXMLElement* texture = element ? element->FirstChildElement("texture") : nullptr;
    const char* file = FWGetAttribute(texture, "file");
    // Without a texture file nothing else is read, and the pool keeps its size.
    if (!file)
        return false;
    if (mTextureManager)
        mTexture = mTextureManager->LoadTextures(file);
    mCacheFlag = FWGetIntAttribute(element, "need_cache_in_manager", 1) != 0;
    mBirthRate = FWGetFloatAttribute(element, "birthrate", 0.0f);
    SetPoolSize(FWGetIntAttribute(element, "count", 0));

    const char* link = element->GetAttribute("link_type");
    mLinkType = Equals(link, "emitter") ? kPRLinkEmitter : Equals(link, "full") ? kPRLinkFull : kPRLinkNone;
    mInitialState = Equals(element->GetAttribute("emission"), "false") ? kPRStateNotEmitting : kPRStateEmitting;
    const char* lifetime = FWGetAttribute(element, "lifetime");
    // The endless lifetime is ten million seconds, about 115 days.
    mLifetime = !lifetime || Equals(lifetime, "infinite") ? 10000000.0f : FWParseFloat(lifetime);
    const char* emitted = FWGetAttribute(element, "emitted");
    mEmittedLimit = !emitted || Equals(emitted, "not limiting") ? 2147483647 : FWParseInt(emitted);
    mBlendMode = Equals(element->GetAttribute("blendmode"), "ADDITIVE") ? IG_BLEND_ADDITIVE : IG_BLEND_ALPHA;
    return true;
}

void PRSystem::SetPosition(float x, float y)
{
    mX = x;
    mY = y;
}

void PRSystem::Restart()
{
    // Clears the whole capacity, including slots beyond a pool size that was lowered later.
    for (int i = 0; i < mPoolCapacity; ++i)
        mPool[i].alive = false;
    mCurrentBirthRate = mBirthRate;
    mEmittedCount = 0;
    mLiveCount = 0;
    mEmissionTime = 0.0f;
    mElapsed = 0.0f;
    OnRestart();
    // Set after the hook, so the initial state stands whatever OnRestart does to mState.
    mState = mInitialState;
}

void PRSystem::Resume()
{
    // A stopping or finished system is not revived here; that takes Restart.
    if (mState == kPRStateNotEmitting)
        mState = kPRStateEmitting;
}

void PRSystem::StopEmission()
{
    // Live particles play out; Update moves to finished when the last one dies.
    if (mState == kPRStateEmitting || mState == kPRStateNotEmitting)
        mState = kPRStateStopping;
}

void PRSystem::OnRestart() {}

void PRSystem::InitParticle(PRParticle* particle)
{
    particle->r = particle->g = particle->b = particle->a = 255;
    particle->life = 1.0f;
    particle->scale = 1.0f;
    particle->cosine = 1.0f;
    particle->sine = 0.0f;
    particle->x = particle->y = 0.0f;
    particle->velocityX = particle->velocityY = 0.0f;
    particle->accelerationX = particle->accelerationY = 0.0f;
    particle->frame = 0.0f;
    particle->angle = 0.0f;
}

void PRSystem::UpdateParticle(PRParticle* /*particle*/, float /*seconds*/) {}

bool PRSystem::IsEmissionOver()
{
    return mElapsed >= mLifetime || mEmittedCount >= mEmittedLimit;
}

void PRSystem::Update(float elapsedMs)
{
    // In the other states time stands still, so live particles freeze and the lifetime does not
    // run.
    if (mState != kPRStateEmitting && mState != kPRStateStopping)
        return;
    float dt = elapsedMs * 0.001f;
    mElapsed += dt;

    int poolSize = mPoolSize < mPoolCapacity ? mPoolSize : mPoolCapacity;
    if (mLiveCount > 0)
    {
        for (int i = 0; i < poolSize && mLiveCount > 0; ++i)
        {
            PRParticle* particle = &mPool[i];
            if (!particle->alive)
                continue;
            particle->age += dt;
            // Checked before the particle moves, so one that expires in this step gets no further
            // update.
            if (particle->age >= particle->life)
            {
                particle->alive = false;
                --mLiveCount;
                continue;
            }
            UpdateParticle(particle, dt);
        }
    }

    // Comes after ageing, so a system whose last particle has just died can stop and finish within
    // one call.
    if (mState == kPRStateEmitting && IsEmissionOver())
        mState = kPRStateStopping;
    if (mState == kPRStateStopping)
    {
        if (mLiveCount == 0)
            mState = kPRStateFinished;
        return;
    }
    if (mCurrentBirthRate <= 0.0f)
        return;

    // Unspent time carries over, which keeps the rate exact at any frame length. At 20 per second
    // and 0.08 s steps, the first step wants 1.6 and emits 1, leaving 0.03 s; the second wants 2.2
    // and emits 2.
    mEmissionTime += dt;
    float wanted = mEmissionTime * mCurrentBirthRate;
    int n = 0;
    // Compared as floats first, so a huge value is never cast to int.
    if (wanted >= (float)poolSize)
        n = poolSize;
    else if (wanted >= 1.0f)
        n = (int)wanted;
    int emitted = 0;
    int slot = 0;
    while (emitted < n && mEmittedCount < mEmittedLimit)
    {
        // The slot index just moves forward: those behind it are alive, so one pass over the pool
        // serves the whole batch.
        while (slot < poolSize && mPool[slot].alive)
            ++slot;
        if (slot >= poolSize)
            break;
        PRParticle* particle = &mPool[slot];
        particle->alive = true;
        particle->age = 0.0f;
        ++mLiveCount;
        ++mEmittedCount;
        ++emitted;
        InitParticle(particle);
        if (mLinkType == kPRLinkEmitter && mParent)
        {
            // Elements 12 and 13 are the parent's translation. It is added at birth only, so
            // particles stay behind when the parent moves on. InitParticle must have set x and y
            // by now.
            particle->x += mParent->mQuad.mMatrix[12];
            particle->y += mParent->mQuad.mMatrix[13];
        }
    }
    // Subtracts the time of particles really emitted. What a full pool could not take stays owed
    // until slots free up.
    mEmissionTime -= (float)emitted / mCurrentBirthRate;
}

void PRSystem::Draw(IGGraphics2D* graphics)
{
    // A texture list that failed to load leaves nothing to draw.
    if (mLiveCount <= 0 || !graphics || !mTexture || !mPool)
        return;
    int poolSize = mPoolSize < mPoolCapacity ? mPoolSize : mPoolCapacity;
    // Tries again here in case the allocation failed when the pool was sized.
    if (!EnsureSharedBuffers(mPoolCapacity))
        return;

    int quads = 0;
    for (int i = 0; i < poolSize; ++i)
    {
        const PRParticle& p = mPool[i];
        if (!p.alive)
            continue;
        float frameIndex = p.frame;
        // The range test comes before the cast, as converting an out-of-range float to int is
        // undefined.
        const IGImage* frame =
            frameIndex >= 0.0f && frameIndex < 65536.0f ? mTexture->GetFrame((int)frameIndex) : nullptr;
        if (!frame)
            continue;
        float w = (float)frame->mWidth;
        float h = (float)frame->mHeight;
        float px = (float)frame->mPivotX;
        float py = (float)frame->mPivotY;
        // Offsets from the pivot: a 32 x 16 frame with pivot (16, 8) gives (-16, 8), (16, 8),
        // (-16, -8), (16, -8).
        const float corners[8] = {-px, h - py, w - px, h - py, -px, -py, w - px, -py};
        // With the index pattern 0, 1, 2 and 1, 3, 2 this yields triangles of corners 1, 0, 3 and
        // 0, 2, 3, which share a diagonal and cover the quad.
        static const int kOrder[4] = {1, 0, 3, 2};
        IGVertex* v = &sVertices[4 * quads];
        for (int k = 0; k < 4; ++k)
        {
            int corner = kOrder[k];
            float x = corners[2 * corner] * p.scale;
            float y = corners[2 * corner + 1] * p.scale;
            // Scaled first, then rotated, then moved. With cosine 0 and sine 1, (16, 8) turns into
            // (8, -16). Adding mX and mY here shifts live particles too when the system moves.
            v[k].x = x * p.cosine + y * p.sine + p.x + mX;
            v[k].y = y * p.cosine - x * p.sine + p.y + mY;
            v[k].z = 0.0f;
            v[k].u = frame->mTexCoords[2 * corner];
            v[k].v = frame->mTexCoords[2 * corner + 1];
            v[k].r = p.r;
            v[k].g = p.g;
            v[k].b = p.b;
            v[k].a = p.a;
        }
        // Counts drawn particles, so skipped ones leave no gap and the first 6 x quads indices are
        // the right ones.
        ++quads;
    }
    if (quads == 0)
        return;

    graphics->BindTexture(mTexture->mGLName);
    graphics->SetBlendMode(mBlendMode);
    if (mLinkType == kPRLinkFull && mParent)
    {
        // MultiplyMatrix loads its result: exactly the parent's world matrix, whether or not the parent's
        // own quad was drawn just before.
        static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        float world[16];
        graphics->MultiplyMatrix(kIdentity, mParent->mQuad.mMatrix, world);
    }
    else
        graphics->LoadIdentity();
    // A full pool gives 6 x 10922 = 65532 indices, just within 16 bits.
    graphics->DrawIndexed(IG_DRAW_TRIANGLES, sVertices, sIndices, (u16)(6 * quads));
}
