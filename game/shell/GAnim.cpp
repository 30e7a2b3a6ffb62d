/*
 * Keeps the clock of the timed animations: elapsed time grows with each step, stops at the
 * duration and is returned as a fraction.
 */
#include "game/shell/GAnim.h"

GAnim::GAnim(FWSceneObject* target, float duration) : mTarget(target), mDuration(duration), mElapsed(0.0f), mLoop(false)
{
}

GAnim::~GAnim() {}

float GAnim::Advance(float dtSeconds)
{
    if (!(mDuration > 0.0f))
    {
        mElapsed = 0.0f;
        return 1.0f;
    }
    mElapsed = mElapsed + dtSeconds;
    // Without this clamp the quotient could pass 1, and GAlphaAnim::Update, which ends on exactly
    // 1, would run on.
    if (mElapsed > mDuration)
        mElapsed = mDuration;
    return mElapsed / mDuration;
}
