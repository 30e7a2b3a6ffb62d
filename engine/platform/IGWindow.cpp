/*
 * Holds the game window's base behaviour: it owns the renderer, keeps the orientation within the
 * chosen mode and supplies empty event handlers. Init creates the renderer and then sets the first
 * orientation. SetOrientation clamps a request through ClampAngle and passes the result to the
 * renderer and the listeners.
 */
#include "engine/platform/IGWindow.h"

#include "engine/platform/IGOrientationListener.h"
#include "engine/platform/IGTextInputs.h"
#include "engine/render/IGGraphics2D.h"

IGWindow::IGWindow()
    : mNoGraphics(false), mOrientationMode(IG_ORIENTATION_ANY), mGraphics(nullptr), mFirstListener(nullptr),
      mTextInputsListener(nullptr), mThirdListener(nullptr), mRequestedAngle(0.0f), mAllowedAngle(0.0f)
{
}

IGWindow::~IGWindow()
{
    // Runs after the derived class's destructor, so a game can still use the renderer while it
    // cleans up.
    delete mGraphics;
    mGraphics = nullptr;
}

bool IGWindow::Init(float width, float height, float angle, int* screenInfo)
{
    // CreateGraphics is pure virtual here, so Init must not be called from this class's
    // constructor. A null renderer is accepted and Init still returns true.
    mGraphics = CreateGraphics();
    float allowed = ClampAngle(angle);
    if (mGraphics)
        mGraphics->Init(width, height, allowed, screenInfo);
    // Listeners set before Init hear the first angle through this call. Clamping the clamped angle
    // again does not change it.
    SetOrientation(allowed);
    return true;
}

void IGWindow::SetOrientation(float angle)
{
    mRequestedAngle = angle;
    // The clamp reads the previous mAllowedAngle, so the old value must still be in place here.
    // The renderer turns before the listeners are told, and they are told even when the angle
    // stays the same.
    mAllowedAngle = ClampAngle(angle);
    if (mGraphics)
        mGraphics->SetRotation(mAllowedAngle);
    if (mFirstListener)
        mFirstListener->OnOrientationChange(mAllowedAngle);
    if (mTextInputsListener)
        mTextInputsListener->SetOrientation(mAllowedAngle);
    if (mThirdListener)
        mThirdListener->OnOrientationChange(mAllowedAngle);
}

float IGWindow::ClampAngle(float angle)
{
    if (mOrientationMode == IG_ORIENTATION_PORTRAIT)
    {
        // Already upright: a sideways request keeps the angle in force, so with 180 allowed, a
        // request for 90 returns 180.
        if (mAllowedAngle == 0.0f || mAllowedAngle == 180.0f)
            return (angle == 90.0f || angle == 270.0f) ? mAllowedAngle : angle;
        // The angle in force is not upright, for example after a mode change, so a sideways
        // request is turned on by 90 degrees: 90 gives 180, and 270 gives 360, which is 0.
        if (angle == 90.0f)
            return 180.0f;
        if (angle == 270.0f)
            return 0.0f;
        return angle;
    }
    if (mOrientationMode == IG_ORIENTATION_LANDSCAPE)
    {
        // The same rule for landscape, except that an upright request is turned back by 90
        // degrees: 180 gives 90, and 0 gives 270.
        if (mAllowedAngle == 90.0f || mAllowedAngle == 270.0f)
            return (angle == 0.0f || angle == 180.0f) ? mAllowedAngle : angle;
        if (angle == 0.0f)
            return 270.0f;
        if (angle == 180.0f)
            return 90.0f;
        return angle;
    }
    return angle;
}

void IGWindow::Reserved5() {}
void IGWindow::OnTouchDown(float, float, int) {}
void IGWindow::OnTouchUp(float, float, int) {}
void IGWindow::OnTouchMove(float, float, int) {}
void IGWindow::OnPointerMove(float, float) {}
void IGWindow::OnTouchCancel(int) {}
void IGWindow::OnPause(bool) {}
void IGWindow::OnFullscreenChanged(bool) {}
void IGWindow::OnDoubleTap(float, float, int) {}
void IGWindow::OnMultiTouchBegan(const IGTouch*, int) {}
void IGWindow::OnMultiTouchEnded(const IGTouch*, int) {}
void IGWindow::OnMultiTouchMoved(const IGTouch*, int) {}
void IGWindow::Reserved17() {}
void IGWindow::LogSessionLevels() {}
void IGWindow::Reserved19() {}
void IGWindow::Reserved20() {}

void IGWindow::Reserved21()
{
    // A window without a renderer ignores this call and the two below.
    if (mGraphics)
        mGraphics->Reserved23();
}

void IGWindow::ResetGraphicsState(int mode)
{
    if (mGraphics)
        mGraphics->Reset2DState(mode);
}

void IGWindow::Reserved23(s32 a, s32 b)
{
    if (mGraphics)
        mGraphics->Reserved25(a, b);
}

void IGWindow::OnDeactivate(int) {}
bool IGWindow::OnKeyDown(int)
{
    return false;
}
bool IGWindow::Reserved27(int)
{
    return false;
}
