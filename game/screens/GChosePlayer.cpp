/*
 * Shows the stored profiles as rows and lets the player select or delete them. OnLoadedFromXML
 * attaches handlers to the named buttons, and these call back into the scene or push tasks to the
 * window. The window's GLocalScore holds the data; after a change RefreshProfiles redraws the rows
 * and UpdateButtons adjusts the add and delete buttons. One box serves both as notice and as
 * question, and while it is open mBoxShown blocks the rows and the main buttons are made
 * untouchable.
 */
#include "game/screens/GChosePlayer.h"

#include <new>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"
#include "framework/FWTextObject.h"
#include "game/screens/GButtonHendlerDeleteUser.h"
#include "game/screens/GButtonHendlerHideDeleteUserWindow.h"
#include "game/screens/GButtonHendlerShowDeleteUserWindow.h"
#include "game/screens/GToMainMenuFromChosePlayerTask.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GShowEnterNameTask.h"
#include "game/shell/GWindow.h"

namespace
{
const u8 kDimmed = 128;
const u8 kOpaque = 255;

const char* const kLimitLarge = "You can not create more than 5 profiles. Please delete an existing profile first. ";
// The small-layout texts contain a backslash followed by the letter n, two characters, and not a
// newline character.
const char* const kLimitSmall = "You can not create \\n more than 5 profiles. ";
const char* const kDeleteLarge = "Are you sure you want to delete profile? ";
const char* const kDeleteSmall = "Are you sure you \\n want to delete profile? ";

// Accepts null, so the result of a failed lookup can be passed straight in.
void Show(FWSceneObject* object, bool visible)
{
    if (object)
        object->mVisible = visible;
}
} // namespace

FWBaseClass* GChosePlayer::Create()
{
    // Returns null instead of throwing when memory runs out.
    return new (std::nothrow) GChosePlayer();
}

GChosePlayer::GChosePlayer()
    : mFirstRowX(0.0f), mFirstRowY(0.0f), mRowWidth(0.0f), mRowHeight(0.0f), mBoxShown(false), mCancelX(0.0f)
{
}

const char* GChosePlayer::GetClassName() const
{
    return "GChosePlayer";
}

bool GChosePlayer::LoadFromXML(OSXMLElement* element)
{
    // The base load comes first, and its failure leaves the row geometry at the zeros set by the
    // constructor.
    if (!GGameScene::LoadFromXML(element))
        return false;
    OSXMLElement* rect = element ? element->FirstChildElement("start_rect") : nullptr;
    IGVec2f pos = FWGetPointAttribute(rect, "pos", 0.0f, 0.0f);
    IGVec2f size = FWGetPointAttribute(rect, "size", 0.0f, 0.0f);
    mFirstRowX = pos.x;
    mFirstRowY = pos.y;
    mRowWidth = size.x;
    mRowHeight = size.y;
    return true;
}

// Searches by name down to the given depth. A missing object and one that is not a GButton are
// both logged and answered with null, and the caller then has to dispose of the handler meant for
// it.
GButton* GChosePlayer::BindButton(const char* name, int depth)
{
    GButton* button = dynamic_cast<GButton*>(FindChildByStrId(this, name, depth));
    if (!button)
        OSLog("GChosePlayer - no button \"%s\"", name);
    return button;
}

void GChosePlayer::OnLoadedFromXML()
{
    GWindow* window = mOwnerWindow;
    struct Binding
    {
        const char* name;
        int depth;
        // The handlers are created before it is known whether their buttons exist, so one of the
        // two branches in the loop below must take care of each.
        GButtonHendler* handler;
    } bindings[] = {
        {"go_to_menu", 2, new GButtonHendlerPushTask(window, new GToMainMenuFromChosePlayerTask())},
        {"delete_user", 2, new GButtonHendlerShowDeleteUserWindow(this)},
        {"add_user", 2, new GButtonHendlerPushTask(window, new GShowEnterNameTask(1, this))},
        {"edit_user", 2, new GButtonHendlerPushTask(window, new GShowEnterNameTask(2, this))},
        {"cancel_del", 3, new GButtonHendlerHideDeleteUserWindow(this)},
        {"delete_user_per", 3, new GButtonHendlerDeleteUser(window, this)},
    };
    for (Binding& binding : bindings)
    {
        GButton* button = BindButton(binding.name, binding.depth);
        if (!button)
        {
            // No button will own this handler, so it is freed here.
            delete binding.handler;
            continue;
        }
        button->SetHandler(binding.handler);
        // Joining the group is what lets the three touch methods reach the button.
        mButtons.mButtons.PushBack(button);
    }
    FWSceneObject* box = FindChildByStrId(this, "small_window", 2);
    // The x from the scene file is kept before ShowSmallWindow can move the button; it stays 0 if
    // the button is missing.
    if (FWSceneObject* cancel = FindChildByStrId(box, "cancel_del", 2))
        mCancelX = cancel->mQuad.mX;
    Show(box, false);
    RefreshProfiles();
    UpdateButtons();
}

