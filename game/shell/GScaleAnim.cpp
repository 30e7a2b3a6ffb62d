/*
 * Weights the start scale with 1 - t and the end scale with t, ending when t is 1: from 1 to 3, t
 * = 0.5 gives 2.
 */
#include "game/shell/GScaleAnim.h"

#include "framework/FWSceneObject.h"

GScaleAnim::GScaleAnim(FWSceneObject* target, float duration, float fromX, float fromY, float toX, float toY)
    : GAnim(target, duration), mFromX(fromX), mFromY(fromY), mToX(toX), mToY(toY)
{
}

bool GScaleAnim::Update(float dtSeconds)
{
    float t = Advance(dtSeconds);
    float s = 1.0f - t;
    if (mTarget)
        mTarget->SetScale(mFromX * s + mToX * t, mFromY * s + mToY * t);
    return t != 1.0f;
}
