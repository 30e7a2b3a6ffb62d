/*
 * Creates, shares, reloads and frees textures. Each creating call appends a record to mTextures,
 * fills in sizes and frames, and asks mGraphics for the GL object; with a null mGraphics the GL
 * name stays 0. LoadTextures reuses a record with the same name and raises its count, while
 * Release and ReleaseByName lower it and pass the slot to Remove. UnloadAll drops only the GL
 * objects and ReloadAll works on the same records, so IGTexture pointers held elsewhere survive
 * that pair of calls.
 */
#include "engine/render/IGTextureManager.h"

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGRestoreListener.h"
#include "engine/render/IGTexture.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Sizes, coordinates and pivots far beyond any texture are clamped to this, so that a sum of two
// never overflows and every value stays exact as a float.
const int kMaxFrameValue = 1 << 24;
// Frame ids address 16 bits of frame index.
const int kMaxFrames = 0x10000;

// A decimal attribute clamped to [low, high]; 0 when missing.
int AttributeInt(OSXMLElement* element, const char* name, int low, int high)
{
    const char* value = element->GetAttribute(name);
    if (!value)
        return 0;
    // strtoll parses into 64 bits and saturates there, so an overlong number is clamped instead of
    // wrapping in the cast: "99999999" read through FrameValue becomes 16777216. Text that is no
    // number gives 0.
    long long n = strtoll(value, nullptr, 10);
    return n < low ? low : n > high ? high : (int)n;
}

int AttributeInt(OSXMLElement* element, const char* name)
{
    return AttributeInt(element, name, INT_MIN, INT_MAX);
}

int FrameValue(OSXMLElement* element, const char* name)
{
    return AttributeInt(element, name, -kMaxFrameValue, kMaxFrameValue);
}

int CountElements(OSXMLElement* parent, const char* name, int limit)
{
    int n = 0;
    for (OSXMLElement* e = parent ? parent->FirstChildElement(name) : nullptr; e && n < limit;
         e = e->NextSiblingElement(name))
        ++n;
    return n;
}

// The first "texture" of the root's "textures", or null.
OSXMLElement* FirstTextureElement(OSXMLElement* root)
{
    OSXMLElement* textures = root ? root->FirstChildElement("textures") : nullptr;
    return textures ? textures->FirstChildElement("texture") : nullptr;
}
} // namespace

IGTextureManager::IGTextureManager(IGGraphics2D* graphics) : mGraphics(graphics), mDefaultPixelFormat(PF_RGBA8888) {}

IGTextureManager::~IGTextureManager()
{
    for (int i = 0; i < mTextures.mCount; ++i)
    {
        DeleteGLObjects(mTextures.mElements[i]);
        delete mTextures.mElements[i];
    }
    mTextures.Clear();
}

int IGTextureManager::PixelFormatFromName(const char* name, int fallback)
{
    if (!name)
        return fallback;
    if (strcmp(name, "RGBA4444") == 0)
        return PF_RGBA4444;
    if (strcmp(name, "A8") == 0)
        return PF_A8;
    if (strcmp(name, "PF_RGB565") == 0)
        return PF_RGB565;
    if (strcmp(name, "PF_RGB5A1") == 0)
        return PF_RGB5A1;
    return fallback;
}

void IGTextureManager::ReadFrames(IGTexture* texture, OSXMLElement* images)
{
    OSXMLElement* element = images ? images->FirstChildElement("image") : nullptr;
    // Elements and frames advance together and the shorter side ends the loop: with 10 frames and
    // 8 image elements the last 2 frames stay as Resize made them, and with 12 elements the last 2
    // are ignored. The texture's mWidth and mHeight must be set before the call.
    for (int i = 0; i < texture->mFrames.mCount && element; ++i, element = element->NextSiblingElement("image"))
    {
        IGImage& frame = texture->mFrames.mElements[i];
        frame.mTexture = texture;
        frame.mWidth = FrameValue(element, "w");
        frame.mHeight = FrameValue(element, "h");
        frame.mX = FrameValue(element, "x");
        frame.mY = FrameValue(element, "y");
        frame.mPivotX = FrameValue(element, "px");
        frame.mPivotY = FrameValue(element, "py");
        frame.SetTexCoords((float)texture->mWidth, (float)texture->mHeight);
    }
}

