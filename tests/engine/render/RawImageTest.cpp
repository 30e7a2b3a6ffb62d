/*
 * Checks the in-memory image type: conversion between pixel formats, padding to power-of-two
 * sides, the size limits, cloning, and writing to and reading from a buffer stream. The tests fill
 * mPixels directly after Allocate and then compare bytes, so they also fix the memory layout of
 * each format. Failed calls are checked for what they leave in the object as well as for their
 * result.
 */
#include "engine/render/IGBufferStream.h"
#include "engine/render/IGRawImage.h"

#include <gtest/gtest.h>

#include <memory>

// The source pixel is 255, 128, 0, 127. Each channel keeps its top bits: 128 becomes 8 in four
// bits, 16 in five and 32 in six, and alpha 127 becomes 0 in one bit. A8 keeps just the alpha. The
// unknown format 42 is stored as given and treated as four bytes per pixel, with the data
// unchanged.
TEST(RawImage, OnePixelIntoEveryFormat)
{
    struct Case
    {
        int format;
        int bytes;
        unsigned value; // little-endian u16 or the byte
    } cases[] = {
        {PF_RGBA4444, 2, (15u << 12) | (8u << 8) | (0u << 4) | 7u},
        {PF_RGB5A1, 2, (31u << 11) | (16u << 6) | (0u << 1) | 0u},
        {PF_RGB565, 2, (31u << 11) | (32u << 5) | 0u},
        {PF_A8, 1, 127u},
        {PF_RGBA8888, 4, 0x7F0080FFu},
        {42, 4, 0x7F0080FFu},
    };
    for (const Case& c : cases)
    {
        IGRawImage image;
        ASSERT_TRUE(image.Allocate(1, 1, PF_RGBA8888));
        const u8 pixel[4] = {255, 128, 0, 127};
        memcpy(image.mPixels, pixel, 4);
        ASSERT_TRUE(image.ConvertTo(c.format));
        EXPECT_EQ(image.mFormat, c.format);
        EXPECT_EQ(image.GetBytesPerPixel(), c.bytes);
        unsigned value = 0;
        // Puts the bytes together lowest first, so the comparison does not depend on how the host
        // reads a 16-bit or 32-bit value.
        for (int i = 0; i < c.bytes; ++i)
            value |= (unsigned)image.mPixels[i] << (8 * i);
        EXPECT_EQ(value, c.value) << c.format;
    }
    // Alpha 128 sets the 5-5-5-1 alpha bit.
    IGRawImage image;
    ASSERT_TRUE(image.Allocate(1, 1, PF_RGBA8888));
    image.mPixels[3] = 128;
    image.ConvertTo(PF_RGB5A1);
    // Alpha is the lowest bit of the 16-bit value, which lies in the first byte.
    EXPECT_EQ(image.mPixels[0] & 1, 1);
}

TEST(RawImage, PaddingKeepsThePictureTopLeftAndFillsWhite)
{
    IGRawImage image;
    ASSERT_TRUE(image.Allocate(100, 60, PF_RGBA8888));
    // Marks the last pixel of the picture. Its row now starts at 59 * 128 and no longer at 59 *
    // 100, so finding the mark there proves that rows were moved to the new stride.
    image.mPixels[(59 * 100 + 99) * 4] = 0x12;
    ASSERT_TRUE(image.PadToPowerOfTwo());
    EXPECT_EQ(image.mWidth, 128);
    EXPECT_EQ(image.mHeight, 64);
    EXPECT_EQ(image.mPixels[(59 * 128 + 99) * 4], 0x12);
    // This pixel was never written, so it must still hold the zero from Allocate; the white fill
    // may not reach into the picture.
    EXPECT_EQ(image.mPixels[(59 * 128 + 98) * 4 + 3], 0);
    for (int x : {100, 127})
        for (int y : {0, 63})
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(image.mPixels[(y * 128 + x) * 4 + k], 0xFF);
    EXPECT_EQ(image.mPixels[(63 * 128 + 0) * 4], 0xFF);

    struct Case
    {
        // Sides that are already powers of two stay as they are, 1 included. Otherwise each side
        // grows on its own: 3 x 5 becomes 4 x 8, and 17 x 2 becomes 32 x 2.
        int w, h, format, pw, ph;
    } cases[] = {
        {1, 1, PF_RGBA8888, 1, 1}, {64, 32, PF_RGBA8888, 64, 32}, {3, 5, PF_A8, 4, 8}, {17, 2, PF_RGB565, 32, 2}};
    for (const Case& c : cases)
    {
        IGRawImage small;
        ASSERT_TRUE(small.Allocate(c.w, c.h, c.format));
        ASSERT_TRUE(small.PadToPowerOfTwo());
        EXPECT_EQ(small.mWidth, c.pw);
        EXPECT_EQ(small.mHeight, c.ph);
        EXPECT_EQ(small.GetByteSize(), c.pw * c.ph * small.GetBytesPerPixel());
    }
}

TEST(RawImage, SizesAreCappedAndComputedIn64Bits)
{
    IGRawImage image;
    EXPECT_FALSE(image.Allocate(IG_MAX_IMAGE_SIDE + 1, 1, PF_RGBA8888));
    EXPECT_FALSE(image.Allocate(-1, 4, PF_RGBA8888));
    EXPECT_EQ(image.mPixels, nullptr);
    EXPECT_EQ(IGRawImage::ByteSizeOf(16384, 16384, PF_RGBA8888), 16384LL * 16384 * 4);
    // 70000 * 70000 * 4 is 19.6 billion and does not fit 32 bits; the answer is -1, not a wrapped
    // size.
    EXPECT_EQ(IGRawImage::ByteSizeOf(70000, 70000, PF_RGBA8888), -1);
}

TEST(RawImage, CloneAndStreamRoundTrip)
{
    IGRawImage image;
    ASSERT_TRUE(image.Allocate(3, 2, PF_RGB565));
    for (int i = 0; i < image.GetByteSize(); ++i)
        image.mPixels[i] = (u8)(i * 11);
    std::unique_ptr<IGRawImage> clone(image.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->mFormat, PF_RGB565);
    EXPECT_NE(clone->mPixels, image.mPixels);
    EXPECT_EQ(memcmp(clone->mPixels, image.mPixels, 12), 0);

    IGBufferStream out;
    ASSERT_TRUE(image.Write(&out));
    // The header is 12 bytes and the pixels are 3 * 2 * 2 = 12 more.
    EXPECT_EQ(out.Size(), 12 + 12);
    IGBufferStream in(out.GetData(), out.Size());
    IGRawImage read;
    ASSERT_TRUE(read.Read(&in));
    EXPECT_EQ(read.mWidth, 3);
    EXPECT_EQ(read.mHeight, 2);
    EXPECT_EQ(memcmp(read.mPixels, image.mPixels, 12), 0);

    // A header that promises more pixels than the stream holds.
    IGBufferStream cut(out.GetData(), out.Size() - 1);
    EXPECT_FALSE(read.Read(&cut));
    // read held a valid picture before this call. A failed Read must leave it empty, without the
    // old pixels or the old size.
    EXPECT_EQ(read.mPixels, nullptr);
    EXPECT_EQ(read.mWidth, 0);
    // Width and height have all bits set, which is -1 as a signed number and about 4 billion as an
    // unsigned one.
    const u8 huge[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    IGBufferStream lying(huge, 12);
    EXPECT_FALSE(read.Read(&lying));
}
