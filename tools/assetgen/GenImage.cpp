/*
 * Holds pixels in a tightly packed byte buffer and moves them between images and cairo surfaces.
 * Blit and Over combine two images with clipping, while FromSurface and ToSurface convert between
 * cairo's premultiplied 32-bit words and the straight alpha bytes kept here. Division and
 * multiplication by alpha are rounded in integers, so no floating point is involved.
 */
#include "tools/assetgen/GenImage.h"

#include <assert.h>
#include <string.h>

#include <cairo.h>

// The buffer starts at zero, which for RGBA means fully transparent. The size_t cast comes first
// so that the whole product is computed in that type.
GenImage::GenImage(int width, int height, int channels)
    : mWidth(width), mHeight(height), mChannels(channels), mPixels((size_t)width * height * channels, 0)
{
    assert(width >= 0 && height >= 0 && (channels == 1 || channels == 3 || channels == 4));
}

void GenImage::Blit(const GenImage& source, int x, int y)
{
    assert(source.mChannels == mChannels);
    for (int row = 0; row < source.mHeight; ++row)
    {
        int ty = y + row;
        if (ty < 0 || ty >= mHeight)
            continue;
        // x0 and x1 bound the source columns that land inside this image. With a target 10 wide
        // and a source 4 wide, x = -1 copies columns 1 to 3 to the left edge, and x = 8 copies
        // columns 0 and 1.
        int x0 = x < 0 ? -x : 0;
        int x1 = source.mWidth;
        if (x + x1 > mWidth)
            x1 = mWidth - x;
        if (x1 <= x0)
            continue;
        memcpy(Pixel(x + x0, ty), source.Pixel(x0, row), (size_t)(x1 - x0) * mChannels);
    }
}

void GenImage::Over(const GenImage& source, int x, int y)
{
    assert(source.mChannels == 4 && mChannels == 4);
    for (int row = 0; row < source.mHeight; ++row)
    {
        int ty = y + row;
        if (ty < 0 || ty >= mHeight)
            continue;
        for (int col = 0; col < source.mWidth; ++col)
        {
            int tx = x + col;
            if (tx < 0 || tx >= mWidth)
                continue;
            const uint8_t* s = source.Pixel(col, row);
            uint8_t* d = Pixel(tx, ty);
            int sa = s[3];
            if (sa == 0)
                continue;
            int da = d[3];
            // Integer "over" in 0..255*255 units keeps the result exact across runs.
            int outA = sa * 255 + da * (255 - sa);
            if (outA == 0)
                continue;
            // Colours are weighted by alpha and divided by the combined alpha, with outA / 2 added
            // for rounding. Source 200 at alpha 128 over an opaque 100 gives outA = 65025 and a
            // result of 150.
            for (int c = 0; c < 3; ++c)
                d[c] = (uint8_t)((s[c] * sa * 255 + d[c] * da * (255 - sa) + outA / 2) / outA);
            d[3] = (uint8_t)((outA + 127) / 255);
        }
    }
}

GenImage GenImage::FromSurface(cairo_surface_t* surface)
{
    // Drawing that cairo still holds back must reach the pixel memory before it is read.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    GenImage image(width, height, 4);
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
        for (int x = 0; x < width; ++x)
        {
            uint32_t argb = row[x];
            int a = (argb >> 24) & 0xFF;
            uint8_t* p = image.Pixel(x, y);
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (a == 0)
            {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            // Undoes the premultiplication: a stored 64 at alpha 128 becomes 128. The cap at 255
            // catches a colour value larger than its alpha, which would otherwise wrap in the
            // byte.
            p[0] = (uint8_t)((r * 255 + a / 2) / a > 255 ? 255 : (r * 255 + a / 2) / a);
            p[1] = (uint8_t)((g * 255 + a / 2) / a > 255 ? 255 : (g * 255 + a / 2) / a);
            p[2] = (uint8_t)((b * 255 + a / 2) / a > 255 ? 255 : (b * 255 + a / 2) / a);
            p[3] = (uint8_t)a;
        }
    }
    return image;
}

cairo_surface_t* GenImage::ToSurface() const
{
    assert(mChannels == 4);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mWidth, mHeight);
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < mHeight; ++y)
    {
        uint32_t* row = (uint32_t*)(data + (size_t)y * stride);
        for (int x = 0; x < mWidth; ++x)
        {
            const uint8_t* p = Pixel(x, y);
            uint32_t a = p[3];
            // Cairo expects colours already multiplied by alpha, so 128 at alpha 128 is stored as
            // 64.
            uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo has to be told that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(surface);
    return surface;
}
