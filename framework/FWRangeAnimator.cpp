/*
 * Changes which slice of an image object shows by blending both ends of its range between
 * neighbouring keys.
 */
#include "framework/FWRangeAnimator.h"

#include "framework/FWAttributes.h"
#include "framework/FWImageObject.h"

const char* FWRangeAnimator::GetClassName() const
{
    return "FWRangeAnimator";
}

FWRangeAnimator::~FWRangeAnimator() {}

void FWRangeAnimator::LoadKeys(OSXMLElement* element)
{
    FWParsePointList(FWGetAttribute(element, "key"), mKeys);
}

void FWRangeAnimator::Apply(int segment, float time)
{
    // Only image objects have a range; the worker skips other targets at load.
    FWImageObject* image = dynamic_cast<FWImageObject*>(mTarget);
    if (!image)
        return;
    // From (0, 0) to (0, 1), half way gives (0, 0.5): the picture is uncovered from its left edge.
    const IGVec2f& a = mKeys[segment];
    const IGVec2f& b = mKeys[segment + 1];
    float f = Fraction(time);
    image->SetRange(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

void FWRangeAnimator::ApplyKey(int index)
{
    // The cast gives null for a null target as well, so one test covers both cases.
    FWImageObject* image = dynamic_cast<FWImageObject*>(mTarget);
    if (image)
        image->SetRange(mKeys[index].x, mKeys[index].y);
}
