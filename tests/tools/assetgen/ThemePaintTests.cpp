/*
 * Checks the level themes of packs 1 to 5 and the pictures painted from them, all in memory. The
 * first test looks at names and keys, the second at repeatability for a given seed, and the third
 * at the contrast and variety of the whole set. ThemePaintLevel supplies the pixels as four bytes
 * each with alpha last, and the third test reduces every picture to a thumbnail so that all pairs
 * can be compared cheaply.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/levels/LevelTheme.h"
#include "tools/assetgen/levels/themes/ThemePreview.h"

namespace
{
// The packs painted by the shared theme painter (pack 0 has a painter of its own).
const int kFirstPack = 1, kLastPack = 5;
// A quarter of the shipped 2048 by 1280, so the whole set paints in seconds.
const int kWidth = 512, kHeight = 320;
const unsigned kSeed = 0x5EED0000u;
} // namespace

TEST(ThemePaintTests, EveryPackHasANameAndTenDistinctLevelNames)
{
    // Keys must differ across all the packs, whereas the set of level names below starts empty for
    // each pack, so two packs may share a level name.
    std::set<std::string> keys;
    for (int pack = kFirstPack; pack <= kLastPack; ++pack)
    {
        const GenLevelTheme* theme = GenFindLevelTheme(pack);
        ASSERT_NE(theme, nullptr) << "pack " << pack;
        EXPECT_TRUE(keys.insert(theme->mKey).second) << theme->mKey;
        EXPECT_GT(std::string(theme->mPackName).size(), 0u);
        std::set<std::string> names;
        for (const char* name : theme->mLevelNames)
        {
            // Has to stop here on null, because building a std::string from a null pointer is
            // undefined.
            ASSERT_NE(name, nullptr);
            EXPECT_GT(std::string(name).size(), 0u);
            EXPECT_TRUE(names.insert(name).second) << name;
        }
        for (char c : std::string(theme->mKey))
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << theme->mKey;
    }
}

TEST(ThemePaintTests, APictureIsTheSameForTheSameLevelAndSeed)
{
    GenImage a = ThemePaintLevel(3, 6, kWidth, kHeight, kSeed);
    GenImage b = ThemePaintLevel(3, 6, kWidth, kHeight, kSeed);
    GenImage other = ThemePaintLevel(3, 6, kWidth, kHeight, kSeed + 1);
    ASSERT_EQ(a.mPixels.size(), (size_t)kWidth * kHeight * 4);
    EXPECT_TRUE(a.mPixels == b.mPixels);
    // A seed one higher has to change at least one byte, which shows that the seed reaches the
    // painter.
    EXPECT_FALSE(a.mPixels == other.mPixels);
    // Starts at byte 3, the first pixel's alpha, and steps a pixel at a time. Dividing the
    // reported pixel number by 512 gives its row.
    for (size_t i = 3; i < a.mPixels.size(); i += 4)
        ASSERT_EQ(a.mPixels[i], 255) << "transparent pixel " << i / 4;
}

// The fifty pictures differ clearly at a glance, and every number-sized patch of each is textured
// and leaves room for a lighter or darker number.
TEST(ThemePaintTests, PicturesDifferAndAreTexturedEverywhere)
{
    struct Painted
    {
        int mPack, mLevel;
        // Only the thumbnail is kept, so each full picture of 655,360 bytes is freed before the
        // next one is painted.
        std::vector<float> mThumb;
    };
    std::vector<Painted> all;
    for (int pack = kFirstPack; pack <= kLastPack; ++pack)
        for (int level = 0; level < 10; ++level)
        {
            GenImage image = ThemePaintLevel(pack, level, kWidth, kHeight, ThemeLevelSeed(pack, level));
            // 120 picture pixels at full size.
            double minStd = ThemeMinWindowStdDev(image, 30, 10);
            EXPECT_GE(minStd, 13.0) << "pack " << pack << " level " << level;
            int clipped = 0;
            for (size_t i = 0; i < image.mPixels.size(); i += 4)
            {
                const uint8_t* p = &image.mPixels[i];
                // A pixel counts when all three colour channels sit near an end of the range, not
                // necessarily the same end: pure red (255, 0, 0) counts as much as black or white.
                clipped += (p[0] < 6 || p[0] > 249) && (p[1] < 6 || p[1] > 249) && (p[2] < 6 || p[2] > 249);
            }
            // The limit works out at 163840 / 200 = 819 pixels, about half a percent of the
            // picture.
            EXPECT_LT(clipped, kWidth * kHeight / 200) << "pack " << pack << " level " << level;
            all.push_back({pack, level, ThemeThumbnail(image, 64, 40)});
        }
    // Starting j after i compares each pair once and never a picture with itself: 50 pictures give
    // 1225 pairs.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GE(ThemeThumbnailDifference(all[i].mThumb, all[j].mThumb), 12.0)
                << "pack " << all[i].mPack << " level " << all[i].mLevel << " and pack " << all[j].mPack << " level "
                << all[j].mLevel;
}
