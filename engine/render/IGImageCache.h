#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"

class IGImageCacheInfo;
class IGRawImage;

// Decoded images by key, in memory and in one binary file.
class IGImageCache
{
public:
    // Seconds since 1970 UTC; replaceable for tests.
    typedef u32 (*Clock)();

    IGImageCache(const char* fileName, s32 maxAge);
    ~IGImageCache();

    // Appends the file's entries younger than 86400 s; a missing or bad file adds nothing
    // more than its intact leading entries.
    void Load();
    // Writes every entry through an atomic file replace; false on failure.
    bool Save();

    bool HasImage(const IGString& key) const;
    // The first image stored under key, or null; the cache keeps ownership.
    IGRawImage* GetImage(const IGString& key) const;
    // Stores a copy of image (none when null) under key, stamped now.
    void Store(const IGString& key, const IGRawImage* image);

    void SetClock(Clock clock) { mClock = clock; }
    int GetCount() const { return mEntries.mCount; }

    IGVector<IGImageCacheInfo*> mEntries; // owned, in insertion order
    IGString mFileName;
    s32 mMaxAge;

private:
    IGImageCacheInfo* Find(const IGString& key) const;

    Clock mClock;
};
