#pragma once

#include "engine/core/IGTypes.h"

class IGStream;

// One key/value record of the preference database. Arrays come from malloc and are owned.
// Keys the system writes carry their terminating zero byte.
class IGPrefsDataInfo
{
public:
    u8* mKey;
    u32 mKeyLength;
    u8* mValue;
    u32 mValueLength;

    IGPrefsDataInfo();
    ~IGPrefsDataInfo();

    void Clear();
    // Key length, key, value length, value; no terminator added. False when the stream ends
    // early, a length passes the stream's end or memory runs out; what was read whole stays.
    bool Read(IGStream* stream);
    bool Write(IGStream* stream) const;

    // Key bytes up to their first zero byte (or all of them) equal key.
    bool KeyEquals(const char* key) const;
    // A copy of key with its terminator.
    void SetKey(const char* key);
    // A copy of text with its terminator; null leaves no value.
    void SetString(const char* text);
    // A copy of exactly n bytes; n = 0 leaves no value.
    void SetValue(const void* data, u32 n);

private:
    IGPrefsDataInfo(const IGPrefsDataInfo&) = delete;
    IGPrefsDataInfo& operator=(const IGPrefsDataInfo&) = delete;
};
