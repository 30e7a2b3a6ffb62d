/*
 * Paints ten pictures per chosen theme pack, measures them and reports the results as PNG files
 * and console lines. GenPaintThemePreview first builds a list with one entry per picture; worker
 * threads then paint, time and measure the entries, and after the join the main thread alone
 * writes files and compares thumbnails. The flattest window in a picture points to empty areas,
 * and a small thumbnail difference points to pictures that look alike. Both checks only inform:
 * the exit code depends on finding a theme and writing the files.
 */
#include "tools/assetgen/levels/themes/ThemePreview.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <thread>

#include <cairo.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ImageWriters.h"
#include "tools/assetgen/levels/LevelTheme.h"

namespace
{
double Luminance(const uint8_t* p)
{
    // The weights add up to 1, so the result stays within the 0 to 255 range of the bytes.
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// One picture's inputs and results. A single worker fills it, and the main thread reads the
// results after the join.
struct Painted
{
    int mPack = 0, mLevel = 0;
    GenImage mImage;
    double mSeconds = 0;
    double mMinStd = 0;
    int mMinX = 0, mMinY = 0;
    std::vector<float> mThumb;
};
} // namespace

uint32_t ThemeLevelSeed(int pack, int level)
{
    // Unsigned arithmetic, so large values wrap. Pack 4, level 2 adds 31676 + 209458 = 241134 to
    // the base.
    return 0x1E7E1000u + (uint32_t)pack * 7919u + (uint32_t)level * 104729u;
}

GenImage ThemePaintLevel(int pack, int level, int width, int height, unsigned seed)
{
    const GenLevelTheme* theme = GenFindLevelTheme(pack);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new ARGB32 surface is transparent, so this makes it opaque. An unknown pack returns the
    // plain black picture.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (theme)
        theme->mPaint(cr, width, height, level, seed);
    cairo_destroy(cr);
    // Pending drawing must reach the surface memory before the pixels are read from it.
    cairo_surface_flush(surface);
    GenImage image = GenImage::FromSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

double ThemeMinWindowStdDev(const GenImage& image, int window, int step, int* atX, int* atY)
{
    int w = image.mWidth, h = image.mHeight;
    // A picture smaller than the window yields 0 and leaves atX and atY untouched.
    if (w < window || h < window)
        return 0;
    // Summed-area tables of luminance and its square, with an extra row and column of zeros so
    // windows at the top or left edge need no special case. Any window sum then takes four
    // lookups.
    std::vector<double> sum((size_t)(w + 1) * (h + 1), 0.0), sq((size_t)(w + 1) * (h + 1), 0.0);
    for (int y = 0; y < h; ++y)
    {
        double rs = 0, rq = 0;
        for (int x = 0; x < w; ++x)
        {
            double l = Luminance(image.Pixel(x, y));
            rs += l;
            rq += l * l;
            size_t i = (size_t)(y + 1) * (w + 1) + x + 1;
            sum[i] = sum[i - (w + 1)] + rs;
            sq[i] = sq[i - (w + 1)] + rq;
        }
    }
    double best = 1e9;
    double n = (double)window * window;
    // Step must be positive. With a 2048 by 1280 picture, window 120 and step 40, the last window
    // starts at 1920,1160.
    for (int y = 0; y + window <= h; y += step)
        for (int x = 0; x + window <= w; x += step)
        {
            size_t a = (size_t)y * (w + 1) + x, b = a + window, c = a + (size_t)window * (w + 1), d = c + window;
            double s = sum[d] - sum[b] - sum[c] + sum[a];
            double q = sq[d] - sq[b] - sq[c] + sq[a];
            // Mean of squares minus square of the mean: half 0 and half 100 gives 5000 - 2500, a
            // deviation of 50. Rounding can push a flat window slightly below zero, hence the
            // clamp.
            double var = q / n - (s / n) * (s / n);
            double sd = sqrt(std::max(0.0, var));
            if (sd < best)
            {
                best = sd;
                if (atX)
                    *atX = x;
                if (atY)
                    *atY = y;
            }
        }
    return best;
}

std::vector<float> ThemeThumbnail(const GenImage& image, int width, int height)
{
    std::vector<double> acc((size_t)width * height * 3, 0.0), count((size_t)width * height, 0.0);
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
        {
            // Integer division keeps the cell in range: for 2048 to 64, x 2047 lands in cell 63.
            int tx = x * width / image.mWidth, ty = y * height / image.mHeight;
            const uint8_t* p = image.Pixel(x, y);
            size_t i = (size_t)ty * width + tx;
            for (int c = 0; c < 3; ++c)
                acc[i * 3 + c] += p[c];
            count[i] += 1;
        }
    std::vector<float> out(acc.size());
    for (size_t i = 0; i < count.size(); ++i)
        for (int c = 0; c < 3; ++c)
            out[i * 3 + c] = (float)(acc[i * 3 + c] / std::max(1.0, count[i]));
    return out;
}

double ThemeThumbnailDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    double total = 0;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        total += fabs(a[i] - b[i]);
    return n ? total / n : 0;
}

int GenPaintThemePreview(const char* pack, const char* folder)
{
    std::vector<int> packs;
    if (std::string(pack) == "all")
    {
        for (int p = 0; p < kGenLevelPackCount; ++p)
            if (GenFindLevelTheme(p))
                packs.push_back(p);
    }
    else if (GenFindLevelTheme(atoi(pack)))
        packs.push_back(atoi(pack));
    if (packs.empty())
    {
        fprintf(stderr, "assetgen: no theme for pack %s\n", pack);
        return 1;
    }
    const int width = 2048, height = 1280;
    std::vector<Painted> all;
    for (int p : packs)
        for (int l = 0; l < 10; ++l)
        {
            Painted item;
            item.mPack = p;
            item.mLevel = l;
            all.push_back(item);
        }
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0, so the count is held between 1 and 8.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(
            [&, t]()
            {
                // Fixed strides give each entry to one thread, so no lock is needed while the list
                // keeps its size. With 8 threads, thread 1 takes entries 1, 9, 17 and so on.
                for (size_t i = t; i < all.size(); i += threads)
                {
                    Painted& item = all[i];
                    timespec a, b;
                    // The thread's own CPU clock leaves out time spent waiting while other workers
                    // run.
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
                    item.mImage = ThemePaintLevel(item.mPack, item.mLevel, width, height,
                                                  ThemeLevelSeed(item.mPack, item.mLevel));
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
                    item.mSeconds = (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) * 1e-9;
                    item.mMinStd = ThemeMinWindowStdDev(item.mImage, 120, 40, &item.mMinX, &item.mMinY);
                    item.mThumb = ThemeThumbnail(item.mImage, 64, 40);
                }
            });
    for (std::thread& w : workers)
        w.join();

    GenContext context;
    context.mRoot = folder;
    bool ok = true;
    for (int p : packs)
    {
        const GenLevelTheme* theme = GenFindLevelTheme(p);
        const int tw = 410, th = 256;
        GenImage sheet(tw * 5, th * 2, 4);
        for (Painted& item : all)
        {
            if (item.mPack != p)
                continue;
            char name[128];
            snprintf(name, sizeof name, "%s_%d.png", theme->mKey, item.mLevel);
            // The write comes before the && so that an earlier failure doesn't skip later files.
            ok = GenWritePng(context, name, item.mImage) && ok;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x)
                {
                    const uint8_t* s = item.mImage.Pixel(x * width / tw, y * height / th);
                    // Five columns by two rows: level 7 goes to column 2, row 1.
                    uint8_t* d = sheet.Pixel((item.mLevel % 5) * tw + x, (item.mLevel / 5) * th + y);
                    for (int c = 0; c < 4; ++c)
                        d[c] = s[c];
                }
            printf("%s %d \"%s\": %.2f s CPU, min 120px std dev %.1f at %d,%d\n", theme->mKey, item.mLevel,
                   theme->mLevelNames[item.mLevel], item.mSeconds, item.mMinStd, item.mMinX, item.mMinY);
        }
        char name[128];
        snprintf(name, sizeof name, "%s_sheet.png", theme->mKey);
        ok = GenWritePng(context, name, sheet) && ok;
    }
    // Despite its name this is the smallest difference between two pictures, across packs as well
    // as within one.
    double worst = 1e9;
    int fails = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
        {
            double d = ThemeThumbnailDifference(all[i].mThumb, all[j].mThumb);
            worst = std::min(worst, d);
            if (d < 14)
            {
                printf("close pair: pack %d level %d / pack %d level %d: %.1f\n", all[i].mPack, all[i].mLevel,
                       all[j].mPack, all[j].mLevel, d);
                ++fails;
            }
        }
    double minStd = 1e9, maxTime = 0;
    for (const Painted& item : all)
        minStd = std::min(minStd, item.mMinStd), maxTime = std::max(maxTime, item.mSeconds);
    printf("pictures %zu: min pairwise 64x40 difference %.1f, pairs under 14: %d, min window std dev %.1f, "
           "slowest %.2f s\n",
           all.size(), worst, fails, minStd, maxTime);
    return ok ? 0 : 1;
}
