/*
 * Turns a banner list into pictures packed in one atlas texture and reports each step to a
 * listener. Start takes the offline path through OnError, which keeps only banners whose pictures
 * are already cached. OnComplete takes the download path: the first answer is the list, later ones
 * are pictures, and LoadNextBanner requests them one at a time and saves the files at the end.
 * Both paths share mCurrentIndex, where -1 means that no list has been taken in yet, and both
 * redraw the atlas before announcing a banner.
 */
#include "engine/online/IGBannersManager.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/IGJSONData.h"
#include "engine/core/IGMD5.h"
#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/online/IGBannerInformation.h"
#include "engine/online/IGHTTP.h"
#include "engine/online/IGLogText.h"
#include "engine/online/IGOnlineSettings.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGImageCache.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRenderState.h"
#include "engine/render/IGTexture.h"
#include "engine/render/IGTextureManager.h"

namespace
{
const s32 kCacheMaxAge = 86400;
const char kCachedListFile[] = "banners.xml";
const char kImageCacheFile[] = "moregames.dat";
const char kServerTimeFile[] = "lastbannersupdatetime_server.dat";
const char kClientTimeFile[] = "lastbannersupdatetime_client.dat";

// The text of the named child element; "" when the child or its text is missing.
IGString ChildText(OSXMLElement* element, const char* name)
{
    // A missing child and an empty one give the same result, so a caller that must tell them apart
    // looks up the child itself, as ParseBannersXML does for "site-url".
    OSXMLElement* child = element ? element->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return IGString(text ? text : "");
}

// Puts a slot back to default values with a size of 1 x 1, the state it keeps until DrawBanners
// has a picture for it.
void ResetFrame(IGImage& frame)
{
    frame = IGImage();
    frame.mWidth = 1;
    frame.mHeight = 1;
}
} // namespace

IGBannersManager::IGBannersManager(IGGraphics2D* graphics, IGTextureManager* textures, IGString gameId,
                                   IGString platformId, int bannerWidth, int bannerHeight)
    : mTextures(textures), mGraphics(graphics), mHTTP(nullptr), mAtlas(nullptr), mSlotCount(0),
      mBannerWidth(bannerWidth), mBannerHeight(bannerHeight), mListener(nullptr), mGameId(gameId),
      mPlatformId(platformId), mCurrentIndex(-1), mImageCache(nullptr), mSiteUrl(IGOnlineSettings::GetMakerURL()),
      mErrorFlag(false)
{
    // Whole banners that fit the square: 256 x 128 gives 4 columns times 8 rows, so 32 slots. A
    // size of zero or less, or one above 1024, leaves no slots and therefore no banners.
    if (bannerWidth > 0 && bannerHeight > 0)
        mSlotCount = (kAtlasSize / bannerWidth) * (kAtlasSize / bannerHeight);
    if (!mTextures)
        return;
    // Passing this object as the listener is what lets OnRestore redraw the atlas. Without a
    // texture manager or a render target mAtlas stays null, which the drawing methods check.
    mAtlas = mTextures->CreateRenderTarget(kAtlasSize, kAtlasSize, this);
    if (!mAtlas)
        return;
    mAtlas->mAtlasId = kAtlasId;
    mAtlas->mFrames.Resize(mSlotCount);
    for (int i = 0; i < mAtlas->mFrames.mCount; i++)
        ResetFrame(mAtlas->mFrames.mElements[i]);
}

IGBannersManager::~IGBannersManager()
{
    // The atlas goes back to the texture manager rather than being deleted, as it is not owned
    // here.
    if (mTextures && mAtlas)
        mTextures->Release(mAtlas);
    mAtlas = nullptr;
    for (int i = 0; i < mBanners.mCount; i++)
        delete mBanners.mElements[i];
    mBanners.Clear();
    delete mImageCache;
    delete mHTTP;
}

IGString IGBannersManager::FilePath(const char* name) const
{
    return mFileFolder + IGString(name);
}

