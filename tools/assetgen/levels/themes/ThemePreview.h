#pragma once

#include <stdint.h>

#include <vector>

#include "tools/assetgen/GenImage.h"

// Paints the ten pictures of level pack `pack` (or of every registered pack for "all") into
// `folder` as PNG with a contact sheet per pack, and prints paint times and the picture checks.
int GenPaintThemePreview(const char* pack, const char* folder);

// The smallest luminance standard deviation (0..255) of any `window` square on the picture, sampled
// every `step` pixels.
double ThemeMinWindowStdDev(const GenImage& image, int window, int step, int* atX = nullptr, int* atY = nullptr);
// The picture averaged down to width by height, RGB floats 0..255.
std::vector<float> ThemeThumbnail(const GenImage& image, int width, int height);
// Mean absolute difference per channel of two equal thumbnails.
double ThemeThumbnailDifference(const std::vector<float>& a, const std::vector<float>& b);
// The seed the level generator paints level `level` of pack `pack` with.
uint32_t ThemeLevelSeed(int pack, int level);
// Paints one level of a theme into an RGBA image of the given size.
GenImage ThemePaintLevel(int pack, int level, int width, int height, unsigned seed);
