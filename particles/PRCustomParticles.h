#pragma once
#include "framework/IGVec2f.h"
#include "particles/PRSystem.h"

class PRBaseEmitter;

// Particles with randomised start values from the ranges of their file and an evolution over their
// life: motion with damping, rotation, a scale graph, a colour graph and a looping frame animation.
class PRCustomParticles : public PRSystem
{
public:
    // Most points a scale or colour graph may hold.
    static constexpr int kMaxGraphPoints = 64;

    PRCustomParticles();
    ~PRCustomParticles() override;
    bool Load(OSXMLElement* element) override;
    void Update(float elapsedMs) override;
    void OnRestart() override;
    void InitParticle(PRParticle* particle) override;
    void UpdateParticle(PRParticle* particle, float seconds) override;
    virtual const char* GetClassName() const;

    // Not owned: the effect's emitter, used when the system has none of its own.
    void SetSharedEmitter(PRBaseEmitter* emitter) { mSharedEmitter = emitter; }

    IGVec2f mLife, mScale, mAngle, mAngularVelocity, mAngularAcceleration;
    u8 mColorLow[4], mColorHigh[4]; // red, green, blue, alpha
    int mVelocityKind;
    IGVec2f mVelocityMin, mVelocityMax, mVelocityAngle, mVelocityLength;
    IGVec2f mAccelerationAngle, mAccelerationLength;
    IGVec2f mDamping;
    int mFrameFirst, mFrameEnd; // end exclusive
    int mScaleGraphCount;
    float* mScaleGraphLife; // life percentages, ascending
    float* mScaleGraphValues;
    int mColorGraphCount;
    float* mColorGraphLife;
    u8* mColorGraphColors; // 4 bytes per point: red, green, blue, alpha
    float mFrameAnimStart, mFrameAnimEnd, mFrameAnimCount, mFrameAnimFps;
    PRBaseEmitter* mOwnEmitter;    // owned
    PRBaseEmitter* mSharedEmitter; // not owned

private:
    void FreeGraphs();
};
