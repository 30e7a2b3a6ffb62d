/*
 * Builds a group of particle systems from an effect file and runs them as one. Load creates the
 * optional shared emitter first, then opens one further file per "effect" entry and hands the
 * emitter and texture manager to the systems it makes. Update advances the emitter before the
 * systems, so they emit from its current state, and reports the end once all systems have
 * finished. Positions, restarts and parents are passed on to the systems in file order.
 */
#include "particles/PREffect.h"

#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"
#include "particles/PRBaseEmitter.h"
#include "particles/PRCustomParticles.h"
#include "particles/PRRegistry.h"
#include "particles/PRSystem.h"

PREffect::PREffect() : mCacheFlag(true), mSharedEmitter(nullptr), mTextureManager(nullptr), mEndListener(nullptr) {}

PREffect::~PREffect()
{
    // The systems go before the shared emitter, to which they may still point.
    for (int i = 0; i < mSystems.mCount; ++i)
        delete mSystems.mElements[i];
    mSystems.Clear();
    delete mSharedEmitter;
    delete mEndListener;
}

bool PREffect::Load(OSXMLElement* root, const char* folder)
{
    if (!root)
        return false;
    const char* cache = FWGetAttribute(root, "need_cache_in_manager");
    // A missing attribute means cacheable; a value of 0 has the manager delete the effect on
    // release.
    mCacheFlag = !cache || FWParseInt(cache) != 0;

    OSXMLElement* emitter = root->FirstChildElement("emitter");
    if (emitter)
    {
        const char* type = FWGetAttribute(emitter, "type");
        mSharedEmitter = type ? PRCreateEmitter(IGString(type)) : nullptr;
        if (mSharedEmitter)
            mSharedEmitter->Load(emitter);
    }

    IGString base(folder ? folder : "");
    for (OSXMLElement* entry = root->FirstChildElement("effect"); entry; entry = entry->NextSiblingElement("effect"))
    {
        const char* name = FWGetAttribute(entry, "name");
        if (!name)
            continue;
        IGString path = base + IGString(name);
        OSXMLDocument document;
        // An entry whose file cannot be read is skipped and the others still load.
        if (!document.LoadFile(path.CStr()))
            continue;
        OSXMLElement* systemRoot = document.GetRootElement();
        const char* type = FWGetAttribute(systemRoot, "type");
        PRSystem* system = type ? PRCreateParticleSystem(IGString(type)) : nullptr;
        if (!system)
            continue;
        // Just this class and its subclasses take a shared emitter; the cast gives null for other
        // systems.
        PRCustomParticles* custom = dynamic_cast<PRCustomParticles*>(system);
        if (custom)
            custom->SetSharedEmitter(mSharedEmitter);
        // Must precede Load, which fetches the texture through this manager.
        system->mTextureManager = mTextureManager;
        system->Load(systemRoot);
        system->mName = IGString(name);
        mSystems.PushBack(system);
    }
    return mSystems.mCount > 0;
}

void PREffect::Update(float elapsedMs)
{
    // The emitter takes seconds, the systems milliseconds: 16 ms is passed here as 0.016.
    if (mSharedEmitter)
        mSharedEmitter->Update(elapsedMs * 0.001f);
    int finished = 0;
    for (int i = 0; i < mSystems.mCount; ++i)
    {
        PRSystem* system = mSystems.mElements[i];
        system->Update(elapsedMs);
        if (system->mState == kPRStateFinished)
            ++finished;
    }
    if (finished == mSystems.mCount && mEndListener)
    {
        // Detached before the call, so the listener fires once and may set a successor without
        // being deleted while it runs. No member is touched after the call.
        PREffectEndListener* listener = mEndListener;
        mEndListener = nullptr;
        listener->OnEffectEnd(this);
        delete listener;
    }
}

void PREffect::SetPosition(float x, float y)
{
    for (int i = 0; i < mSystems.mCount; ++i)
        mSystems.mElements[i]->SetPosition(x, y);
}

void PREffect::Restart()
{
    if (mSharedEmitter)
        mSharedEmitter->Reset();
    for (int i = 0; i < mSystems.mCount; ++i)
        mSystems.mElements[i]->Restart();
}

void PREffect::SetParent(FWSceneObject* parent)
{
    for (int i = 0; i < mSystems.mCount; ++i)
        mSystems.mElements[i]->mParent = parent;
}

void PREffect::SetEndListener(PREffectEndListener* listener)
{
    delete mEndListener;
    mEndListener = listener;
}
