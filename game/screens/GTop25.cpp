/*
 * Shows a 25-row score table for one level pack on a pad that scrolls vertically and flips
 * sideways to another pack. The layout must be loaded before SetParam, which picks the back task
 * and shows the local table. Touches, Update and animation ends share mMovingState to move the
 * pad, while mShownPackId and mLocalShown decide what a refill shows. Once connected, the scene
 * requests a global table per pack; answers are kept in mPackStatistics, and a failure brings the
 * local table back.
 */
#include "game/screens/GTop25.h"

#include <math.h>
#include <string.h>

#include "engine/core/IGJSONData.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "engine/core/OSXMLElement.h"
#include "engine/online/IGFlurryAPI.h"
#include "engine/online/IGTolGlobalTop.h"
#include "framework/FWAttributes.h"
#include "framework/FWTextObject.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GObjectStrId.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"
#include "game/shell/SPairNameScore.h"
#include "game/shell/SUserLocalScore.h"

// ReadSettings falls back on these four. The pad's y rests between the two borders, here -290 to
// 277, and a sideways drag must add up to more than the distance before the pad flips.
const float GTop25::kDefaultHeight = 300.0f;
const float GTop25::kDefaultTopBorder = 277.0f;
const float GTop25::kDefaultBottomBorder = -290.0f;
const float GTop25::kDefaultDistance = 100.0f;

namespace
{
// Row objects are numbered from 0, so the layout names run from dig0 to dig24. The player's own
// row is also searched only among this many places.
const int kRowCount = 25;
const float kBackDuration = 0.2f;
const float kFlyDuration = 0.3f;
// In seconds, like the step Update hands to UpdateReturn; kClockStepMs is compared with raw
// milliseconds.
const float kReturnDuration = 0.7f;
const float kClockStepMs = 70.0f;

// A missing settings block, element or value attribute each leads to the default, so the layout
// may leave out whatever it does not change.
float ReadNumber(OSXMLElement* settings, const char* name, float defaultValue)
{
    OSXMLElement* element = settings ? settings->FirstChildElement(name) : nullptr;
    const char* value = element ? FWGetAttribute(element, "value") : nullptr;
    return value ? FWParseFloat(value) : defaultValue;
}

IGVec2f ReadPoint(OSXMLElement* settings, const char* name, float defaultX, float defaultY)
{
    OSXMLElement* element = settings ? settings->FirstChildElement(name) : nullptr;
    IGVec2f point;
    if (element && FWParsePointAttribute(element, "value", &point))
        return point;
    // Both coordinates are set again, so a point that failed to parse leaves nothing behind.
    point.x = defaultX;
    point.y = defaultY;
    return point;
}

GObjectStrId* Slots(FWSceneObject* object)
{
    return dynamic_cast<GObjectStrId*>(object);
}

void ShowMessage(const char* text)
{
    OSMessageBox(text, "Alert", OS_MB_OK);
}
} // namespace

// The same listener ends both halves of a left flip, the flight out and the flight in;
// OnLeftMovingEnd tells them apart by the moving state.
void GEndHorizontLeftMoving::OnAnimEnd()
{
    if (mOwner)
        mOwner->OnLeftMovingEnd();
}

void GEndHorizontRightMoving::OnAnimEnd()
{
    if (mOwner)
        mOwner->OnRightMovingEnd();
}

// Ends the slide back after a sideways drag that was too short to flip the pad.
void GEndHorizontBack::OnAnimEnd()
{
    if (mOwner)
        mOwner->OnBackMovingEnd();
}

FWBaseClass* GTop25::Create()
{
    return new GTop25();
}

// Pack ids and mode start at -1, meaning not set yet; OnLoadedFromXML takes the current pack from
// the catalogue and SetParam sets the mode.
GTop25::GTop25()
    : mMovingState(msIdle), mLeftListener(this), mRightListener(this), mBackListener(this), mNotepad(nullptr),
      mFriction(1.0f), mReturnStartY(0.0f), mReturnTargetY(0.0f), mReturnElapsed(0.0f), mHeight(kDefaultHeight),
      mHorizontalTravel(0.0f), mTopBorder(kDefaultTopBorder), mBottomBorder(kDefaultBottomBorder),
      mHorizontalDistance(kDefaultDistance), mShownPackId(-1), mOpeningPackId(-1), mLocalShown(false),
      mGlobalRequested(false), mTitle(nullptr), mConnectedHandler(this), mSetScoreHandler(this), mMode(-1),
      mDarkness(nullptr), mClock(nullptr), mClockTimer(0.0f), mClockStartFrame(0), mAnswers(0), mLoading(false),
      mErrorSeen(false), mCancelPending(false)
{
    // These positions repeat the fallback values in ReadSettings; change both together.
    mVelocity.x = mVelocity.y = 0.0f;
    mRightAppearPos.x = 480.0f;
    mRightAppearPos.y = 277.0f;
    mLeftAppearPos.x = -480.0f;
    mLeftAppearPos.y = 277.0f;
    mStartPos.x = 0.0f;
    mStartPos.y = 277.0f;
}

