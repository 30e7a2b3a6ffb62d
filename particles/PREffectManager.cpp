/*
 * Hands out effects by file name and takes them back for reuse. GetEffect searches the cache first
 * and otherwise reads the file; ReleaseEffect puts the effect back or deletes it. An effect is
 * either in the cache or with its caller, so two simultaneous requests for one name give two
 * objects.
 */
#include "particles/PREffectManager.h"

#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "particles/PREffect.h"

PREffectManager::PREffectManager() : mTextureManager(nullptr) {}

PREffectManager::~PREffectManager()
{
    for (int i = 0; i < mCache.mCount; ++i)
        delete mCache.mElements[i];
    mCache.Clear();
}

PREffect* PREffectManager::GetEffect(const char* name)
{
    if (!name)
        return nullptr;
    IGString wanted(name);
    for (int i = 0; i < mCache.mCount; ++i)
    {
        PREffect* effect = mCache.mElements[i];
        if (effect->mName == wanted)
        {
            // Leaves the cache, so ownership passes to the caller.
            mCache.Remove(i);
            return effect;
        }
    }
    IGString path = mFolder + wanted;
    OSXMLDocument document;
    if (!document.LoadFile(path.CStr()))
        return nullptr;
    OSXMLElement* root = document.GetRootElement();
    if (!root)
        return nullptr;
    PREffect* effect = new PREffect();
    // Load copies this pointer into the systems it creates.
    effect->mTextureManager = mTextureManager;
    effect->Load(root, mFolder.CStr());
    effect->mName = wanted;
    return effect;
}

void PREffectManager::ReleaseEffect(PREffect* effect)
{
    if (!effect)
        return;
    if (effect->mCacheFlag)
    {
        // A cached effect may outlive the scene object it was attached to.
        effect->SetParent(nullptr);
        mCache.PushBack(effect);
        return;
    }
    delete effect;
}
