/*
 * Paints the ten pictures of pack 5 with cairo and registers them through a static object before
 * main runs. PaintBazaar looks up the level's time of day, horizon and layout, adjusts the light,
 * and builds one seeded ThemePainter that the helpers share for colours, random choices and the
 * drawing context. The covered market paints its own background and returns early; the other
 * layouts share a sky and hills and then branch. Scenes are built from back to front, since later
 * paint hides earlier paint, and the depth passed along falls towards 0 for the nearest things.
 * The caller's context is touched only by the closing Finish call, so every path has to reach one.
 */
#include <math.h>

#include <algorithm>

#include "tools/assetgen/levels/LevelTheme.h"
#include "tools/assetgen/levels/themes/ThemePaint.h"

namespace
{
// The choice decides more than the objects drawn: kCovered also changes the light and skips the
// sky, while the other four go through the switch in PaintBazaar.
enum Layout
{
    kStreet,    // a market street of stalls, carpets and spice heaps
    kCourtyard, // a tiled courtyard with a fountain and palms
    kRooftops,  // flat roofs and domes towards the dunes
    kOasis,     // tents, camels and palms by a desert pool
    kCovered,   // inside the covered market under its vaults
};

struct LevelSpec
{
    ThemeTime mTime;
    // Fraction of the canvas height, measured from the top: 0.46 on a 1000 pixel high canvas puts
    // the horizon at y = 460. A smaller value leaves more room for the ground.
    double mHorizon;
    Layout mLayout;
};

// Indexed by level, so the order has to match the level names in kBazaarTheme: entry 4 is the
// covered market at night and carries the name "Lantern Arcade". Each layout appears twice, under
// a different time of day.
const LevelSpec kSpecs[10] = {
    {kThemeMorning, 0.46, kStreet},   {kThemeNoon, 0.38, kCourtyard},  {kThemeSunset, 0.34, kRooftops},
    {kThemeAfternoon, 0.56, kOasis},  {kThemeNight, 0.5, kCovered},    {kThemeDawn, 0.62, kOasis},
    {kThemeDusk, 0.42, kStreet},      {kThemeGolden, 0.28, kRooftops}, {kThemeMist, 0.48, kCourtyard},
    {kThemeAfternoon, 0.4, kCovered},
};

const unsigned kWalls[] = {0xE8C89A, 0xD8A878, 0xF0DCC0, 0xC88A5A, 0xE4B890, 0xD0B090};
// The rooftop scene hands this array to Bunting together with the number 6, which equals its
// length; change both together.
const unsigned kCloth[] = {0xB0302E, 0x1F6F6A, 0xE8A030, 0x6A2E6A, 0x2E4A8A, 0xD86A2A};
const unsigned kSpices[] = {0xD8A030, 0xB0402A, 0x8A5A2A, 0xE8C040, 0x6A7A2A, 0xC86A2A};

// Covers a rectangle with a checkerboard of square tiles, each with a diamond inside. Only whole
// tiles are drawn, so the last column and row can stick out past w and h: with w = 100 and cell =
// 30 the columns start at 0, 30, 60 and 90, and the last ends at 119. The cell size must be above
// zero, or the loops never advance.
void Tiles(ThemePainter& p, double x, double y, double w, double h, double cell, double depth)
{
    cairo_t* c = p.Cr();
    const unsigned tiles[] = {0x2E6A9A, 0xF0ECE0, 0x1F6F6A, 0xE8A030};
    for (double ty = y; ty < y + h; ty += cell)
        for (double tx = x; tx < x + w; tx += cell)
        {
            // Parity of column plus row, 0 or 1. It picks the ground from the first half of the
            // array and the diamond from the second, so blue always carries teal and cream always
            // carries ochre.
            int i = ((int)((tx - x) / cell) + (int)((ty - y) / cell)) % 2;
            p.Colour(p.Lit(tiles[i], depth));
            // One pixel short on both sides, so what lies beneath shows through as the joint
            // between tiles.
            cairo_rectangle(c, tx, ty, cell - 1, cell - 1);
            cairo_fill(c);
            p.Colour(p.Lit(tiles[2 + i], depth));
            cairo_move_to(c, tx + cell / 2, ty + cell * 0.15);
            cairo_line_to(c, tx + cell * 0.85, ty + cell / 2);
            cairo_line_to(c, tx + cell / 2, ty + cell * 0.85);
            cairo_line_to(c, tx + cell * 0.15, ty + cell / 2);
            cairo_close_path(c);
            cairo_fill(c);
        }
}

// Draws one house with x at its left edge and baseY at its foot; the body comes from the painter's
// House and the ornaments are laid over it. Wall colour and ornaments are random, so two calls
// with equal sizes can look different.
void Building(ThemePainter& p, double x, double baseY, double w, double h, double depth, bool dome)
{
    cairo_t* c = p.Cr();
    p.House(x, baseY, w, h, p.Pick(kWalls), dome ? 0xE0B050 : 0xC8A878,
            dome ? ThemePainter::kRoofDome : ThemePainter::kRoofFlat, depth);
    if (dome && p.Chance(0.5))
    {
        // Blue tiled dome over the gold one for some.
        cairo_save(c);
        cairo_rectangle(c, x, baseY - h - w * 0.6, w, w * 0.6);
        cairo_clip(c);
        p.Colour(p.Lit(0x2E6A9A, depth), 0.6);
        // With y growing downwards, the angles from pi to 2 pi give the upper half of the circle.
        // Its radius of 0.42 w stays within the clip strip, which is 0.6 w high.
        cairo_arc(c, x + w / 2, baseY - h, w * 0.42, M_PI, 2 * M_PI);
        cairo_fill(c);
        cairo_restore(c);
    }
    // A band of tiles and a lattice balcony.
    if (h > 120)
        Tiles(p, x, baseY - h * 0.62, w, std::max(8.0, h * 0.04), std::max(8.0, h * 0.04), depth);
    // The chance is drawn before the width is tested, so a narrow house uses up the same random
    // draw as a wide one.
    if (p.Chance(0.5) && w > 80)
    {
        // The box takes the middle half of the front and runs from 55% down to 33% of the height:
        // on a house 200 high, from 110 to 66 above the foot.
        double bx = x + w * 0.25, bw = w * 0.5, by = baseY - h * 0.55, bh = h * 0.22;
        unsigned wood = p.Lit(0x6A4028, depth);
        p.Colour(wood);
        cairo_rectangle(c, bx, by, bw, bh);
        cairo_fill(c);
        p.Colour(p.Lit(0xC89060, depth));
        cairo_set_line_width(c, std::max(1.0, bw * 0.015));
        for (double k = 0; k < bw + bh; k += bw / 8)
        {
            cairo_move_to(c, bx + k, by);
            cairo_line_to(c, bx + k - bh, by + bh);
            cairo_move_to(c, bx + k - bh, by);
            cairo_line_to(c, bx + k, by + bh);
        }
        cairo_save(c);
        cairo_rectangle(c, bx, by, bw, bh);
        cairo_clip(c);
        cairo_stroke(c);
        cairo_restore(c);
        cairo_new_path(c);
    }
}

// Draws a slim tower centred on cx, unlike Building, which takes its left edge. Everything above
// and across the shaft scales with w, so the dome tip stands 1.3 w over the height h: a tower of
// width 70 and height 380 reaches 471 above its foot.
void Tower(ThemePainter& p, double cx, double baseY, double w, double h, double depth)
{
    cairo_t* c = p.Cr();
    unsigned stone = p.Lit(0xF0DCC0, depth);
    p.Colour(p.Shaded(stone, 0.35));
    cairo_rectangle(c, cx - w / 2 + (p.Light().mLightDir > 0 ? 0 : w * 0.6), baseY - h, w * 0.4, h);
    cairo_fill(c);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    // A negative mLightDir brightens the left edge and shades the right, and any other value does
    // the opposite. Tent and Jars follow the same convention, which keeps the light consistent
    // across a scene.
    GenAddStop(g, 0, p.Light().mLightDir < 0 ? GenShade(stone, 0.1) : p.Shaded(stone, 0.3));
    GenAddStop(g, 1, p.Light().mLightDir < 0 ? p.Shaded(stone, 0.3) : GenShade(stone, 0.1));
    cairo_set_source(c, g);
    cairo_rectangle(c, cx - w / 2, baseY - h, w, h);
    cairo_fill(c);
    cairo_pattern_destroy(g);
    // The tile size is an eighth of the width and the band a quarter of it, which makes eight
    // tiles across and two down at any tower width.
    Tiles(p, cx - w / 2, baseY - h * 0.7, w, w * 0.25, w * 0.125, depth);
    p.Colour(p.Lit(0xD8C0A0, depth));
    // The ledge is half as wide again as the shaft, so it juts out by a quarter of w on each side.
    cairo_rectangle(c, cx - w * 0.75, baseY - h * 0.78, w * 1.5, w * 0.12);
    cairo_fill(c);
    p.Windows(cx - w / 2, baseY - h * 0.6, w, h * 0.5, 1, 3, p.Lit(0x6A4028, depth), depth, true);
    p.Colour(p.Lit(0xE0B050, depth));
    cairo_move_to(c, cx - w * 0.55, baseY - h);
    // Two mirrored curves swell out past the shaft and then pinch in to meet at a point over cx,
    // giving an onion shape. The base starts 0.55 w from the centre, slightly wider than the wall,
    // so no gap shows at the corners.
    cairo_curve_to(c, cx - w * 0.6, baseY - h - w * 0.8, cx, baseY - h - w * 0.7, cx, baseY - h - w * 1.3);
    cairo_curve_to(c, cx, baseY - h - w * 0.7, cx + w * 0.6, baseY - h - w * 0.8, cx + w * 0.55, baseY - h);
    cairo_close_path(c);
    cairo_fill(c);
}

void Awning(ThemePainter& p, double x, double baseY, double w, double depth)
{
    cairo_t* c = p.Cr();
    double h = w * 0.8;
    unsigned a = p.Lit(p.Pick(kCloth), depth), b = p.Lit(0xF0E6CC, depth);
    p.GroundShadow(x + w / 2, baseY, w * 0.6, w * 0.08, 0.4);
    p.Colour(p.Lit(0x5A3A22, depth));
    cairo_rectangle(c, x + w * 0.04, baseY - h, w * 0.04, h);
    cairo_rectangle(c, x + w * 0.92, baseY - h, w * 0.04, h);
    cairo_fill(c);
    // Goods: spice heaps, jars and baskets.
    p.Colour(p.Lit(0x8A5A33, depth));
    cairo_rectangle(c, x, baseY - h * 0.35, w, h * 0.35);
    cairo_fill(c);
    int heaps = 4;
    for (int k = 0; k < heaps; ++k)
    {
        // Each heap sits in the middle of its own quarter of the counter. A tray is 0.22 w wide
        // against a spacing of 0.25 w, so neighbouring trays stay apart.
        double hx = x + w * (k + 0.5) / heaps, hw = w * 0.1;
        p.Colour(p.Lit(0xB08050, depth));
        cairo_rectangle(c, hx - hw * 1.1, baseY - h * 0.4, hw * 2.2, h * 0.08);
        cairo_fill(c);
        unsigned sp = p.Lit(p.Pick(kSpices), depth);
        // The heap starts just below the tray's upper edge, so it seems to rise out of the tray.
        // The curve does not reach its control points at 0.55 h; the top lies near 0.51 h, just
        // above the highlight.
        cairo_move_to(c, hx - hw, baseY - h * 0.38);
        cairo_curve_to(c, hx - hw * 0.6, baseY - h * 0.55, hx + hw * 0.6, baseY - h * 0.55, hx + hw, baseY - h * 0.38);
        cairo_close_path(c);
        p.Colour(sp);
        cairo_fill(c);
        p.Colour(GenShade(sp, 0.25), 0.8);
        cairo_arc(c, hx - hw * 0.2, baseY - h * 0.48, hw * 0.2, 0, 2 * M_PI);
        cairo_fill(c);
    }
    double sag = w * 0.05;
    int stripes = 8;
    for (int s = 0; s < stripes; ++s)
    {
        double x0 = x - w * 0.05 + w * 1.1 * s / stripes, x1 = x - w * 0.05 + w * 1.1 * (s + 1) / stripes;
        p.Colour(s % 2 ? a : b);
        // The upper edge is the lower edge drawn in to 70% around the stall's centre, so the
        // stripes lean inwards like a sloping roof. With x = 0 and w = 300 the lower edge runs
        // from -15 to 315 and the upper from 34.5 to 265.5.
        cairo_move_to(c, x + w * 0.5 + (x0 - x - w * 0.5) * 0.7, baseY - h - w * 0.25);
        cairo_line_to(c, x + w * 0.5 + (x1 - x - w * 0.5) * 0.7, baseY - h - w * 0.25);
        cairo_line_to(c, x1, baseY - h + sag);
        cairo_line_to(c, x0, baseY - h + sag);
        cairo_close_path(c);
        cairo_fill(c);
    }
    p.Colour(p.Shaded(a, 0.3));
    for (int k = 0; k < 12; ++k)
    {
        // Half circles below the hem form a scalloped edge. Twelve of them share 1.1 w, about
        // 0.092 w each, and are 0.09 w across, so they almost touch; another count needs another
        // radius.
        cairo_arc(c, x - w * 0.05 + w * 1.1 * (k + 0.5) / 12, baseY - h + sag, w * 0.045, 0, M_PI);
        cairo_fill(c);
    }
}

// Draws a carpet seen flat, whether hung or laid out. Margins and ornaments are measured from the
// width, not the height, and the fringe adds another 0.06 w below y + h, which callers have to
// leave room for.
void Carpet(ThemePainter& p, double x, double y, double w, double h, double depth)
{
    cairo_t* c = p.Cr();
    // Two independent picks from the same list can give the same colour; the border then merges
    // with the field, and the pale ornaments alone carry the pattern.
    unsigned field = p.Lit(p.Pick(kCloth), depth), border = p.Lit(p.Pick(kCloth), depth);
    unsigned light = p.Lit(0xF0E0B8, depth);
    p.Colour(p.Shaded(field, 0.6), 0.5);
    // The drop shadow is offset by a fixed 8 pixels, whatever the carpet's size, and must come
    // before the border that covers most of it.
    cairo_rectangle(c, x + 8, y + 8, w, h);
    cairo_fill(c);
    p.Colour(border);
    cairo_rectangle(c, x, y, w, h);
    cairo_fill(c);
    p.Colour(field);
    cairo_rectangle(c, x + w * 0.1, y + w * 0.1, w * 0.8, h - w * 0.2);
    cairo_fill(c);
    // Medallion and corner diamonds.
    p.Colour(light);
    double cx = x + w / 2, cy = y + h / 2, r = w * 0.25;
    cairo_move_to(c, cx, cy - r * 1.4);
    cairo_line_to(c, cx + r, cy);
    cairo_line_to(c, cx, cy + r * 1.4);
    cairo_line_to(c, cx - r, cy);
    cairo_close_path(c);
    cairo_fill(c);
    p.Colour(border);
    cairo_arc(c, cx, cy, r * 0.45, 0, 2 * M_PI);
    cairo_fill(c);
    for (int k = 0; k < 4; ++k)
    {
        // The low bit of k picks the side and the high bit picks top or bottom: k = 1 is top
        // right, k = 2 bottom left.
        double dx = x + w * (k % 2 ? 0.8 : 0.2), dy = y + (k / 2 ? h - w * 0.2 : w * 0.2);
        p.Colour(light);
        cairo_move_to(c, dx, dy - w * 0.06);
        cairo_line_to(c, dx + w * 0.06, dy);
        cairo_line_to(c, dx, dy + w * 0.06);
        cairo_line_to(c, dx - w * 0.06, dy);
        cairo_close_path(c);
        cairo_fill(c);
    }
    p.Colour(light, 0.8);
    cairo_set_line_width(c, std::max(1.0, w * 0.012));
    for (double bx = x + w * 0.04; bx < x + w; bx += w * 0.08)
    {
        cairo_move_to(c, bx, y + h);
        cairo_line_to(c, bx, y + h + w * 0.06);
    }
    cairo_stroke(c);
    // Each step adds one chevron to both edges, pointing inwards. Step and chevron are both 0.07 w
    // high, so they join into an unbroken zigzag; the last one may run a little past the lower
    // edge.
    for (double by = y + w * 0.03; by < y + h; by += w * 0.07)
    {
        cairo_move_to(c, x + w * 0.03, by);
        cairo_line_to(c, x + w * 0.06, by + w * 0.035);
        cairo_line_to(c, x + w * 0.03, by + w * 0.07);
        cairo_move_to(c, x + w * 0.97, by);
        cairo_line_to(c, x + w * 0.94, by + w * 0.035);
        cairo_line_to(c, x + w * 0.97, by + w * 0.07);
    }
    cairo_stroke(c);
}

// Spreads jars along x0 to x1 on a common foot line. All use depth 0, so this suits the foreground
// only.
void Jars(ThemePainter& p, double x0, double x1, double baseY, double size, int count)
{
    cairo_t* c = p.Cr();
    for (int k = 0; k < count; ++k)
    {
        // The range is cut into count equal slots with one jar in each, so jars scatter without
        // bunching up. With 7 jars over 1400 pixels a slot is 200 wide, and the first jar lands
        // between 40 and 160.
        double x = x0 + (x1 - x0) * (k + p.R(0.2, 0.8)) / count, s = size * p.R(0.6, 1.2);
        unsigned clay = p.Lit(p.Pick({0xB8643A, 0xC88A5A, 0x2E6A9A, 0xD8B080}), 0);
        p.GroundShadow(x, baseY, s * 0.5, s * 0.08, 0.4);
        cairo_move_to(c, x - s * 0.15, baseY - s);
        cairo_curve_to(c, x - s * 0.6, baseY - s * 0.7, x - s * 0.45, baseY, x - s * 0.15, baseY);
        cairo_line_to(c, x + s * 0.15, baseY);
        cairo_curve_to(c, x + s * 0.45, baseY, x + s * 0.6, baseY - s * 0.7, x + s * 0.15, baseY - s);
        cairo_close_path(c);
        // The outline is already the current path; creating and setting a pattern leaves the path
        // alone, so the fill below uses both.
        cairo_pattern_t* g = cairo_pattern_create_linear(x - s * 0.5, 0, x + s * 0.5, 0);
        GenAddStop(g, 0, p.Light().mLightDir < 0 ? GenShade(clay, 0.2) : p.Shaded(clay, 0.45));
        GenAddStop(g, 1, p.Light().mLightDir < 0 ? p.Shaded(clay, 0.45) : GenShade(clay, 0.2));
        cairo_set_source(c, g);
        cairo_fill(c);
        cairo_pattern_destroy(g);
        p.Colour(p.Lit(0xF0E0B8, 0), 0.7);
        cairo_set_line_width(c, std::max(1.0, s * 0.03));
        cairo_move_to(c, x - s * 0.38, baseY - s * 0.5);
        cairo_line_to(c, x + s * 0.38, baseY - s * 0.5);
        cairo_stroke(c);
    }
}

// Draws a lantern centred on y with half height s, on a cord from top. The caller has to keep y -
// s below top, or the cord would run upwards.
void HangingLantern(ThemePainter& p, double x, double top, double y, double s)
{
    cairo_t* c = p.Cr();
    unsigned glass = p.Pick({0xE8A030, 0xD8413A, 0x3FA08A, 0x8A4AC0, 0x3F7FBF});
    // The 40% chance is drawn only when neither the night nor the cloud kind has lit the lantern
    // already.
    bool on = p.Light().mNight || p.Light().mCloudKind == 2 || p.Chance(0.4);
    p.Colour(p.Lit(0x3A3028, 0));
    cairo_set_line_width(c, 2);
    cairo_move_to(c, x, top);
    cairo_line_to(c, x, y - s);
    cairo_stroke(c);
    if (on)
    {
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, s * 4);
        // The glow fades to nothing at four times the lantern's half height, 104 pixels for s =
        // 26, so it has no visible rim. It is painted before the glass to leave the glass clear.
        GenAddStop(g, 0, glass, 0.45);
        GenAddStop(g, 1, glass, 0);
        cairo_set_source(c, g);
        cairo_arc(c, x, y, s * 4, 0, 2 * M_PI);
        cairo_fill(c);
        cairo_pattern_destroy(g);
    }
    // A burning lantern skips Lit, because its colour should not depend on the scene's light; an
    // unlit one is toned like any other object.
    p.Colour(on ? GenShade(glass, 0.3) : p.Lit(glass, 0));
    cairo_move_to(c, x, y - s);
    cairo_curve_to(c, x + s * 0.9, y - s * 0.6, x + s * 0.9, y + s * 0.4, x, y + s);
    cairo_curve_to(c, x - s * 0.9, y + s * 0.4, x - s * 0.9, y - s * 0.6, x, y - s);
    cairo_fill(c);
    p.Colour(p.Lit(0xB8892E, 0));
    cairo_set_line_width(c, std::max(1.0, s * 0.1));
    cairo_move_to(c, x, y - s);
    cairo_line_to(c, x, y + s);
    cairo_move_to(c, x - s * 0.65, y);
    cairo_line_to(c, x + s * 0.65, y);
    cairo_stroke(c);
    cairo_move_to(c, x - s * 0.3, y - s);
    cairo_line_to(c, x + s * 0.3, y - s);
    cairo_line_to(c, x, y - s * 1.4);
    cairo_fill(c);
}

