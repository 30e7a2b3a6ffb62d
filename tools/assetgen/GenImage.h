#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// A plain pixel buffer the writers take: rows top to bottom, 1 (grey), 3 (RGB) or 4 (RGBA, straight
// alpha) bytes per pixel.
class GenImage
{
public:
    GenImage() : mWidth(0), mHeight(0), mChannels(4) {}
    GenImage(int width, int height, int channels);

    uint8_t* Pixel(int x, int y) { return &mPixels[((size_t)y * mWidth + x) * mChannels]; }
    const uint8_t* Pixel(int x, int y) const { return &mPixels[((size_t)y * mWidth + x) * mChannels]; }
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }

    // Copies `source` (same channel count) with its top left at (x, y), clipped to this image.
    void Blit(const GenImage& source, int x, int y);
    // RGBA only: `source` drawn over this image at (x, y) ("over" compositing, straight alpha).
    void Over(const GenImage& source, int x, int y);

    // From a cairo ARGB32 surface (premultiplied, native order) to straight RGBA.
    static GenImage FromSurface(cairo_surface_t* surface);
    // A new cairo ARGB32 surface holding this RGBA image; the caller destroys it.
    cairo_surface_t* ToSurface() const;

    int mWidth;
    int mHeight;
    int mChannels;
    std::vector<uint8_t> mPixels;
};
