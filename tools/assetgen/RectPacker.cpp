/*
 * Packs rectangles onto the smallest page that holds them. GenPackRects sorts indices tallest
 * first, lists the candidate page sizes by growing area, and calls PackOnPage on each until one
 * takes every rectangle. PackOnPage starts from a fresh skyline on each call, so positions left by
 * a failed attempt are overwritten by the next. The page size is written on success only, while mX
 * and mY may hold leftovers after a failure.
 */
#include "tools/assetgen/RectPacker.h"

#include <algorithm>

#include "tools/assetgen/AssetGenerator.h"

namespace
{
// A flat stretch of the skyline: mY is the first free row for the columns from mX up to mX +
// mWidth. The segments stay sorted by mX and leave no gaps.
struct Segment
{
    int mX;
    int mY;
    int mWidth;
};

// Skyline bottom-left: each rectangle goes where its bottom edge ends highest (lowest y), then leftmost.
bool PackOnPage(std::vector<GenPackRect>& rects, const std::vector<int>& order, int padding, int width, int height)
{
    std::vector<Segment> skyline;
    // The left and top margins are taken here, and each rectangle brings its own right and bottom
    // padding. With padding 2 on a 64 wide page the segment is 62 wide, so the widest rectangle
    // that fits is 60.
    skyline.push_back(Segment{padding, padding, width - padding});
    for (int index : order)
    {
        GenPackRect& rect = rects[index];
        int needW = rect.mWidth + padding;
        int needH = rect.mHeight + padding;
        int bestTop = -1, bestX = 0, bestY = 0;
        size_t bestSegment = 0;
        for (size_t i = 0; i < skyline.size(); ++i)
        {
            int x = skyline[i].mX;
            // Segments run left to right, so those after this one would overrun the page too.
            if (x + needW > width)
                break;
            int y = 0, covered = 0;
            for (size_t j = i; j < skyline.size() && covered < needW; ++j)
            {
                // The rectangle rests on the lowest-reaching segment it spans, hence the maximum.
                y = std::max(y, skyline[j].mY);
                covered += skyline[j].mWidth;
            }
            if (covered < needW || y + needH > height)
                continue;
            if (bestTop < 0 || y + needH < bestTop || (y + needH == bestTop && x < bestX))
            {
                bestTop = y + needH;
                bestX = x;
                bestY = y;
                bestSegment = i;
            }
        }
        if (bestTop < 0)
            return false;
        rect.mX = bestX;
        rect.mY = bestY;
        // Replace the covered stretch of skyline with the new top.
        Segment placed{bestX, bestY + needH, needW};
        int right = bestX + needW;
        size_t j = bestSegment;
        // Segments wholly under the new rectangle are dropped, and one that sticks out on the
        // right is trimmed.
        while (j < skyline.size() && skyline[j].mX + skyline[j].mWidth <= right)
            ++j;
        if (j < skyline.size() && skyline[j].mX < right)
        {
            int cut = right - skyline[j].mX;
            skyline[j].mX += cut;
            skyline[j].mWidth -= cut;
        }
        skyline.erase(skyline.begin() + bestSegment, skyline.begin() + j);
        skyline.insert(skyline.begin() + bestSegment, placed);
        // Merge neighbours at the same height so the list stays short.
        for (size_t k = 0; k + 1 < skyline.size();)
        {
            if (skyline[k].mY == skyline[k + 1].mY)
            {
                skyline[k].mWidth += skyline[k + 1].mWidth;
                // k stays put so that a third segment at the same height merges as well.
                skyline.erase(skyline.begin() + k + 1);
            }
            else
                ++k;
        }
    }
    return true;
}
} // namespace

bool GenPackRects(std::vector<GenPackRect>& rects, int padding, int maxSize, int* pageWidth, int* pageHeight)
{
    // Sorting indices keeps the caller's vector in its own order.
    std::vector<int> order(rects.size());
    for (size_t i = 0; i < rects.size(); ++i)
        order[i] = (int)i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b)
                     {
                         if (rects[a].mHeight != rects[b].mHeight)
                             return rects[a].mHeight > rects[b].mHeight;
                         return rects[a].mWidth > rects[b].mWidth;
                     });

    struct Page
    {
        int mWidth;
        int mHeight;
    };
    std::vector<Page> pages;
    for (int w = 16; w <= maxSize; w *= 2)
        for (int h = 16; h <= maxSize; h *= 2)
            pages.push_back(Page{w, h});
    std::stable_sort(pages.begin(), pages.end(),
                     [](const Page& a, const Page& b)
                     {
                         long areaA = (long)a.mWidth * a.mHeight, areaB = (long)b.mWidth * b.mHeight;
                         if (areaA != areaB)
                             return areaA < areaB;
                         return a.mWidth > b.mWidth;
                     });
    for (const Page& page : pages)
    {
        if (PackOnPage(rects, order, padding, page.mWidth, page.mHeight))
        {
            *pageWidth = page.mWidth;
            *pageHeight = page.mHeight;
            return true;
        }
    }
    GenLog("%d rectangles do not fit on a %d page", (int)rects.size(), maxSize);
    return false;
}
