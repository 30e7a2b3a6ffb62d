#pragma once

#include "engine/core/IGPrefsDataInfo.h"
#include "engine/core/IGString.h"
#include "engine/core/IGUserInfo.h"
#include "engine/core/IGVector.h"

enum
{
    kPrefsStorageMain = 0, // the file of OSGetGlobalPrefsPath
    kPrefsStoragePath = 2  // the file named by the path
};

#define IG_GLOBAL_PREFS_USER "__global_prefs"

// Users with key/value records in one little-endian file (no header): u32 user count, then
// per user: name (IGString form), u32 record count, per record u32 key length, key, u32 value length, value.
class IGPrefsDB
{
public:
    s32 mStorageKind;
    IGVector<IGUserInfo*, 16> mUsers;
    IGString mPath;

    // Loads at once.
    IGPrefsDB(int storageKind, const char* path);
    ~IGPrefsDB();

    void Clear();
    // A missing file is an empty database (true). False for a damaged file: what was read whole stays.
    bool Load();
    // Atomic replace of the file; false and a log line on failure (the old file stays).
    bool Save();

    int FindGlobalPrefs() const;
    // Appends "__global_prefs" with no records, saves, returns its index.
    int ResetGlobalPrefs();
    void SetVersionAndSave(int index, const char* version);

    // The file this database reads and writes.
    IGString GetFilePath() const;
    // Loads from any stream (the file loader uses it).
    bool LoadFrom(IGStream* stream);
    bool SaveTo(IGStream* stream) const;

private:
    IGPrefsDB(const IGPrefsDB&) = delete;
    IGPrefsDB& operator=(const IGPrefsDB&) = delete;
};
