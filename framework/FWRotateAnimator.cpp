/*
 * Turns a scene object through a list of angles, blending linearly between neighbours.
 */
#include "framework/FWRotateAnimator.h"

#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

const char* FWRotateAnimator::GetClassName() const
{
    return "FWRotateAnimator";
}

FWRotateAnimator::~FWRotateAnimator() {}

void FWRotateAnimator::LoadKeys(OSXMLElement* element)
{
    FWParseFloatList(FWGetAttribute(element, "key"), mKeys);
}

void FWRotateAnimator::Apply(int segment, float time)
{
    if (!mTarget)
        return;
    float a = mKeys[segment];
    float b = mKeys[segment + 1];
    // Angles are not wrapped: from 350 to 10, half way gives 180, the long way round, while 350 to
    // 370 turns by just 20 degrees.
    mTarget->SetRotation(a + (b - a) * time / mKeyTime);
}

void FWRotateAnimator::ApplyKey(int index)
{
    if (mTarget)
        mTarget->SetRotation(mKeys[index]);
}
