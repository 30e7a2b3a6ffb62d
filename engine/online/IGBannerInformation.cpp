/*
 * Owns a banner's picture and finds an address by linear search, so a platform id listed twice
 * yields its earlier entry.
 */
#include "engine/online/IGBannerInformation.h"

#include "engine/render/IGRawImage.h"

IGBannerInformation::IGBannerInformation() : mImage(nullptr), mUpdate(false) {}

IGBannerInformation::~IGBannerInformation()
{
    delete mImage;
}

IGString IGBannerInformation::FindURL(const IGString& platformId) const
{
    for (int i = 0; i < mUrls.mCount; i++)
        if (mUrls.mElements[i].first == platformId)
            return mUrls.mElements[i].second;
    return IGString();
}