const char* GTop25::GetClassName() const
{
    return "GTop25";
}

// The handlers are members of the scene, so their pending commands must be cancelled before they
// are destroyed, or a late answer would call into freed memory.
GTop25::~GTop25()
{
    GWindow* window = Window();
    if (window && window->mGlobalTop)
    {
        window->mGlobalTop->CancelCommands(&mSetScoreHandler);
        for (int i = 0; i < mLoadHandlers.Count(); ++i)
            window->mGlobalTop->CancelCommands(&mLoadHandlers[i]);
    }
}

bool GTop25::LoadFromXML(OSXMLElement* element)
{
    if (!GGameScene::LoadFromXML(element))
        return false;
    ReadSettings(element);
    return true;
}

void GTop25::ReadSettings(OSXMLElement* element)
{
    OSXMLElement* settings = element ? element->FirstChildElement("notepad_settings") : nullptr;
    mHeight = ReadNumber(settings, "height", kDefaultHeight);
    mTopBorder = ReadNumber(settings, "top_border", kDefaultTopBorder);
    mBottomBorder = ReadNumber(settings, "bottom_border", kDefaultBottomBorder);
    mRightAppearPos = ReadPoint(settings, "right_apper_pos", 480.0f, 277.0f);
    mLeftAppearPos = ReadPoint(settings, "left_apper_pos", -480.0f, 277.0f);
    mStartPos = ReadPoint(settings, "start_pos", 0.0f, 277.0f);
    mHorizontalDistance = ReadNumber(settings, "distance_to_horizontal_moving", kDefaultDistance);
    // The rubber band and the friction divide by the height, and a pad needs room between its
    // borders: a file that breaks either gets the defaults instead of infinite motion.
    if (!(mHeight > 0.0f) || !isfinite(mHeight))
    {
        // The negated comparison above also catches NaN, which fails every ordering test; isfinite
        // adds infinity.
        OSLog("GTop25 - notepad height %f is unusable, %f is used", mHeight, kDefaultHeight);
        mHeight = kDefaultHeight;
    }
    if (!(mTopBorder > mBottomBorder) || !isfinite(mTopBorder) || !isfinite(mBottomBorder))
    {
        OSLog("GTop25 - notepad borders %f and %f are unusable, %f and %f are used", mTopBorder, mBottomBorder,
              kDefaultTopBorder, kDefaultBottomBorder);
        // Both borders are replaced together, as one default could still clash with the other
        // value: a top of -300 lies below the default bottom of -290.
        mTopBorder = kDefaultTopBorder;
        mBottomBorder = kDefaultBottomBorder;
    }
}

FWSceneObject* GTop25::Find(const char* name)
{
    return FindChildByStrId(this, IGString(name), 2);
}

void GTop25::ShowObject(FWSceneObject* object, bool visible)
{
    if (object)
        object->mVisible = visible;
}

void GTop25::SetRowText(FWSceneObject* object, const IGString& text)
{
    // The cast gives null both for a missing object and for one that holds no text, so a layout
    // without some rows still works.
    if (FWTextObject* textObject = dynamic_cast<FWTextObject*>(object))
        textObject->SetText(text);
}

// An unknown pack gives an empty name, and the title then shows only its "Local " or "Global "
// prefix.
IGString GTop25::PackName(s32 packId) const
{
    for (int i = 0; i < mPacks.Count(); ++i)
        if (mPacks[i].packId == packId)
            return mPacks[i].name;
    return IGString();
}

