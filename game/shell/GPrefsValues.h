#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

class IGPrefsDB;
class IGPrefsDataInfo;
class IGUserInfo;

// Typed access to the records of the preference database's "__global_prefs" user.
class GPrefsValues
{
public:
    // Null when the database or the user is missing.
    static IGUserInfo* GlobalUser(IGPrefsDB* prefs);
    // True only for a record of exactly 4 bytes.
    static bool GetInt(IGUserInfo* user, const char* key, s32* value);
    static void SetInt(IGUserInfo* user, const char* key, s32 value);
    // Replaces the record's value, appending the record (key with terminator) when missing.
    static void SetValue(IGUserInfo* user, const char* key, const void* data, u32 n);
    // The record's text up to its first zero byte; fallback when the record or the user is missing.
    static IGString GetText(IGUserInfo* user, const char* key, const char* fallback);
};