// Fills the rows by index from the store. With two users rows 0 and 1 are shown and rows 2 to 4
// are hidden; without a window all five are hidden. Must run again after a change to the users or
// to the selection.
void GChosePlayer::RefreshProfiles()
{
    GLocalScore* store = mOwnerWindow ? &mOwnerWindow->GetLocalScore() : nullptr;
    SUserLocalScore* current = store ? store->GetCurrentUser() : nullptr;
    IGString currentName = current ? current->name : IGString();
    FWSceneObject* notepad = FindChildByStrId(this, "notepad", 2);
    int count = store ? store->mUsers.Count() : 0;
    for (int i = 0; i < kRows; ++i)
    {
        FWSceneObject* digit = FindChildByStrId(notepad, IGString::Format("dig%d", i), 2);
        FWTextObject* text = dynamic_cast<FWTextObject*>(FindChildByStrId(notepad, IGString::Format("text%d", i), 2));
        FWSceneObject* under = FindChildByStrId(notepad, IGString::Format("under%d", i), 2);
        if (i >= count)
        {
            Show(digit, false);
            Show(text, false);
            Show(under, false);
            continue;
        }
        const IGString& name = store->mUsers[i].name;
        Show(digit, true);
        Show(text, true);
        if (text)
            text->SetText(name);
        // The current profile is recognised by its name, and without a current one no row is
        // underlined.
        Show(under, current && name == currentName);
    }
}

void GChosePlayer::UpdateButtons()
{
    GLocalScore* store = mOwnerWindow ? &mOwnerWindow->GetLocalScore() : nullptr;
    // Player files held back this run still take their places among the five.
    int stored = store ? store->PlayerCount() : 0;
    int selectable = store ? store->mUsers.Count() : 0;
    if (GButton* add = dynamic_cast<GButton*>(FindChildByStrId(this, "add_user", 2)))
    {
        // The button stays enabled even when dimmed, so a click still leads to the notice about
        // the limit.
        add->mDisabled = false;
        add->SetAlpha(stored >= GLocalScore::kMaxPlayers ? kDimmed : kOpaque);
    }
    if (GButton* remove = dynamic_cast<GButton*>(FindChildByStrId(this, "delete_user", 2)))
    {
        // Deleting depends on the profiles that can be selected, not on the stored number: with 5
        // stored but 1 selectable, both buttons are dimmed and this one is disabled too.
        remove->mDisabled = selectable <= 1;
        remove->SetAlpha(selectable <= 1 ? kDimmed : kOpaque);
    }
}

// Keeps the buttons behind the box from reacting. ShowSmallWindow switches them off and
// HideSmallWindow must switch them on again.
void GChosePlayer::SetMainButtonsTouchable(bool touchable)
{
    static const char* const kMain[] = {"go_to_menu", "delete_user", "add_user", "edit_user"};
    for (const char* name : kMain)
        if (FWSceneObject* button = FindChildByStrId(this, name, 2))
            button->mTouchable = touchable;
}

