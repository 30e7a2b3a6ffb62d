/*
 * Loads texture lists from XML and, when a list asks for it, keeps a one-bit mask made from the
 * same image. LoadTextures first looks for a texture it already holds, then decodes the image once
 * and feeds both the mask and the GL upload from it. The masks sit in mMasks, searched in order
 * and keyed by texture pointer, so an entry has to go before its texture does; Remove and the
 * destructor keep to that. A point is tested by passing the result of FindMask to TestLinkMask.
 */
#include "game/shell/GTextureManager.h"

#include <new>
#include <stdlib.h>
#include <string.h>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGTexture.h"

namespace
{
// A missing attribute gives 0, and so does text that does not start with a number.
int AttributeInt(OSXMLElement* element, const char* name)
{
    const char* value = element->GetAttribute(name);
    return value ? atoi(value) : 0;
}

// 0: GL texture only; 1 ("m"): mask only; 2 ("im"): both.
int LoadKind(const char* typeLoad)
{
    if (typeLoad && strcmp(typeLoad, "m") == 0)
        return 1;
    if (typeLoad && strcmp(typeLoad, "im") == 0)
        return 2;
    return 0;
}

// The mask of a decoded list image, or null: masks are read from four-byte pixels only, and an image
// without pixels has nothing to mask.
SLinkMaskBits* BuildMask(const IGRawImage* image, const char* path)
{
    if (!image || !image->mPixels || image->mWidth <= 0 || image->mHeight <= 0)
    {
        OSLog("GTextureManager - %s: no pixels, no hit mask", path);
        return nullptr;
    }
    if (image->mFormat != PF_RGBA8888)
    {
        OSLog("GTextureManager - %s: hit masks need RGBA8888 pixels, no hit mask", path);
        return nullptr;
    }
    SLinkMaskBits* mask = new (std::nothrow) SLinkMaskBits();
    // When Build fails the half-made mask is deleted, so the caller sees a plain null.
    if (mask && !mask->Build(image->mPixels, image->mWidth, image->mHeight))
    {
        OSLog("GTextureManager - %s: out of memory for the hit mask", path);
        delete mask;
        mask = nullptr;
    }
    return mask;
}
} // namespace

GTextureManager::GTextureManager(IGGraphics2D* graphics) : IGTextureManager(graphics) {}

GTextureManager::~GTextureManager()
{
    for (int i = 0; i < mMasks.mCount; ++i)
        delete mMasks.mElements[i].mask;
    mMasks.Clear();
}

IGTexture* GTextureManager::LoadTextures(const char* path, IGTextureLoadCallback /*callback*/, void* /*context*/)
{
    int index = 0;
    if (FindByName(path, index))
    {
        // Each load of a list already held adds a reference and hands out the same pointer.
        mTextures.mElements[index]->mRefCount++;
        return mTextures.mElements[index];
    }
    OSXMLDocument document;
    if (!path || !document.LoadFile(path))
        return nullptr;
    OSXMLElement* root = document.GetRootElement();
    OSXMLElement* textures = root ? root->FirstChildElement("textures") : nullptr;
    OSXMLElement* element = textures ? textures->FirstChildElement("texture") : nullptr;
    if (!element)
        return nullptr;

    const char* file = element->GetAttribute("file");
    // Textures are stored below under the path of their list, so this second search finds an image
    // held under its own file name.
    if (FindByName(file, index))
    {
        mTextures.mElements[index]->mRefCount++;
        return mTextures.mElements[index];
    }

    // From here on the texture is returned even if its image fails to decode; its size and frames
    // still come from the XML.
    IGTexture* texture = Append();
    if (!texture)
        return nullptr;
    texture->mRefCount = 1;
    int kind = LoadKind(element->GetAttribute("type_load"));
    int count = AttributeInt(element, "count");
    texture->mAtlasId = AttributeInt(element, "id");
    texture->mWidth = AttributeInt(element, "w");
    texture->mHeight = AttributeInt(element, "h");
    texture->mName = IGString(path);
    // A count outside 1 to 65535 gives no frames: 70000 ends up the same as a missing attribute.
    texture->mFrames.Resize(count > 0 && count <= 0xFFFF ? count : 0);

    IGRawImage* image = file ? OSLoadImage(file, PixelFormatFromName(element->GetAttribute("pixel_format"))) : nullptr;
    if (!image)
        OSLog("GTextureManager::LoadTextures - image %s not loaded", file ? file : "(none)");

    if (kind == 1 || kind == 2)
    {
        // A mask that could not be built still gets an entry, with a null mask. If the entry
        // itself cannot be stored, the mask has no owner and is deleted at once.
        SLinkMask entry = {texture, image ? BuildMask(image, path) : nullptr};
        if (!mMasks.PushBack(entry))
            delete entry.mask;
    }
    // An empty image (unknown extension) would upload as a GL name that draws untextured.
    if ((kind == 0 || kind == 2) && image && image->mPixels && mGraphics)
        texture->mGLName = mGraphics->CreateTexture(image, false);
    delete image;

    ReadFrames(texture, root->FirstChildElement("images"));
    return texture;
}

// The position must point into the live texture array. The mask is removed first, while the
// position can still be read for the key.
void GTextureManager::Remove(IGTexture** position)
{
    if (!position || position < mTextures.mElements || position >= mTextures.mElements + mTextures.mCount)
        return;
    // The mask goes with its texture whether or not a renderer is set.
    RemoveMask(*position);
    IGTextureManager::Remove(position);
}

void GTextureManager::RemoveMask(IGTexture* texture)
{
    for (int i = 0; i < mMasks.mCount; ++i)
    {
        if (mMasks.mElements[i].texture != texture)
            continue;
        delete mMasks.mElements[i].mask;
        mMasks.Remove(i);
        return;
    }
}

GTextureManager::SLinkMask* GTextureManager::FindLinkMask(const IGTexture* texture)
{
    for (int i = 0; i < mMasks.mCount; ++i)
        if (mMasks.mElements[i].texture == texture)
            return &mMasks.mElements[i];
    return nullptr;
}

SLinkMaskBits* GTextureManager::FindMask(const IGTexture* texture)
{
    SLinkMask* entry = FindLinkMask(texture);
    return entry ? entry->mask : nullptr;
}

bool GTextureManager::TestLinkMask(const SLinkMaskBits* mask, int x, int y)
{
    if (!mask || !mask->mBits || x < 0 || y < 0 || x >= mask->mWidth || y >= mask->mHeight)
        return false;
    // Rows are mStride bytes long and the lowest bit of a byte is its leftmost pixel. With a
    // stride of 2, pixel (10, 3) is bit 3 * 16 + 10 = 58, which is bit 2 of byte 7.
    int i = y * mask->mStride * 8 + x;
    return (mask->mBits[i / 8] >> (i % 8)) & 1;
}