// Collects the objects the tables are written to and builds one statistic and one load handler per
// pack. Everything starts hidden except the clock, which stays visible until ShowLocalTable hides
// it.
void GTop25::OnLoadedFromXML()
{
    mNotepad = Find("notepad_top25");
    // The rows live on the notepad, however deep the file nests them.
    FWSceneObject* pad = mNotepad ? mNotepad : this;
    mRows.Clear();
    for (int i = 0; i < kRowCount; ++i)
    {
        SItem item;
        item.digit = FindChildByStrId(pad, IGString::Format("dig%d", i), 8);
        item.name = FindChildByStrId(pad, IGString::Format("text%d", i), 8);
        item.score = FindChildByStrId(pad, IGString::Format("score%d", i), 8);
        mRows.PushBack(item);
    }
    mTitle = dynamic_cast<FWTextObject*>(FindChildByStrId(pad, IGString("title"), 8));

    GWindow* window = Window();
    mPackStatistics.Clear();
    mLoadHandlers.Clear();
    if (window)
    {
        GLevelPacksData& catalogue = window->GetLevelPacksData();
        mPacks = catalogue.mPacks;
        mShownPackId = mOpeningPackId = catalogue.currentPackId;
    }
    // Both vectors run parallel to mPacks: index i belongs to pack number i + 1, the number sent
    // to the global service. OnConnected hands out the addresses of the load handlers, so the
    // vector must not grow or be cleared while requests are pending.
    for (int i = 0; i < mPacks.Count(); ++i)
    {
        GGlobScorePackStatistic statistic;
        statistic.packId = mPacks[i].packId;
        mPackStatistics.PushBack(statistic);
        GLoadGlobalScoreHandler handler;
        handler.mOwner = this;
        handler.mPackNumber = i + 1;
        mLoadHandlers.PushBack(handler);
    }

    for (int i = 0; i < mRows.Count(); ++i)
    {
        ShowObject(mRows[i].digit, false);
        ShowObject(mRows[i].name, false);
        ShowObject(mRows[i].score, false);
    }
    ShowObject(Find("self_score"), false);
    ShowObject(Find("go_to_local_top"), false);
    ShowObject(Find("go_to_global_top"), false);
    if (mTitle)
        mTitle->SetText(IGString());

    mDarkness = Find("darkness");
    mClock = Find("clock");
    ShowObject(mDarkness, false);
    if (mClock)
    {
        // The frame set by the layout is the first of the clock's loop; Update returns to it.
        mClockStartFrame = mClock->GetFrame();
        mClock->mVisible = true;
    }
}

void GTop25::SetParam(int value)
{
    GGameScene::SetParam(value);
    SetMode(value);
}

// Mode 0 leads back to the main menu and mode 1 to the level results; another value leaves the
// back button without a task. Needs the loaded objects, since it looks up the button and fills the
// rows.
void GTop25::SetMode(int mode)
{
    mMode = mode;
    GGameTask* task = nullptr;
    if (mode == 0)
        task = new GToMainMenuFromTop25Task();
    else if (mode == 1)
        task = new GToLevelResultsFromTop25Task();
    if (task)
    {
        if (GButton* back = dynamic_cast<GButton*>(Find("back")))
        {
            back->SetHandler(new GButtonHendlerPushTask(Window(), task));
            mButtonGroup.mButtons.PushBack(back);
        }
        else
        {
            // Without a back button no handler takes the task, so it has to be freed here.
            delete task;
        }
    }
    ShowLocalTable();
}

// Puts the pad back at its start position and clears the motion, so a glide does not carry on
// under the new content.
void GTop25::ShowLocalTable()
{
    mLocalShown = true;
    ShowObject(mClock, false);
    if (mNotepad)
        mNotepad->SetPosition(mStartPos.x, mStartPos.y);
    mMovingState = msIdle;
    mVelocity.x = mVelocity.y = 0.0f;
    mFriction = 1.0f;
    FillLocalTable();
}

// Hides all rows first, so a shorter ranking leaves no rows of the previous pack behind. The digit
// objects are only shown or hidden; their text is not written here.
void GTop25::FillLocalTable()
{
    for (int i = 0; i < mRows.Count(); ++i)
    {
        ShowObject(mRows[i].digit, false);
        ShowObject(mRows[i].name, false);
        ShowObject(mRows[i].score, false);
    }
    IGVector<SPairNameScore> ranking;
    GWindow* window = Window();
    if (window)
        window->GetLocalScore().GetPackRanking(ranking, mShownPackId);
    OSLog("mCurrentLevelPackId = %d", mShownPackId);

    SUserLocalScore* player = window ? window->GetLocalScore().GetCurrentUser() : nullptr;
    // Stays -1 when there is no player or the player is not among the places shown; the separate
    // own row is then hidden.
    int own = -1;
    for (int i = 0; i < ranking.Count() && i < kRowCount && i < mRows.Count(); ++i)
    {
        ShowObject(mRows[i].digit, true);
        ShowObject(mRows[i].name, true);
        ShowObject(mRows[i].score, true);
        SetRowText(mRows[i].name, ranking[i].name);
        SetRowText(mRows[i].score, IGString::Format("%d", ranking[i].score));
        if (player && ranking[i].name == player->name)
            own = i;
    }
    if (own >= 0)
    {
        ShowObject(Find("self_score"), true);
        // Places count from 1: index 3 is shown as "4".
        SetRowText(Find("dig_self"), IGString::Format("%d", own + 1));
        SetRowText(Find("text_self"), ranking[own].name);
        SetRowText(Find("score_self"), IGString::Format("%d", ranking[own].score));
    }
    else
    {
        ShowObject(Find("self_score"), false);
    }
    if (mTitle)
        mTitle->SetText(IGString("Local ") + PackName(mShownPackId));
}