void GChosePlayer::ShowSmallWindow(const char* largeText, const char* smallText, bool withConfirm)
{
    FWSceneObject* box = FindChildByStrId(this, "small_window", 2);
    // Without a window the large text is used.
    bool large = mOwnerWindow ? mOwnerWindow->IsLargeLayout() : true;
    if (FWTextObject* title = dynamic_cast<FWTextObject*>(FindChildByStrId(box, "small_window_title", 2)))
        title->SetText(large ? largeText : smallText);
    FWSceneObject* confirm = FindChildByStrId(box, "delete_user_per", 2);
    Show(confirm, withConfirm);
    // The notice has one button: it stands midway between its place and the confirmation's.
    if (FWSceneObject* cancel = FindChildByStrId(box, "cancel_del", 2))
    {
        // Starting from mCancelX and not from the button's present place keeps repeated openings
        // from shifting it. With the buttons at 100 and 300 the notice puts it at 200, and the
        // question puts it back at 100.
        float x = mCancelX;
        if (!withConfirm && confirm)
            x = (mCancelX + confirm->mQuad.mX) * 0.5f;
        cancel->SetPosition(x, cancel->mQuad.mY);
    }
    Show(box, true);
    SetMainButtonsTouchable(false);
    mBoxShown = true;
}

bool GChosePlayer::ShowProfileLimitWindow()
{
    // The limit is checked against PlayerCount, the same number that dims "add_user", so the
    // button's look and the notice agree.
    if (!mOwnerWindow || mOwnerWindow->GetLocalScore().PlayerCount() < GLocalScore::kMaxPlayers)
        return false;
    ShowSmallWindow(kLimitLarge, kLimitSmall, false);
    return true;
}

void GChosePlayer::ShowDeleteConfirmWindow()
{
    // Repeats the condition that disables "delete_user", so a direct call cannot raise the
    // question for the last profile either.
    if (!mOwnerWindow || mOwnerWindow->GetLocalScore().mUsers.Count() <= 1)
        return;
    ShowSmallWindow(kDeleteLarge, kDeleteSmall, true);
}

void GChosePlayer::HideSmallWindow()
{
    FWSceneObject* box = FindChildByStrId(this, "small_window", 2);
    Show(box, false);
    Show(FindChildByStrId(box, "delete_user_per", 2), false);
    SetMainButtonsTouchable(true);
    mBoxShown = false;
}

void GChosePlayer::DeleteCurrentUser()
{
    if (!mOwnerWindow)
        return;
    GLocalScore& store = mOwnerWindow->GetLocalScore();
    SUserLocalScore* current = store.GetCurrentUser();
    // At least two users are needed here, because mUsers[0] is read after the deletion.
    if (store.mUsers.Count() <= 1 || !current)
        return;
    // The name is copied because current points to the record that is about to be deleted.
    IGString name = current->name;
    store.DeleteUser(name);
    // The current profile is gone, so another must be selected before the rows are drawn.
    store.SelectUser(store.mUsers[0].name);
    RefreshProfiles();
    HideSmallWindow();
    UpdateButtons();
    // Saving comes after both changes, so the deletion and the new selection are stored together.
    store.Save();
}

bool GChosePlayer::OnTouchBegan(float x, float y, int)
{
    // The buttons are asked before the box check because the box's own buttons are in the same
    // group.
    if (ButtonsTouchBegan(mButtons, x, y))
        return true;
    if (mBoxShown || !mOwnerWindow)
        return false;
    GLocalScore& store = mOwnerWindow->GetLocalScore();
    // The loop runs over the users and not over kRows, so empty rows do not take touches.
    for (int i = 0; i < store.mUsers.Count(); ++i)
    {
        // Rows follow each other downwards without gaps: with the first at y 100 and a height of
        // 40, row 2 starts at 180.
        GRect row = {mFirstRowX, mFirstRowY + (float)i * mRowHeight, mRowWidth, mRowHeight};
        if (!PointInRect(row, x, y))
            continue;
        // A copy is passed, so the argument does not depend on the store's record while the
        // selection changes. Nothing is saved at this point.
        IGString name = store.mUsers[i].name;
        store.SelectUser(name);
        RefreshProfiles();
        return true;
    }
    return false;
}

bool GChosePlayer::OnTouchEnded(float x, float y, int)
{
    return ButtonsTouchEnded(mButtons, x, y);
}

void GChosePlayer::OnTouchMoved(float x, float y, int)
{
    ButtonsTouchMoved(mButtons, x, y);
}
