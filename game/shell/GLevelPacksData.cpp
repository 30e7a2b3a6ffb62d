/*
 * Builds the list of level packs from numbered files and keeps track of the current one.
 * LoadPacksFrom probes each number, has ParsePack and ParseLevel filter out what cannot be shown
 * or played, then restores the stored choice or falls back to the first pack. SetCurrentPack and
 * loading both write the choice back through StoreCurrentPack. Packs are addressed by their file
 * number, not by their position in the list.
 */
#include "game/shell/GLevelPacksData.h"

#include <cstdio>

#include "engine/core/IGPrefsDB.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "game/shell/GPrefsValues.h"

const char* const GLevelPacksData::kFolder = "assets/resource_win/";

GLevelPacksData::GLevelPacksData() : mPrefs(nullptr), currentPackId(-1), mFolder(kFolder) {}

void GLevelPacksData::LoadPacks(const char* prefix)
{
    LoadPacksFrom(kFolder, prefix);
}

void GLevelPacksData::LoadPacksFrom(const char* folder, const char* prefix)
{
    // Set before any parsing, because ParsePack and ParseLevel put this folder in front of the
    // paths they read.
    mFolder = IGString(folder);
    mPacks.Clear();
    currentPackId = -1;
    for (int n = 0; n <= kMaxPackNumber; ++n)
    {
        char path[1024];
        snprintf(path, sizeof(path), "%s%slevelpack%d.conf", folder, prefix, n);
        // The probe passes over absent numbers quietly, so gaps in the numbering cost nothing more
        // than a failed open.
        FILE* probe = fopen(path, "r");
        if (!probe)
            continue;
        fclose(probe);
        GLevelPackData pack;
        if (!ParsePack(pack, path))
            continue;
        pack.packId = n;
        mPacks.PushBack(pack);
    }
    // Without packs the function ends here with currentPackId at -1, and the stored choice is left
    // untouched.
    if (mPacks.Count() == 0)
        return;

    IGUserInfo* global = GPrefsValues::GlobalUser(mPrefs);
    s32 savedSize = 0;
    s32 chosen = 0;
    // Without a saved player list the stored pack is ignored and 0 is tried. With packs 2 and 5
    // loaded, 0 names none of them, so the check below picks 2.
    if (!GPrefsValues::GetInt(global, "local_score_size", &savedSize))
    {
        chosen = 0;
    }
    else if (!GPrefsValues::GetInt(global, "current_pack", &chosen))
    {
        chosen = mPacks[0].packId;
    }
    // A stored or default id that names no pack falls back to the first pack.
    if (IndexOf(chosen) < 0)
        chosen = mPacks[0].packId;
    currentPackId = chosen;
    StoreCurrentPack();
}

static IGString AssetPath(const IGString& folder, const char* value)
{
    // The folder is not added to a missing value, so callers can test IsEmpty to see whether the
    // attribute was there.
    if (!value || !*value)
        return IGString();
    return folder + IGString(value);
}

bool GLevelPacksData::ParsePack(GLevelPackData& pack, const char* path)
{
    OSXMLDocument document;
    if (!document.LoadFile(path))
        return false;
    OSXMLElement* root = document.GetRootElement();
    if (!root)
        return false;
    pack.preview = AssetPath(mFolder, root->GetAttribute("preview"));
    if (pack.preview.IsEmpty())
        return false;
    pack.previewBlock = AssetPath(mFolder, root->GetAttribute("preview_block"));
    if (pack.previewBlock.IsEmpty())
        return false;
    const char* name = root->GetAttribute("name");
    pack.name = IGString(name ? name : "");
    pack.levels.Clear();
    for (OSXMLElement* element = root->FirstChildElement("level"); element;
         element = element->NextSiblingElement("level"))
    {
        GLevelData level;
        if (ParseLevel(level, element))
            pack.levels.PushBack(level);
    }
    // A pack without one playable level is refused, so a loaded pack has at least one entry in
    // levels.
    return pack.levels.Count() > 0;
}

bool GLevelPacksData::ParseLevel(GLevelData& level, OSXMLElement* element)
{
    level.sxm = AssetPath(mFolder, element->GetAttribute("sxm"));
    level.preview = AssetPath(mFolder, element->GetAttribute("preview"));
    level.previewLocked = AssetPath(mFolder, element->GetAttribute("preview_locked"));
    level.previewCompleted = AssetPath(mFolder, element->GetAttribute("preview_completed"));
    const char* name = element->GetAttribute("name");
    level.name = IGString(name ? name : "");
    // A level that cannot be played is not offered.
    return !level.name.IsEmpty() && !level.sxm.IsEmpty();
}

int GLevelPacksData::IndexOf(s32 id) const
{
    for (int i = 0; i < mPacks.Count(); ++i)
    {
        if (mPacks[i].packId == id)
            return i;
    }
    return -1;
}

GLevelPackData* GLevelPacksData::FindPack(s32 id)
{
    const int index = IndexOf(id);
    // The pointer leads into mPacks and goes stale when the packs are loaded again.
    return index >= 0 ? &mPacks[index] : nullptr;
}

GLevelPackData* GLevelPacksData::GetCurrentPack()
{
    if (currentPackId < 0)
        return nullptr;
    return FindPack(currentPackId);
}

bool GLevelPacksData::SetCurrentPack(s32 id)
{
    if (IndexOf(id) < 0)
    {
        OSLog("GLevelPacksData::SetCurrentPack:  no pack %d", id);
        return false;
    }
    currentPackId = id;
    StoreCurrentPack();
    return true;
}

void GLevelPacksData::StoreCurrentPack()
{
    IGUserInfo* global = GPrefsValues::GlobalUser(mPrefs);
    if (!global)
        return;
    GPrefsValues::SetInt(global, "current_pack", currentPackId);
    mPrefs->Save();
}

s32 GLevelPacksData::NextPackId(s32 id) const
{
    if (mPacks.Count() == 0)
        return -1;
    const int index = IndexOf(id);
    // The last pack wraps round to the first. With packs 0, 2 and 5, the pack after 2 is 5, and
    // after 5 comes 0; the unknown id 3 also gives 0.
    if (index < 0 || index + 1 >= mPacks.Count())
        return mPacks[0].packId;
    return mPacks[index + 1].packId;
}

s32 GLevelPacksData::PrevPackId(s32 id) const
{
    if (mPacks.Count() == 0)
        return -1;
    const int index = IndexOf(id);
    if (index < 0)
        return mPacks[0].packId;
    // The first pack wraps round to the last: with packs 0, 2 and 5, the pack before 0 is 5.
    return index == 0 ? mPacks[mPacks.Count() - 1].packId : mPacks[index - 1].packId;
}
