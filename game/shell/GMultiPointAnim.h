#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/shell/GMultiKeys.h"

class FWSceneObject;

// The keyframed form of a linear two-component animation (scale or position): `step` seconds from
// key to key; a looping one starts over after the last key and never ends. Base is GScaleAnim or
// GPosAnim, whose Update applies the value and whose mFrom/mTo fields are the current step.
template <class Base>
class GMultiPointAnim : public Base
{
public:
    GMultiPointAnim(FWSceneObject* target, const IGVector<IGVec2f>& keys, float step, bool loop)
        : Base(target, step, keys[0].x, keys[0].y, keys[1].x, keys[1].y), mKeys(keys), mNext(1)
    {
        this->mLoop = loop;
    }

    bool Update(float dtSeconds) override
    {
        if (Base::Update(dtSeconds))
            return true;
        if (!GNextKey(mNext, mKeys.Count(), this->mLoop))
            return false;
        this->mFromX = mKeys[mNext - 1].x;
        this->mFromY = mKeys[mNext - 1].y;
        this->mToX = mKeys[mNext].x;
        this->mToY = mKeys[mNext].y;
        this->mElapsed = 0.0f;
        return true;
    }

    IGVector<IGVec2f> mKeys;
    int mNext;
};
