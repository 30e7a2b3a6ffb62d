/*
 * Turns raw touches into taps and drags for the top scene. A press that stays near its start arms
 * the tap timer on release, and GWindow::Update fires the tap later unless a double tap cancels
 * it. A press that moves far enough becomes a drag and gives no tap.
 */
#include "engine/core/OSLog.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

void GWindow::OnTouchDown(float x, float y, int n)
{
    mLastTouch.x = x;
    mLastTouch.y = y;
    mDragging = 0.0f;
    OSLog("OnTouchDown!!!");
    mPressed = true;
    if (GGameScene* top = GetTopScene())
        top->OnTouchBegan(x, y, n);
}

void GWindow::OnTouchMove(float x, float y, int n)
{
    float dx = x - mLastTouch.x;
    float dy = y - mLastTouch.y;
    float distance2 = dx * dx + dy * dy;
    // Until a drag runs the last point stays the press point, so small moves add up.
    if (mDragging > 0.0f || distance2 > 100.0f)
    {
        IGVec2f pos = {x, y};
        DeliverDrag(n, pos, mLastTouch);
        mLastTouch = pos;
        mPressed = false;
        mDragging = 1.0f;
    }
    if (GGameScene* top = GetTopScene())
        top->OnTouchMoved(x, y, n);
}

void GWindow::DeliverDrag(int n, const IGVec2f& pos, const IGVec2f& prevPos)
{
    if (mDragSamples.Count() > 20)
        mDragSamples.Remove(0);
    mDragHappened = true;
    // Copied: prevPos may be mLastTouch, which the caller moves afterwards.
    IGVec2f from = prevPos;
    if (GGameScene* top = GetTopScene())
        top->OnDrag(pos, from, n);
}

void GWindow::OnTouchUp(float x, float y, int n)
{
    mLastTouch.x = mLastTouch.y = kNoTouch;
    mDragging = 0.0f;
    if (mPressed)
    {
        mPressed = false;
        mTapTimer = kTapDelay;
        mTapPos.x = x;
        mTapPos.y = y;
    }
    if (mDragHappened)
    {
        // The samples are lent for this call only and are cleared right after it.
        if (GGameScene* top = GetTopScene())
            top->OnDragEnd(&mDragSamples);
        mDragSamples.Clear();
        mDragHappened = false;
    }
    if (GGameScene* top = GetTopScene())
        top->OnTouchEnded(x, y, n);
}

void GWindow::OnDoubleTap(float x, float y, int n)
{
    (void)n;
    OSLog("OnDoubleTap!!!");
    if (GGameScene* top = GetTopScene())
        top->OnDoubleTap(x, y);
    // Clearing both keeps this touch's release and the earlier one from giving a single tap.
    mPressed = false;
    mTapTimer = 0.0f;
}
