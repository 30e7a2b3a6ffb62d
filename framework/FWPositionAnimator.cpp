/*
 * Moves a scene object in straight lines between the points parsed from the "key" attribute.
 */
#include "framework/FWPositionAnimator.h"

#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

const char* FWPositionAnimator::GetClassName() const
{
    return "FWPositionAnimator";
}

FWPositionAnimator::~FWPositionAnimator() {}

void FWPositionAnimator::LoadKeys(OSXMLElement* element)
{
    FWParsePointList(FWGetAttribute(element, "key"), mKeys);
}

void FWPositionAnimator::Apply(int segment, float time)
{
    if (!mTarget)
        return;
    // segment + 1 must be a valid key too. From (0, 0) to (100, 50), a fraction of 0.25 gives (25,
    // 12.5).
    const IGVec2f& a = mKeys[segment];
    const IGVec2f& b = mKeys[segment + 1];
    float f = Fraction(time);
    mTarget->SetPosition(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

void FWPositionAnimator::ApplyKey(int index)
{
    if (mTarget)
        mTarget->SetPosition(mKeys[index].x, mKeys[index].y);
}
