/*
 * Keeps the players and their scores in memory and stores them as one file per player plus a
 * record in the preference database. The record lists a checksum for every slot, and Load accepts
 * a player file, or its previous copy, only when it matches. Save writes the files first and the
 * record last, so the record decides which generation counts. ImportLegacy reads an older
 * database, merges its players into the list and saves the result. Many lookups go by name, which
 * is why names are kept unique.
 */
#include "game/shell/GLocalScore.h"

#include <cstring>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/IGPrefsDB.h"
#include "engine/core/IGPrefsDataInfo.h"
#include "engine/core/IGUserInfo.h"
#include "engine/core/OSFileStream.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "game/shell/GGameConfig.h"
#include "game/shell/GMemoryStream.h"
#include "game/shell/GPrefsValues.h"

const char* const GLocalScore::kCurrentVersion = "1.2.0";

static const char* const kKeySize = "local_score_size";
static const char* const kKeyRecord = "local_score";
static const char* const kKeyVersion = "version";
static const char* const kKeyUnread = "local_score_unread";

SPlayerListRecord::SPlayerListRecord() : opaqueByteCount(0)
{
    // Load copies over only as many of these bytes as the record held, so an older, shorter record
    // leaves the rest of GLocalScore's equal defaults standing, and Save can still write four.
    opaqueBytes[0] = 0;
    opaqueBytes[1] = 1;
    opaqueBytes[2] = 0;
    opaqueBytes[3] = 0;
}

GLocalScore::GLocalScore()
    : mCurrent(-1), mPrefs(nullptr), mSoundManager(nullptr), mSessionLevels(0), mRecordUnread(false)
{
    mOpaqueBytes[0] = 0;
    mOpaqueBytes[1] = 1;
    mOpaqueBytes[2] = 0;
    mOpaqueBytes[3] = 0;
}

void GLocalScore::SetFileFolder(const char* folder)
{
    mFolder = IGString(folder ? folder : "");
}

IGString GLocalScore::PlayerFilePath(int index) const
{
    if (mFolder.IsEmpty())
        return IGString(OSGetIndexedGlobalPrefsPath(index));
    // Index 3 in the folder "saves" gives "saves/global_prefs_3.dat", and PreviousPath adds
    // ".prev" to that. Load's clean-up of temporary files relies on the same "global_prefs"
    // prefix.
    return IGString::Format("%s/global_prefs_%d.dat", mFolder.CStr(), index);
}

IGString GLocalScore::PreviousPath(int index) const
{
    return PlayerFilePath(index) + IGString(".prev");
}

static IGString FolderOf(const IGString& path)
{
    const char* slash = strrchr(path.CStr(), '/');
    // "saves/a.dat" gives "saves"; a path without a slash lies in the working directory, hence
    // ".".
    return slash ? IGString(path.CStr(), static_cast<int>(slash - path.CStr())) : IGString(".");
}

IGString GLocalScore::PlayerFolder() const
{
    return FolderOf(PlayerFilePath(0));
}

// ---------------------------------------------------------------------------------------------
// Players

SUserLocalScore* GLocalScore::GetCurrentUser()
{
    // The pointer leads into mUsers, so it must not be kept across a call that adds, removes or
    // replaces players.
    return mCurrent >= 0 && mCurrent < mUsers.Count() ? &mUsers[mCurrent] : nullptr;
}

bool GLocalScore::IsNameFree(const IGString& name) const
{
    for (int i = 0; i < mUsers.Count(); ++i)
    {
        if (mUsers[i].name == name)
            return false;
    }
    return true;
}

// Neither selects the new player nor saves. The limit on the number of players is not checked here
// either: Save refuses a list longer than kMaxPlayers.
bool GLocalScore::AddUser(const IGString& name)
{
    if (name.IsEmpty() || !IsNameFree(name))
        return false;
    return mUsers.PushBack(SUserLocalScore(name)) != nullptr;
}

