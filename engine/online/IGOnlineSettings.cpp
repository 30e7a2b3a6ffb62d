/*
 * Turns build-time macros into strings and joins two of them into service addresses. Each #ifndef
 * lets a value given by the build win over the fallback here. The plain getters return their macro
 * unchanged, while the two address getters go through ServiceAddress, which adds scheme, port and
 * path.
 */
#include "engine/online/IGOnlineSettings.h"

#ifndef CALVENTO_SCORE_HOST
#define CALVENTO_SCORE_HOST ""
#endif
#ifndef CALVENTO_SCORE_KEY
#define CALVENTO_SCORE_KEY ""
#endif
#ifndef CALVENTO_BANNER_HOST
#define CALVENTO_BANNER_HOST ""
#endif
#ifndef CALVENTO_MAKER_URL
#define CALVENTO_MAKER_URL ""
#endif
#ifndef CALVENTO_STORE_URL
#define CALVENTO_STORE_URL ""
#endif
#ifndef CALVENTO_ICON_URL
#define CALVENTO_ICON_URL ""
#endif
#ifndef CALVENTO_FB_APP_ID
#define CALVENTO_FB_APP_ID ""
#endif

namespace
{
// An empty host must give an empty result: the scheme and port alone would make a non-empty
// string, and a caller testing IsEmpty would take the service as configured.
IGString ServiceAddress(const char* host, const char* path)
{
    if (!host[0])
        return IGString();
    return IGString("http://") + IGString(host) + IGString(":8080") + IGString(path);
}
} // namespace

IGString IGOnlineSettings::GetScoreHost()
{
    return IGString(CALVENTO_SCORE_HOST);
}
IGString IGOnlineSettings::GetScoreKey()
{
    return IGString(CALVENTO_SCORE_KEY);
}
IGString IGOnlineSettings::GetBannerHost()
{
    return IGString(CALVENTO_BANNER_HOST);
}
IGString IGOnlineSettings::GetMakerURL()
{
    return IGString(CALVENTO_MAKER_URL);
}
IGString IGOnlineSettings::GetStoreURL()
{
    return IGString(CALVENTO_STORE_URL);
}
IGString IGOnlineSettings::GetIconURL()
{
    return IGString(CALVENTO_ICON_URL);
}
IGString IGOnlineSettings::GetFacebookAppId()
{
    return IGString(CALVENTO_FB_APP_ID);
}

IGString IGOnlineSettings::GetScoreBaseAddress()
{
    return ServiceAddress(CALVENTO_SCORE_HOST, "/game-server/global/");
}

IGString IGOnlineSettings::GetBannerImageAddress()
{
    return ServiceAddress(CALVENTO_BANNER_HOST, "/game-server/banner-system/get-image?id=");
}
