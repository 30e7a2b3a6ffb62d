/*
 * Starts a keyed move in the position slot, refusing short lists because the animation's
 * constructor reads keys 0 and 1.
 */
#include "game/shell/GMultiPosAnim.h"

#include "game/shell/GObjectStrId.h"

void GObjectStrId::StartMultiPosAnim(const IGVector<IGVec2f>& keys, float step, GAnimEndListener* listener, bool loop)
{
    if (!mTarget || keys.Count() < 2)
        return;
    SetPosAnim(new GMultiPosAnim(mTarget, keys, step, loop), listener);
}
