/*
 * Keeps a list of users in memory and stores it in one file: a 32-bit count, low byte first, then
 * one block per user in the form IGUserInfo reads and writes. The constructor loads the file at
 * once. Saving first builds the whole image in a ByteSink and then hands it to OSWriteFile. The
 * database owns its users, and Clear deletes them, so pointers to them do not survive a reload.
 */
#include "engine/core/IGPrefsDB.h"

#include <cstring>

#include "engine/core/IGStream.h"
#include "engine/core/OSFileStream.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"

namespace
{
// Collects the whole file in memory so the save can replace the old file in one step.
class ByteSink : public IGStream
{
public:
    IGVector<u8, 16> mBytes;
    // Save checks this besides the result of SaveTo.
    bool mFailed = false;

    int Write(const void* buffer, int n) override
    {
        if (n <= 0)
            return 0;
        int needed = mBytes.mCount + n;
        int doubled = mBytes.mCapacity * 2;
        if (!mBytes.Reserve(needed > doubled ? needed : doubled))
        {
            mFailed = true;
            return 0;
        }
        memcpy(mBytes.mElements + mBytes.mCount, buffer, static_cast<size_t>(n));
        mBytes.mCount += n;
        return n;
    }
    int Tell() override { return mBytes.mCount; }
    int Size() override { return mBytes.mCount; }
};

bool WriteU32(IGStream* stream, u32 value)
{
    u8 bytes[4] = {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                   static_cast<u8>(value >> 24)};
    return stream->Write(bytes, 4) == 4;
}
} // namespace

IGPrefsDB::IGPrefsDB(int storageKind, const char* path) : mStorageKind(storageKind)
{
    // The main storage keeps no path of its own; GetFilePath asks for the global one each time.
    if (storageKind != kPrefsStorageMain)
        mPath = IGString(path);
    Load();
}

IGPrefsDB::~IGPrefsDB()
{
    Clear();
}

void IGPrefsDB::Clear()
{
    for (int i = 0; i < mUsers.mCount; i++)
        delete mUsers.mElements[i];
    mUsers.Clear();
}

IGString IGPrefsDB::GetFilePath() const
{
    if (mStorageKind == kPrefsStorageMain)
        return IGString(OSGetGlobalPrefsPath());
    return mPath;
}

bool IGPrefsDB::Load()
{
    Clear();
    IGString path = GetFilePath();
    OSFileStream file;
    // A file that cannot be opened counts as an empty database, not as damage, so a first run
    // succeeds with no users.
    if (!file.Open(path.CStr(), kFileModeRead))
        return true;
    bool ok = LoadFrom(&file);
    if (!ok)
        OSLog("IGPrefsDB::Load: %s is damaged; kept %d users", path.CStr(), mUsers.mCount);
    return ok;
}

bool IGPrefsDB::LoadFrom(IGStream* stream)
{
    Clear();
    u8 bytes[4];
    int got = stream->Read(bytes, 4);
    // An empty file is valid and holds no users, while one to three bytes are a damaged count.
    if (got == 0)
        return true;
    if (got != 4)
        return false;
    // The count is checked before the loop relies on it: a ReadLimit of 80 admits at most 10
    // users, so a damaged count cannot start a huge loop.
    u32 count = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<u32>(bytes[3]) << 24);
    // Every user block takes at least eight bytes.
    if (count > static_cast<u32>(stream->ReadLimit()) / 8)
        return false;
    for (u32 i = 0; i < count; i++)
    {
        IGUserInfo* user = new IGUserInfo();
        bool ok = user->Read(stream);
        // A user cut short keeps the parts that were read whole.
        if (!ok && user->mName.IsEmpty() && user->mRecords.mCount == 0)
        {
            // Nothing was read into this user, neither name nor records, so it is dropped.
            delete user;
            return false;
        }
        // Added before the result is checked, so a partly read user stays in the list even though
        // loading ends with false.
        mUsers.PushBack(user);
        if (!ok)
            return false;
    }
    return true;
}

bool IGPrefsDB::SaveTo(IGStream* stream) const
{
    if (!WriteU32(stream, static_cast<u32>(mUsers.mCount)))
        return false;
    for (int i = 0; i < mUsers.mCount; i++)
        if (!mUsers.mElements[i]->Write(stream))
            return false;
    return true;
}

bool IGPrefsDB::Save()
{
    IGString path = GetFilePath();
    ByteSink sink;
    if (!SaveTo(&sink) || sink.mFailed)
    {
        OSLog("IGPrefsDB::Save: out of memory for %s", path.CStr());
        return false;
    }
    // Reached only with a complete image, so a failure while building it leaves the old file
    // untouched.
    if (!OSWriteFile(path.CStr(), sink.mBytes.mElements, sink.mBytes.mCount))
    {
        OSLog("IGPrefsDB::Save: cannot write %s", path.CStr());
        return false;
    }
    return true;
}

int IGPrefsDB::FindGlobalPrefs() const
{
    IGString name(IG_GLOBAL_PREFS_USER);
    // The first user with the name wins; -1 means there is none.
    for (int i = 0; i < mUsers.mCount; i++)
        if (mUsers.mElements[i]->mName == name)
            return i;
    return -1;
}

int IGPrefsDB::ResetGlobalPrefs()
{
    IGUserInfo* user = new IGUserInfo();
    user->mName = IGString(IG_GLOBAL_PREFS_USER);
    // Appends without looking for an existing entry, and FindGlobalPrefs would still return the
    // earlier one, so this suits the case where it gave -1.
    mUsers.PushBack(user);
    // The result is not checked: the new user stays in memory and its index is returned even when
    // the file cannot be written.
    Save();
    return mUsers.mCount - 1;
}

void IGPrefsDB::SetVersionAndSave(int index, const char* version)
{
    // An index out of range, such as -1 from FindGlobalPrefs, sets no version, but the database is
    // still saved.
    if (index >= 0 && index < mUsers.mCount)
        mUsers.mElements[index]->SetVersion(version);
    Save();
}
