// Finding numbers: taps, the hit test, scoring, the speed bonus and the penalty of a miss.
#include <stdio.h>
#include <stdlib.h>

#include "engine/core/OSLog.h"
#include "game/play/GGameTimer.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/shell/GMultiAlphaAnim.h"
#include "game/shell/GObjectStrId.h"
#include "game/shell/GTextObject.h"
#include "game/shell/GWindow.h"

namespace
{
// Swells the marker to twice its size and back, once. A null marker, or one of another type, fails
// the cast and is left alone.
void PopMarker(FWSceneObject* marker)
{
    GObjectStrId* slots = dynamic_cast<GObjectStrId*>(marker);
    if (!slots)
        return;
    IGVector<IGVec2f> scales;
    scales.PushBack(IGVec2f{1.0f, 1.0f});
    scales.PushBack(IGVec2f{2.0f, 2.0f});
    scales.PushBack(IGVec2f{1.0f, 1.0f});
    slots->StartMultiScaleAnim(scales, 0.25f, false);
}

// Flashes the marker to full opacity and lets it settle at 80, which marks a found number in the
// bar. The caller passes the alpha to start from: 255 for a number just found, 80 for one already
// dimmed, so the fade starts without a jump.
void FadeMarker(FWSceneObject* marker, float first)
{
    GObjectStrId* slots = dynamic_cast<GObjectStrId*>(marker);
    if (!slots)
        return;
    IGVector<float> alphas;
    alphas.PushBack(first);
    alphas.PushBack(255.0f);
    alphas.PushBack(80.0f);
    GMultiAlphaAnim::Launch(*slots, alphas, 0.25f, nullptr);
}
} // namespace

void GSearchScene::OnTap(float x, float y)
{
    // Must stay ahead of the mFinished test: the reveal runs after the level has ended, so a tap
    // meant to skip it would otherwise be dropped.
    if (mRevealDelay > 0.0f)
    {
        mRevealDelay = -1.0f;
        Finish();
        return;
    }
    if (mTouches.Count() > 1 || !InSearchRect(x, y) || mFinished)
        return;

    IGVec2f point = {x, y};
    GSearchObject* hit = nullptr;
    // Stops at the first hit, so where two numbers overlap the lower one wins, as the list is
    // ascending.
    for (int i = 0; i < mSearchObjects.Count() && !hit; ++i)
        if (mSearchObjects[i]->HitTest((int)x, (int)y))
            hit = mSearchObjects[i];

    if (!hit)
    {
        OnMiss(point);
    }
    else if (!hit->found)
    {
        // Set before the check at the end of this method, so the last number found ends the level
        // within the same tap.
        hit->found = true;
        FWSceneObject* marker = FindMarker(hit->mStrId);
        FadeMarker(marker, 255.0f);
        PopMarker(marker);
        mParticleTexts.Spawn(
            point, IGVec2f{mNavigator ? mNavigator->mQuad.mX : 0.0f, mNavigator ? mNavigator->mQuad.mY : 0.0f},
            mNavigator ? mNavigator->mQuad.mScaleX : 1.0f, hit->mStrId.CStr());
        OnFound(atoi(hit->mStrId.CStr()), point);
    }
    else
    {
        // Tapping a number already found is not a miss: it costs no time and scores nothing, but
        // its marker flashes to show that it is done.
        FWSceneObject* marker = FindMarker(hit->mStrId);
        GObjectStrId* slots = dynamic_cast<GObjectStrId*>(marker);
        if (slots)
        {
            IGVector<unsigned int> colours;
            colours.PushBack(0xFFFFFFFFu);
            colours.PushBack(0xFF00FF00u);
            colours.PushBack(0xFFFFFFFFu);
            slots->StartMultiColorAnim(colours, 0.25f);
        }
        FadeMarker(marker, 80.0f);
        PopMarker(marker);
        PlaySound(2);
    }

    bool allFound = true;
    for (int i = 0; i < mSearchObjects.Count() && allFound; ++i)
        allFound = mSearchObjects[i]->found;
    if (allFound && !mFinished)
        EndLevel(kEndAllFound);
}

