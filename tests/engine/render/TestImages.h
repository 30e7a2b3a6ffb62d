#pragma once
#include <string>
#include <vector>

// Test files written with libpng and libjpeg, under the build folder's "test-render/".
std::string TestPath(const std::string& name);

struct PngSpec
{
    int width = 2;
    int height = 2;
    int colorType = 6; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<unsigned char> rows;    // packed rows as libpng expects them
    std::vector<unsigned char> palette; // r, g, b triples
    std::vector<unsigned char> trns;    // tRNS entries
};
bool WritePng(const std::string& path, const PngSpec& spec);
// components 1 (grey) or 3 (RGB); pixels rows top to bottom.
bool WriteJpeg(const std::string& path, int width, int height, int components, const std::vector<unsigned char>& pixels,
               int quality = 95);
std::vector<unsigned char> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