// Builds a camel from ellipses and thick strokes, scaled by s and facing right or left at random.
// Offsets along the body are multiplied by dir, so new parts must do the same to end up on the
// correct side.
void Camel(ThemePainter& p, double x, double baseY, double s, double depth)
{
    cairo_t* c = p.Cr();
    unsigned coat = p.Lit(p.Pick({0x9A7048, 0x8A5E3A, 0xB08860}), depth);
    unsigned dark = p.Shaded(coat, 0.45);
    double dir = p.Chance(0.5) ? 1 : -1;
    p.GroundShadow(x, baseY, s * 0.7, s * 0.08, 0.4);
    p.Colour(dark);
    cairo_set_line_width(c, s * 0.07);
    for (int k = 0; k < 4; ++k)
    {
        // Legs come in two pairs, at -0.3 and -0.22 and at 0.28 and 0.36 of s. They reach 0.62 s
        // up while the belly hangs down to 0.53 s, so the body painted next hides their upper
        // ends.
        double lx = x + ((k < 2 ? -0.3 : 0.28) + (k % 2) * 0.08) * s * dir;
        cairo_move_to(c, lx, baseY);
        cairo_line_to(c, lx + 0.02 * s, baseY - s * 0.62);
    }
    cairo_stroke(c);
    cairo_new_path(c);
    // The unit circle is drawn under a stretched matrix to make an ellipse, and the matrix is put
    // back before painting. The path keeps its shape, while the outline stroked later gets an even
    // width.
    cairo_save(c);
    cairo_translate(c, x, baseY - s * 0.7);
    cairo_scale(c, s * 0.42, s * 0.17);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
    // Without a new subpath, the next arc would be joined to the previous ellipse by a straight
    // line.
    cairo_new_sub_path(c);
    cairo_save(c);
    cairo_translate(c, x - s * 0.06 * dir, baseY - s * 0.84);
    cairo_scale(c, s * 0.22, s * 0.17);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
    cairo_new_sub_path(c);
    cairo_save(c);
    cairo_translate(c, x + s * 0.72 * dir, baseY - s * 1.08);
    cairo_scale(c, s * 0.13, s * 0.065);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - s * 1.1, 0, baseY - s * 0.5);
    GenAddStop(g, 0, GenShade(coat, 0.15));
    GenAddStop(g, 1, p.Shaded(coat, 0.3));
    cairo_set_source(c, g);
    // Body, hump and head are filled as one path, so a single gradient runs over all three; the
    // path is kept for the outline below.
    cairo_fill_preserve(c);
    cairo_pattern_destroy(g);
    p.Colour(dark, 0.7);
    cairo_set_line_width(c, std::max(1.0, s * 0.012));
    cairo_stroke(c);
    // Neck.
    p.Colour(coat);
    // The neck is a thick stroke whose ends lie inside the body and the head. Painting it after
    // the outline covers the lines where the parts meet.
    cairo_set_line_width(c, s * 0.1);
    cairo_move_to(c, x + s * 0.34 * dir, baseY - s * 0.72);
    cairo_curve_to(c, x + s * 0.5 * dir, baseY - s * 0.7, x + s * 0.55 * dir, baseY - s * 0.95, x + s * 0.64 * dir,
                   baseY - s * 1.06);
    cairo_stroke(c);
    p.Colour(0x2E2118);
    cairo_arc(c, x + s * 0.74 * dir, baseY - s * 1.1, s * 0.015, 0, 2 * M_PI);
    cairo_fill(c);
    // Saddle cloth over the hump, with a fringe.
    unsigned cloth = p.Lit(p.Pick(kCloth), depth);
    // Left edge of a cloth 0.34 s wide, centred on the hump. Only the hump's offset is mirrored by
    // dir; the half width is always subtracted.
    double sx = x - s * 0.06 * dir - s * 0.17;
    p.Colour(cloth);
    cairo_rectangle(c, sx, baseY - s * 0.92, s * 0.34, s * 0.3);
    cairo_fill(c);
    p.Colour(p.Lit(0xF0E0B8, depth));
    cairo_rectangle(c, sx, baseY - s * 0.8, s * 0.34, s * 0.04);
    cairo_fill(c);
    cairo_set_line_width(c, std::max(1.0, s * 0.01));
    for (double fx = sx; fx <= sx + s * 0.34; fx += s * 0.03)
    {
        cairo_move_to(c, fx, baseY - s * 0.62);
        cairo_line_to(c, fx, baseY - s * 0.58);
    }
    cairo_stroke(c);
}

