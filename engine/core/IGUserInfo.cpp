/*
 * Keeps one user's name and records, and moves them to and from a stream as the name, a u32 record
 * count and the records in order. The vector stores bare pointers, so Clear deletes the records
 * before emptying it; the destructor and Read both rely on that. SetVersion finds its record
 * through FindData and edits it in place or appends a new one.
 */
#include "engine/core/IGUserInfo.h"

#include "engine/core/IGPrefsDataInfo.h"
#include "engine/core/IGStream.h"

IGUserInfo::IGUserInfo() {}

IGUserInfo::~IGUserInfo()
{
    Clear();
}

void IGUserInfo::Clear()
{
    mName = IGString();
    for (int i = 0; i < mRecords.mCount; i++)
        delete mRecords.mElements[i];
    mRecords.Clear();
}

IGPrefsDataInfo* IGUserInfo::FindData(const char* key) const
{
    // With duplicate keys the earliest record wins; a null key matches none.
    for (int i = 0; i < mRecords.mCount; i++)
        if (mRecords.mElements[i]->KeyEquals(key))
            return mRecords.mElements[i];
    return nullptr;
}

void IGUserInfo::SetVersion(const char* version)
{
    IGPrefsDataInfo* record = FindData("version");
    if (!record)
    {
        record = new IGPrefsDataInfo();
        record->SetKey("version");
        mRecords.PushBack(record);
    }
    // Replaces the old value. A null version keeps the record but leaves it without a value.
    record->SetString(version);
}

bool IGUserInfo::Read(IGStream* stream)
{
    Clear();
    if (!mName.Load(stream))
        return false;
    u8 bytes[4];
    if (stream->Read(bytes, 4) != 4)
        return false;
    u32 count = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<u32>(bytes[3]) << 24);
    // Every record takes at least eight bytes.
    if (count > static_cast<u32>(stream->ReadLimit()) / 8)
        return false;
    for (u32 i = 0; i < count; i++)
    {
        IGPrefsDataInfo* record = new IGPrefsDataInfo();
        bool ok = record->Read(stream);
        // A record cut short keeps its complete parts, as the last one of a truncated file.
        if (!ok && record->mKeyLength == 0 && record->mValueLength == 0)
        {
            delete record;
            return false;
        }
        // An incomplete record is added before the failure is reported, so its complete key
        // survives and Clear can delete it.
        mRecords.PushBack(record);
        if (!ok)
            return false;
    }
    return true;
}

bool IGUserInfo::Write(IGStream* stream) const
{
    if (!mName.Save(stream))
        return false;
    // The count goes first because Read uses it to know how many records follow.
    u32 count = static_cast<u32>(mRecords.mCount);
    u8 bytes[4] = {static_cast<u8>(count), static_cast<u8>(count >> 8), static_cast<u8>(count >> 16),
                   static_cast<u8>(count >> 24)};
    if (stream->Write(bytes, 4) != 4)
        return false;
    for (int i = 0; i < mRecords.mCount; i++)
        if (!mRecords.mElements[i]->Write(stream))
            return false;
    return true;
}
