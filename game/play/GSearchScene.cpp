/*
 * Runs a level in which numbers are searched for in a picture against the clock. LoadFromXML reads
 * limits and counts, OnLoadedFromXML then looks up the children and sets up buttons, timer and
 * music, and the first Update asks IsPlayable whether the level can go on. Later updates advance
 * the object tree, the picture's transform, the clocks and the flying texts, in that order.
 * mFinished is the shared stop: once it is set, touches and the countdown do nothing. The small
 * listener and handler classes call back into the scene when an animation ends or the hint is
 * clicked.
 */
#include "game/play/GSearchScene.h"

#include <stdio.h>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/IGRandom.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGTexture.h"
#include "framework/FWAttributes.h"
#include "framework/FWImageObject.h"
#include "game/play/GGameTimer.h"
#include "game/play/GSearchObject.h"
#include "game/play/GShowPauseTask.h"
#include "game/play/GToMainMenuFromPauseTask.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GTextureManager.h"
#include "game/shell/GWindow.h"

// Works as a hidden argument of FindDigitObject: set it before each call. It is static, so all
// scenes share it.
IGString GSearchScene::sDigitName;

FWBaseClass* GSearchScene::Create()
{
    return new GSearchScene();
}

// The -1 values mean "none": no sound playing, no reveal waiting. The scale, size and rectangle
// defaults match those LoadFromXML falls back on.
GSearchScene::GSearchScene()
    : mPinchDistance(0.0f), mPinchCenter{0.0f, 0.0f}, mPinchStartPos{0.0f, 0.0f}, mPinchStartScale(0.0f),
      mNavigator(nullptr), mFrame(nullptr), mGrabOffset{0.0f, 0.0f}, mVelocity{0.0f, 0.0f}, mMomentum(0.94f),
      mClock(0.0f), mLastSampleTime(0.0f), mLastSamplePoint{0.0f, 0.0f}, mSampleVelocity{0.0f, 0.0f}, mPanning(false),
      mTimeLeft(0.0f), mTimer(nullptr), mFindEffect(-1), mStarted(false), mLastFoundTimer(0.0f), mFastBonusSize(0),
      mScaleMin(1.0f / 3.0f), mScaleMax(1.0f), mSceneSize{1308.0f, 840.0f}, mCenterScreen{240.0f, 160.0f},
      mSearchRect{22.0f, 22.0f, 436.0f, 276.0f}, mTimerHome{0.0f, 0.0f}, mWarned(false), mWarningSound(-1),
      mFinished(false), mRevealIndex(0), mRevealDelay(-1.0f), mResultDone(false), mListedResources(0)
{
    mRedTexts.mParent = this;
    mRedTexts.mFontName = "assets/fonts/24_numbes_red.fnt";
    mYellowTexts.mParent = this;
    mYellowTexts.mFontName = "assets/fonts/24_numbes_yellow.fnt";
    mParticleTexts.mOwner = this;
    mTimerAnimEndListener.mScene = this;
    mAnimEndCompleteListener.mScene = this;
}

const char* GSearchScene::GetClassName() const
{
    return "GSearchScene";
}

GSearchScene::~GSearchScene()
{
    // The flying and floating texts are children: they go with the scene tree.
    mParticleTexts.mOwner = nullptr;
}

