#pragma once

#include "framework/IGVec2f.h"
#include "game/shell/GImageObject.h"

class GParticleTextBurst;

// One flying number of the burst after a find: flies apart from the click point, slows down and
// fades out over its life, riding with the picture while it pans and zooms. Times are seconds
// except Update (milliseconds).
class GParticleText : public GImageObject
{
public:
    static FWBaseClass* Create();

    GParticleText();
    const char* GetClassName() const override;
    // Counts the life down; at 0 the text hands itself to its burst for deletion.
    void Update(float elapsedMs) override;

    // Starts at point (+ a small random offset) with a random direction and speed; pos and scale
    // are the picture's, so the start point is remembered in the picture's own units.
    void Start(const IGVec2f& point, const IGVec2f& pos, float scale);
    void Move(const IGVec2f& pos, float scale, float s);

    IGVec2f mOffset;
    IGVec2f mAnchor;
    IGVec2f mVelocity;
    float mLife;
    float mDamping;
    GParticleTextBurst* mBurst; // not owned
};
