#pragma once

#include "engine/core/IGTypes.h"

class IGGraphics2D;
class IGTextInputs;
class IGOrientationListener;
struct IGTouch;

// Orientation modes of IGWindow::mOrientationMode.
enum
{
    IG_ORIENTATION_PORTRAIT = 0,
    IG_ORIENTATION_LANDSCAPE = 1,
    IG_ORIENTATION_ANY = 2
};

// The interface between the application and the game: the application calls these for
// initialisation, every frame, input, pause, full screen and keys. Every event operation is
// empty here; the game overrides what it needs and provides Draw, Update and CreateGraphics.
// Positions are design units; times are milliseconds.
class IGWindow
{
public:
    IGWindow();
    virtual ~IGWindow();

    // Creates the renderer (CreateGraphics), clamps the angle, initialises the renderer with the
    // design size, the angle and the application's screen record, sets the orientation.
    virtual bool Init(float width, float height, float angle, int* screenInfo);
    virtual void Draw() = 0;
    virtual void Update(u32 ms) = 0;
    virtual void SetOrientation(float angle);
    virtual void Reserved5();
    virtual void OnTouchDown(float x, float y, int n);
    virtual void OnTouchUp(float x, float y, int n);
    virtual void OnTouchMove(float x, float y, int n);
    virtual void OnPointerMove(float x, float y);
    virtual void OnTouchCancel(int n);
    virtual void OnPause(bool paused);
    virtual void OnFullscreenChanged(bool on);
    virtual void OnDoubleTap(float x, float y, int n);
    virtual void OnMultiTouchBegan(const IGTouch* touches, int count);
    virtual void OnMultiTouchEnded(const IGTouch* touches, int count);
    virtual void OnMultiTouchMoved(const IGTouch* touches, int count);
    virtual void Reserved17();
    virtual void LogSessionLevels();
    virtual void Reserved19();
    virtual void Reserved20();
    virtual void Reserved21();
    // Rebuilds the renderer's GL state after the context was recreated.
    virtual void ResetGraphicsState(int mode);
    virtual void Reserved23(s32 a, s32 b);
    virtual void OnDeactivate(int reason);
    // Keeps a request within the orientation mode, measured against the allowed angle in force.
    virtual float ClampAngle(float angle);
    virtual bool OnKeyDown(int key);
    virtual bool Reserved27(int value);
    // The renderer this window owns; null when made without graphics.
    virtual IGGraphics2D* CreateGraphics() = 0;

    IGGraphics2D* GetGraphics() { return mGraphics; }

    bool mNoGraphics;
    int mOrientationMode;
    IGGraphics2D* mGraphics; // owned
    // Told the allowed angle on every orientation change; not owned.
    IGOrientationListener* mFirstListener;
    IGTextInputs* mTextInputsListener;
    IGOrientationListener* mThirdListener;
    float mRequestedAngle;
    float mAllowedAngle;
};