bool GSearchScene::LoadFromXML(OSXMLElement* element)
{
    OSXMLElement* effect = element ? element->FirstChildElement("find_effect") : nullptr;
    if (effect)
        mFindEffect = FWParseInt(effect->GetAttribute("f"));
    // Added to the found number to choose its frame: with f = 12, number 7 shows frame 19. Without
    // "find_effect" it stays -1 after construction, giving frame 6.
    mParticleTexts.mFrameOffset = mFindEffect;

    // IsPlayable compares this count with the textures that loaded, to notice one that is missing.
    mListedResources = 0;
    OSXMLElement* listed = element ? element->FirstChildElement("scene_resource") : nullptr;
    for (OSXMLElement* entry = listed ? listed->FirstChildElement("resources") : nullptr; entry;
         entry = entry->NextSiblingElement("resources"))
        ++mListedResources;
    bool result = GGameScene::LoadFromXML(element);

    OSXMLElement* params = element ? element->FirstChildElement("params") : nullptr;
    if (params)
    {
        OSXMLElement* scale = params->FirstChildElement("scale");
        mScaleMin = FWGetFloatAttribute(scale, "min", 1.0f / 3.0f);
        mScaleMax = FWGetFloatAttribute(scale, "max", 1.0f);
        mSceneSize = FWGetPointAttribute(params->FirstChildElement("scene_size"), "value", 1308.0f, 840.0f);
        mCenterScreen = FWGetPointAttribute(params->FirstChildElement("center_screen"), "value", 240.0f, 160.0f);
        const float defaultRect[4] = {22.0f, 22.0f, 436.0f, 276.0f};
        FWGetValueAttribute(params->FirstChildElement("search_rect"), defaultRect, mSearchRect);
    }
    // The pan and zoom rules divide by the difference and by the smallest scale.
    if (!(mScaleMin > 0.0f) || !(mScaleMax > mScaleMin))
    {
        // Both limits are replaced together, as one bad value makes the pair useless. Equal limits
        // such as 1 and 1 end up here, and so does NaN.
        OSLog("GSearchScene: scale limits %f..%f unusable, using 1/3..1", mScaleMin, mScaleMax);
        mScaleMin = 1.0f / 3.0f;
        mScaleMax = 1.0f;
    }
    return result;
}

void GSearchScene::OnLoadedFromXML()
{
    FWScene::OnLoadedFromXML();
    mNavigator = FindChildByStrId(this, IGString("navigator"), 1);
    mFrame = FindChildByStrId(this, IGString("frame"), 1);

    char name[16];
    // Missing numbers are skipped, so the list may hold fewer than 40 and an index is not always
    // the number minus 1.
    for (int n = 1; n <= 40; ++n)
    {
        snprintf(name, sizeof(name), "%d", n);
        sDigitName = name;
        FWSceneObject* object = FindDigitObject(mNavigator, 1);
        // Only real number objects count; a decoration named like a number is not one.
        GSearchObject* digit = dynamic_cast<GSearchObject*>(object);
        if (digit)
            mSearchObjects.PushBack(digit);
    }
    for (int i = 0; i < mSearchObjects.Count(); ++i)
        mSearchObjects[i]->SetAlpha(0);

    GButton* pause = dynamic_cast<GButton*>(FindChildByStrId(mFrame, IGString("pause"), 1));
    if (pause)
    {
        // The button's earlier handler is freed before the new one takes its place.
        delete pause->mHandler;
        pause->mHandler = new GButtonHendlerPushTask(mOwnerWindow, new GShowPauseTask());
        mButtons.mButtons.PushBack(pause);
    }
    GButton* hint = dynamic_cast<GButton*>(FindChildByStrId(mFrame, IGString("btn_hint"), 1));
    if (hint)
    {
        delete hint->mHandler;
        hint->mHandler = new GButtonHendlerHint(this);
        mButtons.mButtons.PushBack(hint);
        // The hint starts hidden, although it already has its handler and its place in the group.
        hint->mVisible = false;
    }

    mTimer = dynamic_cast<GGameTimer*>(FindChildByStrId(this, IGString("timer"), 1));
    mTimeLeft = mOwnerWindow ? mOwnerWindow->GetGameConfig().levelTime : 0.0f;
    if (mTimer)
    {
        // The timer's resting place is recorded here, before the level starts any animation on it.
        mTimerHome.x = mTimer->mQuad.mX;
        mTimerHome.y = mTimer->mQuad.mY;
        mTimer->SetTime(mTimeLeft);
    }

    if (mOwnerWindow && mSound)
    {
        // -1 marks a tune as not playing, so the id must be reset along with the stop.
        if (mOwnerWindow->mMenuMusic != -1)
        {
            mSound->StopSound(mOwnerWindow->mMenuMusic, 0);
            mOwnerWindow->mMenuMusic = -1;
        }
        // Level music that is already playing carries on; otherwise one of seven tunes is picked
        // at random.
        if (mOwnerWindow->mLevelMusic == -1)
        {
            int id = mOwnerWindow->mLevelTunes[IGRandom() % 7];
            mOwnerWindow->mLevelMusic = mSound->playSound(id, true, 0);
            OSLog("mSoundManager->playSound(%d)", id);
        }
    }
}