// Draws a tent from its left foot x, with a peak half as high as the tent is wide. The coloured
// band is painted last and so also crosses the doorway.
void Tent(ThemePainter& p, double x, double baseY, double w, double depth)
{
    cairo_t* c = p.Cr();
    unsigned cloth = p.Lit(p.Pick({0xE8D8B8, 0x8A3A2A, 0xD8B890, 0x5A4A3A}), depth);
    p.GroundShadow(x + w / 2, baseY, w * 0.6, w * 0.07, 0.4);
    cairo_move_to(c, x, baseY);
    cairo_curve_to(c, x + w * 0.2, baseY - w * 0.3, x + w * 0.35, baseY - w * 0.45, x + w / 2, baseY - w * 0.5);
    cairo_curve_to(c, x + w * 0.65, baseY - w * 0.45, x + w * 0.8, baseY - w * 0.3, x + w, baseY);
    cairo_close_path(c);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
    GenAddStop(g, 0, p.Light().mLightDir < 0 ? GenShade(cloth, 0.1) : p.Shaded(cloth, 0.35));
    GenAddStop(g, 1, p.Light().mLightDir < 0 ? p.Shaded(cloth, 0.35) : GenShade(cloth, 0.1));
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
    // At night the doorway glows with a fixed lamp colour that bypasses Lit; by day it is a dark
    // shade of the tent's own cloth.
    p.Colour(p.Light().mNight ? 0xFFC860 : p.Shaded(cloth, 0.6));
    cairo_move_to(c, x + w * 0.42, baseY);
    cairo_line_to(c, x + w * 0.5, baseY - w * 0.3);
    cairo_line_to(c, x + w * 0.58, baseY);
    cairo_close_path(c);
    cairo_fill(c);
    p.Colour(p.Lit(p.Pick(kCloth), depth));
    cairo_rectangle(c, x + w * 0.1, baseY - w * 0.16, w * 0.8, w * 0.03);
    cairo_fill(c);
}

