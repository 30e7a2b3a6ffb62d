/*
 * Declares an animator that parses points into mKeys at load, then either blends two neighbouring
 * keys (Apply) or sets one exactly (ApplyKey).
 */
#pragma once
#include "engine/core/IGVector.h"
#include "framework/FWAnimator.h"
#include "framework/IGVec2f.h"

// Moves its target between point keys.
class FWPositionAnimator : public FWAnimator
{
public:
    const char* GetClassName() const override;
    ~FWPositionAnimator() override;
    void Apply(int segment, float time) override;
    int GetKeyCount() override { return mKeys.mCount; }
    void ApplyKey(int index) override;

    IGVector<IGVec2f> mKeys;

protected:
    void LoadKeys(OSXMLElement* element) override;
};
