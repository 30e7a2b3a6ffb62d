#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"

class FWSceneObject;
class GAnim;
class GAnimEndListener;

// Five animation slots (scale, alpha, position, frame, colour), each with at most one running
// animation (owned) and an end listener (not owned). Start operations do nothing without a target.
class GObjectStrId
{
public:
    explicit GObjectStrId(FWSceneObject* target = nullptr);
    // Deletes what the owner's destructor left in the slots, without listener calls.
    ~GObjectStrId();

    // Runs the slots in the order scale, alpha, position, frame, colour; an ended animation is deleted
    // and its slot's listener told. A listener may start new animations.
    void UpdateAnims(float dtMs);
    // Deletes every animation without listener calls; the listeners stay.
    void DeleteAnims();

    void StartScaleAnim(float duration, float fromX, float fromY, float toX, float toY);
    void StartAlphaAnim(float from, float to, float duration);
    void StartPosAnim(float duration, GAnimEndListener* listener, float fromX, float fromY, float toX, float toY);
    // fps is truncated toward zero to a whole number.
    void StartFrameAnim(int firstFrame, int frameCount, float fps);

    // Replaces a slot's animation (the old one is deleted without a listener call) and its listener;
    // for the keyframed animations, which use the same slots. Takes ownership of anim (null empties).
    void SetScaleAnim(GAnim* anim, GAnimEndListener* listener);
    void SetAlphaAnim(GAnim* anim, GAnimEndListener* listener);
    void SetPosAnim(GAnim* anim, GAnimEndListener* listener);
    void SetFrameAnim(GAnim* anim, GAnimEndListener* listener);
    void SetColorAnim(GAnim* anim, GAnimEndListener* listener);

    // Keyframed launchers (defined with their animations, GMulti*Anim.cpp); nothing without a target
    // or with fewer than two keys. Scale and colour clear their slot's listener.
    void StartMultiScaleAnim(const IGVector<IGVec2f>& keys, float step, bool loop);
    void StartMultiPosAnim(const IGVector<IGVec2f>& keys, float step, GAnimEndListener* listener, bool loop);
    void StartMultiColorAnim(const IGVector<unsigned int>& keys, float step);

    FWSceneObject* mTarget; // not owned; null for a game scene
    GAnim* mScaleAnim;
    GAnim* mAlphaAnim;
    GAnim* mPosAnim;
    GAnim* mFrameAnim;
    GAnim* mColorAnim;
    GAnimEndListener* mPosListener;
    GAnimEndListener* mAlphaListener;
    GAnimEndListener* mScaleListener;
    GAnimEndListener* mFrameListener;
    GAnimEndListener* mColorListener;

private:
    GObjectStrId(const GObjectStrId&) = delete;
    GObjectStrId& operator=(const GObjectStrId&) = delete;
};
