#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"

class FWSceneObject;
class GParticleText;

// The flying number texts of a scene: eight per find, children of the owner; finished ones are
// deleted at the next update, any left with the owner's tree.
class GParticleTextBurst
{
public:
    GParticleTextBurst() : mOwner(nullptr), mFrameOffset(-1) {}

    // Eight texts showing frame number + mFrameOffset; nothing without an owner.
    void Spawn(const IGVec2f& point, const IGVec2f& pos, float scale, const char* number);
    void Remove(GParticleText* text);
    // Moves the live texts with the picture, then deletes the finished ones.
    void Update(const IGVec2f& pos, float scale, float s);

    IGVector<GParticleText*> mFinished;
    IGVector<GParticleText*> mLive;
    FWSceneObject* mOwner; // not owned
    int mFrameOffset;
};
