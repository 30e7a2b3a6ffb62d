/*
 * Fades a target by turning the "key" list into floats and writing the straight-line blend of two
 * neighbouring keys.
 */
#include "framework/FWAlphaAnimator.h"

#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

const char* FWAlphaAnimator::GetClassName() const
{
    return "FWAlphaAnimator";
}

FWAlphaAnimator::~FWAlphaAnimator() {}

void FWAlphaAnimator::LoadKeys(OSXMLElement* element)
{
    FWParseFloatList(FWGetAttribute(element, "key"), mKeys);
}

void FWAlphaAnimator::Apply(int segment, float time)
{
    if (!mTarget)
        return;
    // Segment s runs from key s to key s + 1: keys 0 and 255 at half the key time give 127.5,
    // written as 127.
    float a = mKeys[segment];
    float b = mKeys[segment + 1];
    mTarget->SetAlpha(FWAlphaByte(a + (b - a) * Fraction(time)));
}

void FWAlphaAnimator::ApplyKey(int index)
{
    if (mTarget)
        mTarget->SetAlpha(FWAlphaByte(mKeys[index]));
}
