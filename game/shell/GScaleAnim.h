#pragma once

#include "game/shell/GAnim.h"

// Linear scale from (mFromX, mFromY) to (mToX, mToY).
class GScaleAnim : public GAnim
{
public:
    GScaleAnim(FWSceneObject* target, float duration, float fromX, float fromY, float toX, float toY);
    bool Update(float dtSeconds) override;

    float mFromX, mFromY, mToX, mToY;
};
