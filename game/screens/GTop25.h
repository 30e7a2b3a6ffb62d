#pragma once

#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"
#include "game/shell/GAnimEndListener.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"
#include "game/shell/GLevelPackData.h"

class FWSceneObject;
class FWTextObject;
class GButton;
class GTop25;
class OSXMLElement;

// One row of a global table, as the score service sent it.
struct GGlobScorePlayerStatistic
{
    IGString name;
    IGString score;
    IGString place;
};

// The global table of one pack.
struct GGlobScorePackStatistic
{
    IGVector<GGlobScorePlayerStatistic> rows;
    GGlobScorePlayerStatistic ownRow;
    s32 packId;

    GGlobScorePackStatistic() : packId(-1) {}
};

class GEndHorizontLeftMoving : public GAnimEndListener
{
public:
    explicit GEndHorizontLeftMoving(GTop25* owner) : mOwner(owner) {}
    void OnAnimEnd() override;
    GTop25* mOwner;
};

class GEndHorizontRightMoving : public GAnimEndListener
{
public:
    explicit GEndHorizontRightMoving(GTop25* owner) : mOwner(owner) {}
    void OnAnimEnd() override;
    GTop25* mOwner;
};

class GEndHorizontBack : public GAnimEndListener
{
public:
    explicit GEndHorizontBack(GTop25* owner) : mOwner(owner) {}
    void OnAnimEnd() override;
    GTop25* mOwner;
};

// The top-25 screen "top_25": the players of this installation ranked by their total in one pack,
// at most 25 rows on a notepad that scrolls vertically (friction, rubber band, eased return) and
// swipes sideways to the previous or next pack. Mode 0 came from the main menu, mode 1 from the
// level result. The global tables are held for the score service, which nothing starts here.
class GTop25 : public GGameScene
{
public:
    enum MovingState
    {
        msIdle = 0,
        msVertical,
        msVerticalMomentum,
        msVerticalBackToBorder,
        msHorizontal,
        msHorizontalLeft,
        msHorizontalLeftNext,
        msHorizontalRight,
        msHorizontalRightNext,
        msHorizontalBackToPos
    };

    struct SItem
    {
        FWSceneObject* digit;
        FWSceneObject* name;
        FWSceneObject* score;
    };

    class GLoadGlobalScoreHandler : public IGNetConnectionHandler
    {
    public:
        GLoadGlobalScoreHandler() : mOwner(nullptr), mPackNumber(0) {}
        void OnError(IGJSONData& info) override;
        void OnComplete(IGJSONData& result) override;
        GTop25* mOwner;
        s32 mPackNumber; // 1-based catalogue position
    };

    class GIsConnectedToInternetHandler : public IGNetConnectionHandler
    {
    public:
        explicit GIsConnectedToInternetHandler(GTop25* owner) : mOwner(owner) {}
        void OnError(IGJSONData& info) override;
        void OnComplete(IGJSONData& result) override;
        GTop25* mOwner;
    };

    class GSetScoreHandler : public IGNetConnectionHandler
    {
    public:
        explicit GSetScoreHandler(GTop25* owner) : mOwner(owner), mPackNumber(-1) {}
        void OnError(IGJSONData& info) override;
        void OnComplete(IGJSONData& result) override;
        GTop25* mOwner;
        s32 mPackNumber;
    };

    // Defaults of "notepad_settings".
    static const float kDefaultHeight;
    static const float kDefaultTopBorder;
    static const float kDefaultBottomBorder;
    static const float kDefaultDistance;

    static FWBaseClass* Create();

    GTop25();
    const char* GetClassName() const override;
    // Withdraws every pending request of its handlers from the score client first.
    ~GTop25() override;
    bool LoadFromXML(OSXMLElement* element) override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;
    bool OnTouchBegan(float x, float y, int n) override;
    bool OnTouchEnded(float x, float y, int n) override;
    void OnTouchMoved(float x, float y, int n) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    // The window's opener passes the mode here.
    void SetParam(int value) override;

    void SetMode(int mode);
    void ShowLocalTable();
    void FillLocalTable();
    void FillGlobalTable();
    void SetMovingState(int state);
    void OnLeftMovingEnd();
    void OnRightMovingEnd();
    void OnBackMovingEnd();
    static float BezierEase(float t, float a, float b, float c1, float c2);

    // The global path (kept for the score service; nothing on this platform starts it).
    void OnConnected();
    void OnConnectError(IGJSONData& info);
    void SendScore(s32 packId);
    void OnScoreSent();
    void OnScoreError();
    void OnGlobalScoresLoaded(IGJSONData& result, int packNumber);
    void OnGlobalScoresError();

    static const char* StateName(int state);

    GButtonGroup mButtonGroup; // "back" only; not owned

    // Motion.
    s32 mMovingState;
    GEndHorizontLeftMoving mLeftListener;
    GEndHorizontRightMoving mRightListener;
    GEndHorizontBack mBackListener;
    FWSceneObject* mNotepad; // not owned
    IGVec2f mVelocity;
    float mFriction;
    float mReturnStartY, mReturnTargetY;
    float mReturnElapsed;
    float mHeight;
    float mHorizontalTravel;
    float mTopBorder, mBottomBorder;
    float mHorizontalDistance;
    IGVec2f mRightAppearPos;
    IGVec2f mLeftAppearPos;
    IGVec2f mStartPos;

    // Tables.
    s32 mShownPackId;
    s32 mOpeningPackId;
    bool mLocalShown;
    bool mGlobalRequested;
    FWTextObject* mTitle; // not owned
    IGVector<SItem> mRows;
    IGVector<GGlobScorePlayerStatistic> mReceivedRows;
    IGVector<GGlobScorePackStatistic> mPackStatistics;
    IGVector<GLoadGlobalScoreHandler> mLoadHandlers;
    GIsConnectedToInternetHandler mConnectedHandler;
    GSetScoreHandler mSetScoreHandler;
    s32 mMode;
    FWSceneObject* mDarkness; // not owned
    FWSceneObject* mClock;    // not owned
    float mClockTimer;
    s32 mClockStartFrame;
    s32 mAnswers;
    bool mLoading, mErrorSeen, mCancelPending;
    IGVector<GLevelPackData> mPacks; // copy of the catalogue's list

private:
    void ReadSettings(OSXMLElement* element);
    void UpdateGlide(float dt);
    void UpdateReturn(float dt);
    FWSceneObject* Find(const char* name);
    void SetRowText(FWSceneObject* object, const IGString& text);
    void ShowObject(FWSceneObject* object, bool visible);
    IGString PackName(s32 packId) const;
    class GWindow* Window() const { return mOwnerWindow; }

    GTop25(const GTop25&) = delete;
    GTop25& operator=(const GTop25&) = delete;
};

// Closes the top-25 screen and shows the main menu (mode 0).
class GToMainMenuFromTop25Task : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GToMainMenuFromTop25Task(); }
};

// Closes the top-25 screen; the result scene below is on top again (mode 1).
class GToLevelResultsFromTop25Task : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GToLevelResultsFromTop25Task(); }
};