// Works from the stored answers and requests nothing. A pack whose answer has not arrived has no
// rows yet and shows an empty table.
void GTop25::FillGlobalTable()
{
    for (int i = 0; i < mRows.Count(); ++i)
    {
        ShowObject(mRows[i].digit, false);
        ShowObject(mRows[i].name, false);
        ShowObject(mRows[i].score, false);
    }
    GGlobScorePackStatistic* statistic = nullptr;
    for (int i = 0; i < mPackStatistics.Count(); ++i)
        if (mPackStatistics[i].packId == mShownPackId)
            statistic = &mPackStatistics[i];
    if (statistic)
    {
        for (int i = 0; i < statistic->rows.Count() && i < kRowCount && i < mRows.Count(); ++i)
        {
            ShowObject(mRows[i].digit, true);
            ShowObject(mRows[i].name, true);
            ShowObject(mRows[i].score, true);
            SetRowText(mRows[i].name, statistic->rows[i].name);
            SetRowText(mRows[i].score, statistic->rows[i].score);
        }
    }
    GWindow* window = Window();
    SUserLocalScore* player = window ? window->GetLocalScore().GetCurrentUser() : nullptr;
    // The own row counts only if it carries the current player's name; an answer without a
    // personal record leaves it hidden.
    if (statistic && player && statistic->ownRow.name == player->name)
    {
        ShowObject(Find("self_score"), true);
        SetRowText(Find("dig_self"), statistic->ownRow.place);
        SetRowText(Find("text_self"), statistic->ownRow.name);
        SetRowText(Find("score_self"), statistic->ownRow.score);
    }
    else
    {
        ShowObject(Find("self_score"), false);
    }
    if (mTitle)
        mTitle->SetText(IGString("Global ") + PackName(mShownPackId));
}

const char* GTop25::StateName(int state)
{
    // The state value is the index, so the names must keep the order of the states.
    static const char* const kNames[] = {"msIdle",
                                         "msVertical",
                                         "msVerticalMomentum",
                                         "msVerticalBackToBorder",
                                         "msHorizontal",
                                         "msHorizontalLeft",
                                         "msHorizontalLeftNext",
                                         "msHorizontalRight",
                                         "msHorizontalRightNext",
                                         "msHorizontalBackToPos"};
    return state >= 0 && state <= msHorizontalBackToPos ? kNames[state] : "?";
}

// Turns a request for msIdle into what the current state needs: a vertical drag goes on as a glide
// and a sideways drag slides back. Callers such as OnTouchEnded can therefore ask for msIdle
// without knowing what the pad is doing.
void GTop25::SetMovingState(int state)
{
    // Lifting the finger must not break off the flight out, because OnLeftMovingEnd and
    // OnRightMovingEnd change the pack only while this state still holds.
    if ((mMovingState == msHorizontalLeft || mMovingState == msHorizontalRight) && state == msIdle)
        return;
    if (mMovingState == msVertical && state == msIdle)
        state = msVerticalMomentum;
    if (mMovingState == msHorizontal && state == msIdle)
    {
        state = msHorizontalBackToPos;
        if (mNotepad)
        {
            float x = mNotepad->mQuad.mX, y = mNotepad->mQuad.mY;
            // The pad returns to x 0 with y held between the borders: from (40, 300) with a top
            // border of 277 it slides to (0, 277).
            float target = y;
            if (target > mTopBorder)
                target = mTopBorder;
            if (target < mBottomBorder)
                target = mBottomBorder;
            if (GObjectStrId* slots = Slots(mNotepad))
                slots->StartPosAnim(kBackDuration, &mBackListener, x, y, 0.0f, target);
        }
    }
    mMovingState = state;
    OSLog("SetMovingState( %s )", StateName(state));
}