bool GLocalScore::SelectUser(const IGString& name)
{
    for (int i = 0; i < mUsers.Count(); ++i)
    {
        if (mUsers[i].name != name)
            continue;
        mCurrent = i;
        // The name is kept besides the index because the index changes with the list; Save writes
        // the name, and RestoreCurrentUser uses it to find the player again.
        mCurrentUserName = name;
        const SUserLocalScore& user = mUsers[i];
        if (mSoundManager)
        {
            // Muting sets the manager's volumes to 0 but leaves the player's own values alone, so
            // they come back when sound is on again.
            if (user.soundOff)
            {
                mSoundManager->SetCategoryVolume(kSoundCategoryMusic, 0.0f);
                mSoundManager->SetCategoryVolume(kSoundCategorySounds, 0.0f);
            }
            else
            {
                mSoundManager->SetCategoryVolume(kSoundCategoryMusic, user.musicVolume);
                mSoundManager->SetCategoryVolume(kSoundCategorySounds, user.soundVolume);
            }
        }
        return true;
    }
    return false;
}

void GLocalScore::DeleteUser(const IGString& name)
{
    for (int i = 0; i < mUsers.Count(); ++i)
    {
        if (mUsers[i].name != name)
            continue;
        // Later players move down one place, so a current index behind the removed one must
        // follow: with player 3 current, removing player 1 makes it 2. Removing the current player
        // leaves none selected until the next SelectUser.
        mUsers.Remove(i);
        // The current player keeps being current when it was another one.
        if (mCurrent == i)
        {
            mCurrent = -1;
        }
        else if (mCurrent > i)
        {
            --mCurrent;
        }
        return;
    }
}

// Takes over a whole new list and looks for the current player by name, since positions may have
// changed. If the name is gone, the first player is selected; an empty list leaves nobody
// selected.
bool GLocalScore::RestoreCurrentUser(const IGVector<SUserLocalScore>& users)
{
    mUsers = users;
    mCurrent = -1;
    if (mUsers.Count() == 0)
        return true;
    if (!SelectUser(mCurrentUserName))
        SelectUser(mUsers[0].name);
    return true;
}

bool GLocalScore::StoreLevelResult(s32 packId, s32 levelId, const SLevelResult& result, const GGameConfig& config)
{
    SUserLocalScore* user = GetCurrentUser();
    if (!user)
        return false;
    user->StoreLevelResult(packId, levelId, result);
    // Trophies are evaluated after the result is stored, so that this result counts towards them.
    user->EvaluateTrophies(config.trophies);
    // When saving fails the result stays in memory and goes out with the next successful save;
    // false therefore does not mean that it was discarded.
    return Save();
}

void GLocalScore::GetPackRanking(IGVector<SPairNameScore>& out, s32 packId) const
{
    out.Clear();
    for (int i = 0; i < mUsers.Count(); ++i)
    {
        // Players with no points in this pack get no row, so the ranking can be empty.
        const int score = mUsers[i].PackTotalScore(packId);
        if (score > 0)
            out.PushBack(SPairNameScore(mUsers[i].name, score));
    }
    // At most five rows: a plain insertion sort, highest first.
    for (int i = 1; i < out.Count(); ++i)
    {
        // The strict comparison stops at equal scores, so ties keep the order of the player list:
        // 300, 500, 500 becomes the second player, the third, then the first.
        for (int j = i; j > 0 && out[j - 1].score < out[j].score; --j)
        {
            SPairNameScore row = out[j];
            out[j] = out[j - 1];
            out[j - 1] = row;
        }
    }
    for (int i = 0; i < out.Count(); ++i)
        OSLog("%s - %d", out[i].name.CStr(), out[i].score);
}

// ---------------------------------------------------------------------------------------------
// Stored forms

u32 GLocalScore::Checksum(const u8* data, int size)
{
    // FNV-1a: every single-byte change alters the result.
    u32 hash = 2166136261u;
    // The multiplication wraps at 32 bits by design. Stored records hold these values, so a change
    // to the calculation would make Load reject every player file already written.
    for (int i = 0; i < size; ++i)
    {
        hash ^= data[i];
        hash *= 16777619u;
    }
    // The length is mixed in last; for no bytes it is 0, and the result is the start value
    // 2166136261.
    return hash ^ static_cast<u32>(size);
}

