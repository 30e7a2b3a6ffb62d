#pragma once

#include "engine/core/IGVector.h"
#include "game/shell/GAnim.h"

// Red, green and blue of the target's four corner colours through a list of keys written
// 0xAARRGGBB, `step` seconds from key to key. The corners are packed with red in the lowest byte
// and keep their own alpha; the keys' alpha is ignored. Never loops.
class GMultiColorAnim : public GAnim
{
public:
    GMultiColorAnim(FWSceneObject* target, const IGVector<unsigned int>& keys, float step);
    bool Update(float dtSeconds) override;

    unsigned int mFrom, mTo;
    IGVector<unsigned int> mKeys;
    int mNext;
};
