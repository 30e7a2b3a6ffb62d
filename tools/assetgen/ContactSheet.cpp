#include "tools/assetgen/ContactSheet.h"

#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/HostImages.h"
#include "tools/assetgen/ImageWriters.h"
#include "tools/assetgen/Paint.h"

namespace
{
bool ReadPng(const std::string& path, GenImage* image)
{
    png_image png;
    memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    *image = GenImage(png.width, png.height, 4);
    bool ok = png_image_finish_read(&png, nullptr, image->mPixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

struct Glyph
{
    int mX, mY, mW, mH, mXOff, mYOff, mAdvance;
};

struct Font
{
    std::map<int, Glyph> mGlyphs;
    GenImage mPage;
};

bool LoadFont(const std::string& root, const std::string& name, Font* font)
{
    std::ifstream file(root + "/assets/fonts/" + name + ".fnt");
    std::string line, page;
    while (std::getline(file, line))
    {
        if (line.compare(0, 5, "char ") == 0)
        {
            Glyph g;
            int id;
            if (sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &id,
                       &g.mX, &g.mY, &g.mW, &g.mH, &g.mXOff, &g.mYOff, &g.mAdvance) == 8)
                font->mGlyphs.emplace(id, g);
        }
        else if (line.compare(0, 5, "page ") == 0)
        {
            size_t a = line.find('"'), b = line.rfind('"');
            if (a != std::string::npos && b > a)
                page = line.substr(a + 1, b - a - 1);
        }
    }
    return !page.empty() && ReadPng(root + "/" + page, &font->mPage);
}

// Tinted "over" of a glyph rectangle.
void DrawSub(GenImage& target, const GenImage& source, int sx, int sy, int w, int h, int tx, int ty, unsigned tint)
{
    GenImage piece(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* s = source.Pixel(sx + x, sy + y);
            uint8_t* d = piece.Pixel(x, y);
            d[0] = s[0] * ((tint >> 16) & 0xFF) / 255;
            d[1] = s[1] * ((tint >> 8) & 0xFF) / 255;
            d[2] = s[2] * (tint & 0xFF) / 255;
            d[3] = s[3];
        }
    target.Over(piece, tx, ty);
}

int DrawLine(GenImage& target, const Font& font, const std::string& text, int x, int y, unsigned tint)
{
    for (unsigned char c : text)
    {
        auto found = font.mGlyphs.find(c);
        if (found == font.mGlyphs.end())
            continue;
        const Glyph& g = found->second;
        if (g.mW > 0 && g.mH > 0)
            DrawSub(target, font.mPage, g.mX, g.mY, g.mW, g.mH, x + g.mXOff, y + g.mYOff, tint);
        x += g.mAdvance;
    }
    return x;
}

struct Frame
{
    int mX, mY, mW, mH;
};

bool LoadList(const std::string& root, const std::string& path, std::vector<Frame>* frames, GenImage* page)
{
    std::ifstream file(root + "/" + path);
    std::stringstream all;
    all << file.rdbuf();
    std::string text = all.str();
    size_t at = text.find("file=\"");
    if (at == std::string::npos)
        return false;
    std::string image = text.substr(at + 6, text.find('"', at + 6) - at - 6);
    size_t pos = 0;
    while ((pos = text.find("<image ", pos)) != std::string::npos)
    {
        Frame f;
        size_t x = text.find(" x=\"", pos);
        if (sscanf(text.c_str() + x, " x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\"", &f.mX, &f.mY, &f.mW, &f.mH) == 4)
            frames->push_back(f);
        pos = x;
    }
    return ReadPng(root + "/" + image, page);
}
} // namespace

bool GenWriteContactSheet(const char* root, const char* outPng)
{
    const char* names[] = {"15_name", "24_name_windows", "40_name",          "48_name_windows", "18_text",
                           "28_text", "40_text",         "24_numbes_yellow", "24_numbes_red"};
    const int width = 1400;
    int height = 0;
    std::vector<Font> fonts(9);
    for (int i = 0; i < 9; ++i)
    {
        if (!LoadFont(root, names[i], &fonts[i]))
        {
            GenLog("contact sheet: cannot load font %s", names[i]);
            return false;
        }
        height += 64;
    }
    std::vector<std::string> lists = {"assets/resource_win/480_digits0.rxm", "assets/resource_win/1024_ui_kit.rxm"};
    std::vector<std::vector<Frame>> frames(lists.size());
    std::vector<GenImage> pages(lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
        if (LoadList(root, lists[i], &frames[i], &pages[i]))
            height += pages[i].mHeight + 20;
    height += 120;

    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenSetColour(cr, 0x3A2616);
    cairo_rectangle(cr, 0, 0, width / 2, height);
    cairo_fill(cr);
    GenSetColour(cr, 0xF1E3C2);
    cairo_rectangle(cr, width / 2, 0, width / 2, height);
    cairo_fill(cr);
    GenImage sheet = canvas.End();

    int y = 8;
    for (int i = 0; i < 9; ++i)
    {
        std::string sample = std::string(names[i]) + ": Level 12 +350 Speed Time -10 AaBbQqGgjy 0123456789 ?!&";
        if (i >= 7)
            sample = "+350 Speed Time -10 12:34";
        DrawLine(sheet, fonts[i], sample, 10, y, 0xFFFFFF);
        DrawLine(sheet, fonts[i], sample, width / 2 + 10, y, i >= 7 ? 0xFFFFFF : 0x2E2118);
        y += 64;
    }
    for (size_t i = 0; i < lists.size(); ++i)
    {
        if (pages[i].IsEmpty())
            continue;
        sheet.Over(pages[i], 10, y);
        sheet.Over(pages[i], width / 2 + 10, y);
        y += pages[i].mHeight + 20;
    }
    // The clock as the game composes it: plaque, then m0 m1 p s0 s1.
    if (frames[0].size() >= 12)
    {
        const GenImage& page = pages[0];
        auto draw = [&](int index, int cx, int cy, unsigned tint)
        {
            const Frame& f = frames[0][index];
            DrawSub(sheet, page, f.mX, f.mY, f.mW, f.mH, cx - f.mW / 2, cy - f.mH / 2, tint);
        };
        for (int pass = 0; pass < 2; ++pass)
        {
            int cx = 140 + pass * 260, cy = y + 50;
            unsigned tint = pass ? 0xE53935 : 0xFFFFFF;
            draw(11, cx, cy, 0xFFFFFF);
            draw(0, cx - 61, cy, tint);
            draw(4, cx - 27, cy, tint);
            draw(10, cx, cy, tint);
            draw(5, cx + 27, cy, tint);
            draw(9, cx + 61, cy, tint);
        }
    }
    int hotX = 0, hotY = 0;
    GenImage cursor = GenPaintCursor(&hotX, &hotY);
    GenImage icon = GenPaintIcon();
    for (int side = 0; side < 2; ++side)
    {
        int x0 = 640 + side * (width / 2 - 60);
        sheet.Over(icon, x0, y + 18);
        sheet.Over(cursor, x0 + 80, y + 30);
    }
    std::string bytes;
    if (!GenEncodePng(sheet, &bytes))
        return false;
    FILE* file = fopen(outPng, "wb");
    if (!file)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}
