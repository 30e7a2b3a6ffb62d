#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"
#include "engine/online/IGHTTPHandler.h"
#include "engine/render/IGRestoreListener.h"

class IGBannerInformation;
class IGGraphics2D;
class IGHTTP;
class IGImageCache;
class IGNetConnectionHandler;
class IGRawImage;
class IGTexture;
class IGTextureManager;
class OSXMLDocument;

// The cross-promotion banners: a banner list (the cached "banners.xml", else the local list)
// whose banners with a cached image (image cache "moregames.dat") fill the slots of one
// 1024 x 1024 atlas, frame id 0x20020000 + banner index. Progress reaches the listener as
// "BannersNum" (count) and then "BannerLoaded" (index) notices; failures as an error notice.
// Main thread only.
class IGBannersManager : public IGHTTPHandler, public IGRestoreListener
{
public:
    static constexpr int kAtlasId = 0x2002;
    static constexpr int kAtlasSize = 1024;

    IGBannersManager(IGGraphics2D* graphics, IGTextureManager* textures, IGString gameId, IGString platformId,
                     int bannerWidth, int bannerHeight);
    ~IGBannersManager() override;

    // Remembers the local banner list (relative to the working folder) and clears the atlas.
    void InitAtlas(IGString localList);
    // Rebuilds the banner list from the list and cache files and reports through the listener.
    void Start();

    // The banner's address for the platform: "" for an unknown platform, an index out of
    // range, or an address that is not absolute http or https.
    IGString GetBannerURL(int index, IGString platformId);
    IGString GetSiteUrl() { return mSiteUrl; }

    // Not owned; the banner screen sets itself while it is open and clears it when it goes.
    void SetListener(IGNetConnectionHandler* listener) { mListener = listener; }
    IGNetConnectionHandler* GetListener() const { return mListener; }
    int GetBannersCount() const { return mBanners.mCount; }
    // Whether banner index has its image in the atlas.
    bool HasBannerImage(int index) const;
    static u32 GetBannerFrameId(int index) { return (static_cast<u32>(kAtlasId) << 16) + static_cast<u32>(index); }
    IGTexture* GetAtlas() const { return mAtlas; }
    const IGString& GetPlatformId() const { return mPlatformId; }

    // Where "banners.xml", "moregames.dat" and the update-time files live: a folder path
    // ending in a separator, or "" (the default) for the working folder.
    void SetFileFolder(const IGString& folder) { mFileFolder = folder; }

    // Service answers; they arrive only through an HTTP client, which this platform never has.
    // OnError is also the offline path that Start takes.
    void OnError(int code) override;
    void OnComplete(int unused) override;
    void OnRestore(IGTexture* texture) override;

    IGTextureManager* mTextures; // not owned
    IGGraphics2D* mGraphics;     // not owned
    IGHTTP* mHTTP;               // owned; never created here
    IGTexture* mAtlas;           // the texture manager's
    s32 mSlotCount;
    s32 mBannerWidth, mBannerHeight;
    IGNetConnectionHandler* mListener;
    IGString mGameId;
    IGString mPlatformId;
    IGVector<IGBannerInformation*> mBanners; // owned; at most mSlotCount, in list order
    s32 mCurrentIndex;                       // -1 idle; else the next banner to load, or the count when done
    IGImageCache* mImageCache;               // owned; made by the first Start
    IGString mSiteUrl;
    IGString mLocalList;
    IGString mListText;
    bool mErrorFlag;

private:
    void FreeBanners();
    void DrawBanners();
    bool ParseBannersText(const char* text, int length);
    bool ParseBannersXML(OSXMLDocument* document);
    bool ParseLocalList();
    void LoadNextBanner();
    // Step past the current banner: the next one, or the end of a download.
    void AdvanceBanner();
    IGString FilePath(const char* name) const;
    void SendError(const char* key);
    void SendNotice(const char* key, int value);
    // A cached image the atlas can take: pixels and a size of at least one.
    static bool IsUsableImage(const IGRawImage* image);

    IGString mFileFolder;

    IGBannersManager(const IGBannersManager&) = delete;
    IGBannersManager& operator=(const IGBannersManager&) = delete;
};