void GSearchScene::OnFound(int number, const IGVec2f& point)
{
    PlaySound(4);
    // The order of finding is kept for LongestSequence. Numbers beyond the array are still counted
    // and scored, but not recorded.
    if (mResult.digitsFound >= 0 && mResult.digitsFound < SLevelResult::kDigitCount)
        mResult.foundDigits[mResult.digitsFound] = number;
    mResult.digitsFound += 1;
    int n = mResult.digitsFound;

    const GGameConfig* config = mOwnerWindow ? &mOwnerWindow->GetGameConfig() : nullptr;
    int base = config ? config->scoreForDigit[0] : 0;
    int addition = config ? config->nextAddition : 0;
    int bonusStep = config ? config->fastBonusPersent : 0;
    int bonusTime = config ? config->fastBonusTime : 0;

    // Each find is worth more than the one before. With a base of 10 and an addition of 5, the
    // first gives 10, the second 15 and the third 20.
    int points = base + (n - 1) * addition;
    char text[32];
    snprintf(text, sizeof(text), "+%d", points);
    GTextObject::ShowFloatingText(mYellowTexts, text, point.x, point.y);
    mResult.digitScore += points;

    OSLog("found %d", number);
    OSLog("score %d", points);
    OSLog("mLastFoundTimer %f", mLastFoundTimer);
    OSLog("mFastBonusSize %d", mFastBonusSize);

    // A quick find, at the latest bonusTime after the previous one, pays the current bonus and
    // raises the next. With a step of 50, quick finds in a row pay 50, 100, 150; a slow one pays
    // nothing and sets the bonus back to 50. The first find has no predecessor and takes the other
    // branch, which gives the bonus its starting value.
    if (mLastFoundTimer <= (float)bonusTime && n >= 2)
    {
        GTextObject::ShowFloatingText(mYellowTexts, "Speed", point.x, point.y + 30.0f);
        snprintf(text, sizeof(text), "+%d", mFastBonusSize);
        GTextObject::ShowFloatingText(mYellowTexts, text, point.x, point.y + 50.0f);
        mResult.speedBonus += mFastBonusSize;
        mFastBonusSize += bonusStep;
    }
    else
    {
        mFastBonusSize = bonusStep;
    }
    mLastFoundTimer = 0.0f;
}

void GSearchScene::OnMiss(const IGVec2f& point)
{
    mResult.misses += 1;
    // With the clock already at zero the miss is still counted, but there is no time to take, so
    // sound, text and shake are left out.
    if (mTimeLeft > 0.0f)
    {
        PlaySound(5);
        GTextObject::ShowFloatingText(mRedTexts, "Time -10", point.x, point.y);
        ShakeTimer();
    }
    mTimeLeft -= 10.0f;
    // The clock stops at zero: a miss with 7 seconds left leaves 0, not -3.
    if (mTimeLeft < 0.0f)
        mTimeLeft = 0.0f;
}

void GSearchScene::ShakeTimer()
{
    if (!mTimer)
        return;
    // The colour stays until the listener passed below turns the clock white at the end of the
    // shake.
    mTimer->SetColor(0xFF0000FFu);
    PulseTimer(0.15f, false, &mTimerAnimEndListener);
}

// Uses mTimer without a test, so callers must make sure it is set, as ShakeTimer does.
void GSearchScene::PulseTimer(float step, bool loop, GAnimEndListener* listener)
{
    // Swells to 1.2 and back while it jolts up and left by (2, 3) from its home and returns.
    IGVector<IGVec2f> scales;
    scales.PushBack(IGVec2f{1.0f, 1.0f});
    scales.PushBack(IGVec2f{1.2f, 1.2f});
    scales.PushBack(IGVec2f{1.2f, 1.2f});
    scales.PushBack(IGVec2f{1.0f, 1.0f});
    mTimer->StartMultiScaleAnim(scales, step, loop);
    IGVector<IGVec2f> positions;
    // Starts from where the clock is now, so a pulse begun in the middle of another does not jump.
    // The last key is the fixed home, so repeated shakes cannot make the clock drift.
    positions.PushBack(IGVec2f{mTimer->mQuad.mX, mTimer->mQuad.mY});
    positions.PushBack(IGVec2f{mTimerHome.x - 2.0f, mTimerHome.y - 3.0f});
    positions.PushBack(IGVec2f{mTimerHome.x - 2.0f, mTimerHome.y - 3.0f});
    positions.PushBack(mTimerHome);
    mTimer->StartMultiPosAnim(positions, step, listener, loop);
}