void IGBannersManager::InitAtlas(IGString localList)
{
    mLocalList = localList;
    if (mGraphics && mAtlas)
        mGraphics->ClearRenderTarget(mAtlas, 0.0f, 0.0f, 0.0f, 0.0f);
}

void IGBannersManager::Start()
{
    FreeBanners();
    // OnError reads the stored files only while the index is -1; with another value it would just
    // report an error.
    mCurrentIndex = -1;
    if (!mImageCache)
    {
        // The cache is made once and keeps the path it is given here, so SetFileFolder has to be
        // called before the first Start.
        mImageCache = new IGImageCache(FilePath(kImageCacheFile).CStr(), kCacheMaxAge);
        mImageCache->Load();
    }
    OnError(0);
}

void IGBannersManager::FreeBanners()
{
    for (int i = 0; i < mBanners.mCount; i++)
        delete mBanners.mElements[i];
    mBanners.Clear();
    if (!mAtlas)
        return;
    // Frames of banners that are gone must not draw the old pictures.
    for (int i = 0; i < mAtlas->mFrames.mCount; i++)
        ResetFrame(mAtlas->mFrames.mElements[i]);
    if (mGraphics)
        mGraphics->ClearRenderTarget(mAtlas, 0.0f, 0.0f, 0.0f, 0.0f);
}

bool IGBannersManager::IsUsableImage(const IGRawImage* image)
{
    return image && image->mPixels && image->mWidth > 0 && image->mHeight > 0;
}

bool IGBannersManager::HasBannerImage(int index) const
{
    return index >= 0 && index < mBanners.mCount && mBanners.mElements[index]->mImage;
}

IGString IGBannersManager::GetBannerURL(int index, IGString platformId)
{
    if (index < 0 || index >= mBanners.mCount)
        return IGString();
    IGString url = mBanners.mElements[index]->FindURL(platformId);
    // An empty result passes through without a log line; only an address that is listed but not
    // openable is logged.
    if (!url.IsEmpty() && !OSIsOpenableURL(url.CStr()))
    {
        OSLog("IGBannersManager: banner address refused: %s", IGLogText(url).CStr());
        return IGString();
    }
    return url;
}

// Does nothing without a listener, so loading can go on while no screen is open.
void IGBannersManager::SendError(const char* key)
{
    if (!mListener)
        return;
    IGJSONData info(key);
    mListener->OnError(info);
}

void IGBannersManager::SendNotice(const char* key, int value)
{
    if (!mListener)
        return;
    IGJSONData notice(key, value);
    mListener->OnComplete(notice);
}

bool IGBannersManager::ParseBannersText(const char* text, int length)
{
    // The list is read with its length: a zero byte inside would cut it short unseen.
    if (!text || length <= 0 || memchr(text, 0, static_cast<size_t>(length)))
        return false;
    // Parse takes text without a length, so the bytes are first copied into a string of their own.
    IGString terminated(text, length);
    OSXMLDocument document;
    if (!document.Parse(terminated.CStr()))
        return false;
    return ParseBannersXML(&document);
}

bool IGBannersManager::ParseLocalList()
{
    OSXMLDocument document;
    if (mLocalList.IsEmpty() || !document.LoadFile(mLocalList.CStr()))
        return false;
    return ParseBannersXML(&document);
}

