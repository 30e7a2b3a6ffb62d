/*
 * Holds one pixel buffer and sizes, copies, streams, converts and pads it. ByteSizeOf is the
 * common size check: Allocate, Read and PadToPowerOfTwo ask it before they allocate and give up on
 * -1. The load functions at the end let a decoder fill a new image, and OSLoadImage then runs
 * ConvertTo on the result. Sides, format and pixels describe one buffer, so code that replaces the
 * pixels must keep the other fields in step.
 */
#include "engine/render/IGRawImage.h"

#include "engine/core/IGStream.h"
#include "engine/core/OSLog.h"
#include "engine/render/OSJpegLoader.h"
#include "engine/render/OSPngLoader.h"

#include <stdlib.h>
#include <string.h>

namespace
{
int BytesPerPixel(int format)
{
    switch (format)
    {
    case PF_RGBA4444:
    case PF_RGB5A1:
    case PF_RGB565: return 2;
    case PF_A8: return 1;
    default: return 4;
    }
}

// Rounds up: 100 gives 128, 128 stays 128 and 0 gives 1. The loop ends for values up to 2^31,
// which covers every positive s32 side.
u32 NextPowerOfTwo(u32 value)
{
    u32 result = 1;
    while (result < value)
        result <<= 1;
    return result;
}

void PutU16(u8* out, u32 value)
{
    out[0] = (u8)(value & 0xFF);
    out[1] = (u8)((value >> 8) & 0xFF);
}

bool ReadU32(IGStream* stream, u32* value)
{
    u8 bytes[4];
    if (stream->Read(bytes, 4) != 4)
        return false;
    *value = (u32)bytes[0] | ((u32)bytes[1] << 8) | ((u32)bytes[2] << 16) | ((u32)bytes[3] << 24);
    return true;
}

bool WriteU32(IGStream* stream, u32 value)
{
    u8 bytes[4] = {(u8)value, (u8)(value >> 8), (u8)(value >> 16), (u8)(value >> 24)};
    return stream->Write(bytes, 4) == 4;
}
} // namespace

IGRawImage::IGRawImage() : mWidth(0), mHeight(0), mFormat(PF_RGBA8888), mPixels(nullptr) {}

IGRawImage::~IGRawImage()
{
    Free();
}

// Leaves mWidth and mHeight alone, so callers that want an empty image zero them as well.
void IGRawImage::Free()
{
    free(mPixels);
    mPixels = nullptr;
}

int IGRawImage::GetBytesPerPixel() const
{
    return BytesPerPixel(mFormat);
}

int IGRawImage::GetByteSize() const
{
    s64 size = ByteSizeOf(mWidth, mHeight, mFormat);
    return size < 0 ? 0 : (int)size;
}

// With both sides capped at 16384 the largest result is 16384 x 16384 x 4 = 2^30, so callers can
// narrow it to int. The 64-bit parameters let a u32 side read from a stream arrive as a large
// number and be refused.
s64 IGRawImage::ByteSizeOf(s64 width, s64 height, int format)
{
    if (width < 0 || height < 0 || width > IG_MAX_IMAGE_SIDE || height > IG_MAX_IMAGE_SIDE)
        return -1;
    return width * height * BytesPerPixel(format);
}

bool IGRawImage::Allocate(int width, int height, int format)
{
    Free();
    mWidth = mHeight = 0;
    mFormat = format;
    s64 size = ByteSizeOf(width, height, format);
    if (size < 0)
    {
        OSLog("IGRawImage::Allocate - size %d x %d refused", width, height);
        return false;
    }
    // A zero side succeeds with mPixels null, so null pixels alone do not mean failure.
    if (size > 0)
    {
        mPixels = (u8*)calloc((size_t)size, 1);
        if (!mPixels)
        {
            OSLog("IGRawImage::Allocate - out of memory for %d x %d", width, height);
            return false;
        }
    }
    mWidth = width;
    mHeight = height;
    return true;
}

// A source with sides but no pixels yields a zero-filled copy, because Allocate clears the new
// buffer. Null means the allocation was refused or failed; otherwise the caller owns the copy.
IGRawImage* IGRawImage::Clone() const
{
    IGRawImage* copy = new IGRawImage();
    if (!copy->Allocate(mWidth, mHeight, mFormat))
    {
        delete copy;
        return nullptr;
    }
    if (mPixels && copy->mPixels)
        memcpy(copy->mPixels, mPixels, (size_t)ByteSizeOf(mWidth, mHeight, mFormat));
    return copy;
}

bool IGRawImage::Read(IGStream* stream)
{
    u32 width = 0, height = 0, format = 0;
    Free();
    mWidth = mHeight = 0;
    if (!ReadU32(stream, &width) || !ReadU32(stream, &height) || !ReadU32(stream, &format))
        return false;
    s64 size = ByteSizeOf(width, height, (int)format);
    s64 left = (s64)stream->Size() - (s64)stream->Tell();
    // Comparing with the bytes left before allocating keeps a short stream from causing a large
    // allocation.
    if (size < 0 || size > left)
    {
        OSLog("IGRawImage::Read - image %u x %u does not fit the %lld bytes left", width, height, (long long)left);
        return false;
    }
    if (!Allocate((int)width, (int)height, (int)format))
        return false;
    if (size > 0 && stream->Read(mPixels, (int)size) != (int)size)
    {
        Free();
        mWidth = mHeight = 0;
        return false;
    }
    return true;
}

