/*
 * Checks PNG and JPEG decoding by writing small files, loading them through OSLoadImage or
 * OSLoadJpegFromMemory and comparing sizes and chosen pixels. Damaged input is made by cutting or
 * patching the bytes of a valid file, or by building a PNG header by hand. For the oversized
 * claims the tests also measure the peak memory of the process, so a decoder that allocates and
 * touches the buffer first and fails afterwards does not pass.
 */
#include "TestImages.h"

#include "engine/render/IGRawImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

namespace
{
// Takes ownership of the raw pointer. A null result means the load failed, which is different from
// an image object without pixels; the extension test tells the two apart.
std::unique_ptr<IGRawImage> Load(const std::string& path, int format = PF_RGBA8888)
{
    return std::unique_ptr<IGRawImage>(OSLoadImage(path.c_str(), format));
}

// Assumes four bytes per pixel and rows without padding, so it suits only RGBA8888 images. The
// caller keeps x and y inside the image.
std::vector<unsigned char> Pixel(const IGRawImage& image, int x, int y)
{
    const unsigned char* p = image.mPixels + (y * image.mWidth + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(PngDecode, EachColourTypeBecomesRgba)
{
    // Specs that set no size describe 2 x 2 pixels: the 12 RGB bytes are four triples, and the
    // last triple is pixel (1, 1). Checking both corners catches a wrong row stride or row order
    // as well as a wrong channel order.
    struct Case
    {
        const char* name;
        PngSpec spec;
        std::vector<unsigned char> first, last; // pixels (0, 0) and (w-1, h-1)
    };
    std::vector<Case> cases;
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_RGB;
        s.rows = {10, 20, 30, 1, 2, 3, 4, 5, 6, 70, 80, 90};
        cases.push_back({"rgb", s, {10, 20, 30, 255}, {70, 80, 90, 255}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_RGBA;
        s.rows = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8};
        cases.push_back({"rgba", s, {1, 2, 3, 4}, {5, 6, 7, 8}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.rows = {9, 0, 0, 200};
        cases.push_back({"grey", s, {9, 9, 9, 255}, {200, 200, 200, 255}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        s.rows = {9, 100, 0, 0, 0, 0, 200, 50};
        cases.push_back({"grey alpha", s, {9, 9, 9, 100}, {200, 200, 200, 50}});
    }
    {
        // The transparency chunk is not applied: palette pixels are opaque.
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_PALETTE;
        s.palette = {255, 0, 0, 0, 0, 255};
        s.trns = {0, 0};
        s.rows = {0, 1, 1, 1};
        cases.push_back({"palette with tRNS", s, {255, 0, 0, 255}, {0, 0, 255, 255}});
    }
    {
        // 1-bit grey: one byte per row, the high bit first.
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 1;
        s.rows = {0x80, 0x40};
        // 0x80 sets the left pixel of the first row and 0x40 the right pixel of the second, so
        // both checked corners are 1, which must widen to 255.
        cases.push_back({"grey 1 bit", s, {255, 255, 255, 255}, {255, 255, 255, 255}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 4;
        // The nibbles are 15, 0 and 0, 5. A 4-bit value widens by a factor of 17, so 15 becomes
        // 255 and 5 becomes 85.
        s.rows = {0xF0, 0x05};
        cases.push_back({"grey 4 bit", s, {255, 255, 255, 255}, {85, 85, 85, 255}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_PALETTE;
        s.bitDepth = 2;
        s.palette = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        s.rows = {0x20, 0x10}; // indices 0 2 / 0 1
        cases.push_back({"palette 2 bit", s, {1, 2, 3, 255}, {4, 5, 6, 255}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_RGB;
        s.bitDepth = 16;
        // Only the high byte of each sample is kept: 0xABCD gives 0xAB. The last blue sample,
        // 0x0099, must give 0, where rounding to the nearest 8-bit value would give 1.
        s.rows = {0xAB, 0xCD, 0x12, 0x34, 0x56, 0x78, 0,    0,    0,    0,    0, 0,
                  0,    0,    0,    0,    0,    0,    0xFF, 0xFF, 0x80, 0x01, 0, 0x99};
        cases.push_back({"rgb 16 bit", s, {0xAB, 0x12, 0x56, 255}, {0xFF, 0x80, 0, 255}});
    }
    {
        PngSpec s;
        s.colorType = PNG_COLOR_TYPE_RGB;
        s.interlaced = true;
        s.width = 3;
        s.height = 3;
        // Pixel i holds (10i, i, 255 - i), so the last one, i = 8, is (80, 8, 247). Interlacing
        // sends the two checked corners in different passes, and both must land in their proper
        // place.
        for (int i = 0; i < 9; ++i)
        {
            s.rows.push_back(i * 10);
            s.rows.push_back(i);
            s.rows.push_back(255 - i);
        }
        cases.push_back({"interlaced", s, {0, 0, 255, 255}, {80, 8, 247, 255}});
    }
    for (const Case& c : cases)
    {
        // c refers to an element of the vector, so the pointer difference is its index. It keeps
        // the file names distinct and free of the spaces in the case names.
        std::string path = TestPath(std::string("decode-") + std::to_string(&c - &cases[0]) + ".png");
        ASSERT_TRUE(WritePng(path, c.spec)) << c.name;
        auto image = Load(path);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->mWidth, c.spec.width) << c.name;
        EXPECT_EQ(image->mHeight, c.spec.height) << c.name;
        EXPECT_EQ(image->mFormat, PF_RGBA8888) << c.name;
        EXPECT_EQ(Pixel(*image, 0, 0), c.first) << c.name;
        EXPECT_EQ(Pixel(*image, c.spec.width - 1, c.spec.height - 1), c.last) << c.name;
    }
}

TEST(PngDecode, PaletteIndexBeyondThePaletteFails)
{
    PngSpec s;
    s.colorType = PNG_COLOR_TYPE_PALETTE;
    s.palette = {1, 2, 3, 4, 5, 6};
    s.rows = {0, 1, 1, 5}; // index 5 of a 2-entry palette
    std::string path = TestPath("bad-index.png");
    ASSERT_TRUE(WritePng(path, s));
    EXPECT_FALSE(Load(path));
}

TEST(PngDecode, TruncatedAndLyingFilesGiveNoImage)
{
    PngSpec s;
    // A larger picture gives the file enough bytes for the offsets patched below; the size check
    // after writing guards them.
    s.width = s.height = 64;
    s.colorType = PNG_COLOR_TYPE_RGBA;
    for (int i = 0; i < 64 * 64 * 4; ++i)
        s.rows.push_back((unsigned char)(i * 7));
    std::string path = TestPath("whole.png");
    ASSERT_TRUE(WritePng(path, s));
    std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 100u);

    std::vector<std::vector<unsigned char>> broken;
    // 0 is an empty file, 8 leaves just the signature, and 30 ends inside the checksum of the
    // header chunk. The closing chunk takes 12 bytes, so removing 13 also damages the chunk before
    // it.
    for (size_t cut : {size_t(0), size_t(8), size_t(30), bytes.size() / 2, bytes.size() - 13})
        broken.push_back(std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
    // A header that claims 100000 x 100000 pixels (the CRC is wrong as well).
    std::vector<unsigned char> huge = bytes;
    // Bytes 16 to 19 hold the width and 20 to 23 the height, high byte first: 0x000186A0 is
    // 100000.
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xA0;
    huge[20] = 0x00;
    huge[21] = 0x01;
    huge[22] = 0x86;
    huge[23] = 0xA0;
    broken.push_back(huge);
    // Garbage inside the image data.
    std::vector<unsigned char> garbled = bytes;
    // XOR with a nonzero value changes every byte it touches, so none of the 30 bytes can stay
    // right by chance.
    for (size_t i = 60; i < 90; ++i)
        garbled[i] ^= 0x5A;
    broken.push_back(garbled);

    for (size_t i = 0; i < broken.size(); ++i)
    {
        std::string brokenPath = TestPath("broken-" + std::to_string(i) + ".png");
        ASSERT_TRUE(WriteBytes(brokenPath, broken[i]));
        EXPECT_FALSE(Load(brokenPath)) << i;
    }
    EXPECT_FALSE(Load(TestPath("missing.png")));
}

TEST(JpegDecode, GreyAndColour)
{
    std::vector<unsigned char> grey(16 * 16, 128);
    std::string greyPath = TestPath("grey.jpg");
    ASSERT_TRUE(WriteJpeg(greyPath, 16, 16, 1, grey));
    auto image = Load(greyPath);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mWidth, 16);
    auto p = Pixel(*image, 8, 8);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    // JPEG is lossy, so levels are compared with a tolerance. The three channels of a grey picture
    // must still be exactly equal, and alpha is opaque because JPEG carries none.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[3], 255);

    std::vector<unsigned char> rgb;
    for (int i = 0; i < 16 * 8; ++i)
    {
        rgb.push_back(200);
        rgb.push_back(40);
        rgb.push_back(10);
    }
    std::string colourPath = TestPath("colour.jpeg");
    ASSERT_TRUE(WriteJpeg(colourPath, 16, 8, 3, rgb));
    image = Load(colourPath);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mHeight, 8);
    p = Pixel(*image, 4, 4);
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 10, 6);
    EXPECT_EQ(p[3], 255);

    std::vector<unsigned char> bytes = ReadBytes(colourPath);
    std::unique_ptr<IGRawImage> fromMemory(OSLoadJpegFromMemory(bytes.data(), (u32)bytes.size()));
    ASSERT_TRUE(fromMemory);
    // The same bytes are decoded by way of the file and from memory, so here the pixels must agree
    // exactly.
    EXPECT_EQ(memcmp(fromMemory->mPixels, image->mPixels, 16 * 8 * 4), 0);
}

TEST(JpegDecode, TruncatedStreams)
{
    std::vector<unsigned char> rgb(64 * 64 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (unsigned char)(i * 13);
    std::string path = TestPath("noisy.jpg");
    // Busy pixels at quality 90 make the scan the bulk of the file, so the cut at two thirds
    // further down falls inside it and not in the headers.
    ASSERT_TRUE(WriteJpeg(path, 64, 64, 3, rgb, 90));
    std::vector<unsigned char> bytes = ReadBytes(path);

    // Cut inside the headers: no image.
    for (size_t cut : {size_t(0), size_t(2), size_t(20), size_t(150)})
    {
        std::unique_ptr<IGRawImage> image(OSLoadJpegFromMemory(bytes.data(), (u32)cut));
        EXPECT_FALSE(image) << cut;
    }
    EXPECT_FALSE(std::unique_ptr<IGRawImage>(OSLoadJpegFromMemory(nullptr, 0)));
    // Cut inside the scan: the stream ends at a supplied end marker and the size holds.
    std::unique_ptr<IGRawImage> partial(OSLoadJpegFromMemory(bytes.data(), (u32)(bytes.size() * 2 / 3)));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->mWidth, 64);
    EXPECT_EQ(partial->mHeight, 64);

    // A marker whose length runs past the end exercises the clamped skip.
    std::vector<unsigned char> lying = {0xFF, 0xD8, 0xFF, 0xE1, 0x7F, 0xFF, 1, 2, 3};
    // The length field says 0x7FFF, 32767 bytes including its own two, but only three bytes follow
    // it.
    EXPECT_FALSE(std::unique_ptr<IGRawImage>(OSLoadJpegFromMemory(lying.data(), (u32)lying.size())));
    std::vector<unsigned char> garbage(300, 0xAB);
    EXPECT_FALSE(std::unique_ptr<IGRawImage>(OSLoadJpegFromMemory(garbage.data(), (u32)garbage.size())));
}

TEST(ImageLoad, ExtensionRules)
{
    PngSpec s;
    s.colorType = PNG_COLOR_TYPE_RGB;
    s.rows.assign(12, 50);
    ASSERT_TRUE(WritePng(TestPath("ext.png"), s));
    ASSERT_TRUE(WritePng(TestPath("ext.PNG"), s));
    ASSERT_TRUE(WriteJpeg(TestPath("ext.jpg"), 2, 2, 3, std::vector<unsigned char>(12, 50)));
    // The result is not checked because the folder may exist from an earlier run; the write into
    // it fails if it is really absent.
    mkdir(TestPath("dir.png").c_str(), 0755);
    ASSERT_TRUE(WritePng(TestPath("dir.png/plain"), s));

    // Three outcomes are told apart: a decoded picture, an image object of width 0 for a name
    // without a known extension, and null for a known extension whose file can't be read. The
    // third path is not created by this test, yet gives an empty image and not null.
    struct Case
    {
        std::string path;
        bool null;
        int width;
    } cases[] = {
        {TestPath("ext.png"), false, 2},
        {TestPath("ext.jpg"), false, 2},
        {TestPath("ext.PNG"), false, 0},       // upper case is not known: empty image
        {TestPath("dir.png/plain"), false, 0}, // the last '.' lies in the folder name
        {"noextension", false, 0},
        {TestPath("missing.jpeg"), true, 0},
    };
    for (const Case& c : cases)
    {
        auto image = Load(c.path, PF_RGB565);
        EXPECT_EQ(!image, c.null) << c.path;
        if (!image)
            continue;
        EXPECT_EQ(image->mWidth, c.width) << c.path;
        // Both the decoded and the empty images must carry the format that was asked for.
        EXPECT_EQ(image->mFormat, PF_RGB565) << c.path;
        EXPECT_EQ(image->mPixels == nullptr, c.width == 0) << c.path;
    }
}

namespace
{
// Peak resident size of the process in MB; a decode that touches a huge buffer raises it.
long PeakMegabytes()
{
    // Linux reports ru_maxrss in kilobytes. The peak never falls, so a difference taken around a
    // call shows only growth beyond the highest level reached before.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// PNG stores its integers high byte first. The caller makes sure that four bytes exist from the
// given offset.
void PutBig32(std::vector<unsigned char>& bytes, size_t at, unsigned value)
{
    bytes[at] = (unsigned char)(value >> 24);
    bytes[at + 1] = (unsigned char)(value >> 16);
    bytes[at + 2] = (unsigned char)(value >> 8);
    bytes[at + 3] = (unsigned char)value;
}

// A PNG signature and IHDR of the given size (CRC correct), nothing after it.
std::vector<unsigned char> PngHeader(unsigned width, unsigned height)
{
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 16 bytes are filled so far; 13 of header data and 4 of checksum make 33. The added bytes are
    // zero, which leaves compression, filter and interlace at their standard values.
    bytes.resize(16 + 13 + 4);
    PutBig32(bytes, 16, width);
    PutBig32(bytes, 20, height);
    bytes[24] = 8;
    bytes[25] = PNG_COLOR_TYPE_RGBA;
    // A chunk checksum covers the type and the data but not the length: 4 + 13 = 17 bytes from
    // offset 12. With it correct, the decoder can't reject the header merely for a bad checksum.
    PutBig32(bytes, 29, (unsigned)crc32(0, bytes.data() + 12, 17));
    return bytes;
}
} // namespace

TEST(PngDecode, HugeClaimsFailBeforeTheirAllocation)
{
    // As RGBA, 16384 x 16384 needs 1 GiB and 8192 x 8193 needs one row more than 256 MiB. Both
    // exceed the 200 MB of growth allowed below, so filling such a buffer would be noticed.
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"text-2gib", PngHeader(1, 1)},
        {"ztxt-2gib", PngHeader(1, 1)},
        {"16384-square", PngHeader(16384, 16384)},
        {"8192x8193", PngHeader(8192, 8193)},
    };
    // A text chunk claiming 2 GiB: 44 bytes in all.
    const unsigned char text[] = {0x7F, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't', 'a', 0, 'b'};
    cases[0].bytes.insert(cases[0].bytes.end(), text, text + sizeof(text));
    ASSERT_EQ(cases[0].bytes.size(), 44u);
    // This chunk claims 0x40000000 bytes, 1 GiB, and brings three: a one-letter keyword, its
    // terminator and the compression method.
    const unsigned char ztext[] = {0x40, 0x00, 0x00, 0x00, 'z', 'T', 'X', 't', 'a', 0, 0};
    cases[1].bytes.insert(cases[1].bytes.end(), ztext, ztext + sizeof(ztext));
    // The big headers get a little image data after them.
    const unsigned char idat[] = {0, 0, 0, 4, 'I', 'D', 'A', 'T', 0x78, 0x9C, 0x03, 0x00, 0, 0, 0, 0};
    for (int i = 2; i < 4; ++i)
        cases[i].bytes.insert(cases[i].bytes.end(), idat, idat + sizeof(idat));

    // A real text chunk is skipped and the image decodes.
    PngSpec spec;
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    spec.rows.assign(2 * 2 * 4, 77);
    std::string plain = TestPath("with-text.png");
    ASSERT_TRUE(WritePng(plain, spec));
    std::vector<unsigned char> withText = ReadBytes(plain);
    std::vector<unsigned char> chunk = {0, 0, 0, 7, 't', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0, 'x', 0, 0, 0, 0};
    // The data is "Title", a zero and "x", 7 bytes. With the 4 type bytes the checksum covers 11,
    // and it is stored right behind them at offset 4 + 11 = 15.
    PutBig32(chunk, 15, (unsigned)crc32(0, chunk.data() + 4, 11));
    // Offset 33 is the end of the header chunk, 8 bytes of signature plus 25, so the text chunk
    // comes before the image data.
    withText.insert(withText.begin() + 33, chunk.begin(), chunk.end());
    ASSERT_TRUE(WriteBytes(plain, withText));
    std::unique_ptr<IGRawImage> decoded = Load(plain);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Pixel(*decoded, 1, 1), (std::vector<unsigned char>{77, 77, 77, 77}));

    for (const Case& c : cases)
    {
        std::string path = TestPath(std::string("huge-") + c.name + ".png");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // Measured for each case, since earlier decodes in this process have already raised the
        // peak.
        long before = PeakMegabytes();
        EXPECT_FALSE(Load(path)) << c.name;
        EXPECT_LT(PeakMegabytes() - before, 200) << c.name;
    }
}

TEST(JpegDecode, HugeDeclaredSizesAreRefusedAndTruncatedDataStillDecodes)
{
    std::vector<unsigned char> rgb(16 * 16 * 3, 90);
    std::string path = TestPath("small.jpg");
    ASSERT_TRUE(WriteJpeg(path, 16, 16, 3, rgb, 90));
    std::vector<unsigned char> bytes = ReadBytes(path);
    size_t sof = 0;
    // Finds the baseline frame header, marker 0xFFC0. The bound i + 8 keeps the size fields
    // patched below inside the data. A JPEG starts with another marker, so 0 can serve as "not
    // found".
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0)
        {
            sof = i;
            break;
        }
    ASSERT_GT(sof, 0u);
    struct Case
    {
        int width, height;
        bool decodes;
    } cases[] = {
        {16384, 16384, false},
        {8192, 8193, false},
        {16384, 1, true},
        {1024, 1024, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<unsigned char> lying = bytes;
        // Behind the marker come two length bytes and one for precision, then the height and the
        // width, high byte first. Height therefore sits at offsets 5 and 6, width at 7 and 8.
        lying[sof + 5] = (unsigned char)(c.height >> 8);
        lying[sof + 6] = (unsigned char)c.height;
        lying[sof + 7] = (unsigned char)(c.width >> 8);
        lying[sof + 8] = (unsigned char)c.width;
        lying.resize(lying.size() - 2); // no end marker: the data ends early
        long before = PeakMegabytes();
        std::unique_ptr<IGRawImage> image(OSLoadJpegFromMemory(lying.data(), (u32)lying.size()));
        EXPECT_LT(PeakMegabytes() - before, 200);
        // The 1024 x 1024 claim has data for just 16 x 16 pixels and must still give a full-size
        // image; only the size decides about refusal. Assertion, not expectation, because the
        // checks below depend on the outcome.
        ASSERT_EQ((bool)image, c.decodes);
        if (image)
        {
            EXPECT_EQ(image->mWidth, c.width);
            EXPECT_EQ(image->mHeight, c.height);
            EXPECT_EQ(Pixel(*image, 3, 0)[3], 255);
        }
    }
}
