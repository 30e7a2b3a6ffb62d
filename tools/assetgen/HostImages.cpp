/*
 * Paints the mouse cursor and the window icon with cairo and writes them out as C++ source. Each
 * painter draws on its own GenCanvas and returns the finished pixels through End.
 * WriteHostImagesSource calls both, formats sizes, hot spot and bytes into one string, and only
 * then opens the output file.
 */
#include "tools/assetgen/HostImages.h"

#include <math.h>
#include <stdio.h>

#include <string>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Paint.h"

namespace
{
const int kCursorSize = 32;
const int kCursorHot = 2;
const int kIconSize = 64;

void AppendArray(std::string& out, const char* name, const GenImage& image)
{
    // A const object at namespace scope is local to its source file in C++, so extern is needed
    // for other files to link to the array.
    out += std::string("extern const unsigned char ") + name + "[] = {\n";
    // The longest entry is "255," and needs five bytes with its terminator.
    char buffer[8];
    size_t count = image.mPixels.size();
    for (size_t i = 0; i < count; ++i)
    {
        snprintf(buffer, sizeof(buffer), "%u,", image.mPixels[i]);
        out += buffer;
        // A line holds 24 values, which is six RGBA pixels; the final value also ends its line.
        out += (i % 24 == 23 || i + 1 == count) ? "\n" : "";
    }
    out += "};\n";
}
} // namespace

GenImage GenPaintCursor(int* hotX, int* hotY)
{
    GenCanvas canvas(kCursorSize, kCursorSize);
    cairo_t* cr = canvas.mCairo;
    // Brush axis along +x from the tip.
    cairo_translate(cr, kCursorHot, kCursorHot);
    // After the shift and the 45 degree turn, the local origin is the brush tip at pixel (2, 2),
    // the same point reported as the hot spot. The brush runs down to the right, and its end at 38
    // lands near pixel 28.9 on both axes, inside the 32 pixel canvas.
    cairo_rotate(cr, M_PI / 4);
    const double bristleEnd = 11.0, ferruleEnd = 17.0, handleEnd = 38.0;

    auto bristles = [&]()
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 3, -1.2, 7, -3.2, bristleEnd, -3.0);
        cairo_line_to(cr, bristleEnd, 3.0);
        cairo_curve_to(cr, 7, 3.2, 3, 1.2, 0, 0);
        cairo_close_path(cr);
    };
    auto ferrule = [&]()
    {
        cairo_new_path(cr);
        // Starting half a unit early makes the ferrule overlap the bristles, so no gap shows at
        // the joint. The handle overlaps the ferrule in the same way.
        cairo_rectangle(cr, bristleEnd - 0.5, -3.0, ferruleEnd - bristleEnd + 0.5, 6.0);
    };
    auto handle = [&]()
    {
        cairo_new_path(cr);
        cairo_move_to(cr, ferruleEnd - 0.5, -2.6);
        cairo_line_to(cr, handleEnd - 2.0, -1.9);
        cairo_arc(cr, handleEnd - 2.0, 0, 1.9, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, ferruleEnd - 0.5, 2.6);
        cairo_close_path(cr);
    };

    // A light halo then an ink rim keep the brush visible on dark and light pictures alike.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // All three parts get the wide halo before any gets the narrow rim, so the halo of one part
    // cannot cover the rim of its neighbour. The fills come afterwards and hide the inner half of
    // the strokes, leaving about 0.8 of ink and 0.9 of halo outside the shape.
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_set_line_width(cr, pass == 0 ? 3.4 : 1.6);
        if (pass == 0)
            GenSetColour(cr, 0xF1E3C2, 0.85);
        else
            GenSetColour(cr, 0x2E2118);
        bristles();
        cairo_stroke(cr);
        ferrule();
        cairo_stroke(cr);
        handle();
        cairo_stroke(cr);
    }
    // Fills go from handle to bristles, so at each overlap the part nearer the tip lies on top.
    handle();
    // Gradient coordinates follow the rotated axes, so this one shades across the handle, whatever
    // its direction on the canvas.
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, -2.6, 0, 2.6);
    GenAddStop(wood, 0.0, 0xD0683A);
    GenAddStop(wood, 0.5, 0x9A3A1E);
    GenAddStop(wood, 1.0, 0x5A2010);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    ferrule();
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, -3, 0, 3);
    GenAddStop(metal, 0.0, 0xF3D98A);
    GenAddStop(metal, 0.5, 0xB8892E);
    GenAddStop(metal, 1.0, 0x7A5A1C);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    bristles();
    cairo_pattern_t* hair = cairo_pattern_create_linear(0, 0, bristleEnd, 0);
    // The close stops at 0.45 and 0.55 make a quick change from the teal paint at the tip to the
    // brown hair behind it.
    GenAddStop(hair, 0.0, 0x1F6F6A);
    GenAddStop(hair, 0.45, 0x2A8C84);
    GenAddStop(hair, 0.55, 0x6B4A2A);
    GenAddStop(hair, 1.0, 0x8A5A33);
    cairo_set_source(cr, hair);
    cairo_fill(cr);
    cairo_pattern_destroy(hair);
    *hotX = kCursorHot;
    *hotY = kCursorHot;
    return canvas.End();
}

