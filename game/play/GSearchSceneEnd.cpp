// Level end: the end banner, the reveal of missed numbers, the final result and its storing.
#include <stdio.h>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/IGRandom.h"
#include "engine/core/OSLog.h"
#include "engine/online/IGFlurryAPI.h"
#include "engine/render/IGImage.h"
#include "framework/FWImageObject.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/play/GShowResultTask.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GMultiAlphaAnim.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"
#include "particles/PREffect.h"

namespace
{
// Sends one event under a name built from the layout prefix and the event, so "ReplayLevel" goes
// out as "iPad_ReplayLevel" or "iPod_ReplayLevel". The keys and values are parallel arrays of
// count entries; with count 0 neither is read, so both may be null. Without a window or its
// analytics the call does nothing.
void LogAnalytics(GWindow* window, const char* event, const char* const* keys, const IGString* values, int count)
{
    if (!window || !window->mAnalytics)
        return;
    IGString name(window->IsLargeLayout() ? "iPad_" : "iPod_");
    name += event;
    if (count == 0)
    {
        window->mAnalytics->LogEvent(name);
        return;
    }
    IGVector<IGString> keyList;
    IGVector<IGString> valueList;
    for (int i = 0; i < count; ++i)
    {
        keyList.PushBack(IGString(keys[i]));
        valueList.PushBack(values[i]);
    }
    window->mAnalytics->LogEvent(name, keyList, valueList);
}

IGString Decimal(int value)
{
    // A 32-bit int takes at most 11 characters with its sign, so 16 leave room for the terminator.
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    return IGString(text);
}
} // namespace

// Compares each entry with the one before it, so the order of finding matters. For 3, 4, 5, 9, 10
// the run goes 2, 3, 1, 2 and the answer is 3; for 7, 3 no run reaches two and the answer is 0.
// With fewer than two entries the loop does not run.
int GSearchScene::LongestSequence(const s32* digits, int count)
{
    int longest = 0;
    int run = 1;
    for (int i = 1; i < count; ++i)
    {
        run = digits[i] == digits[i - 1] + 1 ? run + 1 : 1;
        if (run >= 2 && run > longest)
            longest = run;
    }
    return longest;
}

void GSearchScene::EndLevel(int reason)
{
    // Set before anything else: from here on OnTap ignores taps on the picture, and its test for
    // all numbers found cannot end the level a second time.
    mFinished = true;
    if (mOwnerWindow && mSound && mOwnerWindow->mLevelMusic != -1)
    {
        mSound->StopSound(mOwnerWindow->mLevelMusic, 0);
        // The handle belongs to the window and outlives this call, so it is cleared to show that
        // no tune is left to stop.
        mOwnerWindow->mLevelMusic = -1;
    }
    if (mSound && mWarningSound != -1)
        mSound->StopSound(mWarningSound, 0);
    PlaySound(3);

    // The banner is looked up by exactly this spelling, so the string and the id in the scene data
    // have to change together.
    const char* name = reason == kEndTimeOut ? "times_up" : "level_complite";
    GImageObject* banner = dynamic_cast<GImageObject*>(FindChildByStrId(this, IGString(name), 2));
    if (!banner)
    {
        // Without its banner the level still ends: the reveal starts at once.
        OSLog("GSearchScene: no end banner %s", name);
        // The same start the banner's listener would give, from the first number on.
        mRevealIndex = 0;
        RevealNext();
        return;
    }
    banner->StartScaleAnim(0.5f, 0.1f, 0.1f, 1.0f, 1.0f);
    IGVector<float> alphas;
    // The repeated 255 keys hold the banner fully visible before the last two keys fade it. The
    // listener fires at the end of this animation, so the number of keys also sets how long the
    // reveal waits.
    const float keys[10] = {0.0f, 255.0f, 255.0f, 255.0f, 255.0f, 255.0f, 255.0f, 255.0f, 128.0f, 0.0f};
    for (float key : keys)
        alphas.PushBack(key);
    GMultiAlphaAnim::Launch(*banner, alphas, 0.25f, &mAnimEndCompleteListener);
}

