/*
 * Encodes images to PNG and JPEG in memory and passes the finished bytes to the context for
 * writing. GenWritePng and GenWriteJpeg call the matching encoder first, so an encoding failure
 * leaves the output untouched. Both libraries report fatal errors by a long jump back into the
 * encoder, which releases its library objects and returns false.
 */
#include "tools/assetgen/ImageWriters.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>
#include <png.h>

#include "tools/assetgen/AssetGenerator.h"

namespace
{
void PngAppend(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the output string that GenEncodePng registers with png_set_write_fn. libpng
    // delivers the file in pieces, so each one is appended.
    std::string* bytes = (std::string*)png_get_io_ptr(png);
    bytes->append((const char*)data, length);
}

// The bytes go straight into the string, so there is nothing to flush.
void PngFlush(png_structp) {}

// mManager has to stay the first member: libjpeg only knows the address of the manager, and
// JpegErrorExit casts that address back to the whole struct.
struct JpegError
{
    jpeg_error_mgr mManager;
    jmp_buf mJump;
};

// libjpeg's default handler ends the process, and a replacement must not return to the library.
// The jump lands at the setjmp in GenEncodeJpeg.
void JpegErrorExit(j_common_ptr info)
{
    JpegError* error = (JpegError*)info->err;
    longjmp(error->mJump, 1);
}
} // namespace

bool GenEncodePng(const GenImage& image, std::string* bytes)
{
    if (image.IsEmpty())
    {
        GenLog("refusing to encode an empty PNG");
        return false;
    }
    bytes->clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info)
    {
        png_destroy_write_struct(&png, &info);
        GenLog("libpng could not start");
        return false;
    }
    // Reached a second time, with a nonzero value, when a later libpng call fails. It therefore
    // has to come before those calls.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        GenLog("libpng failed while encoding");
        return false;
    }
    png_set_write_fn(png, bytes, PngAppend, PngFlush);
    int colourType = image.mChannels == 1   ? PNG_COLOR_TYPE_GRAY
                     : image.mChannels == 3 ? PNG_COLOR_TYPE_RGB
                                            : PNG_COLOR_TYPE_RGBA;
    png_set_IHDR(png, info, image.mWidth, image.mHeight, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    // Rows are packed without padding at 8 bits per channel, which is the layout libpng takes, so
    // they are passed without a copy.
    for (int y = 0; y < image.mHeight; ++y)
        png_write_row(png, (png_const_bytep)image.Pixel(0, y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool GenEncodeJpeg(const GenImage& image, int quality, std::string* bytes)
{
    if (image.IsEmpty())
    {
        GenLog("refusing to encode an empty JPEG");
        return false;
    }
    bytes->clear();
    jpeg_compress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.mManager);
    // Must follow jpeg_std_error, which fills in the whole manager, including this handler.
    error.mManager.error_exit = JpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Declared ahead of setjmp so that an error jump does not skip past its construction.
    std::vector<uint8_t> row;
    if (setjmp(error.mJump))
    {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        GenLog("libjpeg failed while encoding");
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output itself and stores its address and size in these two variables;
    // the memory is ours to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = image.mWidth;
    cinfo.image_height = image.mHeight;
    bool grey = image.mChannels == 1;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. Quality and the DCT
    // method come after, since this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    row.resize((size_t)image.mWidth * cinfo.input_components);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const uint8_t* source = image.Pixel(0, cinfo.next_scanline);
        if (grey)
            row.assign(source, source + image.mWidth);
        else
            for (int x = 0; x < image.mWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    row[(size_t)x * 3 + c] = source[(size_t)x * image.mChannels + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and its size are final only after jpeg_finish_compress.
    bytes->assign((const char*)buffer, size);
    free(buffer);
    return true;
}

bool GenWritePng(const GenContext& context, const std::string& relative, const GenImage& image)
{
    std::string bytes;
    if (!GenEncodePng(image, &bytes))
    {
        GenLog("cannot encode %s", relative.c_str());
        return false;
    }
    return context.WriteBytes(relative, bytes.data(), bytes.size());
}

bool GenWriteJpeg(const GenContext& context, const std::string& relative, const GenImage& image, int quality)
{
    std::string bytes;
    if (!GenEncodeJpeg(image, quality, &bytes))
    {
        GenLog("cannot encode %s", relative.c_str());
        return false;
    }
    return context.WriteBytes(relative, bytes.data(), bytes.size());
}
