/*
 * Blends start and end with weights 1 - t and t, and returns false once t is exactly 1: from 0 to
 * 100, t = 0.25 gives 25.
 */
#include "game/shell/GPosAnim.h"

#include "framework/FWSceneObject.h"

GPosAnim::GPosAnim(FWSceneObject* target, float duration, float fromX, float fromY, float toX, float toY)
    : GAnim(target, duration), mFromX(fromX), mFromY(fromY), mToX(toX), mToY(toY)
{
}

bool GPosAnim::Update(float dtSeconds)
{
    float t = Advance(dtSeconds);
    float s = 1.0f - t;
    if (mTarget)
        mTarget->SetPosition(mFromX * s + mToX * t, mFromY * s + mToY * t);
    return t != 1.0f;
}
