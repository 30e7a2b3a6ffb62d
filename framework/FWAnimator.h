#pragma once
#include "engine/core/IGTypes.h"
#include "framework/FWBaseClass.h"

class FWSceneObject;
class OSXMLElement;

// Changes one property of its target by stepping through keys, a fixed time (milliseconds) per key.
// Needs two keys and a positive key time to run; otherwise it applies its last key (if any) and finishes.
class FWAnimator : public FWBaseClass
{
public:
    FWAnimator();
    ~FWAnimator() override;
    bool Save(IGStream* stream) override;
    bool Load(IGStream* stream) override;

    // Common attributes ("id", "k_e", "loop", "tag", "st"), then the keys.
    virtual bool LoadFromXML(OSXMLElement* element);
    // Clears finished and paused, rewinds and applies the first key.
    virtual void Reset();
    // Returns false only while paused.
    virtual bool Update(float elapsedMs);
    virtual void NotifyKey();
    virtual void NotifyEnd();
    virtual void NotifyFinished();
    virtual int GetSegmentCount();
    // Sets the target's property at time (ms) within the segment.
    virtual void Apply(int segment, float time) = 0;

    virtual int GetKeyCount() = 0;
    // Sets the target's property to one key's value.
    virtual void ApplyKey(int index) = 0;

    s32 mId;
    FWSceneObject* mTarget; // not owned
    s32 mCurrentKey;
    bool mFinished;
    float mKeyTime;
    bool mLoop;
    float mElapsed;
    bool mPaused;
    s32 mTag;

protected:
    virtual void LoadKeys(OSXMLElement* element) = 0;
    virtual bool AppliesFirstKeyOnReset() { return true; }
    // Fraction of the segment: time / key time.
    float Fraction(float time) const { return time / mKeyTime; }
};

// Value truncated toward zero, low 8 bits, as alpha animators write it.
u8 FWAlphaByte(float value);