// Appends to mBanners, and the slot limit counts banners already there, so callers start from an
// emptied list. It fails only when the root or its "games" element is missing; an empty "games" is
// a valid list of no banners.
bool IGBannersManager::ParseBannersXML(OSXMLDocument* document)
{
    OSXMLElement* root = document ? document->GetRootElement() : nullptr;
    OSXMLElement* games = root ? root->FirstChildElement("games") : nullptr;
    if (!games)
        return false;
    for (OSXMLElement* game = games->FirstChildElement("game"); game && mBanners.mCount < mSlotCount;
         game = game->NextSiblingElement("game"))
    {
        IGBannerInformation* banner = new IGBannerInformation();
        banner->mGameId = ChildText(game, "game-id");
        banner->mGameName = ChildText(game, "game-name");
        banner->mBannerId = ChildText(game, "banner-id");
        OSXMLElement* bannerId = game->FirstChildElement("banner-id");
        const char* update = bannerId ? bannerId->GetAttribute("update") : nullptr;
        // Only a value that reads as the number 1 asks for a fresh image; "0", "yes" or a missing
        // attribute does not.
        banner->mUpdate = update && atoi(update) == 1;
        OSXMLElement* urls = game->FirstChildElement("urls");
        for (OSXMLElement* url = urls ? urls->FirstChildElement("url") : nullptr; url;
             url = url->NextSiblingElement("url"))
        {
            IGPair<IGString, IGString> pair{ChildText(url, "platform-id"), ChildText(url, "url")};
            OSLog("url %s", IGLogText(pair.second).CStr());
            OSLog("url ig %s", IGLogText(pair.second).CStr());
            banner->mUrls.PushBack(pair);
        }
        // Ownership passes to the list only when the push succeeds, so a failed one deletes the
        // banner here and ends the reading of games.
        if (!mBanners.PushBack(banner))
        {
            delete banner;
            break;
        }
    }
    OSXMLElement* lastUpdated = root->FirstChildElement("last-updated");
    if (lastUpdated)
    {
        IGString text = ChildText(root, "last-updated");
        // The added one writes the string's terminator as well, so an empty text still gives a
        // file of one byte.
        OSWriteFile(FilePath(kServerTimeFile).CStr(), text.CStr(), text.Length() + 1);
    }
    if (root->FirstChildElement("site-url"))
    {
        IGString site = ChildText(root, "site-url");
        // A refused address leaves the earlier mSiteUrl in place, at first the one from the online
        // settings.
        if (OSIsOpenableURL(site.CStr()))
            mSiteUrl = site;
        else
            OSLog("IGBannersManager: site address refused: %s", IGLogText(site).CStr());
    }
    return true;
}

void IGBannersManager::OnError(int code)
{
    (void)code;
    // The flag makes the next OnComplete return without using its data. Start also sets it,
    // because it comes through here.
    mErrorFlag = true;
    if (mCurrentIndex != -1 || !mImageCache)
    {
        SendError("OSHTTP Error");
        return;
    }
    int size = 0;
    u8* data = nullptr;
    bool parsed = false;
    if (OSReadFile(FilePath(kCachedListFile).CStr(), &size, &data) && size > 0)
    {
        // The cached list comes first; the local list is read when the cached one is missing,
        // empty or unparsable.
        parsed = ParseBannersText(reinterpret_cast<const char*>(data), size);
        if (!parsed)
        {
            OSLog("IGBannersManager: cached banner list is damaged; reading the local list");
            FreeBanners();
        }
    }
    free(data);
    if (!parsed)
        parsed = ParseLocalList();
    if (!parsed)
    {
        SendError("OSHTTP Error");
        return;
    }

    // Banners without a usable cached picture are dropped before the count is announced, so the
    // indexes sent later run without gaps. With four banners listed and the second not cached, the
    // listener hears a count of 3 and then 0, 1 and 2. The index does not advance after a removal,
    // because the next banner has moved into its place.
    for (int i = 0; i < mBanners.mCount;)
    {
        if (IsUsableImage(mImageCache->GetImage(mBanners.mElements[i]->mBannerId)))
        {
            i++;
            continue;
        }
        if (mImageCache->HasImage(mBanners.mElements[i]->mBannerId))
            OSLog("IGBannersManager: cached image of banner %d cannot be used", i);
        delete mBanners.mElements[i];
        mBanners.Remove(i);
    }

    SendNotice("BannersNum", mBanners.mCount);
    for (int k = 0; k < mBanners.mCount; k++)
    {
        IGBannerInformation* banner = mBanners.mElements[k];
        delete banner->mImage;
        // GetImage is used without a null check because the loop above kept only banners with a
        // usable picture. The banner takes a clone since it deletes its own image.
        banner->mImage = mImageCache->GetImage(banner->mBannerId)->Clone();
        banner->mUpdate = false;
        // Drawing comes before the notice, so a listener that reacts at once finds the picture in
        // the atlas.
        DrawBanners();
        SendNotice("BannerLoaded", k);
    }
    // An index equal to the count marks the work as done; a later OnError then only reports, until
    // Start sets -1 again.
    mCurrentIndex = mBanners.mCount;
}

