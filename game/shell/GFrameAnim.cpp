/*
 * Counts fractional frames since the start and shows the whole part: at 10 frames per second, 0.25
 * seconds gives the first frame plus 2.
 */
#include "game/shell/GFrameAnim.h"

#include "framework/FWSceneObject.h"

GFrameAnim::GFrameAnim(FWSceneObject* target, int firstFrame, int frameCount, float speed)
    : GAnim(target, 0.0f), mFirstFrame(firstFrame), mFrameCount(frameCount), mCurrent(0.0f), mSpeed(speed)
{
}

bool GFrameAnim::Update(float dtSeconds)
{
    mCurrent = mCurrent + mSpeed * dtSeconds;
    if (mCurrent > (float)mFrameCount)
        return false;
    if (mTarget)
        mTarget->SetFrame(mFirstFrame + (int)mCurrent);
    return true;
}
