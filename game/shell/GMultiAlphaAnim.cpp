/*
 * Runs the inherited two-value fade once per pair of neighbouring keys, loading the next pair
 * whenever the base class reports the current one finished.
 */
#include "game/shell/GMultiAlphaAnim.h"

#include "framework/FWSceneObject.h"
#include "game/shell/GMultiKeys.h"
#include "game/shell/GObjectStrId.h"

// Reads keys[0] and keys[1] unchecked, so at least two keys are required; Launch checks this.
GMultiAlphaAnim::GMultiAlphaAnim(FWSceneObject* target, const IGVector<float>& keys, float step)
    : GAlphaAnim(target, step, keys[0], keys[1]), mKeys(keys), mNext(1)
{
}

bool GMultiAlphaAnim::Update(float dtSeconds)
{
    if (GAlphaAnim::Update(dtSeconds))
        return true;
    if (!GNextKey(mNext, mKeys.Count(), false))
        return false;
    mFrom = mKeys[mNext - 1];
    mTo = mKeys[mNext];
    mElapsed = 0.0f;
    return true;
}

void GMultiAlphaAnim::Launch(GObjectStrId& slots, const IGVector<float>& keys, float step, GAnimEndListener* listener)
{
    if (!slots.mTarget || keys.Count() < 2)
        return;
    slots.SetAlphaAnim(new GMultiAlphaAnim(slots.mTarget, keys, step), listener);
}