// Brings the whole picture back into view, since a hinted number could lie outside the visible
// part while zoomed in. Scale and position run for the same time and so arrive together. At the
// minimum scale nothing is started.
void GSearchScene::ZoomOutForReveal()
{
    GObjectStrId* slots = dynamic_cast<GObjectStrId*>(mNavigator);
    if (!slots || !(mNavigator->mQuad.mScaleX > mScaleMin))
        return;
    slots->StartScaleAnim(0.2f, mNavigator->mQuad.mScaleX, mNavigator->mQuad.mScaleY, mScaleMin, mScaleMin);
    slots->StartPosAnim(0.2f, nullptr, mNavigator->mQuad.mX, mNavigator->mQuad.mY, mCenterScreen.x, mCenterScreen.y);
}

void GSearchScene::AttachHint(GSearchObject* object)
{
    object->SetEffect("hint_effect.xml");
    // The effect may not have been created; the number then simply gets no hint.
    if (!object->mEffect)
        return;
    const IGImage* frame = FWFindAtlasFrame(object->mFrameId, mTextures);
    if (!frame)
        return;
    // Moves the effect from the object's pivot to the middle of its frame: a width of 80 with
    // pivot 10 gives (80 - 20) / 2 = 30. The division is done in integers, so an odd size loses
    // half a unit.
    object->mEffect->SetPosition((float)((frame->mWidth - 2 * frame->mPivotX) / 2),
                                 (float)((frame->mHeight - 2 * frame->mPivotY) / 2));
}

// Shows one missed number per call and finishes the level when none is left. With misses at
// indices 1 and 4, the first call shows 1 and stores 2, the second shows 4 and stores 5, and the
// third runs to the end and calls Finish. If everything was found, the first call already
// finishes.
void GSearchScene::RevealNext()
{
    // A negative index counts as the start of the list.
    int index = mRevealIndex < 0 ? 0 : mRevealIndex;
    while (index < mSearchObjects.Count() && mSearchObjects[index]->found)
        ++index;
    if (index >= mSearchObjects.Count())
    {
        Finish();
        return;
    }
    ZoomOutForReveal();
    AttachHint(mSearchObjects[index]);
    // While this delay is positive, OnTap takes a tap anywhere as a wish to skip the rest of the
    // reveal.
    mRevealDelay = 2.0f;
    // On from the number just shown, so no missed number is shown twice.
    mRevealIndex = index + 1;
    FWSceneObject* skip = FindChildByStrId(this, IGString("skip_"), 2);
    if (skip)
        skip->mVisible = true;
}

// Picks at random among the numbers still missing and changes neither score nor time.
void GSearchScene::ShowHint()
{
    IGVector<GSearchObject*> missing;
    for (int i = 0; i < mSearchObjects.Count(); ++i)
        if (!mSearchObjects[i]->found)
            missing.PushBack(mSearchObjects[i]);
    // Also keeps the modulo below from dividing by zero.
    if (missing.Count() == 0)
        return;
    ZoomOutForReveal();
    AttachHint(missing[IGRandom() % missing.Count()]);
}

