// The nine bitmap fonts the game preloads: glyph coverage baked with FreeType from DejaVu, packed on
// one page each, described in the text font format under assets/fonts/.
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FontFaces.h"
#include "tools/assetgen/GenImage.h"
#include "tools/assetgen/ImageWriters.h"
#include "tools/assetgen/RectPacker.h"

namespace
{
struct FontSpec
{
    const char* mName;
    const char* mFace;
    const char* mFaceTitle;
    int mSize;
    bool mBold;
    // Fill and outline colours 0xRRGGBB; outline width in pixels (0: plain white glyphs for tinting).
    unsigned mFill;
    unsigned mOutlineColour;
    int mOutline;
};

const unsigned kWhite = 0xFFFFFF;
const unsigned kInk = 0x2E2118;

const FontSpec kFonts[] = {
    {"15_name", "DejaVuSerif-Bold.ttf", "DejaVu Serif", 15, true, kWhite, 0, 0},
    {"24_name_windows", "DejaVuSerif-Bold.ttf", "DejaVu Serif", 24, true, kWhite, 0, 0},
    {"40_name", "DejaVuSerif-Bold.ttf", "DejaVu Serif", 40, true, kWhite, 0, 0},
    {"48_name_windows", "DejaVuSerif-Bold.ttf", "DejaVu Serif", 48, true, kWhite, 0, 0},
    {"18_text", "DejaVuSans.ttf", "DejaVu Sans", 18, false, kWhite, 0, 0},
    {"28_text", "DejaVuSans.ttf", "DejaVu Sans", 28, false, kWhite, 0, 0},
    {"40_text", "DejaVuSans-Bold.ttf", "DejaVu Sans", 40, true, kWhite, 0, 0},
    {"24_numbes_yellow", "DejaVuSans-Bold.ttf", "DejaVu Sans", 24, true, 0xFFD54A, kInk, 2},
    {"24_numbes_red", "DejaVuSans-Bold.ttf", "DejaVu Sans", 24, true, 0xE53935, kInk, 2},
};

struct Glyph
{
    int mCode;
    GenImage mImage;
    int mXOffset;
    int mYOffset;
    int mAdvance;
};

// Coverage of the glyph with an outline of `radius` pixels drawn beneath it, as straight RGBA.
GenImage Colourise(const FT_Bitmap& bitmap, const FontSpec& spec)
{
    int r = spec.mOutline;
    int width = (int)bitmap.width + 2 * r;
    int height = (int)bitmap.rows + 2 * r;
    GenImage image(width, height, 4);
    auto coverage = [&](int x, int y) -> int
    {
        x -= r;
        y -= r;
        if (x < 0 || y < 0 || x >= (int)bitmap.width || y >= (int)bitmap.rows)
            return 0;
        return bitmap.buffer[y * bitmap.pitch + x];
    };
    double fill[3] = {(double)((spec.mFill >> 16) & 0xFF), (double)((spec.mFill >> 8) & 0xFF),
                      (double)(spec.mFill & 0xFF)};
    double line[3] = {(double)((spec.mOutlineColour >> 16) & 0xFF), (double)((spec.mOutlineColour >> 8) & 0xFF),
                      (double)(spec.mOutlineColour & 0xFF)};
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            double fa = coverage(x, y) / 255.0;
            double oa = 0.0;
            for (int dy = -r; dy <= r && r > 0; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                {
                    // A disc with a one-pixel soft rim keeps the outline round.
                    double weight = std::min(1.0, std::max(0.0, r + 0.5 - sqrt((double)(dx * dx + dy * dy))));
                    oa = std::max(oa, coverage(x + dx, y + dy) / 255.0 * weight);
                }
            double a = fa + oa * (1.0 - fa);
            uint8_t* p = image.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
            {
                double v = a > 0.0 ? (fill[c] * fa + line[c] * oa * (1.0 - fa)) / a : (r > 0 ? line[c] : fill[c]);
                p[c] = (uint8_t)lround(std::min(255.0, std::max(0.0, v)));
            }
            p[3] = (uint8_t)lround(a * 255.0);
        }
    }
    return image;
}

