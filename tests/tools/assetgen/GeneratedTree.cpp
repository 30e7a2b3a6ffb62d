/*
 * Helpers that run the asset generator and read back what it wrote. They report failure through a
 * false result, an empty path or an empty list rather than by throwing or failing the test, so
 * callers must check what they get.
 */
#include "GeneratedTree.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <png.h>

namespace fs = std::filesystem;

TempFolder::TempFolder(const char* tag)
{
    std::string pattern = testing::TempDir() + "assetgen_" + tag + "_XXXXXX";
    // mkdtemp changes its argument in place, so the pattern goes into a writable buffer with its
    // own terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    const char* made = mkdtemp(buffer.data());
    if (made)
        mPath = made;
}

TempFolder::~TempFolder()
{
    if (mPath.empty())
        return;
    std::error_code error;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(mPath, error);
}

bool RunAssetgen(const std::vector<std::string>& arguments)
{
    // Arguments are test-made temp paths; quoting keeps the shell from splitting them.
    std::string command = std::string("'") + ASSETGEN_PROGRAM + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>/dev/null";
    // 0 means the shell ran and the program exited with 0; a failed start or a signal gives
    // another value.
    return std::system(command.c_str()) == 0;
}

const std::string& BuildTree()
{
    static const std::string sRoot = ".";
    return sRoot;
}

std::vector<std::string> ListFiles(const std::string& root)
{
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), root).string());
    // Directory order is unspecified, so two equal trees could otherwise give different lists.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadWhole(const std::string& path, std::string* bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::stringstream all;
    all << file.rdbuf();
    *bytes = all.str();
    return true;
}

bool DecodePng(const std::string& path, DecodedPng* image)
{
    png_image png;
    memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // Asking for this format makes libpng convert grey, palette or opaque images too, so the
    // buffer is always four bytes a pixel. It must be set between the begin and finish calls.
    png.format = PNG_FORMAT_RGBA;
    image->mWidth = (int)png.width;
    image->mHeight = (int)png.height;
    image->mRgba.assign((size_t)png.width * png.height * 4, 0);
    bool ok = png_image_finish_read(&png, nullptr, image->mRgba.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}
