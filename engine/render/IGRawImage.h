#pragma once
#include "engine/core/IGTypes.h"

class IGStream;

// Pixel format codes; any other code is treated as PF_RGBA8888.
enum IGPixelFormat
{
    PF_RGBA8888 = 0, // bytes r, g, b, a
    PF_RGBA4444 = 1, // little-endian u16: r 15-12, g 11-8, b 7-4, a 3-0
    PF_RGB5A1 = 2,   // little-endian u16: r 15-11, g 10-6, b 5-1, a bit 0
    PF_RGB565 = 3,   // little-endian u16: r 15-11, g 10-5, b 4-0
    PF_A8 = 4,       // alpha byte only
};

// Largest accepted side of any decoded or read image.
const int IG_MAX_IMAGE_SIDE = 16384;
// Largest total of pixels a decoder accepts for one image, far above any picture of the game.
const long long IG_MAX_IMAGE_PIXELS = 64LL * 1024 * 1024;

// A decoded pixel buffer, rows top to bottom without gaps. The receiver owns it;
// deleting the record frees its pixels (allocated with malloc).
class IGRawImage
{
public:
    IGRawImage();
    ~IGRawImage();

    int GetBytesPerPixel() const;
    int GetByteSize() const;
    // width x height x bytes per pixel in 64 bits; -1 for negative or oversized sides.
    static s64 ByteSizeOf(s64 width, s64 height, int format);

    // Replaces the pixels with a zeroed buffer of the given size; false (image left empty)
    // when a side is negative or above IG_MAX_IMAGE_SIDE or the allocation fails.
    bool Allocate(int width, int height, int format);
    void Free();

    IGRawImage* Clone() const;
    // Reads width, height, format (u32 each) and the pixels; false when the sizes are out
    // of range or more than the stream has left, leaving the image empty.
    bool Read(IGStream* stream);
    // The matching writer: width, height, format and the pixels.
    bool Write(IGStream* stream) const;

    // Converts PF_RGBA8888 pixels in place to format (plain truncation).
    bool ConvertTo(int format);
    // Pads to power-of-two sides with 0xFF bytes, the picture at the top left.
    bool PadToPowerOfTwo();

    s32 mWidth;
    s32 mHeight;
    s32 mFormat;
    u8* mPixels; // null when empty
};

// Decodes a ".png", ".jpg" or ".jpeg" file (case-sensitive) into format. Null when the
// decoder fails; an empty image (format set) for any other extension.
IGRawImage* OSLoadImage(const char* path, int format);
// Decodes JPEG bytes into a new PF_RGBA8888 image; null on failure.
IGRawImage* OSLoadJpegFromMemory(const u8* data, u32 size);