// The first step of a drag fixes its direction, and later steps keep it until the state changes. A
// drag can take over a glide or a return to the border, but not a flip or a slide back.
void GTop25::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int /*n*/)
{
    float dx = pos.x - prevPos.x;
    float dy = pos.y - prevPos.y;
    if (mMovingState == msIdle || mMovingState == msVerticalMomentum || mMovingState == msVerticalBackToBorder)
    {
        // The comparison is strict, so a step with equal parts, such as 5 and 5, counts as
        // vertical.
        if (fabsf(dy) < fabsf(dx))
        {
            SetMovingState(msHorizontal);
            mHorizontalTravel = 0.0f;
        }
        else
        {
            SetMovingState(msVertical);
        }
    }
    if (!mNotepad)
        return;
    float x = mNotepad->mQuad.mX, y = mNotepad->mQuad.mY;
    if (mMovingState == msVertical)
    {
        float over = 0.0f;
        if (y > mTopBorder)
            over = y - mTopBorder;
        else if (y < mBottomBorder)
            over = mBottomBorder - y;
        // Rubber band: the further the pad is beyond a border, the less it follows the finger.
        // With a height of 300 and 30 beyond, k is 30 / 300 * 19 + 1 = 2.9, so a step of 29 moves
        // it by 10. Between the borders k is 1.
        float k = over / mHeight * 19.0f + 1.0f;
        mNotepad->SetPosition(x, y + dy / k);
        mVelocity.x = 0.0f;
        // Kept for the glide, in units per second: a last step of 4 gives 100. It uses the raw
        // step, not the one damped by k.
        mVelocity.y = dy * 25.0f;
        mFriction = 1.0f;
    }
    else if (mMovingState == msHorizontal)
    {
        x += dx;
        mNotepad->SetPosition(x, y);
        // The travel is signed, so moving back takes distance off again. With a distance of 100,
        // steps of -60 and -60 reach -120 and start the flip to the left.
        mHorizontalTravel += dx;
        GObjectStrId* slots = Slots(mNotepad);
        if (mHorizontalTravel < -mHorizontalDistance)
        {
            SetMovingState(msHorizontalLeft);
            // The target is relative to the pad: from x -120 with an appear position of -480 it
            // flies to -600.
            if (slots)
                slots->StartPosAnim(kFlyDuration, &mLeftListener, x, y, x + mLeftAppearPos.x, y);
        }
        else if (mHorizontalTravel > mHorizontalDistance)
        {
            mMovingState = msHorizontalRight;
            OSLog("SetMovingState( %s )", StateName(mMovingState));
            if (slots)
                slots->StartPosAnim(kFlyDuration, &mRightListener, x, y, x + mRightAppearPos.x, y);
        }
    }
}

bool GTop25::OnTouchBegan(float x, float y, int /*n*/)
{
    return ButtonsTouchBegan(mButtonGroup, x, y);
}

bool GTop25::OnTouchEnded(float x, float y, int /*n*/)
{
    if (ButtonsTouchEnded(mButtonGroup, x, y))
        return true;
    // Reached only when no button took the touch. SetMovingState turns this into a glide or a
    // slide back if a drag was under way.
    SetMovingState(msIdle);
    return false;
}

void GTop25::OnTouchMoved(float x, float y, int /*n*/)
{
    ButtonsTouchMoved(mButtonGroup, x, y);
}

void GTop25::Update(float elapsedMs)
{
    GGameScene::Update(elapsedMs);
    if (mClock)
    {
        mClockTimer += elapsedMs;
        if (mClockTimer >= kClockStepMs)
        {
            mClockTimer = 0.0f;
            int frame = mClock->GetFrame() + 1;
            // Sixteen frames make one round: with a start frame of 4 the clock runs from 4 to 19
            // and then starts again at 4.
            if (frame > mClockStartFrame + 15)
                frame = mClockStartFrame;
            mClock->SetFrame(frame);
        }
    }
    // Carries out the cancel that OnGlobalScoresError asked for. By now the failing handler has
    // returned, so no command is cancelled from within its own callback.
    if (mCancelPending)
    {
        GWindow* window = Window();
        if (window && window->mGlobalTop)
            for (int i = 0; i < mLoadHandlers.Count(); ++i)
                window->mGlobalTop->CancelCommands(&mLoadHandlers[i]);
        mCancelPending = false;
    }
    float dt = elapsedMs * 0.001f;
    if (mMovingState == msVerticalMomentum)
        UpdateGlide(dt);
    else if (mMovingState == msVerticalBackToBorder)
        UpdateReturn(dt);
}

