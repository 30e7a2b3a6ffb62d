#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"
#include "engine/platform/IGTouch.h"
#include "framework/IGVec2f.h"
#include "game/play/GParticleTextBurst.h"
#include "game/play/GSearchSceneListeners.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/SFloatingTextPool.h"
#include "game/shell/SLevelResult.h"

class GGameTimer;
class GSearchObject;

// The gameplay scene of one level: the picture "navigator" with the forty hidden numbers, the
// heads-up bar "frame" with a marker per number, the pause button and the countdown "timer".
// Scene times are milliseconds; the game's counters are seconds. Positions are design units.
class GSearchScene : public GGameScene
{
public:
    // End reasons.
    enum
    {
        kEndTimeOut = 1,
        kEndAllFound = 2
    };

    static FWBaseClass* Create();

    GSearchScene();
    const char* GetClassName() const override;
    ~GSearchScene() override;
    // "find_effect" and "params", then the base loader (texture lists and objects).
    bool LoadFromXML(OSXMLElement* element) override;
    // Binds the objects, sets the clock, starts a level tune.
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;
    void OnMultiTouchBegan(const IGTouch* touches, int count) override;
    void OnMultiTouchEnded(const IGTouch* touches, int count) override;
    void OnMultiTouchMoved(const IGTouch* touches, int count) override;
    void OnTap(float x, float y) override;
    void OnDoubleTap(float x, float y) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    void OnDragEnd(IGVector<SPosTime>* samples) override;

    // Finding and scoring.
    void OnFound(int number, const IGVec2f& point);
    void OnMiss(const IGVec2f& point);
    void ShakeTimer();
    // The clock swells and jolts once per four steps (the miss shake, or the looping warning pulse).
    void PulseTimer(float step, bool loop, GAnimEndListener* listener);

    // Pan, zoom and momentum.
    void VelocitySample(float x, float y);
    void UpdateMomentum(float s);
    void ToggleZoom(float x, float y);
    IGVec2f ClampNavigator(const IGVec2f& box, const IGVec2f& target, const IGVec2f& scale) const;

    // Level end.
    void EndLevel(int reason);
    void RevealNext();
    void Finish();
    void ShowHint();

    // The picture's tiles can be drawn and every number has its hit mask.
    bool IsPlayable() const;

    // The first object under parent (depth limited) whose string id is sDigitName.
    static FWSceneObject* FindDigitObject(FWSceneObject* parent, int depth);
    static IGString sDigitName;

    // The length of the longest run of consecutive numbers in finding order (from two on), else 0.
    static int LongestSequence(const s32* digits, int count);

    IGVector<IGTouch> mTouches;
    float mPinchDistance;
    IGVec2f mPinchCenter;
    IGVec2f mPinchStartPos;
    float mPinchStartScale;
    FWSceneObject* mNavigator;               // not owned
    FWSceneObject* mFrame;                   // not owned
    IGVector<GSearchObject*> mSearchObjects; // ascending numbers; not owned
    IGVec2f mGrabOffset;
    IGVec2f mVelocity;
    float mMomentum;
    float mClock;
    float mLastSampleTime;
    IGVec2f mLastSamplePoint;
    IGVec2f mSampleVelocity;
    bool mPanning;
    float mTimeLeft;
    GButtonGroup mButtons;
    GGameTimer* mTimer; // not owned
    SFloatingTextPool mRedTexts;
    SFloatingTextPool mYellowTexts;
    GParticleTextBurst mParticleTexts;
    s32 mFindEffect;
    SLevelResult mResult;
    bool mStarted;
    float mLastFoundTimer;
    s32 mFastBonusSize;
    float mScaleMin, mScaleMax;
    IGVec2f mSceneSize;
    IGVec2f mCenterScreen;
    float mSearchRect[4]; // x, y, w, h
    IGVec2f mTimerHome;
    bool mWarned;
    s32 mWarningSound;
    GTimerAnimEndListener mTimerAnimEndListener;
    GAnimEndCompleteListener mAnimEndCompleteListener;
    bool mFinished;
    s32 mRevealIndex;
    float mRevealDelay;
    // Set once the result has been completed and stored, so it happens exactly once.
    bool mResultDone;
    // The texture lists the scene file names; fewer loaded means the level cannot be played.
    int mListedResources;

private:
    IGVec2f NavigatorPos() const;
    IGVec2f NavigatorScale() const;
    bool NavigatorAnimating() const;
    void CancelNavigatorAnims();
    void ZoomOutForReveal();
    void AttachHint(GSearchObject* object);
    FWSceneObject* FindMarker(const IGString& name) const;
    void PlaySound(int id);
    bool InSearchRect(float x, float y) const;
};
