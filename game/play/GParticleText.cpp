/*
 * Moves and fades one flying number. Start sets the life, velocity and anchor, Move places the
 * text each frame, and Update counts the life down and reports the end to the burst. A life of 0
 * means idle, and Move then does nothing.
 */
#include "game/play/GParticleText.h"

#include <math.h>

#include "engine/core/IGRandom.h"
#include "game/play/GParticleTextBurst.h"
#include "game/shell/GMultiAlphaAnim.h"

FWBaseClass* GParticleText::Create()
{
    return new GParticleText();
}

GParticleText::GParticleText()
    : mOffset{0.0f, 0.0f}, mAnchor{0.0f, 0.0f}, mVelocity{0.0f, 0.0f}, mLife(0.0f), mDamping(0.0f), mBurst(nullptr)
{
}

const char* GParticleText::GetClassName() const
{
    return "GParticleText";
}

void GParticleText::Update(float elapsedMs)
{
    GImageObject::Update(elapsedMs);
    if (mLife > 0.0f)
    {
        mLife -= elapsedMs * 0.001f;
        // A life that lands exactly on 0 ends too, or the text would never leave.
        if (mLife <= 0.0f)
        {
            mLife = 0.0f;
            // Remove just queues the text, so this object still exists when the call returns.
            if (mBurst)
                mBurst->Remove(this);
        }
    }
}

void GParticleText::Start(const IGVec2f& point, const IGVec2f& pos, float scale)
{
    mLife = 2.2f;
    // The remainder gives a whole offset from -10 to 9.
    float dx = (float)(IGRandom() % 20 - 10);
    float dy = (float)(IGRandom() % 20 - 10);
    SetPosition(point.x + dx, point.y + dy);
    // The angle is used directly in radians.
    float angle = 360.0f * (float)IGRandom() / 32767.0f;
    float speed = 50.0f + 30.0f * (float)IGRandom() / 32767.0f;
    mVelocity.x = speed * cosf(angle);
    mVelocity.y = speed * sinf(angle);
    mDamping = 2.0f;
    IGVector<float> keys;
    keys.PushBack(255.0f);
    keys.PushBack(255.0f);
    keys.PushBack(255.0f);
    keys.PushBack(0.0f);
    // Four keys make three intervals, each a third of the life: opaque for two of them, then
    // fading to 0.
    GMultiAlphaAnim::Launch(*this, keys, mLife / 3.0f, nullptr);
    // A scale of 0 would divide by zero below, so 1 is used.
    float s = scale != 0.0f ? scale : 1.0f;
    // With the picture at 100, scale 0.5 and the text at 200, the anchor is 200; Move gets back
    // 100 + 0.5 * 200 = 200.
    mAnchor.x = (mQuad.mX - pos.x) / s;
    mAnchor.y = (mQuad.mY - pos.y) / s;
}

void GParticleText::Move(const IGVec2f& pos, float scale, float s)
{
    if (!(mLife > 0.0f))
        return;
    mOffset.x += mVelocity.x * s;
    mOffset.y += mVelocity.y * s;
    SetPosition(pos.x + scale * mAnchor.x + mOffset.x, pos.y + scale * mAnchor.y + mOffset.y);
    // Damping 2 with a step of 0.016 s takes 3.2% off the speed.
    mVelocity.x -= mVelocity.x * s * mDamping;
    mVelocity.y -= mVelocity.y * s * mDamping;
}
