#pragma once

#include "engine/core/IGMap.h"
#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class IGRawImage;

// One banner of the banner list.
class IGBannerInformation
{
public:
    IGBannerInformation();
    ~IGBannerInformation();

    // The first address listed for the platform, or "".
    IGString FindURL(const IGString& platformId) const;

    IGString mGameId;
    IGString mGameName;
    IGString mBannerId;                         // also the image-cache key
    IGRawImage* mImage;                         // owned; null until loaded
    IGVector<IGPair<IGString, IGString>> mUrls; // platform id -> web address, in file order
    bool mUpdate;                               // the list asks for a fresh image even when one is cached

private:
    IGBannerInformation(const IGBannerInformation&) = delete;
    IGBannerInformation& operator=(const IGBannerInformation&) = delete;
};
