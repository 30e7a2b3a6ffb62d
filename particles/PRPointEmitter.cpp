/*
 * Picks emission points from a list read from the file, either in a repeating cycle or at random.
 * Load fills the list and restarts the cycle; GetEmitPoint adds the chosen offset to the emitter's
 * position and remembers the result.
 */
#include "particles/PRPointEmitter.h"

#include "engine/core/IGRandom.h"
#include "framework/FWAttributes.h"

PRPointEmitter::PRPointEmitter() : mRandom(false), mNextIndex(0)
{
    mLastPoint.x = mLastPoint.y = 0.0f;
}

const char* PRPointEmitter::GetClassName() const
{
    return "PRPointEmitter";
}

bool PRPointEmitter::Load(OSXMLElement* element)
{
    PRBaseEmitter::Load(element);
    mRandom = FWGetIntAttribute(element, "random", 0) != 0;
    mPoints.Clear();
    mNextIndex = 0;
    IGVector<float> numbers;
    FWParseNumberList(FWGetAttribute(element, "pos"), numbers, kMaxPoints * 2);
    // Numbers are taken in pairs and an odd last one is dropped: five numbers give two points.
    for (int i = 0; i + 1 < numbers.mCount; i += 2)
    {
        IGVec2f point = {numbers[i], numbers[i + 1]};
        mPoints.PushBack(point);
    }
    return true;
}

IGVec2f PRPointEmitter::GetEmitPoint()
{
    IGVec2f offset = {0.0f, 0.0f};
    if (mPoints.mCount > 0)
    {
        if (mRandom)
            offset = mPoints.mElements[IGRandom() % mPoints.mCount];
        else
        {
            if (mNextIndex < 0 || mNextIndex >= mPoints.mCount)
                mNextIndex = 0;
            offset = mPoints.mElements[mNextIndex];
            // Wraps at the end: three points are used as 0, 1, 2, 0.
            mNextIndex = (mNextIndex + 1) % mPoints.mCount;
        }
    }
    mLastPoint.x = mX + offset.x;
    mLastPoint.y = mY + offset.y;
    return mLastPoint;
}
