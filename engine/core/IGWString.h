#pragma once

#include "engine/core/IGTypes.h"

class IGStream;
class IGString;

// Owned 16-bit (UTF-16) text. mChars is null when empty, except after Resize.
// Stream form: u32 little-endian unit count, then the units little-endian.
class IGWString
{
public:
    u16* mChars;
    s32 mLength;

    IGWString();
    IGWString(const u16* chars, int n);
    explicit IGWString(const IGString& utf8);
    IGWString(const IGWString& other);
    virtual ~IGWString();

    // n zero units (a buffer of n + 1 units); n = 0 leaves no buffer.
    void Resize(int n);

    IGWString& operator=(const IGWString& source);
    // Strict UTF-8 conversion; stops at the first incomplete or illegal sequence.
    IGWString& operator=(const IGString& utf8);
    IGWString& operator+=(const IGWString& tail);
    IGWString& operator+=(u16 c);

    friend bool operator==(const IGWString& a, const IGWString& b);
    friend bool operator!=(const IGWString& a, const IGWString& b);

    // The first n units, 0 <= n <= length.
    IGWString Left(int n) const;
    bool IsEmpty() const { return mLength == 0; }
    int Length() const { return mLength; }

    bool Save(IGStream* stream) const;
    // False on a short read, a count beyond the stream's end or a failed allocation;
    // the string is then empty.
    bool Load(IGStream* stream);

    // The low byte of every unit and a terminator; malloc'd, the caller frees it with free().
    char* ToNarrow() const;

private:
    void Assign(const u16* chars, int n);
};
