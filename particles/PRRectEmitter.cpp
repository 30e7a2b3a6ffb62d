/*
 * Draws x and y independently within a rectangle of offsets and adds the emitter's position, so
 * the rectangle moves with the emitter. Load sets the bounds.
 */
#include "particles/PRRectEmitter.h"

#include "framework/FWAttributes.h"
#include "particles/PRRandom.h"

PRRectEmitter::PRRectEmitter() : mXFrom(0), mXTo(0), mYFrom(0), mYTo(0)
{
    mLastOffset.x = mLastOffset.y = 0.0f;
    mLastPoint.x = mLastPoint.y = 0.0f;
}

const char* PRRectEmitter::GetClassName() const
{
    return "PRRectEmitter";
}

bool PRRectEmitter::Load(OSXMLElement* element)
{
    PRBaseEmitter::Load(element);
    const float none[4] = {0, 0, 0, 0};
    float rect[4];
    // The helper returns both x bounds, then both y bounds, unlike the order in the file.
    FWGetRectAttribute(element, none, rect);
    mXFrom = rect[0];
    mXTo = rect[1];
    mYFrom = rect[2];
    mYTo = rect[3];
    return true;
}

IGVec2f PRRectEmitter::GetEmitPoint()
{
    mLastOffset.x = PRRandomBetween(mXFrom, mXTo);
    mLastOffset.y = PRRandomBetween(mYFrom, mYTo);
    mLastPoint.x = mX + mLastOffset.x;
    mLastPoint.y = mY + mLastOffset.y;
    return mLastPoint;
}
