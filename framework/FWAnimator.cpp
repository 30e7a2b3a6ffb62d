/*
 * Drives keyframe animation: Update adds up elapsed time, turns it into a segment and a time
 * within it, reports the keys passed and lets the subclass write the value. At the end it either
 * finishes or, when looping, resets and carries the leftover time into the next cycle. Subclasses
 * supply the keys through LoadKeys, GetKeyCount, Apply and ApplyKey.
 */
#include "framework/FWAnimator.h"

#include <math.h>
#include <string.h>

#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWSceneObject.h"

namespace
{
// Keys notified past the last one when an update jumps beyond the end; bounds a huge jump.
const int kMaxKeysPastEnd = 1;
} // namespace

u8 FWAlphaByte(float value)
{
    // The cast is defined only inside this range, and NaN fails the test too. In range, 300
    // becomes 44 and -1.5 becomes 255.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return (u8)(s32)value;
}

FWAnimator::FWAnimator()
    : mId(0), mTarget(nullptr), mCurrentKey(-1), mFinished(false), mKeyTime(0.0f), mLoop(false), mElapsed(0.0f),
      mPaused(false), mTag(0)
{
}

FWAnimator::~FWAnimator() {}

bool FWAnimator::Save(IGStream* stream)
{
    return FWSaveClassName(stream, this);
}

bool FWAnimator::Load(IGStream* /*stream*/)
{
    return true;
}

bool FWAnimator::LoadFromXML(OSXMLElement* element)
{
    mId = FWGetIntAttribute(element, "id", 0);
    mKeyTime = FWGetFloatAttribute(element, "k_e", 0.0f);
    mLoop = FWGetIntAttribute(element, "loop", 0) != 0;
    mTag = FWGetIntAttribute(element, "tag", 0);
    const char* state = FWGetAttribute(element, "st");
    mPaused = state && strcmp(state, "pause") == 0;
    // Keys come last because a subclass may read the common fields; the frame animator looks at
    // mLoop.
    LoadKeys(element);
    return true;
}

void FWAnimator::Reset()
{
    mFinished = false;
    mPaused = false;
    mElapsed = 0.0f;
    mCurrentKey = -1;
    if (AppliesFirstKeyOnReset() && GetKeyCount() > 0)
        ApplyKey(0);
}

bool FWAnimator::Update(float elapsedMs)
{
    if (mFinished)
        return true;
    if (mPaused)
        return false;
    int n = GetSegmentCount();
    if (n < 1 || !(mKeyTime > 0.0f))
    {
        // No segment to walk: show where it would end and stop.
        int keys = GetKeyCount();
        if (keys > 0)
            ApplyKey(keys - 1);
        NotifyEnd();
        mFinished = true;
        NotifyFinished();
        return true;
    }

    // Time only runs forward: a negative step would index the key before the first.
    if (isfinite(elapsedMs) && elapsedMs > 0.0f)
        mElapsed += elapsedMs;
    // Loops iterate here rather than recursing once per cycle.
    for (;;)
    {
        // With a key time of 100 and 250 elapsed, whole is 2 and t is 50.
        float whole = floorf(mElapsed / mKeyTime);
        // Capped before the cast, since a huge quotient would not fit an int.
        int s = whole > (float)(n + kMaxKeysPastEnd) ? n + kMaxKeysPastEnd + 1 : (int)whole;
        float t = mElapsed - whole * mKeyTime;
        int notifyTo = s < n + kMaxKeysPastEnd ? s : n + kMaxKeysPastEnd;
        // Reports each key a long step jumped over, in order; starting from -1, a first step into
        // segment 2 reports keys 0, 1 and 2.
        while (mCurrentKey < notifyTo)
        {
            mCurrentKey++;
            NotifyKey();
        }
        if (s < n)
        {
            Apply(s, t);
            return true;
        }
        // Lands exactly on the last key, however far the step overshot.
        Apply(n - 1, mKeyTime);
        NotifyEnd();
        float beyond = (whole - (float)n) * mKeyTime + t;
        if (!mLoop)
        {
            mFinished = true;
            NotifyFinished();
            return true;
        }
        float cycle = (float)n * mKeyTime;
        // Whole cycles are dropped so a long step does not replay them: with 3 segments of 100 and
        // 750 elapsed, beyond is 450 and becomes 150.
        if (!isfinite(beyond))
            beyond = 0.0f;
        else if (beyond >= cycle)
            beyond = fmodf(beyond, cycle);
        // Rewinds mElapsed to 0, so the leftover must be stored after it.
        Reset();
        if (beyond == 0.0f)
            return true;
        mElapsed = beyond;
    }
}

void FWAnimator::NotifyKey()
{
    if (mTarget)
        mTarget->OnAnimatorKey(this, GetClassName(), mCurrentKey);
}

void FWAnimator::NotifyEnd()
{
    if (mTarget)
        mTarget->OnAnimatorEnd(this, GetClassName());
}

void FWAnimator::NotifyFinished()
{
    if (mTarget)
        mTarget->OnAnimatorFinished(this, GetClassName());
}

int FWAnimator::GetSegmentCount()
{
    return GetKeyCount() - 1;
}