GenImage GenPaintIcon()
{
    const double s = kIconSize;
    GenCanvas canvas(kIconSize, kIconSize);
    cairo_t* cr = canvas.mCairo;
    // Gilded frame.
    GenRoundedRect(cr, 1, 1, s - 2, s - 2, 6);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, s, s);
    GenAddStop(gold, 0.0, 0xF3D98A);
    GenAddStop(gold, 0.45, 0xB8892E);
    GenAddStop(gold, 1.0, 0x7A5A1C);
    cairo_set_source(cr, gold);
    // Preserving the path lets the outline below reuse the same rounded rectangle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    GenSetColour(cr, 0x5A3A22);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 8.5, 8.5, s - 17, s - 17);
    GenSetColour(cr, 0x7A5A1C);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Canvas: a small painted evening landscape.
    cairo_rectangle(cr, 10, 10, s - 20, s - 20);
    // Sky, sun and hill are confined to the 44 pixel square from 10 to 54. Clipping also consumes
    // the rectangle, so the sun's arc starts on an empty path.
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 10, 0, s - 10);
    GenAddStop(sky, 0.0, 0x9CC4D0);
    GenAddStop(sky, 0.55, 0xF1E3C2);
    GenAddStop(sky, 1.0, 0xE4A060);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_arc(cr, s * 0.7, s * 0.38, 6, 0, 2 * M_PI);
    GenSetColour(cr, 0xFFE9A8);
    cairo_fill(cr);
    cairo_move_to(cr, 10, s * 0.62);
    cairo_curve_to(cr, s * 0.3, s * 0.5, s * 0.5, s * 0.7, s - 10, s * 0.56);
    cairo_line_to(cr, s - 10, s - 10);
    cairo_line_to(cr, 10, s - 10);
    cairo_close_path(cr);
    GenSetColour(cr, 0x3F8F3A);
    cairo_fill(cr);
    // The clip must go before the text, otherwise the digits would be cut at the edge of the
    // picture.
    cairo_reset_clip(cr);
    // "40" in the serif face, ink with a parchment rim.
    cairo_pattern_t* ink = cairo_pattern_create_rgb(0x2E / 255.0, 0x21 / 255.0, 0x18 / 255.0);
    // If the font cannot be loaded, GenCentredText draws nothing and the icon comes out without
    // its number.
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", 30, "40", s / 2, s / 2 + 1, ink, 0xF1E3C2, 2.0);
    cairo_pattern_destroy(ink);
    return canvas.End();
}

bool WriteHostImagesSource(const char* outPath)
{
    int hotX = 0, hotY = 0;
    GenImage cursor = GenPaintCursor(&hotX, &hotY);
    GenImage icon = GenPaintIcon();
    std::string out =
        "// Written by assetgen --host-images: the game cursor and the window icon, RGBA8888, top row first.\n";
    out += "extern const int kHostCursorWidth = " + std::to_string(cursor.mWidth) + ";\n";
    out += "extern const int kHostCursorHeight = " + std::to_string(cursor.mHeight) + ";\n";
    out += "extern const int kHostCursorHotX = " + std::to_string(hotX) + ";\n";
    out += "extern const int kHostCursorHotY = " + std::to_string(hotY) + ";\n";
    AppendArray(out, "kHostCursorRGBA", cursor);
    out += "extern const int kHostIconWidth = " + std::to_string(icon.mWidth) + ";\n";
    out += "extern const int kHostIconHeight = " + std::to_string(icon.mHeight) + ";\n";
    AppendArray(out, "kHostIconRGBA", icon);

    // Binary mode keeps the line ends the same on every platform.
    FILE* file = fopen(outPath, "wb");
    if (!file)
    {
        GenLog("cannot write %s", outPath);
        return false;
    }
    bool ok = fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose stands first in the test so that the file is closed even after a short write. Its
    // result counts as well, because buffered data may only reach the disk at that point.
    ok = fclose(file) == 0 && ok;
    if (!ok)
        GenLog("short write to %s", outPath);
    return ok;
}
