/*
 * Holds one text field's content as UTF-8 bytes and edits it a code point at a time. OnChar
 * changes mControlText, and ReadText copies that through the shared buffer into mText.
 */
#include "engine/platform/OSTextFieldWrapper.h"

#include <cstring>

namespace
{
// One shared read buffer, as the fields' reads use.
char gReadBuffer[1024];

// Returns the byte count written, up to 4, with no terminator. Code 0xE9 gives 0xC3 0xA9; a code
// above 0x10FFFF gives 0, so OnChar appends nothing.
int EncodeUTF8(u32 code, char* out)
{
    if (code < 0x80)
    {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    if (code < 0x110000)
    {
        out[0] = static_cast<char>(0xF0 | (code >> 18));
        out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (code & 0x3F));
        return 4;
    }
    return 0;
}
} // namespace

OSTextFieldWrapper::OSTextFieldWrapper()
    : mParent(nullptr), mControlId(0), mX(0), mY(0), mWidth(0), mHeight(0), mFontHeight(0), mAlignment(0), mBrush(0),
      mMaxLength(-1)
{
    memset(mTextColor, 0, sizeof(mTextColor));
    SetBackground(255, 255, 255);
}

void OSTextFieldWrapper::SetBackground(u8 r, u8 g, u8 b)
{
    mBackgroundColor[0] = r;
    mBackgroundColor[1] = g;
    mBackgroundColor[2] = b;
    // The top byte keeps the value non-zero even for black. Red (255, 0, 0) gives 0x010000FF.
    mBrush = static_cast<OSLRESULT>(0x01000000u | (u32(b) << 16) | (u32(g) << 8) | r);
}

const char* OSTextFieldWrapper::ReadText()
{
    int n = mControlText.mLength < 1023 ? mControlText.mLength : 1023;
    if (n > 0)
        memcpy(gReadBuffer, mControlText.CStr(), n);
    gReadBuffer[n] = 0;
    mText = IGString(gReadBuffer);
    return mText.CStr();
}

void OSTextFieldWrapper::OnChar(u32 code)
{
    // Handled before the length check, so a full field can still be erased.
    if (code == 8)
    {
        int n = mControlText.mLength;
        if (n == 0)
            return;
        // Back over continuation bytes to the start of the last character.
        do
            n--;
        while (n > 0 && (static_cast<unsigned char>(mControlText.mText[n]) & 0xC0) == 0x80);
        mControlText = IGString(mControlText.CStr(), n);
        return;
    }
    if (mMaxLength >= 0)
    {
        // Refreshes mText, whose length is tested next; edits touch mControlText alone.
        ReadText();
        if (mText.mLength >= mMaxLength)
            return;
    }
    if (code < 0x20 || code == 0x7F)
        return;
    char bytes[4];
    int n = EncodeUTF8(code, bytes);
    for (int i = 0; i < n; i++)
        mControlText += bytes[i];
}
