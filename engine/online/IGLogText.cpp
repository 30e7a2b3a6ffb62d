/*
 * Bounds outside bytes for printing: a 300-byte input yields 256 bytes plus "...", 259 in total.
 */
#include "engine/online/IGLogText.h"

IGString IGLogText(const char* data, int size)
{
    if (!data || size <= 0)
        return IGString();
    int n = size < kLogTextLimit ? size : kLogTextLimit;
    IGString text(data, n);
    for (int i = 0; i < n; i++)
    {
        // As a signed char, bytes from 0x80 up would compare below 0x20 and be masked.
        unsigned char c = static_cast<unsigned char>(text.mText[i]);
        if (c < 0x20 || c == 0x7F)
            text.mText[i] = '?';
    }
    if (size > n)
        text += IGString("...");
    return text;
}

IGString IGLogText(const IGString& text)
{
    return IGLogText(text.mText, text.mLength);
}
