/*
 * Provides the drawing helpers that painters share on top of cairo. A GenCanvas owns a surface and
 * its context; callers draw through mCairo and then call End once to get the pixels. The free
 * functions work on the caller's context: some set its source or add to its path, while the shadow
 * and text helpers save and restore its state around their own drawing.
 */
#include "tools/assetgen/Paint.h"

#include <math.h>

#include <algorithm>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FontFaces.h"

GenCanvas::GenCanvas(int width, int height) : mWidth(width), mHeight(height)
{
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    mCairo = cairo_create(mSurface);
}

GenCanvas::~GenCanvas()
{
    if (mCairo)
        cairo_destroy(mCairo);
    if (mSurface)
        cairo_surface_destroy(mSurface);
}

// Releases the surface and context, so nothing can be drawn afterwards. The null pointers keep the
// destructor from releasing them again.
GenImage GenCanvas::End()
{
    GenImage image = GenImage::FromSurface(mSurface);
    cairo_destroy(mCairo);
    cairo_surface_destroy(mSurface);
    mCairo = nullptr;
    mSurface = nullptr;
    return image;
}

void GenSetColour(cairo_t* cr, unsigned rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void GenAddStop(cairo_pattern_t* pattern, double offset, unsigned rgb, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                      (rgb & 0xFF) / 255.0, alpha);
}

// Blends each 8-bit channel on its own, where t = 0 gives a and t = 1 gives b. Halfway from
// 0x000000 to 0xFFFFFF is 127.5, rounded to 0x80. t must stay within 0 to 1, or a channel could
// spill into its neighbours.
unsigned GenMix(unsigned a, unsigned b, double t)
{
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        out |= (unsigned)lround(va + (vb - va) * t) << shift;
    }
    return out;
}

unsigned GenShade(unsigned rgb, double amount)
{
    // Positive amounts go towards white and negative ones towards black: -0.5 turns 0x804020 into
    // 0x402010.
    return amount >= 0 ? GenMix(rgb, 0xFFFFFF, amount) : GenMix(rgb, 0x000000, -amount);
}

void GenRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius to half the shorter side, so 8 on a 20 by 10 box becomes 5 and the corners
    // cannot overlap.
    double r = std::min(radius, std::min(w, h) / 2);
    // Keeps cairo from joining an earlier current point to the first arc with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void GenSoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    int steps = std::max(1, (int)ceil(spread));
    // Stacks faint layers from the widest to the plain shape. A spread of 4 with alpha 0.5 gives
    // five layers of 0.1: deep inside all five add up to about 0.41, while 2.5 units outside only
    // the two widest reach.
    for (int i = steps; i >= 0; --i)
    {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 2.0 * i);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / (steps + 1));
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    // cairo_restore does not bring back the path, so the caller's is put back by hand, ready to be
    // filled or stroked.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void GenAddNoise(GenImage& image, GenRandom& random, double strength)
{
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
        {
            uint8_t* p = image.Pixel(x, y);
            // The number is drawn before the transparency test so that the random sequence depends
            // on the image size alone. One value serves all three channels, which shifts
            // brightness rather than tint. The image must be RGBA, as p[3] is read.
            double n = (random.Unit() - 0.5) * 2.0 * strength * 255.0;
            if (p[3] == 0)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = (uint8_t)std::min(255.0, std::max(0.0, p[c] + n));
        }
}

void GenCentredText(cairo_t* cr, const char* faceFile, double size, const char* text, double cx, double cy,
                    cairo_pattern_t* fill, unsigned strokeColour, double stroke)
{
    cairo_font_face_t* face = GenCairoFace(faceFile);
    if (!face)
        return;
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_new_path(cr);
    // Centres the inked box instead of the advance or baseline. With cx = 32, width 30 and bearing
    // 2, the pen starts at 15 and the ink spans 17 to 47.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, text);
    if (stroke > 0)
    {
        GenSetColour(cr, strokeColour);
        // Twice the width, because the fill then covers the inner half and leaves a rim of
        // `stroke` units outside the letters.
        cairo_set_line_width(cr, stroke * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}
