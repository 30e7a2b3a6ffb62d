#pragma once

#include "engine/core/IGVector.h"
#include "game/shell/GAlphaAnim.h"

class GAnimEndListener;
class GObjectStrId;

// Alpha (0..255) through a list of keys, `step` seconds from key to key; the value is truncated
// toward zero. Never loops.
class GMultiAlphaAnim : public GAlphaAnim
{
public:
    GMultiAlphaAnim(FWSceneObject* target, const IGVector<float>& keys, float step);
    bool Update(float dtSeconds) override;

    // Replaces the alpha slot's animation of `slots` (nothing without a target or with fewer than
    // two keys) and stores the listener for that slot.
    static void Launch(GObjectStrId& slots, const IGVector<float>& keys, float step, GAnimEndListener* listener);

    IGVector<float> mKeys;
    int mNext;
};
