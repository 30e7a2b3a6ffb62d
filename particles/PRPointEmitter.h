#pragma once
#include "engine/core/IGVector.h"
#include "particles/PRBaseEmitter.h"

// Emits at a list of points, in turn or at random; without points at its own position.
class PRPointEmitter : public PRBaseEmitter
{
public:
    // Most points a file may list.
    static constexpr int kMaxPoints = 4096;

    PRPointEmitter();
    bool Load(OSXMLElement* element) override;
    IGVec2f GetEmitPoint() override;
    const char* GetClassName() const override;

    bool mRandom;
    IGVector<IGVec2f> mPoints;
    int mNextIndex;
    IGVec2f mLastPoint;
};