// Completes the result, stores it for the current player and asks for the result screen. It is
// reached both from the end of the reveal and from a tap that skips it. The totals are changed in
// place, so a second pass would double the digit score again; mResultDone prevents that.
void GSearchScene::Finish()
{
    if (mResultDone)
        return;
    mResultDone = true;
    GWindow* window = mOwnerWindow;
    const float levelTime = window ? window->GetGameConfig().levelTime : 0.0f;
    const int restBonus = window ? window->GetGameConfig().bonusForRestSecond : 0;

    // The fraction is dropped: with a level time of 300 and 41.7 left, 41 seconds count as left
    // and 259 as spent.
    mResult.secondsLeft = (int)mTimeLeft;
    mResult.secondsSpent = (int)levelTime - mResult.secondsLeft;
    // digitsFound can count past the array, because OnFound stops recording but goes on counting;
    // the clamp keeps the scan inside foundDigits.
    int found = mResult.digitsFound < SLevelResult::kDigitCount ? mResult.digitsFound : SLevelResult::kDigitCount;
    mResult.longestSequence = LongestSequence(mResult.foundDigits, found);
    // Only a level ended with at least one whole second left earns the doubling and the rest
    // bonus. A digit score of 200 with 41 seconds left at 10 each becomes 400 plus a time bonus of
    // 410.
    if (mResult.secondsLeft > 0)
    {
        mResult.digitScore *= 2;
        mResult.timeBonus += mResult.secondsLeft * restBonus;
    }
    mResult.levelScore = mResult.digitScore + mResult.speedBonus + mResult.timeBonus;

    // The scene's own result is complete at this point; the rest needs the window to store and
    // show it.
    if (!window)
        return;
    window->mLocalScore.mSessionLevels += 1;
    GLevelPackData* pack = window->GetLevelPacksData().GetCurrentPack();
    SUserLocalScore* user = window->mLocalScore.GetCurrentUser();
    // The result screen reads the last result, which is not saved: a player without a pack still sees it.
    if (user)
        user->lastResult = mResult;
    if (pack && user)
    {
        const int packId = pack->packId;
        const int levelIndex = pack->currentLevel;

        const char* amountKeys[3] = {"PackId", "LevelId", "CountDigits"};
        const IGString amountValues[3] = {Decimal(packId), Decimal(levelIndex), Decimal(mResult.digitsFound)};
        LogAnalytics(window, "AmountCollectedDigits", amountKeys, amountValues, 3);
        char spent[96];
        // All three numbers travel in one value, such as "PackId=2;LevelId=7;LevelTime=259".
        snprintf(spent, sizeof(spent), "PackId=%d;LevelId=%d;LevelTime=%d", packId, levelIndex, mResult.secondsSpent);
        const char* spentKeys[1] = {"SpentTime"};
        const IGString spentValues[1] = {IGString(spent)};
        LogAnalytics(window, "LevelTimeSpent", spentKeys, spentValues, 1);

        // No stored score means this level is completed for the first time, which is when the
        // milestone events below can be sent.
        if (!user->FindLevelScore(packId, levelIndex))
        {
            if (levelIndex + 1 >= pack->levels.Count())
            {
                const char* keys[2] = {"PackId", "TotalScore"};
                const IGString values[2] = {Decimal(packId), Decimal(user->PackTotalScore(packId))};
                LogAnalytics(window, "PackTotalScore", keys, values, 2);
            }
            user->SetLevelScore(packId, levelIndex, mResult);
            GLevelPacksData& packs = window->GetLevelPacksData();
            // Starts false when there are no packs, so an empty list does not count as everything
            // completed. The search runs after SetLevelScore so that the level just played is
            // included, and stops at the first level without a score.
            bool all = packs.mPacks.Count() > 0;
            for (int p = 0; p < packs.mPacks.Count() && all; ++p)
                for (int l = 0; l < packs.mPacks[p].levels.Count() && all; ++l)
                    all = user->FindLevelScore(packs.mPacks[p].packId, l) != nullptr;
            if (all)
                LogAnalytics(window, "AllLevelsCompleted", nullptr, nullptr, 0);
            // Counted after storing, so exactly 1 means this was the player's first completed
            // level. The event then carries how many players have completed at least one.
            if (user->CompletedLevelCount() == 1)
            {
                int active = 0;
                for (int i = 0; i < window->mLocalScore.mUsers.Count(); ++i)
                    if (window->mLocalScore.mUsers[i].CompletedLevelCount() > 0)
                        ++active;
                const char* keys[1] = {"ActivePlayers"};
                const IGString values[1] = {Decimal(active)};
                LogAnalytics(window, "FinishedFirstLevel", keys, values, 1);
            }
        }
        else
        {
            LogAnalytics(window, "ReplayLevel", nullptr, nullptr, 0);
            // A replay replaces the stored score only when it is higher; an equal score leaves the
            // old entry in place.
            if (mResult.levelScore > user->FindLevelScore(packId, levelIndex)->levelScore)
                user->SetLevelScore(packId, levelIndex, mResult);
        }
        // Trophies are evaluated after the score is stored, so they see this level, and before
        // Save, so the save follows both changes.
        user->EvaluateTrophies(window->GetGameConfig().trophies);
        window->mLocalScore.Save();
    }
    else
    {
        OSLog("GSearchScene: no current player or pack, the result is not stored");
    }
    // Asked for even when nothing could be stored, so the level still leads on to its result.
    window->AddTask(new GShowResultTask());
}
