#pragma once

#include "game/shell/GAnim.h"

// Linear move from (mFromX, mFromY) to (mToX, mToY) through the target's SetPosition.
class GPosAnim : public GAnim
{
public:
    GPosAnim(FWSceneObject* target, float duration, float fromX, float fromY, float toX, float toY);
    bool Update(float dtSeconds) override;

    float mFromX, mFromY, mToX, mToY;
};
