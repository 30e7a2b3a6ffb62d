// Pan, zoom and momentum of the picture. Positions are design units, velocities units per second.
#include <math.h>

#include "game/play/GSearchScene.h"
#include "game/shell/GImageObject.h"

namespace
{
// Gives the picture's animation interface, or null when the object is null or of another type;
// callers have to test the result.
GObjectStrId* Slots(FWSceneObject* object)
{
    return dynamic_cast<GObjectStrId*>(object);
}
} // namespace

bool GSearchScene::NavigatorAnimating() const
{
    GObjectStrId* slots = Slots(mNavigator);
    return slots && (slots->mScaleAnim || slots->mPosAnim);
}

// Drops both animations without a listener. Called before the picture is moved by hand, since a
// running animation would go on setting its own scale and position.
void GSearchScene::CancelNavigatorAnims()
{
    GObjectStrId* slots = Slots(mNavigator);
    if (!slots)
        return;
    slots->SetScaleAnim(nullptr, nullptr);
    slots->SetPosAnim(nullptr, nullptr);
}

// Keeps the picture's position within half of what it has grown beyond its minimum scale, on
// either side of the screen centre. With a box 1000 wide, a minimum of 1 and a scale of 2, x may
// lie up to 500 from the centre. At the minimum scale both limits are zero and only the centre
// remains.
IGVec2f GSearchScene::ClampNavigator(const IGVec2f& box, const IGVec2f& target, const IGVec2f& scale) const
{
    float hx = (scale.x - mScaleMin) * box.x / 2.0f;
    float hy = (scale.y - mScaleMin) * box.y / 2.0f;
    IGVec2f result = target;
    if (result.x > mCenterScreen.x + hx)
        result.x = mCenterScreen.x + hx;
    if (result.x < mCenterScreen.x - hx)
        result.x = mCenterScreen.x - hx;
    if (result.y > mCenterScreen.y + hy)
        result.y = mCenterScreen.y + hy;
    if (result.y < mCenterScreen.y - hy)
        result.y = mCenterScreen.y - hy;
    return result;
}

void GSearchScene::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n)
{
    (void)prevPos;
    // With a second finger down the pinch code moves the picture, and a drag must not compete with
    // it.
    if (mTouches.Count() > 1 || n > 1 || !mNavigator)
        return;
    VelocitySample(pos.x, pos.y);
    IGVec2f target = {mGrabOffset.x + pos.x, mGrabOffset.y + pos.y};
    CancelNavigatorAnims();
    // The extra 60 units let a drag go a little past the picture's edge. UpdateMomentum uses the
    // same margin for its limits, so a released picture starts within them.
    IGVec2f box = {mSceneSize.x + 60.0f, mSceneSize.y + 60.0f};
    target = ClampNavigator(box, target, NavigatorScale());
    GObjectStrId* slots = Slots(mNavigator);
    // A very short glide to the target smooths the steps between touch events; an object without
    // animations is placed directly.
    if (slots)
        slots->StartPosAnim(0.06f, nullptr, mNavigator->mQuad.mX, mNavigator->mQuad.mY, target.x, target.y);
    else
        mNavigator->SetPosition(target.x, target.y);
}

void GSearchScene::OnDragEnd(IGVector<SPosTime>* samples)
{
    (void)samples;
    // Hands the smoothed finger speed to UpdateMomentum, which carries the picture on from there.
    mVelocity = mSampleVelocity;
}

