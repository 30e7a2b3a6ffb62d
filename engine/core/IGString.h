#pragma once

#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"

class IGStream;

// Owned 8-bit (UTF-8) text. mText is null exactly when mLength is 0.
// Stream form: u32 little-endian byte count, then the bytes without terminator.
class IGString
{
public:
    char* mText;
    s32 mLength;

    IGString();
    IGString(const char* text);
    // Exactly n bytes, zero bytes included.
    IGString(const char* buffer, int n);
    IGString(const IGString& other);
    virtual ~IGString();

    IGString& operator=(const IGString& source);
    IGString& operator+=(const IGString& tail);
    IGString& operator+=(char c);

    friend IGString operator+(const IGString& a, const IGString& b);
    friend bool operator==(const IGString& a, const IGString& b);
    friend bool operator!=(const IGString& a, const IGString& b);
    // Byte-wise order; lets strings be map keys.
    friend bool operator<(const IGString& a, const IGString& b);

    // Never null: "" when empty.
    const char* CStr() const { return mText ? mText : ""; }
    bool IsEmpty() const { return mLength == 0; }
    int Length() const { return mLength; }

    virtual bool Save(IGStream* stream) const;
    // False on a short read, a length beyond the stream's end or a failed allocation;
    // the string is then empty.
    virtual bool Load(IGStream* stream);

    // 'a,,b' -> 'a','','b'; 'a,' -> 'a'; '' -> one empty piece.
    IGVector<IGString, 16> Split(char separator) const;

    // printf-style through one shared 1024-byte buffer (one thread; longer results are cut at 1023 bytes).
    static IGString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static IGString FromInt(int value);
    static IGString FromLong(long value);

private:
    void Assign(const char* bytes, int n);
};
