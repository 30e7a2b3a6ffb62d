/*
 * Supplies do-nothing implementations of several service interfaces, so that calling code can run
 * without the services. Event logging drops its arguments, the login state stays at 0, and the
 * last two classes only store what their constructors and setters receive. The virtual methods let
 * a derived class take over behind the same base pointer.
 */
#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class IGGraphics2D;
class IGTextureManager;

// Inert online services the game window owns until the online library provides the real
// interfaces: nothing is sent, recorded or called back.

class IGFlurryAPI
{
public:
    virtual ~IGFlurryAPI() {}
    virtual void LogEvent(const IGString& event) { (void)event; }
    virtual void LogEvent(const IGString& event, IGVector<IGString>& keys, IGVector<IGString>& values)
    {
        (void)event;
        (void)keys;
        (void)values;
    }
};

class OSFlurryAPI : public IGFlurryAPI
{
};

class IGFBConnect
{
public:
    virtual ~IGFBConnect() {}
    virtual int GetState() { return 0; }
    // Goes through the virtual GetState, so overriding that alone changes this answer; here 0 is
    // compared with 1 and gives false.
    virtual bool IsLoggedIn() { return GetState() == 1; }
    virtual const char* GetSessionText() { return ""; }
};

class OSFBConnect : public IGFBConnect
{
public:
    // The caller owns the new object and can delete it through the base pointer, since the
    // destructor is virtual.
    static IGFBConnect* Create() { return new OSFBConnect(); }
};

class IGBannersManager
{
public:
    IGBannersManager(IGGraphics2D* graphics, IGTextureManager* textures, const char* gameId, const char* platformId,
                     int bannerWidth, int bannerHeight)
        : mGraphics(graphics), mTextures(textures), mGameId(gameId), mPlatformId(platformId),
          mBannerWidth(bannerWidth), mBannerHeight(bannerHeight), mListener(nullptr)
    {
    }
    virtual ~IGBannersManager() {}
    // Kept as an untyped pointer that this class neither calls nor frees.
    void SetResultListener(void* listener) { mListener = listener; }
    // Remembers the local banner list; the stand-in draws no atlas.
    virtual void InitAtlas(const char* localList) { mLocalList = IGString(localList); }

    IGGraphics2D* mGraphics;       // not owned
    IGTextureManager* mTextures;   // not owned
    IGString mGameId, mPlatformId;
    int mBannerWidth, mBannerHeight;
    void* mListener;
    IGString mLocalList;
};

class IGTolGlobalTop
{
public:
    IGTolGlobalTop(const char* baseUrl, const char* gameId, const char* key)
        : mBaseUrl(baseUrl), mGameId(gameId), mKey(key)
    {
    }
    virtual ~IGTolGlobalTop() {}

    IGString mBaseUrl, mGameId, mKey;
};