bool BakeFont(const GenContext& context, const FontSpec& spec)
{
    FT_Face face = GenFreeTypeFace(spec.mFace);
    if (!face || FT_Set_Pixel_Sizes(face, 0, spec.mSize) != 0)
        return false;
    int ascender = (int)((face->size->metrics.ascender + 32) >> 6);
    int lineHeight = (int)((face->size->metrics.height + 32) >> 6);

    std::vector<int> codes;
    for (int code = 32; code <= 126; ++code)
        codes.push_back(code);
    for (int code = 160; code <= 255; ++code)
        codes.push_back(code);

    std::vector<Glyph> glyphs;
    for (int code : codes)
    {
        if (FT_Get_Char_Index(face, code) == 0)
            continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        {
            GenLog("%s: glyph %d does not render", spec.mName, code);
            return false;
        }
        FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.mCode = code;
        glyph.mAdvance = (int)((slot->advance.x + 32) >> 6) + (spec.mOutline > 0 ? 1 : 0);
        glyph.mXOffset = slot->bitmap_left - spec.mOutline;
        glyph.mYOffset = ascender - slot->bitmap_top - spec.mOutline;
        if (slot->bitmap.width > 0 && slot->bitmap.rows > 0)
            glyph.mImage = Colourise(slot->bitmap, spec);
        else
            glyph.mXOffset = glyph.mYOffset = 0;
        glyphs.push_back(glyph);
    }
    for (int code = 32; code <= 126; ++code)
    {
        if (std::none_of(glyphs.begin(), glyphs.end(), [code](const Glyph& g) { return g.mCode == code; }))
        {
            GenLog("%s: %s lacks the character %d", spec.mName, spec.mFace, code);
            return false;
        }
    }

    std::vector<GenPackRect> rects;
    for (const Glyph& glyph : glyphs)
        rects.push_back(GenPackRect{glyph.mImage.mWidth, glyph.mImage.mHeight, 0, 0});
    int pageW = 0, pageH = 0;
    if (!GenPackRects(rects, 2, 1024, &pageW, &pageH))
        return false;
    GenImage page(pageW, pageH, 4);
    // Transparent pixels carry the glyph colour so filtering never darkens the edges.
    unsigned background = spec.mOutline > 0 ? spec.mOutlineColour : spec.mFill;
    for (int y = 0; y < pageH; ++y)
        for (int x = 0; x < pageW; ++x)
        {
            uint8_t* p = page.Pixel(x, y);
            p[0] = (background >> 16) & 0xFF;
            p[1] = (background >> 8) & 0xFF;
            p[2] = background & 0xFF;
            p[3] = 0;
        }

    std::string pagePath = std::string("assets/fonts/") + spec.mName + ".png";
    char line[512];
    std::string text;
    snprintf(line, sizeof(line),
             "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
             "padding=0,0,0,0 spacing=2,2 outline=%d\n",
             spec.mFaceTitle, spec.mSize, spec.mBold ? 1 : 0, spec.mOutline);
    text += line;
    // flipped=1: glyph rectangles count from the top row of the page image, as the image is stored.
    snprintf(line, sizeof(line), "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 flipped=1\n",
             lineHeight, ascender, pageW, pageH);
    text += line;
    snprintf(line, sizeof(line), "page id=0 file=\"%s\"\n", pagePath.c_str());
    text += line;
    snprintf(line, sizeof(line), "chars count=%d\n", (int)glyphs.size());
    text += line;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const Glyph& glyph = glyphs[i];
        int x = glyph.mImage.IsEmpty() ? 0 : rects[i].mX;
        int y = glyph.mImage.IsEmpty() ? 0 : rects[i].mY;
        if (!glyph.mImage.IsEmpty())
            page.Blit(glyph.mImage, x, y);
        snprintf(line, sizeof(line),
                 "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                 glyph.mCode, x, y, glyph.mImage.mWidth, glyph.mImage.mHeight, glyph.mXOffset, glyph.mYOffset,
                 glyph.mAdvance);
        text += line;
    }
    return GenWritePng(context, pagePath, page) &&
           context.WriteText(std::string("assets/fonts/") + spec.mName + ".fnt", text);
}

bool GenerateFonts(const GenContext& context)
{
    bool ok = true;
    for (const FontSpec& spec : kFonts)
        ok = BakeFont(context, spec) && ok;
    return ok;
}

GenRegistration sFonts("fonts", 100, GenerateFonts);
} // namespace