void GSearchScene::VelocitySample(float x, float y)
{
    float dt = mClock - mLastSampleTime;
    if (dt < 0.0f)
        return;
    IGVec2f raw = {x - mLastSamplePoint.x, y - mLastSamplePoint.y};
    IGVec2f scale = NavigatorScale();
    float range = mScaleMax - mScaleMin;
    // Runs from 0 at the minimum scale to 1 at the maximum, so a flick moves the picture more the
    // closer it is zoomed. It needs mScaleMax and mScaleMin to differ.
    IGVec2f k = {(scale.x - mScaleMin) / range, (scale.y - mScaleMin) / range};
    // Movements of up to 5 units count as a resting finger and add no speed.
    if (sqrtf(raw.x * raw.x + raw.y * raw.y) <= 5.0f)
    {
        raw = IGVec2f{0.0f, 0.0f};
    }
    else
    {
        raw.x = raw.x * k.x * (dt * 800.0f);
        raw.y = raw.y * k.y * (dt * 800.0f);
    }
    // Blends 0.4 of the new sample with 0.8 of the old velocity. While the finger rests, 1000
    // falls to 800 and then 640, so a pause before letting go takes most of the momentum away.
    IGVec2f v = {0.4f * (raw.x + 2.0f * mSampleVelocity.x), 0.4f * (raw.y + 2.0f * mSampleVelocity.y)};
    float lengthSquared = v.x * v.x + v.y * v.y;
    // 9000000 is 3000 squared, which spares the root for ordinary speeds. Above it the vector is
    // shortened but keeps its direction: (3000, 4000) has length 5000 and becomes (1800, 2400).
    if (lengthSquared > 9000000.0f)
    {
        float length = sqrtf(lengthSquared);
        v.x = v.x * 3000.0f / length;
        v.y = v.y * 3000.0f / length;
    }
    mSampleVelocity = v;
    mLastSamplePoint = IGVec2f{x, y};
    mLastSampleTime = mClock;
}

// Moves the released picture by s seconds of its decaying velocity and turns it round at the
// edges. The decay is applied once per call, whatever s is. While a finger pans, OnDrag is in
// charge and nothing happens here.
void GSearchScene::UpdateMomentum(float s)
{
    if (mPanning || !mNavigator)
        return;
    IGVec2f p = {mNavigator->mQuad.mX, mNavigator->mQuad.mY};
    float sx = mNavigator->mQuad.mScaleX;
    float sy = mNavigator->mQuad.mScaleY;
    float r = mScaleMax - mScaleMin;
    const IGVec2f& c = mCenterScreen;
    float w = mSceneSize.x;
    float h = mSceneSize.y;

    mVelocity.x *= mMomentum;
    mVelocity.y *= mMomentum;
    IGVec2f q = {p.x + s * mVelocity.x, p.y + s * mVelocity.y};

    float hx = (w + 60.0f) * (sx - mScaleMin) / 2.0f;
    float hy = (h + 60.0f) * (sy - mScaleMin) / 2.0f;
    bool bounced = false;
    // The next position would cross the limit, so the velocity on that axis is reversed and the
    // position is left as it is for this call.
    if (q.x > c.x + hx || q.x < c.x - hx)
    {
        mVelocity.x = -mVelocity.x;
        bounced = true;
    }
    if (q.y > c.y + hy || q.y < c.y - hy)
    {
        mVelocity.y = -mVelocity.y;
        bounced = true;
    }

    // The return speed grows with the zoom, from 0 at the minimum scale to 50 at the maximum. Past
    // the ex and ey bounds the velocity is set to at least this speed towards the centre. With
    // scales from 1 to 2 and a width of 1000, at full zoom the pull starts 510 from the centre,
    // inside the limit of 530.
    float cap = 50.0f * (sx - mScaleMin) / r;
    float ex = (w * (sx - mScaleMin) / r + 20.0f) * r / 2.0f;
    float ey = (h * (sy - mScaleMin) / r + 20.0f) * r / 2.0f;
    if (p.x > c.x + ex && mVelocity.x >= -cap)
        mVelocity.x = -cap;
    if (p.x < c.x - ex && mVelocity.x <= cap)
        mVelocity.x = cap;
    if (p.y > c.y + ey && mVelocity.y >= -cap)
        mVelocity.y = -cap;
    if (p.y < c.y - ey && mVelocity.y <= cap)
        mVelocity.y = cap;

    if (!bounced)
    {
        // q was computed before the pull-back, so a velocity changed just above takes effect from
        // the next call.
        mNavigator->SetPosition(q.x, q.y);
        return;
    }
    // After a bounce the speed is held within the cap on both axes, so a hard flick comes off the
    // edge gently.
    mVelocity.x = fminf(fmaxf(mVelocity.x, -cap), cap);
    mVelocity.y = fminf(fmaxf(mVelocity.y, -cap), cap);
}

void GSearchScene::OnDoubleTap(float x, float y)
{
    // Waits until no finger is left in the touch list, so a double tap during a pinch does not
    // change the zoom.
    if (mTouches.Count() != 0 || !InSearchRect(x, y))
        return;
    ToggleZoom(x, y);
}

