/*
 * Writes the files that the object tests load: an RGBA PNG with a chosen alpha channel and an XML
 * texture list that names such an image. Both the list writer and the tests get their paths from
 * ObjectsTestPath, which makes the folder on demand and puts the running test's name in front. An
 * image path must therefore be built in the same test as the list that refers to it.
 */
#include "ObjectsTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdio.h>
#include <sys/stat.h>

std::string ObjectsTestPath(const std::string& name)
{
    // The result is ignored because the folder already exists on later calls.
    mkdir("test-objects", 0755);
    // Test cases run as parallel processes: each writes under its own name.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the name gets no prefix.
    std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
    return "test-objects/" + prefix + name;
}

bool WriteAlphaPng(const std::string& path, int width, int height, const std::vector<unsigned char>& alphaAt)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so the calls below need no checks of their
    // own.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row((size_t)width * 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 128;
            // alphaAt needs width * height entries; at width 13, pixel (5, 2) reads index 31.
            row[x * 4 + 3] = alphaAt[(size_t)y * width + x];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return true;
}

std::string WriteTextureList(const std::string& name, const std::string& image, int atlasId, int width, int height,
                             const std::string& extra, const std::vector<std::string>& frames)
{
    std::string path = ObjectsTestPath(name);
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return path;
    fprintf(file,
            "<?xml version=\"1.0\"?>\n<list>\n <textures>\n  <texture id=\"%d\" count=\"%d\" w=\"%d\" h=\"%d\" "
            "file=\"%s\" %s/>\n </textures>\n <images>\n",
            atlasId, (int)frames.size(), width, height, image.c_str(), extra.c_str());
    for (const std::string& frame : frames)
    {
        // sscanf leaves fields it does not reach untouched, so a short frame text gives zeros for
        // the rest.
        int x = 0, y = 0, w = 0, h = 0, px = 0, py = 0;
        sscanf(frame.c_str(), "%d,%d,%d,%d,%d,%d", &x, &y, &w, &h, &px, &py);
        fprintf(file, "  <image x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\" px=\"%d\" py=\"%d\"/>\n", x, y, w, h, px, py);
    }
    fprintf(file, " </images>\n</list>\n");
    fclose(file);
    return path;
}
