/*
 * Turns typed text into a stored player name. Loading finds the input and the button, SetParam
 * then picks the mode and the initial text, and the first Update puts that text on screen.
 * Confirming only sets a flag; a later Update reads the text, cleans it through NameFromText and
 * hands it to Commit. Commit changes the score store, refreshes the screens below and queues the
 * task that closes this one.
 */
#include "game/screens/GEnterName.h"

#include <new>

#include "engine/core/OSLog.h"
#include "engine/online/IGFlurryAPI.h"
#include "engine/platform/IGTextInputs.h"
#include "engine/platform/OSCustomApplication.h"
#include "engine/render/IGFont.h"
#include "framework/FWTextObject.h"
#include "game/screens/GChosePlayer.h"
#include "game/screens/GHideEnterNameTask.h"
#include "game/screens/GOkButtonEnterNameTask.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GTextInputsObject.h"
#include "game/shell/GWindow.h"

namespace
{
const int kEnterKey = 13;
const char* const kSaveVersion = "1.0.2";
// Gap between the end of the text and the cursor, in design units.
const float kCursorGap = 2.0f;
// The player name text of the main menu.
const char* const kMenuNameText = "name";
const int kMenuNameDepth = 3;

// Appends one code point as UTF-8.
void AppendUtf8(IGString& out, u32 c)
{
    // The shortest form that fits is chosen. 0xE9 takes the two-byte branch: 0xE9 >> 6 is 3,
    // giving 0xC3, and the low six bits 0x29 give 0xA9.
    if (c < 0x80)
    {
        out += (char)c;
    }
    else if (c < 0x800)
    {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
    else
    {
        out += (char)(0xF0 | (c >> 18));
        out += (char)(0x80 | ((c >> 12) & 0x3F));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}
} // namespace

FWBaseClass* GEnterName::Create()
{
    return new (std::nothrow) GEnterName();
}

GEnterName::GEnterName()
    : mMode(0), mTextInputs(nullptr), mFieldId(-1), mFirstUpdateDone(false), mInput(nullptr), mConfirmed(false)
{
}

const char* GEnterName::GetClassName() const
{
    return "GEnterName";
}

bool GEnterName::LoadFromXML(OSXMLElement* element)
{
    if (!GGameScene::LoadFromXML(element))
        return false;
    // The cast also gives null when "input" is of another type. Loading still succeeds, so the
    // other methods test mInput before use.
    mInput = dynamic_cast<GTextInputsObject*>(FindChildByStrId(this, "input", 2));
    if (!mInput)
        OSLog("GEnterName - no text entry \"input\"; nothing can be typed");
    return true;
}

void GEnterName::OnLoadedFromXML()
{
    GButton* ok = dynamic_cast<GButton*>(FindChildByStrId(this, "btn_ok", 2));
    if (!ok)
    {
        OSLog("GEnterName - no button \"btn_ok\"");
        return;
    }
    ok->SetHandler(new GButtonHendlerPushTask(mOwnerWindow, new GOkButtonEnterNameTask()));
    mButtons.mButtons.PushBack(ok);
}

void GEnterName::SetParam(int value)
{
    GGameScene::SetParam(value);
    SetMode(value);
}

void GEnterName::SetMode(int mode)
{
    // The mode is stored even without an input. The text chosen below is shown by the first Update
    // only, so a later call changes the mode but not the visible text.
    mMode = mode;
    mConfirmed = false;
    if (!mInput)
        return;
    mInput->StartEditing();
    if (mode == kModeCreate)
    {
        mInitialText = "PLAYER";
    }
    else if (mode == kModeRename)
    {
        SUserLocalScore* player = mOwnerWindow ? mOwnerWindow->GetLocalScore().GetCurrentUser() : nullptr;
        mInitialText = player ? player->name : IGString();
    }
    else
    {
        // With any other mode Commit stores nothing, yet still closes the screen.
        mInitialText = "ERROR";
    }
}

IGString GEnterName::NameFromText(const IGWString& text, int maxChars)
{
    // Trimming first keeps leading blanks from using up maxChars. Only the space character counts
    // as blank; a text of spaces leaves begin equal to end and gives an empty name.
    int begin = 0, end = text.Length();
    while (begin < end && text.mChars[begin] == ' ')
        ++begin;
    while (end > begin && text.mChars[end - 1] == ' ')
        --end;
    IGString name;
    int chars = 0;
    for (int i = begin; i < end && chars < maxChars; ++i, ++chars)
    {
        u32 c = text.mChars[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end && text.mChars[i + 1] >= 0xDC00 && text.mChars[i + 1] <= 0xDFFF)
        {
            // A surrogate pair is one character but two units, hence the extra step of i. 0xD83D
            // 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text.mChars[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
        {
            c = 0xFFFD; // a lone surrogate cannot be written as UTF-8
        }
        AppendUtf8(name, c);
    }
    // Trimming happened before the cut; a cut may leave blanks at the end.
    int length = name.Length();
    // "AB CD" cut to 3 characters is "AB " and ends as "AB". Testing single bytes works because no
    // byte of a longer UTF-8 sequence equals a space.
    while (length > 0 && name.CStr()[length - 1] == ' ')
        --length;
    return IGString(name.CStr(), length);
}

IGString GEnterName::NameFromText(const IGString& utf8, int maxChars)
{
    return NameFromText(IGWString(utf8), maxChars);
}

void GEnterName::CloseTextField(float angle)
{
    SetOrientation(angle, angle);
    // The orientation is set in every case, but the field is closed only at the angle the window
    // allows.
    if (!mTextInputs || mFieldId < 0 || !mOwnerWindow || mOwnerWindow->mAllowedAngle != angle)
        return;
    const char* text = mTextInputs->GetText(mFieldId);
    int limit = mInput ? mInput->mMaxLength : 12;
    mInitialText = NameFromText(IGString(text ? text : ""), limit);
    mTextInputs->RemoveField(mFieldId);
    // Resetting the id makes a further call return early.
    mFieldId = -1;
}

void GEnterName::Update(float elapsedMs)
{
    GGameScene::Update(elapsedMs);
    if (!mInput || !mInput->mText)
        return;
    FWTextObject* text = mInput->mText;
    // This frame only lays out the initial text, so a confirmation that came earlier waits for the
    // next one.
    if (!mFirstUpdateDone)
    {
        mFirstUpdateDone = true;
        text->SetText(mInitialText);
        float width = text->mFont ? (float)text->mFont->GetTextWidth(text->mText) : 0.0f;
        // Half the width is added because the text is taken as centred on mX: with mX 100 and
        // width 60 the cursor stands at 132.
        if (mInput->mCursor)
            mInput->mCursor->SetPosition(text->mQuad.mX + width * 0.5f + kCursorGap, text->mQuad.mY);
        return;
    }
    // mConfirmed stays set after a commit, so mEditing is what can hold back another one in later
    // frames.
    if (!mConfirmed || !mInput->mEditing)
        return;
    IGString name = NameFromText(text->mText, mInput->mMaxLength);
    // A longer name kept from before the limit (an imported one) stays whole when it is confirmed as it is.
    SUserLocalScore* player = mOwnerWindow ? mOwnerWindow->GetLocalScore().GetCurrentUser() : nullptr;
    if (mMode == kModeRename && player)
    {
        // The huge limit means no cut. With a limit of 12, an unchanged 15-character name stays at
        // 15; after an edit the cut to 12 applies.
        IGString whole = NameFromText(text->mText, 0x7FFFFFFF);
        if (whole == player->name)
            name = whole;
    }
    // A blank text waits: the check repeats every frame until the text holds a character.
    if (name.IsEmpty())
        return;
    Commit(name);
}

void GEnterName::Commit(const IGString& name)
{
    GWindow* window = mOwnerWindow;
    if (!window)
        return;
    GLocalScore& store = window->GetLocalScore();
    int mode = mMode;
    // Renaming needs a current player; without one the name makes the first player.
    if (mode == kModeRename && !store.GetCurrentUser())
        mode = kModeCreate;
    bool changed = mode == kModeCreate || mode == kModeRename;
    if (mode == kModeCreate)
    {
        // The store keeps at most five players; a full store only selects an existing name.
        if (store.PlayerCount() < GLocalScore::kMaxPlayers)
            store.AddUser(name);
        // Selecting decides the outcome, not adding. When it fails nothing is saved, and the
        // version stamp and the event are skipped too.
        if (store.SelectUser(name))
        {
            store.Save();
            SUserLocalScore* player = store.GetCurrentUser();
            if (OSCustomApplication* application = OSCustomApplication::GetInstance())
                application->SetFullscreen(player->fullscreen != 0);
        }
        else
        {
            changed = false;
        }
    }
    else if (mode == kModeRename)
    {
        if (store.IsNameFree(name))
        {
            // The store holds the current name beside the player record, so both must change
            // together. A name already taken is not written.
            store.GetCurrentUser()->name = name;
            store.mCurrentUserName = name;
        }
        store.SelectUser(name);
        store.Save();
    }
    if (changed)
    {
        IGPrefsDB& prefs = window->GetPrefs();
        int global = prefs.FindGlobalPrefs();
        if (global >= 0)
            prefs.SetVersionAndSave(global, kSaveVersion);
    }
    if (mode == kModeCreate && changed && window->mAnalytics)
    {
        IGString event = IGString(window->IsLargeLayout() ? "iPad_" : "iPod_") + IGString("CreatedUser");
        IGVector<IGString> keys;
        IGVector<IGString> values;
        keys.PushBack(IGString("Num"));
        // The count is read after the player was added, so it includes the new one.
        values.PushBack(IGString::Format("%d", store.PlayerCount()));
        window->mAnalytics->LogEvent(event, keys, values);
    }
    RefreshScreensBelow();
    mInput->mText->UpdateGeometry();
    mInput->StopEditing();
    // Closing is queued because this code still runs inside the scene's own Update.
    window->AddTask(new (std::nothrow) GHideEnterNameTask());
}

void GEnterName::RefreshScreensBelow()
{
    GWindow* window = mOwnerWindow;
    // A screen that is not loaded gives null here and is skipped.
    if (GChosePlayer* list = dynamic_cast<GChosePlayer*>(window->GetSceneByName("chose_player")))
    {
        list->RefreshProfiles();
        list->UpdateButtons();
    }
    // The main menu's player name, as the menu itself shows it when it loads.
    if (GGameScene* menu = window->GetSceneByName("main_menu"))
    {
        FWTextObject* name = dynamic_cast<FWTextObject*>(FindChildByStrId(menu, kMenuNameText, kMenuNameDepth));
        SUserLocalScore* player = window->GetLocalScore().GetCurrentUser();
        if (name)
            name->SetText(player ? player->name : IGString());
    }
}

bool GEnterName::OnKeyDown(int key)
{
    // Only the flag is set here; the store changes in Update, after the input has had the key.
    if (key == kEnterKey)
        mConfirmed = true;
    return mInput ? mInput->OnKeyDown(key) : false;
}