// Gives null when the vector cannot grow, after deleting the record, so callers must test the
// result. Otherwise the record belongs to mTextures and starts with a count of 0.
IGTexture* IGTextureManager::Append()
{
    IGTexture* texture = new IGTexture();
    if (!mTextures.PushBack(texture))
    {
        delete texture;
        return nullptr;
    }
    return texture;
}

// 0 and -1 mark objects that were not made. The fields keep their old values here; Remove and the
// destructor delete the record right after this call.
void IGTextureManager::DeleteGLObjects(IGTexture* texture)
{
    if (!mGraphics || !texture)
        return;
    if (texture->mGLName != 0)
        mGraphics->DeleteTexture(texture->mGLName);
    if (texture->mRenderTarget != -1)
        mGraphics->DeleteRenderTarget(texture->mRenderTarget);
}

IGTexture* IGTextureManager::CreateFromImage(IGRawImage* image)
{
    if (!image)
        return nullptr;
    // Taken before padding, because the frame must cover only the picture. If padding turns 100 x
    // 60 into 128 x 64, the frame stays 100 x 60 while the size given to SetTexCoords is 128 x 64.
    int width = image->mWidth;
    int height = image->mHeight;
    if (!image->PadToPowerOfTwo())
        return nullptr;
    IGTexture* texture = Append();
    if (!texture)
        return nullptr;
    texture->mWidth = image->mWidth;
    texture->mHeight = image->mHeight;
    if (mGraphics)
        texture->mGLName = mGraphics->CreateTexture(image, false);
    texture->mFrames.Resize(1);
    IGImage& frame = texture->mFrames.mElements[0];
    frame.mTexture = texture;
    frame.mWidth = width;
    frame.mHeight = height;
    frame.SetTexCoords((float)texture->mWidth, (float)texture->mHeight);
    return texture;
}

IGTexture* IGTextureManager::LoadTextures(const char* path, IGTextureLoadCallback callback, void* context)
{
    OSLog("IGTextureManager::LoadTextures %s", path);
    int index = 0;
    // A list already loaded is shared: only its count rises, and the file is not read again nor
    // the callback called. A null path never matches.
    if (FindByName(path, index))
    {
        mTextures.mElements[index]->mRefCount++;
        return mTextures.mElements[index];
    }
    OSXMLDocument document;
    OSXMLElement* root = document.LoadFile(path) ? document.GetRootElement() : nullptr;
    OSXMLElement* element = FirstTextureElement(root);
    if (!element)
    {
        OSLog("IGTextureManager::LoadTextures - texture list %s not loaded", path ? path : "(none)");
        return nullptr;
    }

    IGTexture* texture = Append();
    if (!texture)
        return nullptr;
    texture->mRefCount = 1;
    texture->mAtlasId = AttributeInt(element, "id");
    int count = AttributeInt(element, "count");
    texture->mWidth = FrameValue(element, "w");
    texture->mHeight = FrameValue(element, "h");
    texture->mName = IGString(path);
    // A count past what frame ids address keeps the frames the list holds.
    if (count > 0xFFFF)
        count = CountElements(root->FirstChildElement("images"), "image", kMaxFrames);
    // A count of 70000 over a list of 12 images ends as 12 frames; a negative or missing count
    // gives none. Up to 65535 the attribute is taken as written, whatever the list holds.
    texture->mFrames.Resize(count > 0 ? count : 0);

    const char* file = element->GetAttribute("file");
    IGRawImage* image = file ? OSLoadImage(file, PixelFormatFromName(element->GetAttribute("pixel_format"))) : nullptr;
    if (!image)
        OSLog("IGTextureManager::LoadTextures - image %s not loaded", file ? file : "(none)");
    // Runs before the upload, so changes the callback makes to the pixels reach the GL texture. It
    // must not keep the pointer, since the image is deleted below.
    if (callback)
        callback(context, image);
    // An unknown extension decodes to an empty image: uploading it would give a GL name whose
    // quads draw untextured, so the texture keeps GL name 0 and draws nothing.
    if (image && image->mPixels && mGraphics)
        texture->mGLName = mGraphics->CreateTexture(image, false);
    delete image;

    ReadFrames(texture, root->FirstChildElement("images"));
    return texture;
}

