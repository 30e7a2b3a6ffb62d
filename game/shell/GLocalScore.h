#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "game/shell/SPairNameScore.h"
#include "game/shell/SUserLocalScore.h"

class IGPrefsDB;
class IGSoundManager;
class IGUserInfo;
struct GGameConfig;

// The player list record of "__global_prefs"/"local_score", parsed.
struct SPlayerListRecord
{
    IGString currentUserName;
    IGVector<s32> opaqueValues;
    u8 opaqueBytes[4];
    int opaqueByteCount;
    IGVector<u32> checksums;

    SPlayerListRecord();
};

// The player store: up to five profiles, the current one, and their files.
// Player i lives in "global_prefs_%d.dat"; the record in the preference database holds each file's
// checksum. A save keeps the committed copy of a file in "global_prefs_%d.dat.prev" until the new
// record is written, so a crash at any point leaves the old or the new store complete.
class GLocalScore
{
public:
    enum
    {
        kMaxPlayers = 5
    };
    static const char* const kCurrentVersion;

    IGVector<SUserLocalScore> mUsers;
    IGString mCurrentUserName;
    // Index into mUsers, -1 when there is no current player.
    int mCurrent;
    IGPrefsDB* mPrefs;
    IGSoundManager* mSoundManager;
    IGVector<s32> mOpaqueValues;
    u8 mOpaqueBytes[4];
    s32 mSessionLevels;

    GLocalScore();

    // Neither is owned.
    void SetPrefs(IGPrefsDB* prefs) { mPrefs = prefs; }
    void SetSoundManager(IGSoundManager* soundManager) { mSoundManager = soundManager; }
    // Folder of the player files; empty (the default) uses the application-data folder.
    void SetFileFolder(const char* folder);
    IGString PlayerFilePath(int index) const;

    SUserLocalScore* GetCurrentUser();
    bool AddUser(const IGString& name);
    bool SelectUser(const IGString& name);
    bool IsNameFree(const IGString& name) const;
    void DeleteUser(const IGString& name);
    bool RestoreCurrentUser(const IGVector<SUserLocalScore>& users);
    // Profiles stored, counting those held back this run because their file could not be opened:
    // the screens keep this at five or below.
    int PlayerCount() const { return mUsers.Count() + mHeld.Count(); }

    // A finished level of the current player: stored by the replay rule, trophies evaluated, saved.
    bool StoreLevelResult(s32 packId, s32 levelId, const SLevelResult& result, const GGameConfig& config);
    void GetPackRanking(IGVector<SPairNameScore>& out, s32 packId) const;

    // False when the record is damaged (the store is then left as it was and not saved over).
    bool Load();
    // Player files first, the record last in one preference write. False (and a log line) when
    // anything could not be built or written; the store on disk is then the previous one.
    bool Save();

    // Reads the legacy record of "prefs.db" into target's players; nothing for a missing or damaged record.
    static void LoadOld(GLocalScore& target, IGPrefsDB* legacy);
    // Merges legacy players by name (the more-entries rule per pack, fill-up to five).
    void MergeLegacy(const IGVector<SUserLocalScore>& legacy);
    // When the file exists: import, save, and delete the file only after the save succeeded.
    bool ImportLegacy(const char* path = "prefs.db");

    // Parsers of the stored forms, strict: a false result means nothing usable was read.
    static bool ParseRecord(const u8* data, int size, const IGString& version, SPlayerListRecord& out);
    static bool ParsePlayerFile(const u8* data, int size, SUserLocalScore& out);
    static bool ParseLegacyRecord(const u8* data, int size, const IGString& version, IGVector<SUserLocalScore>& out);
    static int OpaqueByteCount(const IGString& version);
    static u32 Checksum(const u8* data, int size);

private:
    struct SHeldSlot
    {
        int index;
        u32 checksum;
    };

    bool LoadSlot(int index, u32 checksum);
    void ReportBadPlayer(int index);
    IGString PreviousPath(int index) const;
    // The folder of the player files.
    IGString PlayerFolder() const;

    IGString mFolder;
    IGVector<SHeldSlot> mHeld;
    IGVector<u32> mCommitted;
    bool mRecordUnread;
};
