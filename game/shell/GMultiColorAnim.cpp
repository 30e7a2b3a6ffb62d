/*
 * Fades the target's four corner colours from key to key, one pair at a time. Update writes the
 * mixed colour first and only then tests for the end of the step, so the last key is drawn before
 * the animation ends.
 */
#include "game/shell/GMultiColorAnim.h"

#include "framework/FWSceneObject.h"
#include "game/shell/GMultiKeys.h"
#include "game/shell/GObjectStrId.h"

namespace
{
// One channel of a and b (shifted down by `shift`) mixed at t, truncated toward zero.
unsigned MixChannel(unsigned a, unsigned b, int shift, float t)
{
    float from = (float)((a >> shift) & 0xFFu);
    float to = (float)((b >> shift) & 0xFFu);
    // Mixing 0 and 255 at t = 0.5 gives 127.5, stored as 127.
    return (unsigned)(int)(from * (1.0f - t) + to * t) & 0xFFu;
}
} // namespace

GMultiColorAnim::GMultiColorAnim(FWSceneObject* target, const IGVector<unsigned int>& keys, float step)
    : GAnim(target, step), mFrom(keys[0]), mTo(keys[1]), mKeys(keys), mNext(1)
{
}

bool GMultiColorAnim::Update(float dtSeconds)
{
    float t = Advance(dtSeconds);
    if (mTarget)
    {
        // Keys are 0xAARRGGBB; the corners 0xAABBGGRR.
        unsigned r = MixChannel(mFrom, mTo, 16, t);
        unsigned g = MixChannel(mFrom, mTo, 8, t);
        unsigned b = MixChannel(mFrom, mTo, 0, t);
        // Red and blue swap places: key 0xFF112233 becomes 0x332211. The corner's own alpha is
        // kept, so a key's alpha has no effect.
        unsigned rgb = r | (g << 8) | (b << 16);
        for (int i = 0; i < 4; ++i)
            mTarget->mQuad.mColors[i] = (mTarget->mQuad.mColors[i] & 0xFF000000u) | rgb;
        mTarget->MarkDirty();
    }
    if (t != 1.0f)
        return true;
    if (!GNextKey(mNext, mKeys.Count(), false))
        return false;
    mFrom = mKeys[mNext - 1];
    mTo = mKeys[mNext];
    mElapsed = 0.0f;
    return true;
}

void GObjectStrId::StartMultiColorAnim(const IGVector<unsigned int>& keys, float step)
{
    if (!mTarget || keys.Count() < 2)
        return;
    SetColorAnim(new GMultiColorAnim(mTarget, keys, step), nullptr);
}
