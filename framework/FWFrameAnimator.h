#pragma once
#include "engine/core/IGVector.h"
#include "framework/FWAnimator.h"
#include "framework/IGVec2f.h"

// Steps its target through frame ids, one per key, without interpolation.
class FWFrameAnimator : public FWAnimator
{
public:
    const char* GetClassName() const override;
    ~FWFrameAnimator() override;
    void Apply(int segment, float time) override;
    int GetKeyCount() override { return mKeys.mCount; }
    void ApplyKey(int index) override;
    // Notifies the target, then shows the last key.
    void NotifyEnd() override;
    // Largest key count the "cf", "rcf" and "lr" counts may build.
    static constexpr int kMaxKeys = 4096;

    IGVector<s32> mKeys;

protected:
    void LoadKeys(OSXMLElement* element) override;
    bool AppliesFirstKeyOnReset() override { return false; }
};