void GSearchScene::Update(float elapsedMs)
{
    // The frame that follows the loading is not charged to the player.
    if (!mStarted)
    {
        mStarted = true;
        if (!IsPlayable() && mOwnerWindow)
        {
            // Without its picture or its masks nothing could be found: back to the menu.
            OSLog("GSearchScene: the level's picture or masks did not load; back to the menu");
            // Set at once, because the task is only queued: until it runs, touches and the
            // countdown stay off.
            mFinished = true;
            mOwnerWindow->AddTask(new GToMainMenuFromPauseTask());
        }
        return;
    }
    FWSceneObject::Update(elapsedMs);
    UpdateTransform();
    UpdateAnims(elapsedMs);

    float s = elapsedMs * 0.001f;
    // mClock keeps running after the level has finished, unlike mTimeLeft.
    mClock += s;
    mLastFoundTimer += s;

    // A running animation of the picture has priority; momentum would move it at the same time.
    if (!NavigatorAnimating())
        UpdateMomentum(s);

    if (!mFinished)
    {
        mTimeLeft -= s;
        if (mTimeLeft < 0.0f)
        {
            // Set to 0 before EndLevel, so the end of the level and the timer never see a negative
            // time.
            mTimeLeft = 0.0f;
            EndLevel(kEndTimeOut);
        }
        if (mTimer)
            mTimer->SetTime(mTimeLeft);
    }

    // Fires once, at 10 seconds or less. The test for more than 0 keeps the warning from starting
    // in the very frame the time runs out.
    if (!mWarned && !mFinished && mTimeLeft > 0.0f && mTimeLeft <= 10.0f)
    {
        mWarned = true;
        mWarningSound = mSound ? mSound->playSound(0, false, 0) : -1;
        if (mTimer)
        {
            // Red is the lowest byte, so this is pure red; SetColor ignores the alpha byte.
            mTimer->SetColor(0xFF0000FFu);
            PulseTimer(0.33f, true, nullptr);
        }
    }

    // Comes after the tree update, so texts whose life ended in it are deleted here and not while
    // the children are being walked. It also uses the picture's position and scale as already
    // updated for this frame.
    mParticleTexts.Update(NavigatorPos(), NavigatorScale().x, s);

    // A positive value is a reveal waiting to happen; 0 or less means none is due.
    if (mRevealDelay > 0.0f)
    {
        if (mTimer)
        {
            // Clears the timer's animations in each frame of the wait, so a pulse from the warning
            // does not go on.
            mTimer->SetScaleAnim(nullptr, nullptr);
            mTimer->SetPosAnim(nullptr, nullptr);
        }
        mRevealDelay -= s;
        if (mRevealDelay <= 0.0f)
        {
            // Reset before the call, so that a new delay set by RevealNext would not be
            // overwritten.
            mRevealDelay = -1.0f;
            RevealNext();
        }
    }
}

bool GSearchScene::OnTouchBegan(float x, float y, int touch)
{
    (void)touch;
    if (mFinished)
        return true;
    IGVec2f pos = NavigatorPos();
    // The distance from finger to picture: picture at 100 and finger at 130 give -30, so a finger
    // at 150 matches a picture at 120. Keeping it stops the picture from jumping to the finger.
    mGrabOffset.x = pos.x - x;
    mGrabOffset.y = pos.y - y;
    // Catching the picture stops any glide left over from the last pan.
    mVelocity = IGVec2f{0.0f, 0.0f};
    // Point and time of the touch are the base for the first velocity sample.
    mLastSamplePoint = IGVec2f{x, y};
    mLastSampleTime = mClock;
    mSampleVelocity = IGVec2f{0.0f, 0.0f};
    mPanning = true;
    ButtonsTouchBegan(mButtons, x, y);
    return true;
}