// Moves the pad by the current velocity first and then slows it down; the friction worked out at
// the end applies from the next step.
void GTop25::UpdateGlide(float t)
{
    if (!mNotepad)
        return;
    float x = mNotepad->mQuad.mX + mVelocity.x * t;
    float y = mNotepad->mQuad.mY + mVelocity.y * t;
    mNotepad->SetPosition(x, y);
    float oldVy = mVelocity.y;
    IGVec2f before = mVelocity;
    mVelocity.x = before.x - before.x * t * 3.0f * mFriction;
    // With friction 1 and a step of 0.02 s, a speed of 100 drops to 94.
    mVelocity.y = before.y - before.y * t * 3.0f * mFriction;
    // Strong friction over a long step can turn the speed round: friction 20 at 0.02 s gives a
    // factor of -0.2. A change of sign, or a speed of zero, therefore stops the pad.
    if (!((mVelocity.y > 0.0f && oldVy > 0.0f) || (mVelocity.y < 0.0f && oldVy < 0.0f)))
        mVelocity.x = mVelocity.y = 0.0f;
    // Beyond a border the friction rises with the distance. At 30 beyond with a height of 300 it
    // is 14 at the top and 12 at the bottom, against 1 for a fresh glide.
    if (y > mTopBorder)
        mFriction = (y - mTopBorder) / mHeight * 40.0f + 10.0f;
    else if (y < mBottomBorder)
        mFriction = fabsf(y - mBottomBorder) / mHeight * 20.0f + 10.0f;
    // A glide that stops between the borders is over; one that stops outside is eased back to the
    // border it crossed.
    if (fabsf(mVelocity.y) < 0.01f)
    {
        if (y > mTopBorder || y < mBottomBorder)
        {
            mReturnStartY = y;
            mReturnTargetY = y > mTopBorder ? mTopBorder : mBottomBorder;
            mReturnElapsed = 0.0f;
            SetMovingState(msVerticalBackToBorder);
        }
        else
        {
            SetMovingState(msIdle);
        }
    }
}

void GTop25::UpdateReturn(float dt)
{
    mReturnElapsed += dt;
    // The time is not clamped, so the last step runs slightly past 1. The curve is flat there, so
    // the pad still ends almost exactly at the border.
    float y = BezierEase(mReturnElapsed / kReturnDuration, mReturnStartY, mReturnTargetY, 0.65f, 1.0f);
    if (mNotepad)
        mNotepad->SetPosition(mNotepad->mQuad.mX, y);
    if (mReturnElapsed > kReturnDuration)
        SetMovingState(msIdle);
}

// Cubic Bezier in one dimension from a to b, with c1 and c2 placing the inner control points as
// fractions of the way. With 0.65 and 1.0 it starts fast and ends with zero slope: halfway through
// the time, a return from 307 to 277 is about 74% done, near 284.7.
float GTop25::BezierEase(float t, float a, float b, float c1, float c2)
{
    double p0 = a, p1 = a + (b - a) * c1, p2 = a + (b - a) * c2, p3 = b;
    double k1 = 3.0 * (p1 - p0);
    double k2 = 3.0 * (p2 - p1) - k1;
    double k3 = (p3 - p0) - k1 - k2;
    return static_cast<float>(k3 * t * t * t + k2 * t * t + k1 * t + p0);
}

// Runs twice per flip. After the flight out it moves the pad to the other side, changes the pack
// and starts the flight in; when that ends the state is already msHorizontalLeftNext, and the
// first branch makes the pad idle.
void GTop25::OnLeftMovingEnd()
{
    if (mMovingState != msHorizontalLeft)
    {
        SetMovingState(msIdle);
        return;
    }
    mMovingState = msHorizontalLeftNext;
    OSLog("SetMovingState( %s )", StateName(mMovingState));
    if (mNotepad)
    {
        mNotepad->SetPosition(mRightAppearPos.x, mRightAppearPos.y);
        if (GObjectStrId* slots = Slots(mNotepad))
            slots->StartPosAnim(kFlyDuration, &mLeftListener, mRightAppearPos.x, mRightAppearPos.y, mStartPos.x,
                                mStartPos.y);
    }
    // The pack must change before the refill, since both fill methods read mShownPackId. An empty
    // catalogue leaves it as it is.
    if (GWindow* window = Window())
        if (window->GetLevelPacksData().mPacks.Count() > 0)
            mShownPackId = window->GetLevelPacksData().PrevPackId(mShownPackId);
    if (mLocalShown)
        FillLocalTable();
    else
        FillGlobalTable();
}

// Mirror of OnLeftMovingEnd: the pad comes in from the left and the next pack is shown.
void GTop25::OnRightMovingEnd()
{
    if (mMovingState != msHorizontalRight)
    {
        SetMovingState(msIdle);
        return;
    }
    mMovingState = msHorizontalRightNext;
    OSLog("SetMovingState( %s )", StateName(mMovingState));
    if (mNotepad)
    {
        mNotepad->SetPosition(mLeftAppearPos.x, mLeftAppearPos.y);
        if (GObjectStrId* slots = Slots(mNotepad))
            slots->StartPosAnim(kFlyDuration, &mRightListener, mLeftAppearPos.x, mLeftAppearPos.y, mStartPos.x,
                                mStartPos.y);
    }
    if (GWindow* window = Window())
        if (window->GetLevelPacksData().mPacks.Count() > 0)
            mShownPackId = window->GetLevelPacksData().NextPackId(mShownPackId);
    if (mLocalShown)
        FillLocalTable();
    else
        FillGlobalTable();
}

