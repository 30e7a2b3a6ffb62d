/*
 * Scales a scene object by blending x and y separately between neighbouring pairs of factors.
 */
#include "framework/FWScaleAnimator.h"

#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

const char* FWScaleAnimator::GetClassName() const
{
    return "FWScaleAnimator";
}

FWScaleAnimator::~FWScaleAnimator() {}

void FWScaleAnimator::LoadKeys(OSXMLElement* element)
{
    FWParsePointList(FWGetAttribute(element, "key"), mKeys);
}

void FWScaleAnimator::Apply(int segment, float time)
{
    if (!mTarget)
        return;
    // Needs segment + 1 to be a valid index. From (1, 1) to (2, 0.5), a fraction of 0.5 gives
    // (1.5, 0.75).
    const IGVec2f& a = mKeys[segment];
    const IGVec2f& b = mKeys[segment + 1];
    float f = Fraction(time);
    mTarget->SetScale(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

void FWScaleAnimator::ApplyKey(int index)
{
    if (mTarget)
        mTarget->SetScale(mKeys[index].x, mKeys[index].y);
}