bool IGRawImage::Write(IGStream* stream) const
{
    bool ok = WriteU32(stream, (u32)mWidth) && WriteU32(stream, (u32)mHeight) && WriteU32(stream, (u32)mFormat);
    int size = GetByteSize();
    if (ok && size > 0)
    {
        if (mPixels)
            ok = stream->Write(mPixels, size) == size;
        else
        {
            // A sized image without pixels writes zeros, so the entry keeps its length.
            u8 zeros[256] = {0};
            // A size of 600 goes out as 256, 256 and 88 bytes.
            for (int done = 0; ok && done < size; done += (int)sizeof(zeros))
            {
                int n = size - done < (int)sizeof(zeros) ? size - done : (int)sizeof(zeros);
                ok = stream->Write(zeros, n) == n;
            }
        }
    }
    return ok;
}

// The input advances four bytes per pixel whatever mFormat says, so the pixels must still be four
// bytes wide; running this on a packed buffer would read past its end.
bool IGRawImage::ConvertTo(int format)
{
    int bpp = BytesPerPixel(format);
    if (bpp == 4 || !mPixels)
    {
        mFormat = format;
        return true;
    }
    s64 count = (s64)mWidth * mHeight;
    // Asks for at least one byte, since malloc(0) may return null and would pass for a lack of
    // memory.
    u8* out = (u8*)malloc((size_t)(count * bpp > 0 ? count * bpp : 1));
    if (!out)
    {
        OSLog("IGRawImage::ConvertTo - out of memory");
        return false;
    }
    const u8* in = mPixels;
    for (s64 i = 0; i < count; ++i, in += 4)
    {
        u32 r = in[0], g = in[1], b = in[2], a = in[3];
        switch (format)
        {
        // Bytes FF 80 40 FF pack to 0xF84F, stored low byte first as 4F F8.
        case PF_RGBA4444: PutU16(out + i * 2, (r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | (a >> 4)); break;
        // Alpha keeps one bit: 127 becomes 0 and 128 becomes 1.
        case PF_RGB5A1: PutU16(out + i * 2, (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a >= 128 ? 1 : 0)); break;
        case PF_RGB565: PutU16(out + i * 2, (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); break;
        // Only PF_A8 gets here, because four-byte targets returned above.
        default: out[i] = (u8)a; break;
        }
    }
    free(mPixels);
    mPixels = out;
    mFormat = format;
    return true;
}

// A 100 x 60 image becomes 128 x 64, and mWidth and mHeight then hold the padded sides, so a
// caller that needs the picture's own size must save it first.
bool IGRawImage::PadToPowerOfTwo()
{
    if (mWidth <= 0 || mHeight <= 0)
        return true;
    u32 newWidth = NextPowerOfTwo((u32)mWidth);
    u32 newHeight = NextPowerOfTwo((u32)mHeight);
    if (newWidth == (u32)mWidth && newHeight == (u32)mHeight)
        return true;
    int bpp = GetBytesPerPixel();
    s64 size = ByteSizeOf(newWidth, newHeight, mFormat);
    if (size < 0)
    {
        OSLog("IGRawImage::PadToPowerOfTwo - %u x %u refused", newWidth, newHeight);
        return false;
    }
    u8* padded = (u8*)malloc((size_t)size);
    if (!padded)
    {
        OSLog("IGRawImage::PadToPowerOfTwo - out of memory");
        return false;
    }
    memset(padded, 0xFF, (size_t)size);
    if (mPixels)
    {
        size_t rowBytes = (size_t)mWidth * bpp;
        // Rows are copied one at a time because the strides differ: at four bytes per pixel, a
        // 100-wide row of 400 bytes lands at offsets 512 apart.
        for (s32 y = 0; y < mHeight; ++y)
            memcpy(padded + (size_t)y * newWidth * bpp, mPixels + (size_t)y * rowBytes, rowBytes);
    }
    free(mPixels);
    mPixels = padded;
    mWidth = (s32)newWidth;
    mHeight = (s32)newHeight;
    return true;
}

IGRawImage* OSLoadImage(const char* path, int format)
{
    IGRawImage* image = new IGRawImage();
    const char* dot = path ? strrchr(path, '.') : nullptr;
    bool ok = true;
    if (dot && strcmp(dot, ".png") == 0)
        ok = OSPngLoader::Load(path, image);
    else if (dot && (strcmp(dot, ".jpg") == 0 || strcmp(dot, ".jpeg") == 0))
        ok = OSJpegLoader::Load(path, image);
    else
    {
        // A null path or an unknown extension is no failure: the caller gets a non-null image
        // without pixels, so a null check does not prove that a picture was loaded.
        image->mFormat = format;
        return image;
    }
    if (!ok || !image->ConvertTo(format))
    {
        delete image;
        return nullptr;
    }
    return image;
}

IGRawImage* OSLoadJpegFromMemory(const u8* data, u32 size)
{
    IGRawImage* image = new IGRawImage();
    if (!OSJpegLoader::LoadFromMemory(data, size, image))
    {
        delete image;
        return nullptr;
    }
    return image;
}
