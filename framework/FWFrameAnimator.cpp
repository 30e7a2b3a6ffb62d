/*
 * Steps a target through a list of frame ids, holding each for one key time with no blending. The
 * list is either given outright in "key" or built from a start frame "sf" plus a run or offsets,
 * then optionally extended.
 */
#include "framework/FWFrameAnimator.h"

#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

namespace
{
// Bounds how many keys a count in the file can add; a negative count adds none.
int ClampCount(int count)
{
    return count < 0 ? 0 : count > FWFrameAnimator::kMaxKeys ? FWFrameAnimator::kMaxKeys : count;
}

// Frame ids wrap like the 32-bit values they are, whatever the file holds.
s32 AddWrapped(s32 a, s32 b)
{
    return (s32)((u32)a + (u32)b);
}
} // namespace

const char* FWFrameAnimator::GetClassName() const
{
    return "FWFrameAnimator";
}

FWFrameAnimator::~FWFrameAnimator() {}

void FWFrameAnimator::LoadKeys(OSXMLElement* element)
{
    const char* key = FWGetAttribute(element, "key");
    if (key)
    {
        // An explicit list is final: neither "lr" nor the loop key below is added to it.
        FWParseIntList(key, mKeys);
        return;
    }
    if (!FWGetAttribute(element, "sf"))
        return;
    int start = FWGetIntAttribute(element, "sf", 0);
    if (FWGetAttribute(element, "cf"))
    {
        int count = ClampCount(FWGetIntAttribute(element, "cf", 0));
        for (int i = 0; i < count; ++i)
            mKeys.PushBack(AddWrapped(start, i));
    }
    else if (FWGetAttribute(element, "rcf"))
    {
        int count = ClampCount(FWGetIntAttribute(element, "rcf", 0));
        // Counts down: "sf" 10 with "rcf" 3 gives 10, 9, 8.
        for (int i = 0; i < count; ++i)
            mKeys.PushBack(AddWrapped(start, -i));
    }
    else
    {
        FWParseIntList(FWGetAttribute(element, "keys"), mKeys);
        // The listed keys are offsets: "sf" 100 with "0,2,5" gives 100, 102, 105.
        for (int i = 0; i < mKeys.mCount; ++i)
            mKeys.mElements[i] = AddWrapped(mKeys.mElements[i], start);
    }
    if (FWGetAttribute(element, "lr") && mKeys.mCount > 0)
    {
        int repeats = ClampCount(FWGetIntAttribute(element, "lr", 0));
        s32 last = mKeys.mElements[mKeys.mCount - 1];
        for (int i = 0; i < repeats; ++i)
            mKeys.PushBack(last);
    }
    if (mLoop && mKeys.mCount > 0)
    {
        s32 first = mKeys.mElements[0];
        // Three frames need four keys to make three segments, so the last frame also gets its full
        // key time before the loop restarts.
        mKeys.PushBack(first);
    }
}

void FWFrameAnimator::Apply(int segment, float /*time*/)
{
    if (mTarget)
        mTarget->SetFrame(mKeys[segment]);
}

void FWFrameAnimator::ApplyKey(int index)
{
    if (mTarget)
        mTarget->SetFrame(mKeys[index]);
}

void FWFrameAnimator::NotifyEnd()
{
    FWAnimator::NotifyEnd();
    // Apply shows the key that starts a segment, so the last key appears only here.
    if (mTarget && mKeys.mCount > 0)
        mTarget->SetFrame(mKeys.mElements[mKeys.mCount - 1]);
}