void GTop25::OnBackMovingEnd()
{
    SetMovingState(msIdle);
}

// The global path.

void GTop25::OnConnected()
{
    // Without a window, the global service or a current player nothing is requested, and the local
    // table stays.
    GWindow* window = Window();
    SUserLocalScore* player = window ? window->GetLocalScore().GetCurrentUser() : nullptr;
    if (!window || !window->mGlobalTop || !player)
        return;
    mGlobalRequested = true;
    // Only a visit from the level results sends a score. It goes to the pack that was current on
    // loading, even if the player has flipped to another since.
    if (mMode == 1)
        SendScore(mOpeningPackId);
    ShowObject(mClock, true);
    for (int i = 0; i < mLoadHandlers.Count(); ++i)
    {
        mLoading = true;
        window->mGlobalTop->GetTops(&mLoadHandlers[i], IGString::Format("%d", mLoadHandlers[i].mPackNumber),
                                    player->name, IGString());
    }
    // The rows keep their local content for now; OnGlobalScoresLoaded refills them once enough
    // answers are in.
    mLocalShown = false;
    ShowObject(Find("go_to_local_top"), true);
    ShowObject(Find("go_to_global_top"), false);
}

// Each failure falls back to the local table and offers the global button again, but only the
// "internet" key brings up a message.
void GTop25::OnConnectError(IGJSONData& info)
{
    if (info.mKey && strcmp(info.mKey, "internet") == 0)
        ShowMessage("Could not connect to server. Please check your internet connection and try again.");
    mLocalShown = true;
    FillLocalTable();
    ShowObject(Find("go_to_local_top"), false);
    ShowObject(Find("go_to_global_top"), true);
    ShowObject(mClock, false);
}

// Sends the player's local score for one pack. Nothing is sent if the player is not among the
// first 25 or the pack is not in the list.
void GTop25::SendScore(s32 packId)
{
    GWindow* window = Window();
    SUserLocalScore* player = window ? window->GetLocalScore().GetCurrentUser() : nullptr;
    if (!window || !window->mGlobalTop || !player)
        return;
    IGVector<SPairNameScore> ranking;
    window->GetLocalScore().GetPackRanking(ranking, packId);
    OSLog("mCurrentLevelPackId = %d", packId);
    int own = -1;
    for (int i = 0; i < ranking.Count() && i < kRowCount; ++i)
        if (ranking[i].name == player->name)
        {
            own = i;
            break;
        }
    int position = -1;
    for (int i = 0; i < mPacks.Count(); ++i)
        if (mPacks[i].packId == packId)
            position = i;
    if (own < 0 || position < 0)
        return;
    if (position < mPackStatistics.Count())
    {
        const IGString& sent = mPackStatistics[position].ownRow.score;
        // The score is already known globally, so sending it again is pointless: "1200" received
        // and 1200 stored locally ends here. An empty string means no global score has arrived,
        // and the score is sent.
        if (!sent.IsEmpty() && FWParseInt(sent.CStr()) == ranking[own].score)
            return;
    }
    // Remembered so that OnScoreSent knows which pack to load again. It counts from 1: the second
    // pack in the list is sent as "2".
    mSetScoreHandler.mPackNumber = position + 1;
    window->mGlobalTop->SendScore(&mSetScoreHandler, IGString::Format("%d", position + 1), player->name,
                                  ranking[own].score, IGString());
    ShowObject(mClock, true);
}

void GTop25::OnScoreSent()
{
    GWindow* window = Window();
    if (!window)
        return;
    if (window->mAnalytics)
        window->mAnalytics->LogEvent(IGString(window->IsLargeLayout() ? "iPad_" : "iPod_") + IGString("SendScore"));
    int number = mSetScoreHandler.mPackNumber;
    SUserLocalScore* player = window->GetLocalScore().GetCurrentUser();
    if (number >= 1 && number <= mLoadHandlers.Count() && window->mGlobalTop && player)
    {
        // Asks again for this one pack, so that its table can include the score just sent.
        mLoading = true;
        window->mGlobalTop->GetTops(&mLoadHandlers[number - 1], IGString::Format("%d", number), player->name,
                                    IGString());
    }
}