void IGBannersManager::OnComplete(int unused)
{
    (void)unused;
    OSLog("IGBannersManager::OnComplete");
    if (mErrorFlag)
    {
        OSLog("mIsErrorAndNeedStopLoad");
        mErrorFlag = false;
        return;
    }
    if (!mHTTP)
        return;
    const u8* data = mHTTP->GetData();
    int size = data ? mHTTP->GetDataSize() : 0;
    if (size < 0)
        size = 0;
    // The index tells what the answer holds: at -1 it is the banner list, otherwise the picture of
    // the banner at that index.
    if (mCurrentIndex == -1)
    {
        FreeBanners();
        mCurrentIndex = 0;
        IGString text(reinterpret_cast<const char*>(data), size);
        OSLog("%s", IGLogText(text).CStr());
        // The kept text is emptied first and set again only after a successful parse, so a bad
        // list can't replace the cached file.
        mListText = IGString();
        if (!ParseBannersText(text.mText, text.mLength))
        {
            SendError("No <games> node Error");
            return;
        }
        mListText = text;
        SendNotice("BannersNum", mBanners.mCount);
        LoadNextBanner();
        return;
    }
    if (mCurrentIndex < 0 || mCurrentIndex >= mBanners.mCount)
        return;
    IGBannerInformation* banner = mBanners.mElements[mCurrentIndex];
    IGRawImage* image = size > 0 ? OSLoadJpegFromMemory(data, static_cast<u32>(size)) : nullptr;
    // Data that does not decode leaves the banner's present image alone, and loading still moves
    // on to the next banner.
    if (image)
    {
        delete banner->mImage;
        banner->mImage = image;
        banner->mUpdate = false;
        if (mImageCache)
            mImageCache->Store(banner->mBannerId, image);
    }
    DrawBanners();
    SendNotice("BannerLoaded", mCurrentIndex);
    mCurrentIndex++;
    LoadNextBanner();
}

void IGBannersManager::LoadNextBanner()
{
    // Cached banners are handled in the loop, while one that needs a download sends its request
    // and leaves. With three banners and only the middle one uncached, the first pass draws 0 and
    // requests 1; OnComplete then moves the index to 2 and calls again, which draws 2 and falls
    // out of the loop to save.
    while (mCurrentIndex >= 0 && mCurrentIndex < mBanners.mCount)
    {
        IGBannerInformation* banner = mBanners.mElements[mCurrentIndex];
        IGRawImage* cached = mImageCache ? mImageCache->GetImage(banner->mBannerId) : nullptr;
        if (!banner->mUpdate && IsUsableImage(cached))
        {
            delete banner->mImage;
            banner->mImage = cached->Clone();
            DrawBanners();
            SendNotice("BannerLoaded", mCurrentIndex);
            mCurrentIndex++;
            continue;
        }
        IGString address = IGOnlineSettings::GetBannerImageAddress();
        if (mHTTP && !address.IsEmpty())
        {
            // The id is encoded because it becomes part of the address, where reserved characters
            // would change its meaning.
            address += URLEncode(banner->mBannerId);
            mHTTP->Open(address.CStr(), 30.0f);
            mHTTP->Send("");
            return;
        }
        // Reached when there is no client or no image address: the banner is passed over without a
        // notice.
        mCurrentIndex++;
    }
    // The text is emptied after saving, so each downloaded list is written once, and only after
    // all its banners have been gone through.
    if (mCurrentIndex < 0 || mListText.IsEmpty())
        return;
    OSWriteFile(FilePath(kCachedListFile).CStr(), mListText.mText, mListText.mLength);
    if (mImageCache)
        mImageCache->Save();
    u32 now = static_cast<u32>(static_cast<u64>(time(nullptr)));
    // The low 32 bits of the time are stored lowest byte first, whatever the machine's byte order:
    // 0x01020304 becomes 04 03 02 01.
    u8 stamp[4] = {static_cast<u8>(now), static_cast<u8>(now >> 8), static_cast<u8>(now >> 16),
                   static_cast<u8>(now >> 24)};
    OSWriteFile(FilePath(kClientTimeFile).CStr(), stamp, 4);
    mListText = IGString();
}

