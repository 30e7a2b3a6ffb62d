#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

class IGRawImage;
class IGStream;

// One image-cache entry.
class IGImageCacheInfo
{
public:
    IGImageCacheInfo();
    ~IGImageCacheInfo();

    IGString GetKey() const { return mKey; }
    // Entry form: stamp u32, key (u32 length + bytes), has-image u8, then the image.
    bool Write(IGStream* stream) const;
    // Replaces the entry's image; false when the entry is cut short or out of bounds.
    bool Read(IGStream* stream);

    IGRawImage* mImage; // owned; null for none
    u32 mTimeStamp;     // seconds since 1970 UTC, low 32 bits
    IGString mKey;
    s32 mMaxAge; // seconds
};