void GTop25::OnScoreError()
{
    ShowMessage("Something went wrong with sending global scores. Please try again.");
}

// Stores one pack's answer under its number and refreshes the screen once as many answers as packs
// have come in. Records are sorted by key: "global-tops" adds a table row, "personal-tops" sets
// the player's own row, and others are skipped.
void GTop25::OnGlobalScoresLoaded(IGJSONData& result, int packNumber)
{
    OSLog("===global-tops===");
    mReceivedRows.Clear();
    GGlobScorePlayerStatistic own;
    for (int i = 0; i < result.mChildren.Count(); ++i)
    {
        IGJSONData* record = result.mChildren[i];
        if (!record || !record->mKey)
            continue;
        GGlobScorePlayerStatistic row;
        IGJSONData* name = record->FindChild("name");
        IGJSONData* place = record->FindChild("place");
        IGJSONData* score = record->FindChild("score");
        // A missing field or a null string becomes an empty text, so an incomplete record still
        // makes a row.
        row.name = IGString(name && name->GetString() ? name->GetString() : "");
        row.place = IGString(place && place->GetString() ? place->GetString() : "");
        row.score = IGString(score && score->GetString() ? score->GetString() : "");
        if (strcmp(record->mKey, "global-tops") == 0)
            mReceivedRows.PushBack(row);
        else if (strcmp(record->mKey, "personal-tops") == 0)
            own = row;
    }
    // Pack numbers count from 1 and the vector from 0; a number outside the list is not stored.
    if (packNumber >= 1 && packNumber <= mPackStatistics.Count())
    {
        mPackStatistics[packNumber - 1].rows = mReceivedRows;
        mPackStatistics[packNumber - 1].ownRow = own;
    }
    ++mAnswers;
    // Answers beyond the number of packs pass as well, so the extra request made by OnScoreSent
    // can refresh the table: with 3 packs, the fourth answer refills it too. While a cancel is
    // pending, answers are stored but the screen is left alone.
    if (mAnswers >= mPacks.Count() && !mCancelPending)
    {
        ShowObject(mClock, false);
        mLoading = false;
        if (mErrorSeen)
        {
            ShowMessage("Something went wrong with loading global scores. Please tap the refresh button.");
            mLocalShown = true;
            FillLocalTable();
        }
        else if (!mLocalShown)
        {
            FillGlobalTable();
        }
    }
}

void GTop25::OnGlobalScoresError()
{
    ++mAnswers;
    mErrorSeen = true;
    // Only marks the cancel; the next Update performs it.
    mCancelPending = true;
    mLocalShown = true;
    ShowObject(mClock, false);
    FillLocalTable();
    mLoading = false;
    ShowMessage("Something went wrong with loading global scores. Please tap the refresh button.");
    ShowObject(Find("go_to_local_top"), false);
    ShowObject(Find("go_to_global_top"), true);
}

void GTop25::GLoadGlobalScoreHandler::OnError(IGJSONData& /*info*/)
{
    // Several requests may fail together. Until Update clears the flag, further errors are
    // dropped, so the player gets one message instead of one per pack.
    if (mOwner && !mOwner->mCancelPending)
        mOwner->OnGlobalScoresError();
}

void GTop25::GLoadGlobalScoreHandler::OnComplete(IGJSONData& result)
{
    if (mOwner)
        mOwner->OnGlobalScoresLoaded(result, mPackNumber);
}

void GTop25::GIsConnectedToInternetHandler::OnError(IGJSONData& info)
{
    if (mOwner)
        mOwner->OnConnectError(info);
}

void GTop25::GIsConnectedToInternetHandler::OnComplete(IGJSONData& /*result*/)
{
    if (mOwner)
        mOwner->OnConnected();
}

void GTop25::GSetScoreHandler::OnError(IGJSONData& /*info*/)
{
    if (mOwner)
        mOwner->OnScoreError();
}

void GTop25::GSetScoreHandler::OnComplete(IGJSONData& /*result*/)
{
    if (mOwner)
        mOwner->OnScoreSent();
}

void GToMainMenuFromTop25Task::Execute(GWindow* window)
{
    if (!window)
        return;
    // The window hands back the removed scene and the task frees it, which also runs the
    // destructor that cancels its score commands.
    delete window->DeleteSceneByName("top_25");
    window->ClearPendingTap();
    window->ShowMainMenu();
}

// Only closes the table and opens no other screen, unlike the main menu task.
void GToLevelResultsFromTop25Task::Execute(GWindow* window)
{
    if (!window)
        return;
    delete window->DeleteSceneByName("top_25");
    window->ClearPendingTap();
}
