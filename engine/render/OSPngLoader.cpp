/*
 * Decodes a PNG file through libpng into a 4-byte RGBA image. Load opens the file, sets limits and
 * transforms, reads all rows into a buffer and lets ConvertRows turn each colour type into RGBA.
 * Errors in libpng pass through ErrorCallback to the setjmp in Load, which empties the image.
 * File, libpng structures and buffers belong to one Decode, whose destructor releases them on
 * every way out.
 */
#include "engine/render/OSPngLoader.h"

#include "engine/core/OSLog.h"
#include "engine/render/IGRawImage.h"

#include <errno.h>
#include <memory>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
struct ReadSource
{
    FILE* file;
    long left; // bytes of the file not yet handed to libpng
};

void ReadCallback(png_structp png, png_bytep data, png_size_t length)
{
    ReadSource* source = (ReadSource*)png_get_io_ptr(png);
    // libpng needs exactly length bytes, so a short read is an error. Checking left first refuses
    // a request past the end of the file without reading, and png_error does not return.
    if ((long)length > source->left || fread(data, 1, length, source->file) != length)
        png_error(png, "Read error");
    source->left -= (long)length;
}

// libpng's own messages go to the log; an error ends the decode through the setjmp.
void ErrorCallback(png_structp png, png_const_charp message)
{
    OSLog("OSPngLoader: %s", message);
    png_longjmp(png, 1);
}

void WarningCallback(png_structp, png_const_charp message)
{
    OSLog("OSPngLoader: %s", message);
}

// Ancillary chunks (texts, profiles) are held whole: a larger one fails before it is allocated.
const png_alloc_size_t kMaxChunkBytes = 8 * 1024 * 1024;
const png_uint_32 kMaxCachedChunks = 256;

// Everything a failed decode must free; filled before the setjmp and read after a longjmp.
struct Decode
{
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    png_bytep rows = nullptr;
    png_bytepp rowPointers = nullptr;

    ~Decode()
    {
        // libpng takes the addresses of the info pointers, or null for a structure that was not
        // made, as after an early return.
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
        free(rows);
        free(rowPointers);
        if (file)
            fclose(file);
    }
};

// Expects one byte per sample in d->rows, while bitDepth is the depth stored in the file, before
// unpacking. Returns false on a missing palette or a bad index and leaves it to the caller to
// empty the image.
bool ConvertRows(Decode* d, IGRawImage* image, int colorType, int bitDepth)
{
    png_colorp palette = nullptr;
    int paletteCount = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && !png_get_PLTE(d->png, d->info, &palette, &paletteCount))
    {
        OSLog("OSPngLoader::Load(...) - palette missing");
        return false;
    }
    // Grey of 1, 2 or 4 bits arrives unpacked to one byte per pixel, not scaled.
    int greyScale = (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) ? 255 / ((1 << bitDepth) - 1) : 1;
    size_t rowBytes = png_get_rowbytes(d->png, d->info);
    for (s32 y = 0; y < image->mHeight; ++y)
    {
        const png_byte* in = d->rows + (size_t)y * rowBytes;
        u8* out = image->mPixels + (size_t)y * image->mWidth * 4;
        for (s32 x = 0; x < image->mWidth; ++x, out += 4)
        {
            switch (colorType)
            {
            case PNG_COLOR_TYPE_RGB:
                out[0] = in[x * 3];
                out[1] = in[x * 3 + 1];
                out[2] = in[x * 3 + 2];
                out[3] = 255;
                break;
            case PNG_COLOR_TYPE_RGB_ALPHA: memcpy(out, in + x * 4, 4); break;
            case PNG_COLOR_TYPE_PALETTE:
            {
                int index = in[x];
                // A 4-bit pixel can hold 12 when the palette has only 10 entries, so the index is
                // tested before the lookup.
                if (index >= paletteCount)
                {
                    OSLog("OSPngLoader::Load(...) - palette index %d out of %d", index, paletteCount);
                    return false;
                }
                out[0] = palette[index].red;
                out[1] = palette[index].green;
                out[2] = palette[index].blue;
                out[3] = 255;
                break;
            }
            case PNG_COLOR_TYPE_GRAY:
                // A 2-bit grey has scale 255 / 3 = 85, so 0 to 3 become 0, 85, 170 and 255; for 8
                // and 16 bits the scale is 1.
                out[0] = out[1] = out[2] = (u8)(in[x] * greyScale);
                out[3] = 255;
                break;
            default: // grey with alpha
                out[0] = out[1] = out[2] = in[x * 2];
                out[3] = in[x * 2 + 1];
                break;
            }
        }
    }
    return true;
}
} // namespace