IGTexture* IGTextureManager::CreateEmpty(int width, int height, IGRestoreListener* listener)
{
    IGTexture* texture = Append();
    if (!texture)
        return nullptr;
    texture->mWidth = width;
    texture->mHeight = height;
    IGRawImage blank;
    if (mGraphics && blank.Allocate(width, height, PF_RGBA8888))
        texture->mGLName = mGraphics->CreateTexture(&blank, false);
    texture->mFrames.Resize(1);
    IGImage& frame = texture->mFrames.mElements[0];
    frame.mTexture = texture;
    frame.mWidth = width;
    frame.mHeight = height;
    frame.mPivotX = width / 2;
    frame.mPivotY = height / 2;
    frame.SetTexCoords((float)width, (float)height);
    texture->mRestoreListener = listener;
    return texture;
}

void IGTextureManager::ReloadTexture(IGTexture* texture)
{
    if (!texture)
        return;
    if (texture->mRestoreListener)
    {
        texture->mRestoreListener->OnRestore(texture);
        return;
    }
    if (texture->mName.IsEmpty() || !mGraphics)
        return;
    OSXMLDocument document;
    IGRawImage* image = nullptr;
    if (document.LoadFile(texture->mName.CStr()))
    {
        OSXMLElement* element = FirstTextureElement(document.GetRootElement());
        if (!element)
            return;
        const char* file = element->GetAttribute("file");
        if (file)
            image = OSLoadImage(file, PixelFormatFromName(element->GetAttribute("pixel_format"), mDefaultPixelFormat));
    }
    else
    {
        image = OSLoadImage(texture->mName.CStr(), mDefaultPixelFormat);
    }
    // Only the GL name changes; size and frames stay as first loaded. The old name is overwritten,
    // not deleted, so its GL object must already be gone, as after UnloadAll.
    if (image && image->mPixels)
        texture->mGLName = mGraphics->CreateTexture(image, false);
    delete image;
}

IGTexture* IGTextureManager::CreateRenderTarget(int width, int height, IGRestoreListener* listener)
{
    IGTexture* texture = CreateEmpty(width, height, listener);
    if (texture && mGraphics)
        texture->mRenderTarget = mGraphics->CreateRenderTarget(texture->mGLName);
    return texture;
}

// Gives an existing record a new blank GL texture at its stored size, then a render target built
// on that texture, in this order. Frames and count are kept, so pointers to the record stay valid.
void IGTextureManager::RecreateEmpty(IGTexture* texture)
{
    if (!texture || !mGraphics)
        return;
    IGRawImage blank;
    if (blank.Allocate(texture->mWidth, texture->mHeight, PF_RGBA8888))
        texture->mGLName = mGraphics->CreateTexture(&blank, false);
    texture->mRenderTarget = mGraphics->CreateRenderTarget(texture->mGLName);
}

IGTexture* IGTextureManager::LoadFontTexture(IGFont* font)
{
    if (!font)
        return nullptr;
    IGTexture* texture = Append();
    if (!texture)
        return nullptr;
    texture->mAtlasId = -1;
    texture->mName = font->mPageFile;
    font->mPageTexture = texture;

    IGRawImage* image = OSLoadImage(font->mPageFile.CStr(), PF_RGBA8888);
    if (!image || image->mWidth <= 0 || image->mHeight <= 0)
    {
        // Without a page size the glyphs get no frames and draw nothing.
        OSLog("Eroor loading font texture - %s", font->mPageFile.CStr());
        delete image;
        return texture;
    }
    if (mGraphics)
        texture->mGLName = mGraphics->CreateTexture(image, false);
    texture->mWidth = image->mWidth;
    texture->mHeight = image->mHeight;
    delete image;

    // The first pass counts the glyphs that have an area, so the frame array is sized once and
    // does not move while it is filled. A space of width 0 gets no frame.
    int kept = 0;
    for (int i = 0; i < font->mChars.mPairs.mCount; ++i)
    {
        const IGCharDef& glyph = font->mChars.mPairs.mElements[i].second;
        if (glyph.width >= 1 && glyph.height >= 1)
            ++kept;
    }
    texture->mFrames.Resize(kept);
    // If the array could not grow to kept, no glyph is given a frame index, since the pass below
    // writes without checking k.
    if (texture->mFrames.mCount != kept)
        return texture;

    float W = (float)texture->mWidth;
    float H = (float)texture->mHeight;
    int k = 0;
    for (int i = 0; i < font->mChars.mPairs.mCount; ++i)
    {
        IGCharDef& glyph = font->mChars.mPairs.mElements[i].second;
        if (glyph.width < 1 || glyph.height < 1)
            continue;
        IGImage& frame = texture->mFrames.mElements[k];
        frame.mTexture = texture;
        frame.mWidth = glyph.width;
        frame.mHeight = glyph.height;
        frame.mX = glyph.x;
        float left = glyph.x / W;
        float right = (glyph.x + glyph.width) / W;
        float bottom, top; // v of corners 0, 1 and of corners 2, 3
        // Both branches cover the same glyph box with v running opposite ways. With H 256, y 10
        // and height 20, a flipped font gets top 10/256 and bottom 30/256; otherwise bottom is
        // 226/256, top is 246/256 and frame.mY is 246.
        if (font->mFlipped)
        {
            frame.mY = glyph.y;
            frame.mPivotX = frame.mPivotY = 0;
            top = glyph.y / H;
            bottom = (glyph.y + glyph.height) / H;
        }
        else
        {
            frame.mY = texture->mHeight - glyph.y;
            frame.mPivotX = 0;
            frame.mPivotY = glyph.height;
            bottom = (H - glyph.y - glyph.height) / H;
            top = (H - glyph.y) / H;
        }
        const float coords[8] = {left, bottom, right, bottom, left, top, right, top};
        memcpy(frame.mTexCoords, coords, sizeof(coords));
        glyph.frame = k;
        ++k;
    }
    return texture;
}

