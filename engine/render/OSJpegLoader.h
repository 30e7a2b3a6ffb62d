#pragma once
#include "engine/core/IGTypes.h"

class IGRawImage;

// JPEG decoding over libjpeg into PF_RGBA8888 (greyscale as v, v, v, 255). A truncated
// stream ends at a fake end-of-image marker; libjpeg errors return false, never exit.
class OSJpegLoader
{
public:
    static bool Load(const char* path, IGRawImage* image);
    static bool LoadFromMemory(const u8* data, u32 size, IGRawImage* image);
};
