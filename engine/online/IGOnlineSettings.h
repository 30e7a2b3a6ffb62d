#pragma once

#include "engine/core/IGString.h"

// The online services' identities, fixed at build time (CMake cache variables, empty by default).
// An empty host means that service is not configured: nothing is built or sent for it.
class IGOnlineSettings
{
public:
    static IGString GetScoreHost();
    // Mixed into score signatures only: never log it, never send it.
    static IGString GetScoreKey();
    static IGString GetBannerHost();
    static IGString GetMakerURL();
    static IGString GetStoreURL();
    static IGString GetIconURL();
    static IGString GetFacebookAppId();

    // "http://" host ":8080/game-server/global/", or "" without a score host.
    static IGString GetScoreBaseAddress();
    // "http://" host ":8080/game-server/banner-system/get-image?id=", or "" without a banner host.
    static IGString GetBannerImageAddress();
};
