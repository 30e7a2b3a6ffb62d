#pragma once

#include <string>

#include "tools/assetgen/GenImage.h"

struct GenContext;

// PNG of the image's channel count (grey, RGB or RGBA); fixed compression and filters, no time or text
// chunks, so equal pixels give equal bytes.
bool GenWritePng(const GenContext& context, const std::string& relative, const GenImage& image);
// Baseline JPEG at a fixed quality (RGBA is written without its alpha; grey stays grey).
bool GenWriteJpeg(const GenContext& context, const std::string& relative, const GenImage& image, int quality = 88);
// Encoders to memory, for tests and for writers that bundle bytes.
bool GenEncodePng(const GenImage& image, std::string* bytes);
bool GenEncodeJpeg(const GenImage& image, int quality, std::string* bytes);
