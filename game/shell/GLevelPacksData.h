#pragma once

#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "game/shell/GLevelPackData.h"

class IGPrefsDB;
class OSXMLElement;

// The level-pack catalogue: packs 0..99 in ascending number (gaps allowed) and the current pack,
// remembered across runs as "current_pack" of the preference database.
class GLevelPacksData
{
public:
    static const char* const kFolder;
    enum
    {
        kMaxPackNumber = 99
    };

    IGPrefsDB* mPrefs;
    IGVector<GLevelPackData> mPacks;
    s32 currentPackId;

    GLevelPacksData();

    // The database is not owned; null keeps the current pack in memory only.
    void SetPrefs(IGPrefsDB* prefs) { mPrefs = prefs; }

    void LoadPacks(const char* prefix);
    // Reads folder + prefix + "levelpack%d.conf"; paths inside the packs get the same folder.
    void LoadPacksFrom(const char* folder, const char* prefix);
    bool ParsePack(GLevelPackData& pack, const char* path);
    bool ParseLevel(GLevelData& level, OSXMLElement* element);

    // Non-null whenever a pack is loaded: the current pack always names an existing pack.
    GLevelPackData* GetCurrentPack();
    GLevelPackData* FindPack(s32 id);
    // An id that names no pack is refused (false) and nothing changes.
    bool SetCurrentPack(s32 id);
    // Both need at least one pack; an unknown id gives the first pack's id.
    s32 NextPackId(s32 id) const;
    s32 PrevPackId(s32 id) const;

private:
    int IndexOf(s32 id) const;
    void StoreCurrentPack();

    IGString mFolder;
};
