/*
 * Turns a scene object by blending two neighbouring angles from mKeys (Apply) or by setting one of
 * them exactly (ApplyKey); LoadKeys fills the list.
 */
#pragma once
#include "engine/core/IGVector.h"
#include "framework/FWAnimator.h"
#include "framework/IGVec2f.h"

// Rotates its target between angle keys in degrees.
class FWRotateAnimator : public FWAnimator
{
public:
    const char* GetClassName() const override;
    ~FWRotateAnimator() override;
    void Apply(int segment, float time) override;
    int GetKeyCount() override { return mKeys.mCount; }
    void ApplyKey(int index) override;

    IGVector<float> mKeys;

protected:
    void LoadKeys(OSXMLElement* element) override;
};
