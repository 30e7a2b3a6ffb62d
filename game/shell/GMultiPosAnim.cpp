#include "game/shell/GMultiPosAnim.h"

#include "framework/FWSceneObject.h"
#include "game/shell/GMultiKeys.h"
#include "game/shell/GObjectStrId.h"

GMultiPosAnim::GMultiPosAnim(FWSceneObject* target, const IGVector<IGVec2f>& keys, float step, bool loop)
    : GPosAnim(target, step, keys[0].x, keys[0].y, keys[1].x, keys[1].y), mKeys(keys), mNext(1)
{
    mLoop = loop;
}

bool GMultiPosAnim::Update(float dtSeconds)
{
    if (GPosAnim::Update(dtSeconds))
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

void GObjectStrId::StartMultiPosAnim(const IGVector<IGVec2f>& keys, float step, GAnimEndListener* listener, bool loop)
{
    if (!mTarget || keys.Count() < 2)
        return;
    SetPosAnim(new GMultiPosAnim(mTarget, keys, step, loop), listener);
}
