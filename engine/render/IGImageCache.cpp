/*
 * Keeps decoded images in a list of owned entries and moves that list to and from one file. Load
 * reads a count and lets each entry parse itself; Save builds the same layout in memory before it
 * touches the disk. Lookups scan the list in insertion order, and Store updates the entry it finds
 * or appends one. The clock stamps entries in Store and dates them in Load, which alone tests
 * their age.
 */
#include "engine/render/IGImageCache.h"

#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/render/IGBufferStream.h"
#include "engine/render/IGImageCacheInfo.h"
#include "engine/render/IGRawImage.h"

#include <stdlib.h>
#include <time.h>

namespace
{
const s32 kFileMaxAge = 86400;
// Time stamp, key length and the has-image byte.
const u32 kSmallestEntry = 9;

u32 SystemClock()
{
    return (u32)(u64)time(nullptr);
}
} // namespace

IGImageCache::IGImageCache(const char* fileName, s32 maxAge) : mFileName(fileName), mMaxAge(maxAge), mClock(SystemClock)
{
}

IGImageCache::~IGImageCache()
{
    for (int i = 0; i < mEntries.mCount; ++i)
        delete mEntries.mElements[i];
    mEntries.Clear();
}

void IGImageCache::Load()
{
    int size = 0;
    u8* data = nullptr;
    if (!OSReadFile(mFileName.CStr(), &size, &data))
        return;
    IGBufferStream stream(data, size);
    free(data);

    u8 b[4];
    if (stream.Read(b, 4) != 4)
        return;
    u32 count = (u32)b[0] | ((u32)b[1] << 8) | ((u32)b[2] << 16) | ((u32)b[3] << 24);
    // Bounds the loop by what the file can hold: with 18 bytes after the count there is room for 2
    // entries, whatever the count claims.
    u32 room = (u32)(stream.Size() - stream.Tell()) / kSmallestEntry;
    if (count > room)
    {
        OSLog("IGImageCache::Load - %u entries claimed, room for %u", count, room);
        count = room;
    }
    u32 now = mClock();
    for (u32 i = 0; i < count; ++i)
    {
        IGImageCacheInfo* entry = new IGImageCacheInfo();
        if (!entry->Read(&stream))
        {
            OSLog("IGImageCache::Load - entry %u of %s is damaged", i, mFileName.CStr());
            delete entry;
            return;
        }
        // The age limit is not stored in the file, so loaded entries get the file limit and not
        // the cache's own mMaxAge.
        entry->mMaxAge = kFileMaxAge;
        // The signed difference stays right when the 32-bit clock wraps, and a stamp slightly in
        // the future gives a negative age and is kept. At now = 87400, a stamp of 1000 is 86400
        // old and dropped, while 1001 stays.
        if ((s32)(now - entry->mTimeStamp) >= kFileMaxAge || !mEntries.PushBack(entry))
            delete entry;
    }
}

bool IGImageCache::Save()
{
    IGBufferStream stream;
    u32 count = (u32)mEntries.mCount;
    u8 b[4] = {(u8)count, (u8)(count >> 8), (u8)(count >> 16), (u8)(count >> 24)};
    bool ok = stream.Write(b, 4) == 4;
    for (int i = 0; ok && i < mEntries.mCount; ++i)
        ok = mEntries.mElements[i]->Write(&stream);
    if (!ok)
    {
        OSLog("IGImageCache::Save - %s too large", mFileName.CStr());
        return false;
    }
    return OSWriteFile(mFileName.CStr(), stream.GetData(), stream.Size());
}

IGImageCacheInfo* IGImageCache::Find(const IGString& key) const
{
    for (int i = 0; i < mEntries.mCount; ++i)
        if (mEntries.mElements[i]->mKey == key)
            return mEntries.mElements[i];
    return nullptr;
}

bool IGImageCache::HasImage(const IGString& key) const
{
    return GetImage(key) != nullptr;
}

IGRawImage* IGImageCache::GetImage(const IGString& key) const
{
    // Of several entries under one key (a file read twice) the first with an image counts.
    for (int i = 0; i < mEntries.mCount; ++i)
        if (mEntries.mElements[i]->mImage && mEntries.mElements[i]->mKey == key)
            return mEntries.mElements[i]->mImage;
    return nullptr;
}

void IGImageCache::Store(const IGString& key, const IGRawImage* image)
{
    IGImageCacheInfo* entry = Find(key);
    if (!entry)
    {
        entry = new IGImageCacheInfo();
        entry->mKey = key;
        entry->mMaxAge = mMaxAge;
        if (!mEntries.PushBack(entry))
        {
            delete entry;
            return;
        }
    }
    // This frees an image that GetImage may have returned earlier, so callers must not hold such a
    // pointer across Store. A null image or a failed Clone leaves the entry without one.
    delete entry->mImage;
    entry->mImage = image ? image->Clone() : nullptr;
    entry->mTimeStamp = mClock();
}