bool OSPngLoader::Load(const char* path, IGRawImage* image)
{
    // On the heap: its fields change between setjmp and a possible longjmp.
    std::unique_ptr<Decode> holder(new Decode);
    Decode* d = holder.get();
    d->file = fopen(path, "rb");
    if (!d->file)
    {
        OSLog("OSPngLoader::Load(...) - open file %s error, error id = %d", path, errno);
        return false;
    }
    ReadSource source = {d->file, 0};
    // The size found here becomes the limit that ReadCallback counts down, and the file goes back
    // to its start for the decode.
    if (fseek(d->file, 0, SEEK_END) != 0 || (source.left = ftell(d->file)) < 0 || fseek(d->file, 0, SEEK_SET) != 0)
    {
        OSLog("OSPngLoader::Load(...) - size of %s unknown", path);
        return false;
    }

    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorCallback, WarningCallback);
    if (!d->png)
    {
        OSLog("OSPngLoader::Load(...) - pngPtr == NULL");
        return false;
    }
    d->info = png_create_info_struct(d->png);
    if (!d->info)
    {
        OSLog("OSPngLoader::Load(...) - infoPtr == NULL");
        return false;
    }
    d->endInfo = png_create_info_struct(d->png);
    if (!d->endInfo)
    {
        OSLog("OSPngLoader::Load(...) - endInfo == NULL");
        return false;
    }

    // What has been set up so far is in d, so it can be released after a jump back here. The
    // reading calls, which may raise an error, must come after this line.
    if (setjmp(png_jmpbuf(d->png)))
    {
        OSLog("OSPngLoader::Load(...) - decode error in %s", path);
        image->Free();
        image->mWidth = image->mHeight = 0;
        return false;
    }
    png_set_read_fn(d->png, &source, ReadCallback);
    png_set_user_limits(d->png, IG_MAX_IMAGE_SIDE, IG_MAX_IMAGE_SIDE);
    png_set_chunk_malloc_max(d->png, kMaxChunkBytes);
    png_set_chunk_cache_max(d->png, kMaxCachedChunks);
    // libpng only warns about an oversized chunk and still allocates it: the chunks that are read
    // whole and that nothing here uses are skipped unread instead.
    static const png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf";
    // Each name takes 4 letters and a zero byte, the last zero being the string's own: 30 bytes /
    // 5 = 6 names. This must be set before png_read_info meets the chunks.
    png_set_keep_unknown_chunks(d->png, PNG_HANDLE_CHUNK_NEVER, kSkipped, (int)(sizeof(kSkipped) / 5));
    png_read_info(d->png, d->info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    // Taken before png_read_update_info, so bitDepth describes the file and not the transformed
    // rows.
    png_get_IHDR(d->png, d->info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (colorType != PNG_COLOR_TYPE_GRAY && colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_PALETTE &&
        colorType != PNG_COLOR_TYPE_GRAY_ALPHA && colorType != PNG_COLOR_TYPE_RGB_ALPHA)
    {
        OSLog("OSPngLoader::Load(...) - numComponents == 0");
        return false;
    }
    if ((long long)width * (long long)height > IG_MAX_IMAGE_PIXELS)
    {
        OSLog("OSPngLoader::Load(...) - %u x %u refused", width, height);
        return false;
    }
    // One byte per sample: 16-bit samples keep their high byte, sub-byte pixels are unpacked->
    if (bitDepth == 16)
        png_set_strip_16(d->png);
    if (bitDepth < 8)
        png_set_packing(d->png);
    // Makes png_read_image run all passes of an interlaced file, so the rows hold the finished
    // picture.
    png_set_interlace_handling(d->png);
    // Must follow the transforms: only then do the row size and channel count below fit what is
    // delivered. A 16-bit RGB row 100 pixels wide shrinks from 600 bytes to 300.
    png_read_update_info(d->png, d->info);

    size_t rowBytes = png_get_rowbytes(d->png, d->info);
    int channels = png_get_channels(d->png, d->info);
    // ConvertRows reads width * channels bytes of each row, so a shorter row is refused.
    if (rowBytes < (size_t)width * channels)
    {
        OSLog("OSPngLoader::Load(...) - row size %zu too small", rowBytes);
        return false;
    }
    if (!image->Allocate((int)width, (int)height, PF_RGBA8888))
        return false;
    d->rows = (png_bytep)malloc(rowBytes * height > 0 ? rowBytes * height : 1);
    d->rowPointers = (png_bytepp)malloc(sizeof(png_bytep) * (height > 0 ? height : 1));
    if (!d->rows || !d->rowPointers)
    {
        OSLog("OSPngLoader::Load(...) - out of memory for %u x %u", width, height);
        image->Free();
        image->mWidth = image->mHeight = 0;
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        d->rowPointers[y] = d->rows + (size_t)y * rowBytes;
    png_read_image(d->png, d->rowPointers);

    if (!ConvertRows(d, image, colorType, bitDepth))
    {
        image->Free();
        image->mWidth = image->mHeight = 0;
        return false;
    }
    // Reads what follows the pixels. An error here still jumps back and empties the image,
    // although all rows are converted.
    png_read_end(d->png, d->endInfo);
    return true;
}
