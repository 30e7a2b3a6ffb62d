#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/shell/GPosAnim.h"

// Position through a list of keys, `step` seconds from key to key, through the target's
// SetPosition; a looping one starts over after the last key and never ends.
class GMultiPosAnim : public GPosAnim
{
public:
    GMultiPosAnim(FWSceneObject* target, const IGVector<IGVec2f>& keys, float step, bool loop);
    bool Update(float dtSeconds) override;

    IGVector<IGVec2f> mKeys;
    int mNext;
};
