#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/platform/host/OSHostTypes.h"

// One text-entry field. There is no native control over the GL window: the field keeps its
// content itself and takes typed characters while it has the focus.
class OSTextFieldWrapper
{
public:
    OSTextFieldWrapper();

    // Applies the field rule to one typed character: Backspace (8) erases the last character;
    // with a maximum length, a character is dropped once the text has that many bytes.
    void OnChar(u32 code);
    // The content as the field's read gives it (at most 1023 bytes), kept in mText.
    const char* ReadText();
    // The brush value handed back for colour requests (non-zero).
    OSLRESULT Brush() const { return mBrush; }
    void SetBackground(u8 r, u8 g, u8 b);

    OSWindowHandle mParent;
    int mControlId;
    IGString mControlText; // what the field shows
    IGString mText;        // the last text read
    int mX, mY, mWidth, mHeight;
    int mFontHeight;
    int mAlignment; // 0 left, 1 centred, 2 right
    u8 mTextColor[3];
    u8 mBackgroundColor[3];
    OSLRESULT mBrush;
    int mMaxLength; // -1: none
};
