#pragma once

class IGRawImage;

// PNG decoding over libpng into PF_RGBA8888. Palette entries draw opaque (transparency
// chunks are not applied); sub-byte and 16-bit samples are expanded to 8 bits; interlaced
// files are de-interlaced.
class OSPngLoader
{
public:
    // Fills a zeroed image; false (image left empty) on any failure.
    static bool Load(const char* path, IGRawImage* image);
};
