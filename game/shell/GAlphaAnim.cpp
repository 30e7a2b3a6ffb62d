/*
 * Blends two alpha values by the progress Advance returns; a fade from 255 to 0 is at 127 halfway
 * through.
 */
#include "game/shell/GAlphaAnim.h"

#include "framework/FWSceneObject.h"

GAlphaAnim::GAlphaAnim(FWSceneObject* target, float duration, float from, float to)
    : GAnim(target, duration), mFrom(from), mTo(to)
{
}

bool GAlphaAnim::Update(float dtSeconds)
{
    float t = Advance(dtSeconds);
    float value = mFrom * (1.0f - t) + mTo * t;
    if (mTarget)
        mTarget->SetAlpha((u8)(int)value);
    return t != 1.0f;
}
