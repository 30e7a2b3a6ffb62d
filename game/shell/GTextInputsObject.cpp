/*
 * Implements a one-line text field with a blinking cursor on top of three child objects. Loading
 * binds the children, StartEditing turns on blinking and key handling, and StopEditing turns both
 * off. While editing, OnKeyDown changes the text object's string directly, rebuilds its geometry
 * and moves the cursor. PlaceCursor uses the bound pointers without checking them, so it relies on
 * StartEditing refusing an unbound object.
 */
#include "game/shell/GTextInputsObject.h"

#include <new>

#include "engine/core/OSLog.h"
#include "engine/render/IGFont.h"
#include "framework/FWAttributes.h"
#include "framework/FWTextObject.h"

namespace
{
const int kBackspace = 8;
const float kDefaultCursorTime = 500.0f;
// Gap between the end of the text and the cursor, in design units.
const float kCursorGap = 2.0f;
} // namespace

FWBaseClass* GTextInputsObject::Create()
{
    return new (std::nothrow) GTextInputsObject();
}

GTextInputsObject::GTextInputsObject()
    : mFirst(nullptr), mCursor(nullptr), mText(nullptr), mEditing(false), mMaxLength(12), mCursorTime(0.0f),
      mBlinkCountdown(0.0f), mCursorFrame(0)
{
}

const char* GTextInputsObject::GetClassName() const
{
    return "GTextInputsObject";
}

bool GTextInputsObject::LoadFromXML(OSXMLElement* element)
{
    bool result = FWSceneObject::LoadFromXML(element);
    mCursorTime = FWGetFloatAttribute(element, "cursor_time", kDefaultCursorTime);
    // Cleared before the checks, so a reload that fails to bind keeps no pointers to earlier
    // children.
    mFirst = mCursor = nullptr;
    mText = nullptr;
    if (mChildren.mCount < 3)
    {
        OSLog("GTextInputsObject - %s: needs three children (image, cursor, text), has %d; not bound", mStrId.CStr(),
              mChildren.mCount);
        return result;
    }
    FWTextObject* text = dynamic_cast<FWTextObject*>(mChildren.mElements[2]);
    if (!text)
    {
        OSLog("GTextInputsObject - %s: the third child is not a text object; not bound", mStrId.CStr());
        return result;
    }
    mFirst = mChildren.mElements[0];
    mCursor = mChildren.mElements[1];
    mText = text;
    // The loaded frame is what the cursor shows when lit; frame -1 hides it.
    mCursorFrame = mCursor->GetFrame();
    return result;
}

void GTextInputsObject::OnLoadedFromXML() {}

void GTextInputsObject::Update(float elapsedMs)
{
    GImageObject::Update(elapsedMs);
    // Zero or less means that no blinking is under way.
    if (!(mBlinkCountdown > 0.0f))
        return;
    mBlinkCountdown -= elapsedMs;
    if (mBlinkCountdown > 0.0f)
        return;
    if (mCursor)
        mCursor->SetFrame(mCursor->GetFrame() == mCursorFrame ? -1 : mCursorFrame);
    // Restarts from the full time and drops any overshoot: with 10 ms left, a 16 ms frame is still
    // followed by a full 500. A cursor time of zero or less ends the blinking here.
    mBlinkCountdown = mCursorTime;
}

void GTextInputsObject::StartEditing()
{
    // Unbound (too few children): there is nothing to edit or blink.
    if (!mText || !mCursor)
        return;
    PlaceCursor();
    mBlinkCountdown = mCursorTime;
    mEditing = true;
}

void GTextInputsObject::StopEditing()
{
    mEditing = false;
    mBlinkCountdown = 0.0f;
    if (mCursor)
        mCursor->SetFrame(-1);
}

void GTextInputsObject::PlaceCursor()
{
    // Half the width is added because the text is taken as centred on mX: a width of 40 puts the
    // cursor 22 to the right of it.
    float width = mText->mFont ? (float)mText->mFont->GetTextWidth(mText->mText) : 0.0f;
    mCursor->SetPosition(mText->mQuad.mX + width * 0.5f + kCursorGap, mText->mQuad.mY);
}

bool GTextInputsObject::OnKeyDown(int key)
{
    if (!mEditing)
        return false;
    IGWString& text = mText->mText;
    // The virtual-key codes of digits and letters equal their ASCII characters, so the key can be
    // appended as it is.
    bool typable = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    // At full length a typable key matches neither branch: the text stays, but the key still
    // counts as handled.
    if (typable && text.Length() < mMaxLength)
    {
        text += (u16)key;
        mText->UpdateGeometry();
    }
    else if (key == kBackspace && !text.IsEmpty())
    {
        text = text.Left(text.Length() - 1);
        mText->UpdateGeometry();
    }
    PlaceCursor();
    return true;
}