// Paints the market street in layers: a hazy far row, the tower, a near row, the ground, and then
// goods, people and lanterns. Most sizes are fixed pixels, so they do not grow with the canvas.
void PaintStreet(ThemePainter& p, double horizon)
{
    double H = p.Height(), W = p.Width();
    // Starts up to 40 pixels off the left edge so that a house is cut there. The loop header has
    // no step because the body advances x by the house's own random width.
    for (double x = p.R(-40, 0); x < W;)
    {
        double w = p.R(90, 150);
        Building(p, x, horizon + 20, w, p.R(120, 220), 0.6, p.Chance(0.3));
        x += w;
    }
    Tower(p, W * p.R(0.15, 0.85), horizon + 20, 70, 380, 0.55);
    // Foot of the near row, 220 pixels below that of the far row. A near house 300 high ends 60
    // above the horizon, while far ones rise at least 100 above it, so their tops show over the
    // lower roofs.
    double base = horizon + 240;
    for (double x = p.R(-60, 0); x < W;)
    {
        double w = p.R(220, 320);
        Building(p, x, base, w, p.R(300, 420), 0.15, false);
        x += w + p.R(0, 20);
    }
    p.Ground(base, p.Lit(0xD8B890, 0.2), p.Lit(0xB89060, 0));
    // Carpets hung on the walls, stalls below them.
    for (int k = 0; k < 6; ++k)
        Carpet(p, p.R(0, W - 160), base - p.R(260, 380), p.R(110, 170), p.R(180, 260), 0.1);
    // The step of at least 330 exceeds the widest stall, 320, so the counters never overlap even
    // though the foot lines vary.
    for (double x = p.R(-80, 0); x < W; x += p.R(330, 440))
        Awning(p, x, base + p.R(120, 200), p.R(260, 320), 0);
    Jars(p, 0, W, H - 30, 150, 7);
    for (int k = 0; k < 8; ++k)
        p.Figure(p.R(60, W - 60), p.R(base + 140, H - 60), p.R(150, 200), p.Pick(kCloth), 0);
    // The cords start at the height of the tallest possible near house, 420 above the base.
    for (int k = 0; k < 7; ++k)
        HangingLantern(p, p.R(60, W - 60), base - 420, base - p.R(180, 320), 26);
}

