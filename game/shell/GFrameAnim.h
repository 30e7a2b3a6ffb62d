#pragma once

#include "game/shell/GAnim.h"

// Shows frames mFirstFrame .. mFirstFrame + mFrameCount at mSpeed frames per second; ends on the
// update that passes the last one, leaving the last frame shown.
class GFrameAnim : public GAnim
{
public:
    GFrameAnim(FWSceneObject* target, int firstFrame, int frameCount, float speed);
    bool Update(float dtSeconds) override;

    int mFirstFrame;
    int mFrameCount;
    float mCurrent; // frames since the start
    float mSpeed;   // frames per second, a whole number
};
