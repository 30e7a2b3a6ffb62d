/*
 * Checks how an image cache stores, finds, expires, saves and loads its entries, working on real
 * files at byte level. The fixture gives each test its own path and a clock that reads gNow, so a
 * test picks the time by assigning gNow before it calls Store or Load. kGolden is the shared
 * reference: one test expects Save to produce it, and others load it, whole or with chosen bytes
 * damaged.
 */
#include "TestImages.h"

#include "engine/core/OSFiles.h"
#include "engine/render/IGImageCache.h"
#include "engine/render/IGImageCacheInfo.h"
#include "engine/render/IGRawImage.h"

#include <gtest/gtest.h>

namespace
{
// Read anew by each TestClock call, so a change between two Store calls gives the two entries
// different stamps.
u32 gNow = 1700000000u;
u32 TestClock()
{
    return gNow;
}

// Two entries: "b1" stamped 1699999000 with a 2 x 1 A8 image, "none" stamped 1700000000 without one.
const std::vector<unsigned char> kGolden = {
    0x02, 0x00, 0x00, 0x00,                         // count
    0x18, 0xED, 0x53, 0x65,                         // stamp 1699999000
    0x02, 0x00, 0x00, 0x00, 'b',  '1',              // key
    0x01,                                           // has image
    0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // 2 x 1
    0x04, 0x00, 0x00, 0x00,                         // PF_A8
    0x7F, 0x80,                                     // pixels
    0x00, 0xF1, 0x53, 0x65,                         // stamp 1700000000
    0x04, 0x00, 0x00, 0x00, 'n',  'o',  'n',  'e',  0x00,
};

IGRawImage A8(u8 first, u8 second)
{
    IGRawImage image;
    image.Allocate(2, 1, PF_A8);
    image.mPixels[0] = first;
    image.mPixels[1] = second;
    return image;
}
} // namespace

class ImageCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // gNow outlives a test, so it returns to the base time here. A file left by an earlier run
        // must go too, or Load could find old entries.
        gNow = 1700000000u;
        OSRemoveFile(mPath.c_str());
    }
    // The caller owns the result. The clock is set before the cache is handed out, so no Store or
    // Load runs on another time source.
    IGImageCache* Make()
    {
        IGImageCache* cache = new IGImageCache(mPath.c_str(), 86400);
        cache->SetClock(TestClock);
        return cache;
    }
    // One file per test: ctest runs the tests of this program side by side.
    std::string mPath =
        TestPath(std::string("moregames-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat");
};

TEST_F(ImageCache, SaveWritesTheFileByteForByte)
{
    std::unique_ptr<IGImageCache> cache(Make());
    IGRawImage image = A8(0x7F, 0x80);
    // The stamps have to match kGolden, so the first entry is stored 1000 seconds before the
    // second.
    gNow = 1699999000u;
    cache->Store(IGString("b1"), &image);
    gNow = 1700000000u;
    cache->Store(IGString("none"), nullptr);
    ASSERT_TRUE(cache->Save());
    EXPECT_EQ(ReadBytes(mPath), kGolden);
    EXPECT_TRUE(cache->HasImage(IGString("b1")));
    EXPECT_FALSE(cache->HasImage(IGString("none")));
    // A lookup needs the whole key: neither the prefix "b" nor the longer "b12" may find "b1".
    EXPECT_FALSE(cache->HasImage(IGString("b")));
    EXPECT_FALSE(cache->HasImage(IGString("b12")));
}

TEST_F(ImageCache, LoadDropsEntriesOfADayOrMore)
{
    ASSERT_TRUE(WriteBytes(mPath, kGolden));
    // At 1699999000 + 86399 "b1" is one second short of a day and stays; one second later it is
    // dropped, while "none", 1000 seconds younger, stays. In the last case "none" is stamped 1000
    // seconds in the future and must be kept, so its age may not wrap to a huge unsigned number.
    struct Case
    {
        u32 now;
        int count;
    } cases[] = {{1699999000u + 86399u, 2}, {1699999000u + 86400u, 1}, {1700000000u + 86400u, 0}, {1699999000u, 2}};
    for (const Case& c : cases)
    {
        gNow = c.now;
        std::unique_ptr<IGImageCache> cache(Make());
        cache->Load();
        EXPECT_EQ(cache->GetCount(), c.count) << c.now;
        if (c.count == 2)
        {
            IGRawImage* image = cache->GetImage(IGString("b1"));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->mWidth, 2);
            EXPECT_EQ(image->mFormat, PF_A8);
            EXPECT_EQ(image->mPixels[1], 0x80);
            // The file stores no maximum age; a loaded entry gets it from the cache.
            EXPECT_EQ(cache->mEntries[0]->mMaxAge, 86400);
        }
    }
}