int GLocalScore::OpaqueByteCount(const IGString& version)
{
    if (version == IGString("1.0.0"))
        return 0;
    if (version == IGString("1.0.1"))
        return 3;
    // Any other version, an unknown one included, counts as the four-byte layout, which is the one
    // Save writes.
    return 4;
}

// Reads the fields in the order Save writes them: name, player count, value count, values, opaque
// bytes, one checksum per player. The caller may use out only after true, because a failure can
// leave it half filled.
bool GLocalScore::ParseRecord(const u8* data, int size, const IGString& version, SPlayerListRecord& out)
{
    GMemoryStream stream;
    if (!stream.InitRead(data, size))
        return false;
    stream.ReadString(out.currentUserName);
    const u32 players = stream.ReadUInt();
    const u32 values = stream.ReadUInt();
    if (stream.Failed())
        return false;
    // Both counts are checked before they drive a loop. The product is taken in 64 bits because in
    // 32 bits a count of 1073741825 times 4 would wrap to 4 and pass.
    if (players > kMaxPlayers || static_cast<u64>(values) * 4 > static_cast<u64>(stream.BytesLeft()))
    {
        OSLog("GLocalScore::Load:  record counts %u, %u do not fit its %d bytes", players, values, size);
        return false;
    }
    out.opaqueValues.Clear();
    for (u32 i = 0; i < values; ++i)
        out.opaqueValues.PushBack(stream.ReadInt());
    // The version names the layout; a record whose length tells another known layout is read by its length.
    int opaque = OpaqueByteCount(version);
    // What is left after the checksums must be the opaque bytes: with two players and 12 bytes
    // left, 12 - 8 gives 4. Too few bytes for the checksums give a negative rest, which is refused
    // below.
    const int rest = stream.BytesLeft() - static_cast<int>(players) * 4;
    if (rest != opaque)
    {
        if (rest != 0 && rest != 3 && rest != 4)
        {
            OSLog("GLocalScore::Load:  record of %d bytes does not match version %s", size, version.CStr());
            return false;
        }
        OSLog("GLocalScore::Load:  record holds %d opaque bytes, version %s says %d", rest, version.CStr(), opaque);
        opaque = rest;
    }
    out.opaqueByteCount = opaque;
    stream.Read(out.opaqueBytes, opaque);
    out.checksums.Clear();
    for (u32 i = 0; i < players; ++i)
        out.checksums.PushBack(stream.ReadUInt());
    // Leftover bytes count as failure too, so a record is accepted only when the layout accounts
    // for all of it.
    return !stream.Failed() && stream.AtEnd();
}

bool GLocalScore::ParsePlayerFile(const u8* data, int size, SUserLocalScore& out)
{
    GMemoryStream stream;
    if (!stream.InitRead(data, size))
        return false;
    // A file with bytes after the player's data is refused even though the player itself could be
    // read.
    return out.Read(stream) && stream.AtEnd();
}

// Here the players stand inside the record itself, between the player count and the value count,
// instead of in files of their own. The name, the values and the opaque bytes are read just to
// prove that the record ends where it should. On failure out is empty, since it is filled only
// after the whole record has been read.
bool GLocalScore::ParseLegacyRecord(const u8* data, int size, const IGString& version, IGVector<SUserLocalScore>& out)
{
    out.Clear();
    GMemoryStream stream;
    if (!stream.InitRead(data, size))
        return false;
    IGString unused;
    stream.ReadString(unused);
    const u32 players = stream.ReadUInt();
    if (stream.Failed())
        return false;
    // Each player takes at least kFixedFileSize + 1 bytes, so a count that cannot fit is refused
    // before the first one is read.
    if (players > kMaxPlayers ||
        static_cast<u64>(players) * (SUserLocalScore::kFixedFileSize + 1) > static_cast<u64>(stream.BytesLeft()))
    {
        OSLog("GLocalScore::LoadOld:  %u players do not fit the record", players);
        return false;
    }
    IGVector<SUserLocalScore> read;
    for (u32 i = 0; i < players; ++i)
    {
        SUserLocalScore user;
        if (!user.Read(stream))
            return false;
        read.PushBack(user);
    }
    const u32 values = stream.ReadUInt();
    if (stream.Failed() || static_cast<u64>(values) * 4 > static_cast<u64>(stream.BytesLeft()))
        return false;
    for (u32 i = 0; i < values; ++i)
        stream.ReadInt();
    int opaque = OpaqueByteCount(version);
    const int rest = stream.BytesLeft();
    if (rest != opaque)
    {
        if (rest != 0 && rest != 3 && rest != 4)
            return false;
        opaque = rest;
    }
    u8 bytes[4];
    stream.Read(bytes, opaque);
    if (stream.Failed() || !stream.AtEnd())
        return false;
    // Names are unique in a store: a later namesake is dropped.
    for (int i = 0; i < read.Count(); ++i)
    {
        bool known = false;
        for (int j = 0; j < out.Count() && !known; ++j)
            known = out[j].name == read[i].name;
        if (known)
        {
            OSLog("GLocalScore::LoadOld:  second player named %s dropped", read[i].name.CStr());
        }
        else
        {
            out.PushBack(read[i]);
        }
    }
    return true;
}

