#pragma once
#include "engine/core/IGVector.h"
#include "framework/FWAnimator.h"
#include "framework/IGVec2f.h"

// Changes the visible horizontal part (from, to) of an image object between point keys.
class FWRangeAnimator : public FWAnimator
{
public:
    const char* GetClassName() const override;
    ~FWRangeAnimator() override;
    void Apply(int segment, float time) override;
    int GetKeyCount() override { return mKeys.mCount; }
    void ApplyKey(int index) override;

    IGVector<IGVec2f> mKeys;

protected:
    void LoadKeys(OSXMLElement* element) override;
};