TEST_F(ImageCache, StoreReplacesAndLoadAppends)
{
    std::unique_ptr<IGImageCache> cache(Make());
    IGRawImage first = A8(1, 2);
    IGRawImage second = A8(3, 4);
    cache->Store(IGString("k"), &first);
    gNow += 50;
    cache->Store(IGString("k"), &second);
    ASSERT_EQ(cache->GetCount(), 1);
    EXPECT_EQ(cache->mEntries[0]->mTimeStamp, gNow);
    IGRawImage* kept = cache->GetImage(IGString("k"));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &second); // a copy
    EXPECT_EQ(kept->mPixels[0], 3);

    // Loading twice doubles the entries; the image under a duplicate key is still handed out.
    ASSERT_TRUE(WriteBytes(mPath, kGolden));
    std::unique_ptr<IGImageCache> twice(Make());
    // This "b1" has no image and comes first. One stored entry plus two loads of two make 5, and
    // the lookups below must get past the first match to reach an image.
    twice->Store(IGString("b1"), nullptr);
    twice->Load();
    twice->Load();
    EXPECT_EQ(twice->GetCount(), 5);
    EXPECT_TRUE(twice->HasImage(IGString("b1")));
    EXPECT_NE(twice->GetImage(IGString("b1")), nullptr);

    std::unique_ptr<IGImageCache> missing(new IGImageCache(TestPath("no-cache.dat").c_str(), 86400));
    missing->Load();
    EXPECT_EQ(missing->GetCount(), 0);
}

TEST_F(ImageCache, DamagedFilesKeepOnlyTheirIntactEntries)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        int count;
    };
    std::vector<Case> cases;
    // Three bytes less leave only "no" of the key "none", so the second entry is lost and the
    // first survives.
    cases.push_back({"cut inside the second entry", std::vector<unsigned char>(kGolden.begin(), kGolden.end() - 3), 1});
    cases.push_back({"cut inside the pixels", std::vector<unsigned char>(kGolden.begin(), kGolden.begin() + 28), 0});
    std::vector<unsigned char> count = kGolden;
    count[0] = count[1] = count[2] = count[3] = 0xFF;
    cases.push_back({"count beyond the bytes", count, 2});
    std::vector<unsigned char> key = kGolden;
    // The key length becomes 0x7F0000FF, far more than the bytes that follow.
    key[8] = 0xFF;
    key[11] = 0x7F;
    cases.push_back({"key longer than the file", key, 0});
    std::vector<unsigned char> size = kGolden;
    // Width and height both become 0xFFFF, 65535 each, with only two pixel bytes behind them.
    size[15] = 0xFF;
    size[16] = 0xFF;
    size[19] = 0xFF;
    size[20] = 0xFF;
    cases.push_back({"image larger than the file", size, 0});
    std::vector<unsigned char> flag = kGolden;
    flag[14] = 7;
    cases.push_back({"has-image neither 0 nor 1", flag, 0});
    cases.push_back({"empty file", {}, 0});

    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteBytes(mPath, c.bytes));
        std::unique_ptr<IGImageCache> cache(Make());
        cache->Load();
        EXPECT_EQ(cache->GetCount(), c.count) << c.what;
    }
}

namespace
{
bool FailRename(OSFileStep step, const char*)
{
    return step == kFileStepRename;
}
} // namespace

TEST_F(ImageCache, AFailedSaveLeavesTheOldFile)
{
    ASSERT_TRUE(WriteBytes(mPath, kGolden));
    std::unique_ptr<IGImageCache> cache(Make());
    cache->Store(IGString("x"), nullptr);
    // The hook makes just the rename step fail. It is cleared before the file is compared, so it
    // can't affect later file calls.
    OSSetFileFaultHook(FailRename);
    EXPECT_FALSE(cache->Save());
    OSSetFileFaultHook(nullptr);
    EXPECT_EQ(ReadBytes(mPath), kGolden);
}
