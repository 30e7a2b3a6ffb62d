/*
 * Decodes a JPEG file or memory block through libjpeg into a 4-byte RGBA image. Load reads the
 * whole file into a buffer and passes it to LoadFromMemory, which installs its own error and
 * source handlers, checks the size, then converts one row at a time. An error inside libjpeg goes
 * to ErrorExit, which jumps back to the setjmp in LoadFromMemory; what the decode holds lives in
 * one Decode, freed on every return.
 */
#include "engine/render/OSJpegLoader.h"

#include "engine/core/OSLog.h"
#include "engine/render/IGRawImage.h"

#include <errno.h>
#include <memory>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

namespace
{
// pub must stay the first member: libjpeg knows only its address, and ErrorExit casts that back to
// reach jump.
struct ErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo)
{
    ErrorManager* manager = (ErrorManager*)cinfo->err;
    // libjpeg does not expect this handler to return, so it must leave by the jump.
    longjmp(manager->jump, 1);
}

void OutputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    OSLog("OSJpegLoader: %s", text);
}

const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

// The whole buffer was given at once: running out means the data is truncated, so
// hand libjpeg an end-of-image marker and let it finish what it has.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    cinfo->src->next_input_byte = kFakeEnd;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count < 1)
        return;
    jpeg_source_mgr* src = cinfo->src;
    // With 300 bytes left and a skip of 500, the 300 are used up, the fake marker is supplied and
    // the function returns, leaving the marker to be read.
    while (count > (long)src->bytes_in_buffer)
    {
        count -= (long)src->bytes_in_buffer;
        FillInputBuffer(cinfo);
        if (src->next_input_byte == kFakeEnd)
            return; // never skip past the fake marker
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= (size_t)count;
}

void TermSource(j_decompress_ptr) {}

// Everything a failed decode must free; on the heap so a longjmp finds it intact.
struct Decode
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    jpeg_source_mgr source;
    // Set once the decompressor exists, so that the destructor does not destroy a cinfo that was
    // never created.
    bool created = false;
    JSAMPLE* row = nullptr;

    ~Decode()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
        free(row);
    }
};
} // namespace

bool OSJpegLoader::LoadFromMemory(const u8* data, u32 size, IGRawImage* image)
{
    std::unique_ptr<Decode> holder(new Decode);
    Decode* d = holder.get();
    memset(&d->cinfo, 0, sizeof(d->cinfo));
    // jpeg_std_error fills in the default handlers, so the two replacements must come after it.
    d->cinfo.err = jpeg_std_error(&d->error.pub);
    d->error.pub.error_exit = ErrorExit;
    d->error.pub.output_message = OutputMessage;
    // Must stand before the first libjpeg call that can fail. After a jump the partly filled image
    // is emptied, and holder frees the rest.
    if (setjmp(d->error.jump))
    {
        OSLog("SJpegLoader::Load(...) - setjmp error");
        image->Free();
        image->mWidth = image->mHeight = 0;
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    d->created = true;

    d->source.next_input_byte = data;
    d->source.bytes_in_buffer = data ? size : 0;
    d->source.init_source = InitSource;
    d->source.fill_input_buffer = FillInputBuffer;
    d->source.skip_input_data = SkipInputData;
    d->source.resync_to_restart = jpeg_resync_to_restart;
    d->source.term_source = TermSource;
    d->cinfo.src = &d->source;

    // Enough for the coefficients of the largest accepted progressive image.
    d->cinfo.mem->max_memory_to_use = (long)(IG_MAX_IMAGE_PIXELS * 3 * 2 + (16 << 20));
    jpeg_read_header(&d->cinfo, TRUE);
    // Checked before the pixels are allocated; the product is taken in 64 bits, so it cannot
    // overflow.
    if (d->cinfo.image_width > (JDIMENSION)IG_MAX_IMAGE_SIDE || d->cinfo.image_height > (JDIMENSION)IG_MAX_IMAGE_SIDE ||
        (long long)d->cinfo.image_width * d->cinfo.image_height > IG_MAX_IMAGE_PIXELS)
    {
        OSLog("SJpegLoader::Load(...) - %u x %u refused", d->cinfo.image_width, d->cinfo.image_height);
        return false;
    }
    // Grey stays at one component and is spread over three below. Others are asked for as RGB; a
    // conversion libjpeg lacks, such as from CMYK, ends in ErrorExit.
    if (d->cinfo.jpeg_color_space != JCS_GRAYSCALE)
        d->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d->cinfo);

    int width = (int)d->cinfo.output_width;
    int height = (int)d->cinfo.output_height;
    int components = d->cinfo.output_components;
    if ((components != 1 && components != 3) || !image->Allocate(width, height, PF_RGBA8888))
    {
        OSLog("SJpegLoader::Load(...) - %d x %d with %d components refused", width, height, components);
        image->Free();
        image->mWidth = image->mHeight = 0;
        return false;
    }
    d->row = (JSAMPLE*)malloc((size_t)width * components + 1);
    if (!d->row)
    {
        image->Free();
        image->mWidth = image->mHeight = 0;
        return false;
    }
    while (d->cinfo.output_scanline < d->cinfo.output_height)
    {
        // Read before jpeg_read_scanlines, which advances it.
        int y = (int)d->cinfo.output_scanline;
        JSAMPROW rows[1] = {d->row};
        if (jpeg_read_scanlines(&d->cinfo, rows, 1) != 1)
            break;
        u8* out = image->mPixels + (size_t)y * width * 4;
        for (int x = 0; x < width; ++x, out += 4)
        {
            if (components == 3)
            {
                out[0] = d->row[x * 3];
                out[1] = d->row[x * 3 + 1];
                out[2] = d->row[x * 3 + 2];
            }
            else
                out[0] = out[1] = out[2] = d->row[x];
            out[3] = 255;
        }
    }
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

bool OSJpegLoader::Load(const char* path, IGRawImage* image)
{
    FILE* file = fopen(path, "rb");
    if (!file)
    {
        OSLog("OSJpegLoader::Load(...) - open file %s error, error id = %d", path, errno);
        return false;
    }
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        size = ftell(file);
    if (size < 0 || fseek(file, 0, SEEK_SET) != 0 || size > 0x7FFFFFFF)
    {
        OSLog("OSJpegLoader::Load() - fread error(), r_size=%d, size=%d", 0, (int)size);
        fclose(file);
        return false;
    }
    // An empty file still gets a 1-byte buffer, so null means only a failed allocation; the decode
    // then fails for want of a header.
    u8* buffer = (u8*)malloc(size > 0 ? (size_t)size : 1);
    if (!buffer)
    {
        fclose(file);
        return false;
    }
    size_t got = fread(buffer, 1, (size_t)size, file);
    if ((long)got < size)
    {
        OSLog("OSJpegLoader::Load() - fread error(), r_size=%d, size=%d", (int)got, (int)size);
        free(buffer);
        fclose(file);
        return false;
    }
    bool ok = LoadFromMemory(buffer, (u32)size, image);
    free(buffer);
    fclose(file);
    return ok;
}
