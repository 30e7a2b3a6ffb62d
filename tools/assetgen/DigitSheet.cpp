// The countdown clock's digit sheet "assets/resource_win/480_digits0.rxm": frames 0-9 are the digits 0-9
// (the clock adds the digit to its first frame), then the colon and the brass plaque the clock sits on.
// Digits are near white so the clock's tint (red in the last seconds) shows; the ink outline stays dark.
#include <math.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/FontFaces.h"
#include "tools/assetgen/Paint.h"

namespace
{
const char* kFace = "DejaVuSerif-Bold.ttf";
const int kCellW = 36;
const int kCellH = 52;
const double kFontSize = 46.0;
const unsigned kInk = 0x2E2118;

GenImage PaintGlyph(const char* text, int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    cairo_set_font_face(cr, GenCairoFace(kFace));
    cairo_set_font_size(cr, kFontSize);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // A shared baseline for every frame, the cap height centred in the cell.
    double capHeight = kFontSize * 0.73;
    double baseline = height / 2.0 + capHeight / 2.0 - 1.0;
    double x = width / 2.0 - extents.x_advance / 2.0;

    cairo_move_to(cr, x + 1.0, baseline + 2.0);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    GenSetColour(cr, kInk);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - capHeight, 0, baseline);
    GenAddStop(fill, 0.0, 0xFFFFFF);
    GenAddStop(fill, 0.55, 0xFBF5E6);
    GenAddStop(fill, 1.0, 0xE8D9B8);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return canvas.End();
}

GenImage PaintPlaque(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 3, 3, width - 6, height - 7, 14);
    GenSoftShadow(cr, 0, 2, 3, 0.5);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, 3, 0, height - 4);
    GenAddStop(brass, 0.0, 0xE2B84F);
    GenAddStop(brass, 0.45, 0xB8892E);
    GenAddStop(brass, 1.0, 0x7A5A1C);
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    GenSetColour(cr, 0x5A3A22);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The sunken window the digits sit in.
    GenRoundedRect(cr, 12, 10, width - 24, height - 21, 8);
    cairo_pattern_t* well = cairo_pattern_create_linear(0, 10, 0, height - 11);
    GenAddStop(well, 0.0, 0x2A1A10);
    GenAddStop(well, 1.0, 0x4A3020);
    cairo_set_source(cr, well);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(well);
    GenSetColour(cr, 0xF3D98A, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Rivets.
    const double rivets[4][2] = {{8, 8}, {width - 8.0, 8}, {8, height - 11.0}, {width - 8.0, height - 11.0}};
    for (const auto& rivet : rivets)
    {
        cairo_arc(cr, rivet[0], rivet[1], 2.6, 0, 2 * M_PI);
        cairo_pattern_t* head = cairo_pattern_create_radial(rivet[0] - 1, rivet[1] - 1, 0.3, rivet[0], rivet[1], 2.6);
        GenAddStop(head, 0.0, 0xFFF2C0);
        GenAddStop(head, 1.0, 0x7A5A1C);
        cairo_set_source(cr, head);
        cairo_fill(cr);
        cairo_pattern_destroy(head);
    }
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.025);
    return image;
}

bool GenerateDigits(const GenContext& context)
{
    AtlasBuilder atlas("digits0");
    for (int digit = 0; digit <= 9; ++digit)
    {
        char text[2] = {(char)('0' + digit), 0};
        atlas.AddCentred(std::string("digit_") + text, PaintGlyph(text, kCellW, kCellH));
    }
    atlas.AddCentred("colon", PaintGlyph(":", 18, kCellH));
    GenRandom random = context.Random(0xD1617);
    atlas.AddCentred("plaque", PaintPlaque(4 * kCellW + 18 + 40, kCellH + 26, random));
    return atlas.Write(context, "assets/resource_win/480_digits0.rxm", "assets/resource_win/480_digits0.png");
}

GenRegistration sDigits("digits", 110, GenerateDigits);
} // namespace