void IGTextureManager::ReleaseByName(const char* name)
{
    if (!name)
        return;
    for (int i = 0; i < mTextures.mCount; ++i)
    {
        IGTexture* texture = mTextures.mElements[i];
        if (texture->mName.IsEmpty() || strcmp(texture->mName.CStr(), name) != 0)
            continue;
        if (--texture->mRefCount <= 0)
        {
            // Remove takes an element out of the array this loop walks, so the search must end
            // here.
            Remove(&mTextures.mElements[i]);
            return;
        }
    }
}

void IGTextureManager::Release(IGTexture* texture)
{
    // The pointer is only compared, not followed, so one the manager does not hold is ignored. A
    // texture from CreateEmpty has count 0, drops to -1 and goes at its first Release, just as a
    // list loaded once goes from 1 to 0.
    IGTexture** position = FindPosition(texture);
    if (!position)
        return;
    if (--texture->mRefCount < 1)
        Remove(position);
}

// Records, names, frames and counts stay, and mGLName keeps its old value until a reload stores a
// new one.
void IGTextureManager::UnloadAll()
{
    for (int i = 0; i < mTextures.mCount; ++i)
        DeleteGLObjects(mTextures.mElements[i]);
}

void IGTextureManager::ReloadAll(int /*unused*/)
{
    if (!mGraphics)
        return;
    for (int i = 0; i < mTextures.mCount; ++i)
        ReloadTexture(mTextures.mElements[i]);
}

void IGTextureManager::Remove(IGTexture** position)
{
    if (!position)
        return;
    int index = (int)(position - mTextures.mElements);
    if (index < 0 || index >= mTextures.mCount)
        return;
    IGTexture* texture = *position;
    // The GL names are read from the record, so it is deleted after them. Pointers into mElements,
    // position included, must not be used after the removal.
    DeleteGLObjects(texture);
    delete texture;
    mTextures.Remove(index);
}

bool IGTextureManager::FindByName(const char* name, int& index) const
{
    if (!name)
        return false;
    for (int i = 0; i < mTextures.mCount; ++i)
    {
        const IGTexture* texture = mTextures.mElements[i];
        if (!texture->mName.IsEmpty() && strcmp(texture->mName.CStr(), name) == 0)
        {
            index = i;
            return true;
        }
    }
    return false;
}

IGTexture** IGTextureManager::FindPosition(IGTexture* texture)
{
    for (int i = 0; i < mTextures.mCount; ++i)
        if (mTextures.mElements[i] == texture)
            return &mTextures.mElements[i];
    return nullptr;
}

IGImage* IGTextureManager::FindAtlasFrame(u32 frameId)
{
    // The atlas id is the signed upper half: 0xFFFF0000 is frame 0 of atlas -1.
    s32 atlas = (s16)(u16)(frameId >> 16);
    // 0x00020005 means frame 5 of atlas 2. The first texture with that id decides, even when its
    // GetFrame gives null; atlas ids outside -32768 to 32767 cannot be reached.
    for (int i = 0; i < mTextures.mCount; ++i)
        if (mTextures.mElements[i]->mAtlasId == atlas)
            return mTextures.mElements[i]->GetFrame((int)(frameId & 0xFFFF));
    return nullptr;
}
