#pragma once
#include "particles/PRBaseEmitter.h"

// Emits at random points of a rectangle around its position.
class PRRectEmitter : public PRBaseEmitter
{
public:
    PRRectEmitter();
    // "rect" is written x from, y from, x to, y to.
    bool Load(OSXMLElement* element) override;
    IGVec2f GetEmitPoint() override;
    const char* GetClassName() const override;

    float mXFrom, mXTo, mYFrom, mYTo;
    IGVec2f mLastOffset;
    IGVec2f mLastPoint;
};
