#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// The tree the build generated in the build folder, the tests' working folder ("assets" target).
const std::string& BuildTree();

// Runs the assetgen program with the arguments (each quoted); true when it exits with 0.
bool RunAssetgen(const std::vector<std::string>& arguments);
// A fresh folder below the test temp folder, removed with everything in it when it goes; its
// path is empty when it could not be made.
class TempFolder
{
public:
    explicit TempFolder(const char* tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

// Every regular file below root, as paths relative to it, sorted.
std::vector<std::string> ListFiles(const std::string& root);
bool ReadWhole(const std::string& path, std::string* bytes);

struct DecodedPng
{
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mRgba;
    const uint8_t* Pixel(int x, int y) const { return &mRgba[((size_t)y * mWidth + x) * 4]; }
};
bool DecodePng(const std::string& path, DecodedPng* image);