bool GSearchScene::OnTouchEnded(float x, float y, int touch)
{
    (void)touch;
    if (mFinished)
        return true;
    // The release point is sampled while mPanning is still true, before the pan is closed.
    VelocitySample(x, y);
    mPanning = false;
    ButtonsTouchEnded(mButtons, x, y);
    return true;
}

void GSearchScene::OnTouchMoved(float x, float y, int touch)
{
    (void)touch;
    if (mFinished)
        return;
    // Passes the move to the buttons; the picture is not moved from here.
    ButtonsTouchMoved(mButtons, x, y);
}

FWSceneObject* GSearchScene::FindDigitObject(FWSceneObject* parent, int depth)
{
    return FindChildByStrId(parent, sDigitName, depth);
}

IGVec2f GSearchScene::NavigatorPos() const
{
    // Without a picture, position 0 and scale 1 leave coordinates unchanged, so callers need no
    // null check.
    if (!mNavigator)
        return IGVec2f{0.0f, 0.0f};
    return IGVec2f{mNavigator->mQuad.mX, mNavigator->mQuad.mY};
}

IGVec2f GSearchScene::NavigatorScale() const
{
    if (!mNavigator)
        return IGVec2f{1.0f, 1.0f};
    return IGVec2f{mNavigator->mQuad.mScaleX, mNavigator->mQuad.mScaleY};
}

FWSceneObject* GSearchScene::FindMarker(const IGString& name) const
{
    return mFrame ? FindChildByStrId(mFrame, name, 1) : nullptr;
}

void GSearchScene::PlaySound(int id)
{
    if (mSound)
        mSound->playSound(id, false, 0);
}

bool GSearchScene::InSearchRect(float x, float y) const
{
    GRect rect = {mSearchRect[0], mSearchRect[1], mSearchRect[2], mSearchRect[3]};
    return PointInRect(rect, x, y);
}

void GTimerAnimEndListener::OnAnimEnd()
{
    // White takes away the red of the warning; each corner's alpha stays as it is.
    if (mScene && mScene->mTimer)
        mScene->mTimer->SetColor(0xFFFFFFFFu);
}

void GAnimEndCompleteListener::OnAnimEnd()
{
    if (!mScene)
        return;
    // The index goes back to 0 first, so the reveal starts from the beginning.
    mScene->mRevealIndex = 0;
    mScene->RevealNext();
}

void GButtonHendlerHint::OnClick()
{
    if (mScene)
        mScene->ShowHint();
}

bool GSearchScene::IsPlayable() const
{
    // A picture without number objects is playable: it ends at the first tap.
    if (!mNavigator || mLoadedTextures.Count() < mListedResources)
        return false;
    GTextureManager* textures = mOwnerWindow ? &mOwnerWindow->mTextureManager : nullptr;
    // Without a window there is no manager to ask for masks, so the checks below are skipped.
    if (!textures)
        return true;
    // Every list draws (a GL texture) or hit-tests (a mask); every number has its masked frame.
    for (int i = 0; i < mLoadedTextures.Count(); ++i)
        if (mLoadedTextures[i]->mGLName == 0 && !textures->FindMask(mLoadedTextures[i]))
            return false;
    for (int i = 0; i < mSearchObjects.Count(); ++i)
    {
        // A number fails when it has no frame id, when no loaded atlas holds that frame, or when
        // the frame's texture has no mask. One such number makes the whole level unplayable, since
        // it could not be hit.
        const IGImage* frame = FWFindAtlasFrame(mSearchObjects[i]->mFrameId, mTextures);
        if (mSearchObjects[i]->mFrameId == -1 || !frame || !textures->FindMask(frame->mTexture))
            return false;
    }
    return true;
}