void GSearchScene::ToggleZoom(float x, float y)
{
    GObjectStrId* slots = Slots(mNavigator);
    if (!slots)
        return;
    IGVec2f s = NavigatorScale();
    IGVec2f p = NavigatorPos();
    // Any scale above the minimum, including one left by a pinch, zooms out and recentres; only a
    // fully zoomed-out picture zooms in.
    if (s.x > mScaleMin)
    {
        slots->StartScaleAnim(0.2f, s.x, s.y, mScaleMin, mScaleMin);
        slots->StartPosAnim(0.2f, nullptr, p.x, p.y, mCenterScreen.x, mCenterScreen.y);
        return;
    }
    float factor = mScaleMax / mScaleMin;
    // Brings the tapped point to where the picture's position was. With p.x 500, a tap at 600 and
    // a factor of 2, the target is 300, and the point, now 200 from it, lands at 500. The clamp
    // below may hold it back near an edge.
    IGVec2f target = {p.x + (p.x - x) * factor, p.y + (p.y - y) * factor};
    slots->StartScaleAnim(0.2f, s.x, s.y, mScaleMax, mScaleMax);
    target = ClampNavigator(mSceneSize, target, IGVec2f{mScaleMax, mScaleMax});
    slots->StartPosAnim(0.2f, nullptr, p.x, p.y, target.x, target.y);
}

void GSearchScene::OnMultiTouchBegan(const IGTouch* touches, int count)
{
    for (int i = 0; i < count; ++i)
        mTouches.PushBack(touches[i]);
    // The start values are taken only when the list reaches exactly two touches; a third finger
    // leaves them alone and stops the pinch in OnMultiTouchMoved.
    if (mTouches.Count() != 2 || !mNavigator)
        return;
    float dx = mTouches[1].mX - mTouches[0].mX;
    float dy = mTouches[1].mY - mTouches[0].mY;
    mPinchDistance = sqrtf(dx * dx + dy * dy);
    mPinchCenter = IGVec2f{(mTouches[0].mX + mTouches[1].mX) / 2.0f, (mTouches[0].mY + mTouches[1].mY) / 2.0f};
    mPinchStartPos = NavigatorPos();
    mPinchStartScale = mNavigator->mQuad.mScaleX;
    CancelNavigatorAnims();
}

void GSearchScene::OnMultiTouchMoved(const IGTouch* touches, int count)
{
    if (count != 2 || mTouches.Count() != 2 || !mNavigator)
        return;
    float dx = touches[1].mX - touches[0].mX;
    float dy = touches[1].mY - touches[0].mY;
    float d = sqrtf(dx * dx + dy * dy);
    IGVec2f m = {(touches[0].mX + touches[1].mX) / 2.0f, (touches[0].mY + touches[1].mY) / 2.0f};
    float delta = d - mPinchDistance;
    // The stored distance is not updated for such small changes, so a slow pinch adds up until it
    // passes 3 units. From 200, a distance of 202 is ignored and 204 then raises the scale by 4 *
    // 0.003 = 0.012.
    if (fabsf(delta) <= 3.0f)
        return;
    float n = mNavigator->mQuad.mScaleX + delta * 0.003f;
    if (n > mScaleMax)
        n = mScaleMax;
    if (n < mScaleMin)
        n = mScaleMin;
    mPinchDistance = d;
    // Shifts the picture against the growth of its scale. From position 500 and scale 1, with the
    // fingers' midpoint at 600, a scale of 1.5 gives 500 - 100 * 0.5 = 450; the point under the
    // midpoint is then 150 away and stays at 600.
    IGVec2f target = {mPinchStartPos.x - (m.x - mPinchStartPos.x) * (n - mPinchStartScale),
                      mPinchStartPos.y - (m.y - mPinchStartPos.y) * (n - mPinchStartScale)};
    mNavigator->SetScale(n, n);
    // The limits depend on the scale, so the target is clamped with the new one; zooming out
    // thereby draws the picture back to the centre.
    target = ClampNavigator(mSceneSize, target, IGVec2f{n, n});
    mNavigator->SetPosition(target.x, target.y);
    CancelNavigatorAnims();
}

void GSearchScene::OnMultiTouchEnded(const IGTouch* touches, int count)
{
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < mTouches.Count(); ++j)
        {
            // Touches are matched by id, since fingers can lift in another order than they came
            // down. Leaving the loop after the removal means the shifted indices are not used.
            if (mTouches[j].mId == touches[i].mId)
            {
                mTouches.Remove(j);
                break;
            }
        }
    }
}
