/*
 * Starts a keyed scale in the scale slot, replacing whatever scale animation was still running,
 * keyed or not.
 */
#include "game/shell/GMultiScaleAnim.h"

#include "game/shell/GObjectStrId.h"

void GObjectStrId::StartMultiScaleAnim(const IGVector<IGVec2f>& keys, float step, bool loop)
{
    if (!mTarget || keys.Count() < 2)
        return;
    SetScaleAnim(new GMultiScaleAnim(mTarget, keys, step, loop), nullptr);
}
