#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/shell/GScaleAnim.h"

// Scale through a list of (x, y) keys, `step` seconds from key to key; a looping one starts over
// after the last key and never ends. A list needs two keys at least.
class GMultiScaleAnim : public GScaleAnim
{
public:
    GMultiScaleAnim(FWSceneObject* target, const IGVector<IGVec2f>& keys, float step, bool loop);
    bool Update(float dtSeconds) override;

    IGVector<IGVec2f> mKeys;
    int mNext;
};
