/*
 * Reads and writes typed values in a preference user's records, which hold raw bytes and a length.
 * Callers fetch the user with GlobalUser and pass it on unchecked: with a null user the reads fail
 * or give the fallback, and the writes do nothing.
 */
#include "game/shell/GPrefsValues.h"

#include <cstring>

#include "engine/core/IGPrefsDB.h"
#include "engine/core/IGPrefsDataInfo.h"
#include "engine/core/IGUserInfo.h"

IGUserInfo* GPrefsValues::GlobalUser(IGPrefsDB* prefs)
{
    if (!prefs)
        return nullptr;
    const int index = prefs->FindGlobalPrefs();
    return index >= 0 ? prefs->mUsers[index] : nullptr;
}

bool GPrefsValues::GetInt(IGUserInfo* user, const char* key, s32* value)
{
    IGPrefsDataInfo* record = user ? user->FindData(key) : nullptr;
    if (!record || record->mValueLength != 4 || !record->mValue)
        return false;
    // Copied in the machine's own byte order, just as SetInt stored it, and without any alignment
    // demand on the record's buffer.
    memcpy(value, record->mValue, 4);
    return true;
}

void GPrefsValues::SetInt(IGUserInfo* user, const char* key, s32 value)
{
    SetValue(user, key, &value, 4);
}

void GPrefsValues::SetValue(IGUserInfo* user, const char* key, const void* data, u32 n)
{
    if (!user)
        return;
    IGPrefsDataInfo* record = user->FindData(key);
    if (!record)
    {
        record = new IGPrefsDataInfo();
        record->SetKey(key);
        user->mRecords.PushBack(record);
    }
    record->SetValue(data, n);
}

IGString GPrefsValues::GetText(IGUserInfo* user, const char* key, const char* fallback)
{
    IGPrefsDataInfo* record = user ? user->FindData(key) : nullptr;
    if (!record)
        return IGString(fallback);
    u32 len = 0;
    // The length is tested first, so a value without a terminator is not read past its end; 'a',
    // 'b', 0, 'c' gives 2.
    while (len < record->mValueLength && record->mValue[len] != 0)
        ++len;
    return IGString(reinterpret_cast<const char*>(record->mValue), static_cast<int>(len));
}
