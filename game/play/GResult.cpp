/*
 * Fills the result screen from the current user's last result and animates its clock image.
 * OnLoadedFromXML binds the buttons, writes each value into its named text object, starts the
 * music and remembers the clock's first frame. Update then steps the clock through its frames from
 * there.
 */
#include "game/play/GResult.h"

#include <stdio.h>

#include "framework/FWTextObject.h"
#include "game/play/GBindPushButton.h"
#include "game/play/GHideResultTask.h"
#include "game/play/GShareToGlobalFromResultTask.h"
#include "game/play/GToMainMenuFromResultTask.h"
#include "game/shell/GButton.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

FWBaseClass* GResult::Create()
{
    return new GResult();
}

GResult::GResult() : mDarkness(nullptr), mClock(nullptr), mClockTimer(0.0f), mClockFrame(0) {}

const char* GResult::GetClassName() const
{
    return "GResult";
}

GResult::~GResult() {}

void GResult::SetText(const char* name, const char* text)
{
    FWTextObject* object = dynamic_cast<FWTextObject*>(FindChildByStrId(this, IGString(name), 2));
    // A name that is absent, or belongs to something other than a text object, is silently
    // skipped.
    if (object)
        object->SetText(IGString(text));
}

void GResult::OnLoadedFromXML()
{
    GBindPushButton(this, mButtons, "back_to_menu", 2, new GToMainMenuFromResultTask());
    GBindPushButton(this, mButtons, "continue", 2, new GHideResultTask());
    GBindPushButton(this, mButtons, "share_to_global", 2, new GShareToGlobalFromResultTask());
    for (int i = 0; i < mButtons.mButtons.Count(); ++i)
        mButtons.mButtons[i]->mVisible = true;

    GWindow* window = GetMainWindow();
    SUserLocalScore* user = window ? window->mLocalScore.GetCurrentUser() : nullptr;
    // Without a window or user this stays as constructed, and the texts are still written.
    SLevelResult result;
    if (user)
        result = user->lastResult;
    int total = 0;
    GLevelPackData* pack = window ? window->GetLevelPacksData().GetCurrentPack() : nullptr;
    if (user && pack)
    {
        const SLevelPackScore* packScore = user->FindPack(pack->packId);
        // A pack the user has no score for yet counts as 0.
        total = packScore ? packScore->TotalScore() : 0;
    }

    char text[32];
    snprintf(text, sizeof(text), "%d/40", result.digitsFound);
    SetText("digits_numbers", text);
    // A negative time is shown as 00:00.
    int spent = result.secondsSpent > 0 ? result.secondsSpent : 0;
    // 125 seconds prints 02:05: 125 / 60 is 2, and 125 - 120 leaves 5. From 100 minutes on, the
    // first part grows to three digits.
    snprintf(text, sizeof(text), "%02d:%02d", spent / 60, spent - 60 * (spent / 60));
    SetText("digits_time", text);
    snprintf(text, sizeof(text), "%d", result.digitScore);
    SetText("digits_score", text);
    snprintf(text, sizeof(text), "%d", result.timeBonus);
    SetText("digits_time_bonus", text);
    snprintf(text, sizeof(text), "%d", result.speedBonus);
    SetText("digits_speed_bonus", text);
    snprintf(text, sizeof(text), "%d", result.levelScore);
    SetText("digits_level_score", text);
    snprintf(text, sizeof(text), "%d", total);
    SetText("digits_total_score", text);

    if (window)
        window->PlayResultMusic();

    mDarkness = FindChildByStrId(this, IGString("darkness"), 2);
    if (mDarkness)
        mDarkness->mVisible = false;
    mClock = FindChildByStrId(this, IGString("clock"), 2);
    if (mClock)
    {
        mClock->mVisible = false;
        // The frame set by the layout becomes the start of the loop in Update.
        mClockFrame = mClock->GetFrame();
    }
}

void GResult::Update(float elapsedMs)
{
    GGameScene::Update(elapsedMs);
    if (!mClock)
        return;
    mClockTimer += elapsedMs;
    if (mClockTimer >= 70.0f)
    {
        // Time beyond 70 ms is dropped, so a long frame advances the clock by one step and no
        // more.
        mClockTimer = 0.0f;
        int frame = mClock->GetFrame() + 1;
        // The loop covers 16 frames: from a first frame of 4 it runs to 19, and 20 wraps back to
        // 4.
        if (frame > mClockFrame + 15)
            frame = mClockFrame;
        mClock->SetFrame(frame);
    }
}