void PaintBazaar(cairo_t* cr, int width, int height, int level, uint32_t seed)
{
    // A level outside 0 to 9 is painted with the first entry instead of reading past the table;
    // the seed below still uses the level as given.
    const LevelSpec& spec = kSpecs[level < 0 || level > 9 ? 0 : level];
    // A local light that the next blocks alter. These changes belong before the painter is built,
    // because it is given the light at construction.
    ThemeLight light = ThemeLightPreset(spec.mTime);
    // Dry air: a warm, dusty haze.
    light.mHaze = GenMix(light.mHaze, 0xE8C8A0, 0.45);
    // Mist gets a sandy sky and tint in place of the preset's own colours, so it reads as dust in
    // the air.
    if (spec.mTime == kThemeMist)
    {
        light.mSkyTop = 0xC8A88A, light.mSkyMid = 0xE0C4A0, light.mSkyLow = 0xEED8B8;
        light.mTint = 0xF8E8D0;
    }
    if (spec.mLayout == kCovered)
    {
        // Indoors the lamps and the openings light everything warmly.
        light.mTint = light.mNight ? 0xC09070 : 0xFFF0D8;
        light.mHaze = light.mNight ? 0xC89060 : 0xE8C898;
        light.mShadow = 0x5A3A2A;
    }
    // Mixing the level into the seed lets two levels with the same layout and seed make different
    // random choices.
    ThemePainter p(width, height, ThemeSeed(seed, level, 0xBA2AA5), light);
    double H = p.Height(), W = p.Width();
    double horizon = H * spec.mHorizon;
    cairo_t* c = p.Cr();
    if (spec.mLayout == kCovered)
    {
        // No sky: a vaulted hall, its far end lit.
        unsigned vault = p.Lit(0xA8784A, 0.1);
        // The bright centre sits on the horizon in the middle of the hall, where the arches
        // converge, and darkens outwards to 0.7 of the width.
        cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, horizon, 40, W / 2, horizon, W * 0.7);
        GenAddStop(g, 0, light.mNight ? 0xE8B070 : p.Lit(0xF8E0B0, 0.2));
        GenAddStop(g, 1, p.Shaded(vault, 0.45));
        cairo_set_source(c, g);
        cairo_paint(c);
        cairo_pattern_destroy(g);
        p.Hatch(0, 0, W, H, 9000, 50, 10, 0.2, 1.2, 0.1);
        // Receding arches down the hall.
        for (int k = 7; k >= 0; --k)
        {
            // Runs from 1 at the farthest arch to 0 at the nearest, and the scale s from 0.15 to
            // 1. On a canvas 1000 wide the arches grow from 157.5 to 1050, the last wider than the
            // picture.
            double t = k / 7.0;
            double s = 0.15 + 0.85 * (1 - t);
            double aw = W * 1.05 * s, ah = (horizon + 60) * 1.1 * s;
            // The foot drops as the arch comes nearer, from 36 pixels below the horizon at s =
            // 0.15 to 240 at s = 1.
            double ax = W / 2 - aw / 2, ay = horizon + 240 * s;
            unsigned stone = p.Lit(GenMix(0xD8B080, 0xB08050, k % 2), 0.7 * t);
            p.Colour(stone);
            cairo_new_path(c);
            cairo_rectangle(c, ax - aw * 0.2, ay - ah * 1.6, aw * 1.4, ah * 1.6 + 4);
            cairo_move_to(c, ax + aw * 0.1, ay);
            cairo_line_to(c, ax + aw * 0.1, ay - ah * 0.55);
            cairo_curve_to(c, ax + aw * 0.1, ay - ah * 1.05, ax + aw * 0.45, ay - ah * 1.1, ax + aw / 2,
                           ay - ah * 1.25);
            cairo_curve_to(c, ax + aw * 0.55, ay - ah * 1.1, ax + aw * 0.9, ay - ah * 1.05, ax + aw * 0.9,
                           ay - ah * 0.55);
            cairo_line_to(c, ax + aw * 0.9, ay);
            cairo_close_path(c);
            // The path holds a wall rectangle and the arch inside it. The even-odd rule turns the
            // arch into a hole whatever the drawing direction, so the farther arches stay visible
            // through it.
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill_preserve(c);
            // Courses of alternating pale and red stone over the arch's face.
            cairo_save(c);
            // The clip takes the kept path with the even-odd rule still in force, which limits the
            // stone courses to the wall. It also clears the path, so the rule can be switched back
            // for the plain rectangles that follow.
            cairo_clip(c);
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
            // The lower limit matters for the farthest arch, where 38 * 0.15 gives 5.7 and is
            // raised to 6.
            double course = std::max(6.0, 38 * s);
            unsigned pale = p.Lit(0xF0DCC0, 0.7 * t), red = p.Lit(0xB0583A, 0.7 * t);
            int row = 0;
            for (double yy = ay - ah * 1.6; yy < ay + 4; yy += course, ++row)
            {
                p.Colour(row % 2 ? pale : red);
                cairo_rectangle(c, ax - aw * 0.2, yy, aw * 1.4, course);
                cairo_fill(c);
            }
            p.Colour(p.Shaded(stone, 0.5), 0.6);
            cairo_set_line_width(c, std::max(1.0, 3 * s));
            row = 0;
            for (double yy = ay - ah * 1.6; yy < ay + 4; yy += course, ++row)
                for (double xx = ax - aw * 0.2 + (row % 2) * course; xx < ax + aw * 1.2; xx += course * 2.2)
                {
                    cairo_move_to(c, xx, yy);
                    cairo_line_to(c, xx, yy + course);
                }
            cairo_stroke(c);
            cairo_restore(c);
            cairo_new_path(c);
            // Restoring the state also brought back the even-odd rule that was saved with it, so
            // it has to be reset again for later shapes.
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
            // Stone courses and a tiled frieze on each arch.
            Tiles(p, ax + aw * 0.1 - 20 * s, ay - ah * 0.55, 20 * s, ah * 0.55, 20 * s, 0.7 * t);
            Tiles(p, ax + aw * 0.9, ay - ah * 0.55, 20 * s, ah * 0.55, 20 * s, 0.7 * t);
            // Shops in the piers.
            if (k < 6)
                for (int side = 0; side < 2; ++side)
                {
                    double sx = side ? ax + aw * 0.92 : ax - aw * 0.18;
                    Carpet(p, sx + aw * 0.02, ay - ah * 0.5, aw * 0.12, ah * 0.35, 0.6 * t);
                }
            if (!light.mNight && k % 2 == 0)
            {
                // A shaft of daylight from an opening in the vault.
                double lx = ax + aw * p.R(0.3, 0.7);
                // The beam widens from 40 s at the top to 180 s at the bottom. It is painted with
                // its own arch, so nearer arches and the floor cover parts of it.
                cairo_move_to(c, lx - 20 * s, ay - ah * 1.1);
                cairo_line_to(c, lx + 20 * s, ay - ah * 1.1);
                cairo_line_to(c, lx + 140 * s, H);
                cairo_line_to(c, lx - 40 * s, H);
                cairo_close_path(c);
                p.Colour(0xFFF0C8, 0.14);
                cairo_fill(c);
            }
        }
        double floorY = horizon + 240;
        p.Colour(p.Lit(0xC89A68, 0.1));
        // The far edge lies 132 pixels below the horizon and is 180 wide, while the near edge
        // spans the canvas, which makes the floor recede. It covers the feet of the arches in the
        // middle.
        cairo_move_to(c, W / 2 - 90, floorY * 0.55 + 0.45 * horizon);
        cairo_line_to(c, W / 2 + 90, floorY * 0.55 + 0.45 * horizon);
        cairo_line_to(c, W, H);
        cairo_line_to(c, 0, H);
        cairo_close_path(c);
        cairo_fill(c);
        // Worn flagstones down the middle of the hall, with a rug laid out for sale.
        double floorTop = floorY * 0.55 + 0.45 * horizon;
        p.Colour(p.Shaded(p.Lit(0xC89A68, 0.1), 0.35), 0.6);
        cairo_set_line_width(c, 3);
        // Each gap is a quarter larger than the last, 12, 15, 18.75 and so on, so the rows of
        // stones look closer together with distance.
        for (double yy = floorTop + 10, step = 12; yy < H; yy += step, step *= 1.25)
        {
            cairo_move_to(c, 0, yy);
            cairo_line_to(c, W, yy);
        }
        for (int k = -12; k <= 12; ++k)
        {
            cairo_move_to(c, W / 2 + k * 15, floorTop);
            cairo_line_to(c, W / 2 + k * 170, H);
        }
        // Both sets of joints are stroked as one path, so the half-transparent colour does not
        // double up where they cross.
        cairo_stroke(c);
        p.Hatch(W / 2 - 800, floorTop, W / 2 + 800, H, 3000, 36, 8, 0.0, 0.3, 0.12);
        Carpet(p, W / 2 - 200, H - 360, 400, 150, 0);
        Tiles(p, 0, H - 150, W, 150, 50, 0);
        // Stalls near the middle are left out to keep the walkway open; 140 is half the smallest
        // stall width. On a canvas 1000 wide, those starting between 100 and 620 are skipped.
        for (double x = p.R(-100, 0); x < W; x += p.R(360, 480))
            if (fabs(x + 140 - W / 2) > 260)
                Awning(p, x, H - 130, p.R(280, 340), 0);
        Jars(p, W * 0.3, W * 0.7, H - 60, 120, 4);
        for (int k = 0; k < 9; ++k)
            p.Figure(W / 2 + p.R(-500, 500), p.R(horizon + 240, H - 100), p.R(110, 190), p.Pick(kCloth), 0.1);
        for (int k = 0; k < 14; ++k)
        {
            double x = p.R(100, W - 100);
            HangingLantern(p, x, 0, p.R(80, horizon), p.R(18, 34));
        }
        // This branch leaves before the shared ending and therefore has to finish the picture
        // itself.
        p.Finish(cr);
        return;
    }
    p.Sky(horizon + 40);
    p.Hills(horizon + 10, 30, 0xE0B880, 0.85, 4);
    switch (spec.mLayout)
    {
    case kStreet: PaintStreet(p, horizon); break;
    case kCourtyard:
    {
        // Arcades on three sides around a tiled court.
        for (double x = p.R(-40, 0); x < W;)
        {
            double w = p.R(100, 160);
            Building(p, x, horizon + 30, w, p.R(100, 180), 0.6, p.Chance(0.5));
            x += w;
        }
        double wallY = horizon + 300;
        unsigned wall = p.Lit(0xF0DCC0, 0.15);
        p.Colour(wall);
        // The wall starts 10 pixels above the feet of the houses behind it and so hides where they
        // stand.
        cairo_rectangle(c, 0, horizon + 20, W, wallY - horizon - 20);
        cairo_fill(c);
        p.Hatch(0, horizon + 20, W, wallY, 3000, 30, 6, 1.57, 0.2, 0.1);
        Tiles(p, 0, horizon + 20, W, 30, 30, 0.15);
        int arches = 7;
        for (int k = 0; k < arches; ++k)
        {
            // Each arch takes 70% of its slot with 15% free on either side: at 1400 wide, slots of
            // 200 hold openings from 30 to 170.
            double aw = W / arches, ax = k * aw + aw * 0.15, w = aw * 0.7;
            double top = horizon + 90, bottom = wallY;
            cairo_move_to(c, ax, bottom);
            cairo_line_to(c, ax, top + w * 0.4);
            cairo_curve_to(c, ax, top, ax + w * 0.45, top - w * 0.1, ax + w / 2, top - w * 0.25);
            cairo_curve_to(c, ax + w * 0.55, top - w * 0.1, ax + w, top, ax + w, top + w * 0.4);
            cairo_line_to(c, ax + w, bottom);
            cairo_close_path(c);
            p.Colour(p.Shaded(wall, 0.55));
            cairo_fill(c);
            // The carpet comes after the dark opening and before the lantern, which hangs in front
            // of it.
            Carpet(p, ax + w * 0.2, top + w * 0.3, w * 0.6, (bottom - top) * 0.55, 0.2);
            HangingLantern(p, ax + w / 2, top - w * 0.1, top + w * 0.25, 16);
        }
        Tiles(p, 0, wallY, W, H - wallY, 64, 0);
        p.Hatch(0, wallY, W, H, 6000, 30, 6, 0.1, 0.3, 0.1);
        // The fountain.
        double fx = W * p.R(0.4, 0.6), fy = wallY + (H - wallY) * 0.55;
        cairo_save(c);
        cairo_translate(c, fx, fy);
        cairo_scale(c, 360, 90);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
        p.Colour(p.Lit(0xE8D8C0, 0));
        cairo_fill(c);
        cairo_save(c);
        // The water is smaller than the stone basin and raised by 8 pixels. That leaves 28 pixels
        // of rim at the front but only 12 at the back, so the basin looks as if seen from above.
        cairo_translate(c, fx, fy - 8);
        cairo_scale(c, 320, 70);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
        p.Colour(p.Lit(0x3A8AA8, 0));
        cairo_fill(c);
        p.Colour(0xFFFFFF, 0.6);
        cairo_set_line_width(c, 4);
        for (int k = -4; k <= 4; ++k)
        {
            // Nine jets leave the same point and land up to 240 pixels to either side, inside the
            // water's half width of 320. The column painted afterwards covers their start.
            cairo_move_to(c, fx, fy - 140);
            cairo_curve_to(c, fx + k * 20, fy - 220, fx + k * 50, fy - 160, fx + k * 60, fy - 20);
        }
        cairo_stroke(c);
        p.Colour(p.Lit(0xE8D8C0, 0));
        cairo_rectangle(c, fx - 16, fy - 140, 32, 130);
        cairo_fill(c);
        p.Tree(p.R(60, 300), H - 40, 900, ThemePainter::kTreePalm, 0x4E8A40, 0);
        p.Tree(W - p.R(60, 300), H - 60, 820, ThemePainter::kTreePalm, 0x5E9A48, 0);
        Jars(p, W * 0.1, W * 0.35, H - 20, 170, 3);
        Jars(p, W * 0.65, W * 0.9, H - 30, 170, 3);
        for (int k = 0; k < 5; ++k)
            p.Figure(p.R(100, W - 100), p.R(wallY + 60, H - 40), p.R(140, 190), p.Pick(kCloth), 0);
        break;
    }
    case kRooftops:
    {
        p.Hills(horizon + 20, 40, 0xE8C890, 0.7, 3);
        int rows = 6;
        for (int r = 0; r < rows; ++r)
        {
            double t = r / (double)(rows - 1);
            // The squared term pushes the rows further apart towards the viewer. With H = 1000 and
            // the horizon at 300 they stand at 420, 465, 569, 731, 951 and 1230, so the front
            // row's feet fall below the picture.
            double baseY = horizon + 120 + (H + 150 - horizon - 120) * t * t + 80 * t;
            double sc = 0.4 + 1.2 * t;
            // Everything random in a row is multiplied by sc, from 0.4 at the back to 1.6 in
            // front, so near houses are larger and fewer.
            for (double x = p.R(-200, 0) * sc; x < W;)
            {
                double w = p.R(110, 180) * sc;
                Building(p, x, baseY, w, p.R(120, 220) * sc, 0.7 * (1 - t), p.Chance(0.2));
                x += w + p.R(0, 20) * sc;
            }
            // The tower is painted right after the second row, so the four rows still to come can
            // cover its foot.
            if (r == 1)
                Tower(p, W * p.R(0.2, 0.8), baseY, 60, 420, 0.6);
            if (r == 3)
                for (int k = 0; k < 3; ++k)
                    p.Tree(p.R(0, W), baseY, 300 * sc, ThemePainter::kTreePalm, 0x4E8A40, 0.3);
            if (r >= 3)
            {
                // Laundry and rugs drying on lines between the roofs.
                double x0 = p.R(0, W * 0.6), x1 = x0 + p.R(300, 600) * sc, y = baseY - 240 * sc;
                p.Bunting(x0, y, x1, y - p.R(-40, 40), 50 * sc, kCloth, 6);
            }
        }
        break;
    }
    case kOasis:
    {
        // Height of the land below the horizon. Pool, tents and camels are sized from it, so they
        // fit both oasis levels, whose horizons differ.
        double g = H - horizon;
        p.Hills(horizon + 0.06 * g, 80, 0xE8B878, 0.5, 2);
        p.Hills(horizon + 0.22 * g, 50, 0xD8A060, 0.25, 3);
        double py = horizon + 0.2 * g, ph = 0.24 * g;
        cairo_save(c);
        cairo_translate(c, W * 0.5, py + ph / 2);
        cairo_scale(c, W * 0.38, ph / 2);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
        // The ellipse path outlives the matrix restore above and becomes the clip, which keeps
        // water and reflections within the pool. The matching restore lifts it, or everything
        // after would be cut to the pool as well.
        cairo_save(c);
        cairo_clip(c);
        p.Water(py, py + ph, 0x2E7A8A);
        p.Reflect(py, py + ph, 0.5);
        cairo_restore(c);
        // The palms stand on the far bank, in the upper fifth of the pool, and are painted after
        // the water so their trunks stay in front of it.
        for (int k = 0; k < 7; ++k)
            p.Tree(W * 0.5 + p.R(-0.45, 0.45) * W, py + p.R(0, 0.2) * ph, p.R(0.9, 1.3) * g, ThemePainter::kTreePalm,
                   0x4E8A40, 0.25);
        // The sand begins at the pool's lower edge, so it meets the water without covering it.
        p.Ground(py + ph, p.Lit(0xE0B880, 0.1), p.Lit(0xC89858, 0));
        // Ripples in the sand.
        p.Colour(p.Shaded(p.Lit(0xE0B880, 0), 0.3), 0.5);
        cairo_set_line_width(c, 3);
        for (int k = 0; k < 60; ++k)
        {
            // A ripple is 200 pixels long, so starting up to 100 left of the canvas lets some run
            // in from the edge.
            double x = p.R(-100, W), y = p.R(py + ph, H);
            cairo_move_to(c, x, y);
            cairo_curve_to(c, x + 60, y - 10, x + 120, y + 10, x + 200, y);
            cairo_stroke(c);
        }
        p.Grass(0, py + ph - 20, W, py + ph + 40, 0x6A8A40, 500, 50, 0.1);
        double tentY = py + ph + 0.12 * g;
        for (int k = 0; k < 3; ++k)
            Tent(p, W * (0.05 + 0.3 * k) + p.R(0, 200), tentY + p.R(0, 0.06) * g, 0.8 * g, 0.05);
        // Camels stand at least a fifth of g below the tent line and are painted later, so they
        // pass in front of the tents.
        for (int k = 0; k < 3; ++k)
            Camel(p, W * (0.15 + 0.3 * k) + p.R(-80, 80), p.R(tentY + 0.2 * g, H - 20), 0.45 * g, 0);
        Jars(p, W * 0.55, W * 0.8, H - 40, 140, 3);
        Carpet(p, p.R(W * 0.1, W * 0.4), H - 140, 300, 110, 0);
        // The foot lies 20 pixels below the canvas, so the trunk runs out of the picture and
        // frames the foreground.
        p.Tree(p.R(0, 200), H + 20, 1000, ThemePainter::kTreePalm, 0x4E8A40, 0);
        break;
    }
    // Already painted and returned above; the case is here so that the switch names every layout.
    case kCovered: break;
    }
    p.Finish(cr);
}

// Visible only within this file and reached from outside through the registration below. It has
// static lifetime, which it needs because the registry keeps its address and not a copy.
const GenLevelTheme kBazaarTheme = {
    "bazaar",
    "Bazaar",
    {"Spice Street Morning", "Tiled Courtyard", "Domes at Sunset", "Oasis Afternoon", "Lantern Arcade",
     "Caravan at Dawn", "Carpet Lane at Dusk", "Golden Rooftops", "Dusty Fountain", "The Covered Market"},
    PaintBazaar,
};
} // namespace

// Pack numbers run from 0 to 5, so this is the last slot. A second theme registered under the same
// number would replace the pointer without notice.
static GenLevelThemeRegistration sBazaar(5, kBazaarTheme);