// Redraws the whole atlas from the images the banners hold, so it can be repeated after any change
// or after the texture is lost.
void IGBannersManager::DrawBanners()
{
    if (!mGraphics || !mTextures || !mAtlas)
        return;
    mGraphics->ClearRenderTarget(mAtlas, 0.0f, 0.0f, 0.0f, 0.0f);
    mGraphics->BeginRenderTarget(mAtlas);
    int perRow = mBannerWidth > 0 ? kAtlasSize / mBannerWidth : 1;
    // A banner wider than the atlas would give zero columns, and the modulo and division below
    // would then divide by zero.
    if (perRow < 1)
        perRow = 1;
    for (int i = 0; i < mBanners.mCount && i < mAtlas->mFrames.mCount; i++)
    {
        IGBannerInformation* banner = mBanners.mElements[i];
        // Skipping keeps the slot's place: later banners do not move up, so a frame index always
        // matches its banner index.
        if (!IsUsableImage(banner->mImage))
            continue;
        // Slots fill row by row: with 256 x 128 banners there are 4 per row, so banner 5 lies in
        // column 1 of row 1, at x 256 and y 128.
        int x = mBannerWidth * (i % perRow);
        int y = mBannerHeight * (i / perRow);
        // The texture pads its image in place; a copy keeps the banner's own size for redraws.
        IGRawImage* copy = banner->mImage->Clone();
        IGTexture* texture = copy ? mTextures->CreateFromImage(copy) : nullptr;
        delete copy;
        if (texture && texture->mFrames.mCount > 0)
        {
            IGRenderState state;
            state.Init();
            state.mKind = IG_RS_KIND_FRAME;
            state.mFlags = IG_RS_TRANSLATE | IG_RS_TEXTURED;
            state.mBlendMode = IG_BLEND_ALPHA;
            state.SetImage(&texture->mFrames.mElements[0]);
            state.mX = static_cast<float>(x);
            state.mY = static_cast<float>(y);
            state.mZ = 0.0f;
            mGraphics->BuildMatrix(&state);
            mGraphics->DrawQuad(&state);
        }
        if (texture)
            mTextures->Release(texture);
        IGImage& frame = mAtlas->mFrames.mElements[i];
        frame.mTexture = mAtlas;
        frame.mX = x;
        frame.mY = y;
        frame.mWidth = mBannerWidth;
        frame.mHeight = mBannerHeight;
        frame.mPivotX = static_cast<s32>(mBannerWidth * 0.5f);
        frame.mPivotY = static_cast<s32>(0.5f * mBannerHeight);
        frame.SetTexCoords(static_cast<float>(kAtlasSize), static_cast<float>(kAtlasSize));
    }
    mGraphics->EndRenderTarget();
}

void IGBannersManager::OnRestore(IGTexture* texture)
{
    (void)texture;
    // The render target is created again before drawing, since DrawBanners needs a texture to draw
    // into; the pictures come from the banners' own images.
    if (mTextures && mAtlas)
        mTextures->RecreateEmpty(mAtlas);
    DrawBanners();
}
