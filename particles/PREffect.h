#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class FWSceneObject;
class IGTextureManager;
class OSXMLElement;
class PRBaseEmitter;
class PREffect;
class PRSystem;

// Called once when every system of an effect has finished; the effect deletes it afterwards.
class PREffectEndListener
{
public:
    virtual ~PREffectEndListener() {}
    virtual void OnEffectEnd(PREffect* effect) = 0;
};

// A named group of particle systems from one effect file, with an optional shared emitter.
class PREffect
{
public:
    PREffect();
    // Deletes the systems, the shared emitter and the end listener.
    ~PREffect();
    // Reads the effect file's root; system files are read from folder + their name.
    bool Load(OSXMLElement* root, const char* folder);
    void Update(float elapsedMs);
    void SetPosition(float x, float y);
    void Restart();
    void SetParent(FWSceneObject* parent);
    // Takes ownership.
    void SetEndListener(PREffectEndListener* listener);

    IGVector<PRSystem*> mSystems; // owned, in file order
    bool mCacheFlag;
    IGString mName;
    PRBaseEmitter* mSharedEmitter;     // owned
    IGTextureManager* mTextureManager; // not owned
    PREffectEndListener* mEndListener; // owned

private:
    PREffect(const PREffect&);
    PREffect& operator=(const PREffect&);
};
