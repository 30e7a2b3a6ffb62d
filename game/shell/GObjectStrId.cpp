/*
 * Runs up to five independent animations on one target. The Start functions build an animation and
 * hand it to a setter, which frees the slot's old one; UpdateAnims then steps the slots in turn
 * and empties those whose animation reports its end. The animations are owned here, while the
 * listeners are borrowed and must stay alive as long as a slot can still call them.
 */
#include "game/shell/GObjectStrId.h"

#include <new>

#include "game/shell/GAlphaAnim.h"
#include "game/shell/GAnimEndListener.h"
#include "game/shell/GFrameAnim.h"
#include "game/shell/GPosAnim.h"
#include "game/shell/GScaleAnim.h"

namespace
{
void Replace(GAnim*& slot, GAnimEndListener*& slotListener, GAnim* anim, GAnimEndListener* listener)
{
    // The old animation is freed first, so anim must not be the one already in the slot.
    delete slot;
    slot = anim;
    // A failed creation leaves the slot and its listener empty.
    slotListener = anim ? listener : nullptr;
}

// Runs one slot; an ended animation is deleted before its listener hears of it, so the listener
// may fill the slot again.
void RunSlot(GAnim*& slot, GAnimEndListener* const& listener, float dt)
{
    // Update returns true while the animation has more to do.
    if (!slot || slot->Update(dt))
        return;
    delete slot;
    // Emptied before the call, because clearing it afterwards would lose and leak an animation the
    // listener had just started.
    slot = nullptr;
    if (listener)
        listener->OnAnimEnd();
}
} // namespace

GObjectStrId::GObjectStrId(FWSceneObject* target)
    : mTarget(target), mScaleAnim(nullptr), mAlphaAnim(nullptr), mPosAnim(nullptr), mFrameAnim(nullptr),
      mColorAnim(nullptr), mPosListener(nullptr), mAlphaListener(nullptr), mScaleListener(nullptr),
      mFrameListener(nullptr), mColorListener(nullptr)
{
}

GObjectStrId::~GObjectStrId()
{
    // Owners normally emptied the slots already; this only catches a forgotten DeleteAnims.
    DeleteAnims();
}

void GObjectStrId::UpdateAnims(float dtMs)
{
    // The frame time arrives in milliseconds but the animations count seconds: 16 becomes 0.016.
    float dt = dtMs * 0.001f;
    // The order matters to listeners: an animation started in a later slot is already stepped in
    // this pass, one in the same or an earlier slot waits for the next.
    RunSlot(mScaleAnim, mScaleListener, dt);
    RunSlot(mAlphaAnim, mAlphaListener, dt);
    RunSlot(mPosAnim, mPosListener, dt);
    RunSlot(mFrameAnim, mFrameListener, dt);
    RunSlot(mColorAnim, mColorListener, dt);
}

void GObjectStrId::DeleteAnims()
{
    GAnim** slots[] = {&mScaleAnim, &mAlphaAnim, &mPosAnim, &mFrameAnim, &mColorAnim};
    for (GAnim** slot : slots)
    {
        // Each pointer is nulled after its delete, so a second call, such as the destructor's,
        // finds nothing left to free.
        delete *slot;
        *slot = nullptr;
    }
}

void GObjectStrId::StartScaleAnim(float duration, float fromX, float fromY, float toX, float toY)
{
    if (!mTarget)
        return;
    SetScaleAnim(new (std::nothrow) GScaleAnim(mTarget, duration, fromX, fromY, toX, toY), nullptr);
}

void GObjectStrId::StartAlphaAnim(float from, float to, float duration)
{
    if (!mTarget)
        return;
    SetAlphaAnim(new (std::nothrow) GAlphaAnim(mTarget, duration, from, to), nullptr);
}

void GObjectStrId::StartPosAnim(float duration, GAnimEndListener* listener, float fromX, float fromY, float toX,
                                float toY)
{
    if (!mTarget)
        return;
    SetPosAnim(new (std::nothrow) GPosAnim(mTarget, duration, fromX, fromY, toX, toY), listener);
}

void GObjectStrId::StartFrameAnim(int firstFrame, int frameCount, float fps)
{
    if (!mTarget)
        return;
    // The double cast drops the fraction: 12.9 becomes 12 and 0.5 becomes 0.
    SetFrameAnim(new (std::nothrow) GFrameAnim(mTarget, firstFrame, frameCount, (float)(int)fps), nullptr);
}

void GObjectStrId::SetScaleAnim(GAnim* anim, GAnimEndListener* listener)
{
    Replace(mScaleAnim, mScaleListener, anim, listener);
}

void GObjectStrId::SetAlphaAnim(GAnim* anim, GAnimEndListener* listener)
{
    Replace(mAlphaAnim, mAlphaListener, anim, listener);
}

void GObjectStrId::SetPosAnim(GAnim* anim, GAnimEndListener* listener)
{
    Replace(mPosAnim, mPosListener, anim, listener);
}

void GObjectStrId::SetFrameAnim(GAnim* anim, GAnimEndListener* listener)
{
    Replace(mFrameAnim, mFrameListener, anim, listener);
}

void GObjectStrId::SetColorAnim(GAnim* anim, GAnimEndListener* listener)
{
    Replace(mColorAnim, mColorListener, anim, listener);
}
