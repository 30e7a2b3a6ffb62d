#include "game/shell/GMultiScaleAnim.h"

#include "framework/FWSceneObject.h"
#include "game/shell/GMultiKeys.h"
#include "game/shell/GObjectStrId.h"

GMultiScaleAnim::GMultiScaleAnim(FWSceneObject* target, const IGVector<IGVec2f>& keys, float step, bool loop)
    : GScaleAnim(target, step, keys[0].x, keys[0].y, keys[1].x, keys[1].y), mKeys(keys), mNext(1)
{
    mLoop = loop;
}

bool GMultiScaleAnim::Update(float dtSeconds)
{
    if (GScaleAnim::Update(dtSeconds))
        return true;
    if (!GNextKey(mNext, mKeys.Count(), mLoop))
        return false;
    mFromX = mKeys[mNext - 1].x;
    mFromY = mKeys[mNext - 1].y;
    mToX = mKeys[mNext].x;
    mToY = mKeys[mNext].y;
    mElapsed = 0.0f;
    return true;
}

void GObjectStrId::StartMultiScaleAnim(const IGVector<IGVec2f>& keys, float step, bool loop)
{
    if (!mTarget || keys.Count() < 2)
        return;
    SetScaleAnim(new GMultiScaleAnim(mTarget, keys, step, loop), nullptr);
}
