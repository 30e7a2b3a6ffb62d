/*
 * Supplies the key values for an alpha fade, while the base class keeps the time and decides which
 * segment or key to apply.
 */
#pragma once
#include "engine/core/IGVector.h"
#include "framework/FWAnimator.h"
#include "framework/IGVec2f.h"

// Fades its target between alpha keys (0..255).
class FWAlphaAnimator : public FWAnimator
{
public:
    const char* GetClassName() const override;
    ~FWAlphaAnimator() override;
    void Apply(int segment, float time) override;
    int GetKeyCount() override { return mKeys.mCount; }
    void ApplyKey(int index) override;

    IGVector<float> mKeys;

protected:
    void LoadKeys(OSXMLElement* element) override;
};
