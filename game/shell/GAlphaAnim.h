#pragma once

#include "game/shell/GAnim.h"

// Linear fade in alpha units 0..255; intermediate values are truncated, never rounded.
class GAlphaAnim : public GAnim
{
public:
    GAlphaAnim(FWSceneObject* target, float duration, float from, float to);
    bool Update(float dtSeconds) override;

    float mFrom, mTo;
};
