#pragma once

class FWSceneObject;

// A code-driven animation held by one slot of a GObjectStrId. Times are seconds.
class GAnim
{
public:
    GAnim(FWSceneObject* target, float duration);
    virtual ~GAnim();
    // Advances by dtSeconds and applies the new value; false once the end value has been applied.
    virtual bool Update(float dtSeconds) = 0;

    FWSceneObject* mTarget; // not owned
    float mDuration;
    float mElapsed;
    bool mLoop; // used only by the keyframed animations

protected:
    // Adds dt to the elapsed time, clamped to the duration, and returns the progress 0..1. A duration
    // of 0 or less (or NaN) gives 1 at once, so the end value is applied and the animation ends.
    float Advance(float dtSeconds);

private:
    GAnim(const GAnim&) = delete;
    GAnim& operator=(const GAnim&) = delete;
};
