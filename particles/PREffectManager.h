#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class IGTextureManager;
class PREffect;

// Loads effects by file name from its folder and keeps released effects for reuse.
class PREffectManager
{
public:
    PREffectManager();
    // Destroys every cached effect.
    virtual ~PREffectManager();
    // A cached effect of that name as it was released (no restart), else a new one; null when the file
    // cannot be read. The caller owns it until ReleaseEffect.
    PREffect* GetEffect(const char* name);
    // Caches an effect whose cache flag is set (parents cleared); destroys any other.
    void ReleaseEffect(PREffect* effect);

    void SetTextureManager(IGTextureManager* textures) { mTextureManager = textures; }
    // Prepended to every file name, e.g. "assets/particles/".
    void SetFolder(const char* folder) { mFolder = IGString(folder); }

    IGVector<PREffect*> mCache;        // owned
    IGTextureManager* mTextureManager; // not owned
    IGString mFolder;
};