// Reads at most the size a player file can have; opened tells a missing or unreadable file apart.
static bool ReadPlayerBytes(const char* path, IGVector<u8>& bytes, bool* opened)
{
    bytes.Clear();
    OSFileStream file;
    *opened = file.Open(path, kFileModeRead);
    if (!*opened)
        return false;
    const int size = file.Size();
    // A player file is written from one stream buffer of kWriteSize bytes, so anything larger
    // cannot be one and is not read into memory.
    if (size < 0 || size > GMemoryStream::kWriteSize)
        return false;
    bytes.Resize(size);
    if (size > 0 && file.Read(bytes.mElements, size) != size)
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Load

void GLocalScore::ReportBadPlayer(int index)
{
    IGString text = IGString::Format("!!! ERROR Load User Info %d", index);
    OSLog("%s", text.CStr());
    OSMessageBox(text.CStr(), "Alert", OS_MB_OK);
}

// Tries the player file first and its previous copy second, and takes the first whose checksum
// equals the one in the record. If a save replaced the file but stopped before the record was
// written, the file is too new for the record and the previous copy is the one that matches.
bool GLocalScore::LoadSlot(int index, u32 checksum)
{
    const IGString paths[2] = {PlayerFilePath(index), PreviousPath(index)};
    bool mainOpened = false;
    for (int generation = 0; generation < 2; ++generation)
    {
        IGVector<u8> bytes;
        bool opened = false;
        const bool read = ReadPlayerBytes(paths[generation].CStr(), bytes, &opened);
        if (generation == 0)
            mainOpened = opened;
        if (!read || Checksum(bytes.mElements, bytes.Count()) != checksum)
            continue;
        SUserLocalScore user;
        // The bytes are those the record names, so a previous copy with the same checksum would
        // parse no better; the search ends here.
        if (!ParsePlayerFile(bytes.mElements, bytes.Count(), user))
            break;
        if (!IsNameFree(user.name))
        {
            OSLog("GLocalScore::Load:  second player named %s dropped", user.name.CStr());
            break;
        }
        if (generation == 1)
            OSLog("GLocalScore::Load:  player %d read from its previous copy", index);
        mUsers.PushBack(user);
        return true;
    }
    // Reached when neither copy matches, when a matching file cannot be parsed and when its name
    // is already in the list.
    ReportBadPlayer(index);
    // An unopenable file is no proof of damage: the player keeps its place for the next run.
    if (!mainOpened)
    {
        SHeldSlot held = {index, checksum};
        mHeld.PushBack(held);
        OSLog("GLocalScore::Load:  player file %d cannot be opened, kept for the next run", index);
    }
    return false;
}

bool GLocalScore::Load()
{
    // What a write cut short by a kill left behind: temporary files of the player files and the database.
    OSRemoveTemporaryFiles(PlayerFolder().CStr(), "global_prefs");
    IGUserInfo* global = GPrefsValues::GlobalUser(mPrefs);
    s32 size = 0;
    IGPrefsDataInfo* record = global ? global->FindData(kKeySize) : nullptr;
    // The absence of the size record marks a first run, which is no error; a record that exists
    // but cannot be used is handled below as one.
    if (!record)
        return true; // never saved: no players
    if (!GPrefsValues::GetInt(global, kKeySize, &size))
    {
        OSLog("GLocalScore::Load:  bad \"local_score_size\"");
        // The flag makes the next Save set the old record's bytes aside under "local_score_unread"
        // before it writes its own.
        mRecordUnread = true;
        return false;
    }
    record = global->FindData(kKeyRecord);
    if (!record || size < 0 || record->mValueLength != static_cast<u32>(size))
    {
        OSLog("GLocalScore::Load:  \"local_score\" missing or not %d bytes", size);
        mRecordUnread = true;
        return false;
    }
    const IGString version = GPrefsValues::GetText(global, kKeyVersion, "1.0.0");
    SPlayerListRecord parsed;
    // Parsing goes into a local, so a record that cannot be read leaves the players in memory as
    // they were.
    if (!ParseRecord(record->mValue, size, version, parsed))
    {
        OSLog("GLocalScore::Load:  the player list cannot be read; it is kept as it is");
        mRecordUnread = true;
        return false;
    }
    mRecordUnread = false;
    mUsers.Clear();
    mHeld.Clear();
    mCurrent = -1;
    mCurrentUserName = parsed.currentUserName;
    mOpaqueValues = parsed.opaqueValues;
    memcpy(mOpaqueBytes, parsed.opaqueBytes, parsed.opaqueByteCount);
    // Save compares the files on disk with these checksums, slot by slot, to see which ones the
    // stored record still vouches for.
    mCommitted = parsed.checksums;
    for (int i = 0; i < parsed.checksums.Count(); ++i)
        LoadSlot(i, parsed.checksums[i]);
    if (mUsers.Count() > 0 && !SelectUser(mCurrentUserName))
        SelectUser(mUsers[0].name);
    // Brings the disk in line with what was loaded: a dropped player moves later ones to lower
    // slots, and a player read from its previous copy needs its file written again. Files that
    // already match their slot are left alone. The result is ignored, because the players are
    // usable either way.
    Save();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Save

namespace
{

// The records a save replaces, kept so a failed preference write leaves memory as the disk is.
struct SSavedRecord
{
    const char* key;
    bool existed;
    IGVector<u8> bytes;
};

void Keep(IGUserInfo* user, SSavedRecord& saved)
{
    IGPrefsDataInfo* record = user->FindData(saved.key);
    // An absent record and an empty one are told apart, because PutBack has to remove the first
    // and rewrite the second.
    saved.existed = record != nullptr;
    saved.bytes.Clear();
    if (record && record->mValueLength > 0)
    {
        saved.bytes.Resize(static_cast<int>(record->mValueLength));
        memcpy(saved.bytes.mElements, record->mValue, record->mValueLength);
    }
}

void PutBack(IGUserInfo* user, const SSavedRecord& saved)
{
    if (saved.existed)
    {
        GPrefsValues::SetValue(user, saved.key, saved.bytes.mElements, static_cast<u32>(saved.bytes.Count()));
        return;
    }
    // A key that was not there before must go completely: an empty record left under the size key
    // would make the next Load report an error instead of a first run. The record object is
    // deleted here because taking its pointer out of the list is a separate step.
    for (int i = 0; i < user->mRecords.Count(); ++i)
    {
        if (!user->mRecords[i]->KeyEquals(saved.key))
            continue;
        delete user->mRecords[i];
        user->mRecords.Remove(i);
        return;
    }
}

} // namespace

// Works in stages whose order protects the stored players: build all streams in memory, keep
// previous copies, replace the changed files, then write the record. Until the record is written
// the old checksums stay valid, and the previous copies are there to match them.
bool GLocalScore::Save()
{
    IGUserInfo* global = GPrefsValues::GlobalUser(mPrefs);
    if (!global)
    {
        OSLog("GLocalScore::Save:  no \"__global_prefs\"");
        return false;
    }
    // The array of streams below has kMaxPlayers entries, so a longer list must be stopped here.
    if (mUsers.Count() > kMaxPlayers)
    {
        OSLog("GLocalScore::Save:  %d players, at most %d are kept", mUsers.Count(), kMaxPlayers);
        return false;
    }
    // Held players keep their index while it still lies within the list.
    while (mHeld.Count() > 0)
    {
        // Load fills mHeld in rising index order, so checking the last entry is enough. With two
        // players, a held index of 2 fits a total of 3 and stays; an index of 4 does not and is
        // given up.
        const int total = mUsers.Count() + mHeld.Count();
        const SHeldSlot& last = mHeld[mHeld.Count() - 1];
        if (total <= kMaxPlayers && last.index < total)
            break;
        OSLog("GLocalScore::Save:  held player file %d given up", last.index);
        mHeld.Remove(mHeld.Count() - 1);
    }
    const int total = mUsers.Count() + mHeld.Count();

    // Everything is built in memory first: an overrun fails the save before any file is touched.
    IGVector<int> userOfSlot;
    IGVector<u32> sums;
    GMemoryStream files[kMaxPlayers];
    // Fills the slots from two sources: held players at their fixed index, the others in list
    // order around them. Players A and B with slot 1 held give A, held, B, and userOfSlot 0, -1,
    // 1. The loop above made sure that every held index lies below total, so the counts work out.
    for (int slot = 0, user = 0, held = 0; slot < total; ++slot)
    {
        if (held < mHeld.Count() && mHeld[held].index == slot)
        {
            userOfSlot.PushBack(-1);
            // The old checksum is carried over unchanged, so the file can still be verified once
            // it opens again.
            sums.PushBack(mHeld[held++].checksum);
            continue;
        }
        GMemoryStream& stream = files[slot];
        if (!stream.InitWrite() || !mUsers[user].Write(stream))
        {
            OSLog("GLocalScore::Save:  player %s does not fit a player file", mUsers[user].name.CStr());
            return false;
        }
        userOfSlot.PushBack(user++);
        sums.PushBack(Checksum(stream.mBuffer, stream.mPos));
    }
    GMemoryStream record;
    record.InitWrite();
    record.WriteString(mCurrentUserName);
    record.WriteUInt(static_cast<u32>(total));
    record.WriteUInt(static_cast<u32>(mOpaqueValues.Count()));
    for (int i = 0; i < mOpaqueValues.Count(); ++i)
        record.WriteInt(mOpaqueValues[i]);
    // All four bytes are written whatever the loaded record held; the version is brought into line
    // with this layout further down.
    record.Write(mOpaqueBytes, 4);
    for (int i = 0; i < sums.Count(); ++i)
        record.WriteUInt(sums[i]);
    if (record.Failed())
    {
        OSLog("GLocalScore::Save:  the player list does not fit its record");
        return false;
    }

    // Player files. First the committed copy of each changed slot becomes its previous copy (a second
    // name of the same file, nothing copied); then the new files replace the committed ones, each synced
    // before its rename. The folder is synced once: by the database write when the database lives in the
    // same folder (its rename comes after theirs), else here before the record names the new files.
    IGVector<int> changed;
    for (int slot = 0; slot < total; ++slot)
    {
        // A held slot has no new data, and its file must stay as it is.
        if (userOfSlot[slot] < 0)
            continue;
        if (slot < mCommitted.Count())
        {
            const IGString path = PlayerFilePath(slot);
            IGVector<u8> bytes;
            bool opened = false;
            const bool read = ReadPlayerBytes(path.CStr(), bytes, &opened);
            // True only for a file that the stored record vouches for. Any other file must not
            // become the previous copy, because the copy already there may be the only one that
            // matches the record.
            const bool committed = read && Checksum(bytes.mElements, bytes.Count()) == mCommitted[slot];
            if (committed && sums[slot] == mCommitted[slot])
                continue; // unchanged
            if (committed && !OSKeepCopy(path.CStr(), PreviousPath(slot).CStr(), bytes.mElements, bytes.Count()))
            {
                OSLog("GLocalScore::Save:  cannot keep the previous copy of player file %d", slot);
                // Stops before the first file is replaced, so the stored state is still the one
                // the record describes.
                return false;
            }
        }
        changed.PushBack(slot);
    }
    for (int i = 0; i < changed.Count(); ++i)
    {
        const int slot = changed[i];
        if (!OSWriteFileUnsynced(PlayerFilePath(slot).CStr(), files[slot].mBuffer, files[slot].mPos))
        {
            OSLog("GLocalScore::Save:  cannot write player file %d", slot);
            // Some files may be new by now while the record is still the old one; Load then falls
            // back to the previous copies of those slots.
            return false;
        }
    }
    if (changed.Count() > 0 && !(FolderOf(mPrefs->GetFilePath()) == PlayerFolder()))
        OSSyncFolder(PlayerFolder().CStr());

    // The record, its size and its version in one preference write.
    SSavedRecord saved[4] = {
        {kKeySize, false, {}}, {kKeyRecord, false, {}}, {kKeyVersion, false, {}}, {kKeyUnread, false, {}}};
    for (SSavedRecord& s : saved)
        Keep(global, s);
    // saved[1] is the player list, by its place in the array above. Its bytes are taken from there
    // because the lines below overwrite the record itself.
    if (mRecordUnread && saved[1].existed)
    {
        GPrefsValues::SetValue(global, kKeyUnread, saved[1].bytes.mElements, static_cast<u32>(saved[1].bytes.Count()));
    }
    // Load demands that this number equal the length of the record, so the two must be written
    // together.
    GPrefsValues::SetInt(global, kKeySize, record.mPos);
    GPrefsValues::SetValue(global, kKeyRecord, record.mBuffer, static_cast<u32>(record.mPos));
    // A stored version that stands for 0 or 3 opaque bytes would contradict the four just written,
    // so it is raised; one that already means four is left as it is.
    if (OpaqueByteCount(GPrefsValues::GetText(global, kKeyVersion, "1.0.0")) != 4)
        global->SetVersion(kCurrentVersion);
    // This write makes the new files the valid ones. If it fails, mCommitted keeps the old
    // checksums, so the next Save sees that the new files are not vouched for and leaves the
    // previous copies untouched.
    if (!mPrefs->Save())
    {
        for (SSavedRecord& s : saved)
            PutBack(global, s);
        OSLog("GLocalScore::Save:  the preference database cannot be written");
        return false;
    }
    mRecordUnread = false;
    mCommitted = sums;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Legacy import

void GLocalScore::LoadOld(GLocalScore& target, IGPrefsDB* legacy)
{
    // The target is emptied first, so a legacy database that cannot be read yields no players, not
    // the earlier ones.
    target.mUsers.Clear();
    target.mCurrent = -1;
    IGUserInfo* global = GPrefsValues::GlobalUser(legacy);
    s32 size = 0;
    if (!GPrefsValues::GetInt(global, kKeySize, &size))
        return;
    IGPrefsDataInfo* record = global->FindData(kKeyRecord);
    if (!record || size < 0 || record->mValueLength != static_cast<u32>(size))
        return;
    const IGString version = GPrefsValues::GetText(global, kKeyVersion, "1.0.0");
    IGVector<SUserLocalScore> players;
    if (!ParseLegacyRecord(record->mValue, size, version, players))
    {
        OSLog("GLocalScore::LoadOld:  the legacy player list cannot be read");
        return;
    }
    target.mUsers = players;
}

// Works in two steps. Players found in both lists keep their place and gain packs and levels; the
// remaining players of both lists then compete for the free places by completed levels, so a
// current player can lose its place to a legacy one.
void GLocalScore::MergeLegacy(const IGVector<SUserLocalScore>& legacy)
{
    // Changes are made on a copy, and mUsers keeps its old content until RestoreCurrentUser takes
    // over the result.
    IGVector<SUserLocalScore> working = mUsers;
    IGVector<IGString> matched;
    for (int c = 0; c < working.Count(); ++c)
    {
        SUserLocalScore& current = working[c];
        for (int o = 0; o < legacy.Count(); ++o)
        {
            const SUserLocalScore& old = legacy[o];
            if (old.name != current.name)
                continue;
            matched.PushBack(current.name);
            for (int p = 0; p < old.packs.Count(); ++p)
            {
                const SLevelPackScore& oldPack = old.packs[p];
                SLevelPackScore* pack = nullptr;
                for (int q = 0; q < current.packs.Count() && !pack; ++q)
                {
                    if (current.packs[q].packId == oldPack.packId)
                        pack = &current.packs[q];
                }
                // A pack unknown to the current player is built up level by level from the legacy
                // one.
                if (!pack)
                {
                    for (int l = 0; l < oldPack.levels.Count(); ++l)
                    {
                        current.SetLevelScore(oldPack.packId, oldPack.levels[l].levelId, oldPack.levels[l].result);
                    }
                }
                else if (oldPack.levels.Count() > pack->levels.Count())
                {
                    // Reached only when the legacy pack has more levels: 5 against 3 passes on all
                    // 5 results, while 3 against 3 leaves the current pack alone. Levels found
                    // just in the current pack are not removed.
                    for (int l = 0; l < oldPack.levels.Count(); ++l)
                    {
                        const s32 id = oldPack.levels[l].levelId;
                        pack->SetLevelScore(id, *oldPack.FindLevelScore(id));
                    }
                }
            }
        }
    }
    // When matched players already fill the list there is no place to give away, and the contest
    // is skipped.
    if (matched.Count() < kMaxPlayers)
    {
        IGVector<SUserLocalScore> rest;
        for (int i = 0; i < working.Count(); ++i)
        {
            if (matched.IndexOf(working[i].name) < 0)
                rest.PushBack(working[i]);
        }
        // Legacy players are added after the current ones, so with the stable sort below a current
        // player wins a tie.
        for (int i = 0; i < legacy.Count(); ++i)
        {
            if (matched.IndexOf(legacy[i].name) < 0)
                rest.PushBack(legacy[i]);
        }
        // Highest count first; equal counts keep their order (a stable insertion sort).
        for (int i = 1; i < rest.Count(); ++i)
        {
            // With two free places and 3, 7 and 7 completed levels, the order becomes 7, 7, 3 and
            // the player with 3 is left out.
            for (int j = i; j > 0 && rest[j - 1].CompletedLevelCount() < rest[j].CompletedLevelCount(); --j)
            {
                SUserLocalScore swap = rest[j];
                rest[j] = rest[j - 1];
                rest[j - 1] = swap;
            }
        }
        // Runs backwards so that a removal does not shift entries still to be visited. Afterwards
        // only matched players are left, and the others can return through rest.
        for (int i = working.Count() - 1; i >= 0; --i)
        {
            if (matched.IndexOf(working[i].name) < 0)
                working.Remove(i);
        }
        int next = 0;
        while (working.Count() < kMaxPlayers && next < rest.Count())
        {
            // A name already in the list (a legacy namesake of a matched player) is not taken twice.
            bool taken = false;
            for (int i = 0; i < working.Count() && !taken; ++i)
                taken = working[i].name == rest[next].name;
            if (!taken)
                working.PushBack(rest[next]);
            ++next;
        }
    }
    // Besides taking over the list, this finds the current player again by name, whose index may
    // have changed or who may have lost its place.
    RestoreCurrentUser(working);
}

bool GLocalScore::ImportLegacy(const char* path)
{
    OSFileStream probe;
    if (!probe.Open(path, kFileModeRead))
    {
        OSLog("FILE NOT FOUND (%s)", path);
        return false;
    }
    // Closed before the database opens the same file.
    probe.Close();
    OSLog("FILE FOUND (%s)", path);
    // This second store is just a container: it has no preference database and no sound manager,
    // so filling it neither saves nor changes a volume.
    GLocalScore legacy;
    {
        // The inner block destroys the database object before the file is deleted further down;
        // the players were copied into legacy by then.
        IGPrefsDB database(kPrefsStoragePath, path);
        LoadOld(legacy, &database);
    }
    MergeLegacy(legacy.mUsers);
    // The old file is removed only after a successful save, so a failed one leaves the import
    // repeatable. The merged players stay in memory in both cases.
    if (!Save())
    {
        OSLog("GLocalScore::ImportLegacy:  the merged players were not saved; %s is kept", path);
        return false;
    }
    // Failing to delete the file is only logged, because the players are already stored and the
    // import itself has succeeded.
    if (!OSRemoveFile(path))
        OSLog("GLocalScore::ImportLegacy:  cannot delete %s", path);
    return true;
}
