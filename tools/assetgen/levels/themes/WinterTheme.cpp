/*
 * Paints the ten winter levels and registers them as a level theme. The level number picks a row
 * of kSpecs, which sets light, horizon, layout and weather; PaintWinter then works from back to
 * front: sky, far ridge and hills, one of five layouts, falling snow. Everything goes through one
 * ThemePainter, whose context takes the drawing until Finish hands it to the caller's. Positions,
 * sizes and many colours are drawn from the painter in sequence, so adding, removing or moving a
 * random draw can change everything painted after it.
 */
#include <math.h>

#include <algorithm>
#include <vector>

#include "tools/assetgen/levels/LevelTheme.h"
#include "tools/assetgen/levels/themes/ThemePaint.h"

namespace
{
// Each layout serves two rows of kSpecs, which differ in light and horizon.
enum Layout
{
    kLane,   // a village lane under snow
    kPond,   // skaters on a frozen pond
    kForest, // a cabin among snowy pines
    kFair,   // wooden huts of a winter fair
    kHills,  // sledging slopes and a far village
};

struct LevelSpec
{
    ThemeTime mTime;
    double mHorizon;
    Layout mLayout;
    bool mSnowing;
    bool mAurora;
};

// Indexed by level, so the order must match the level names in kWinterTheme: row 6, the night
// forest with the aurora, is "Northern Lights".
const LevelSpec kSpecs[10] = {
    {kThemeMorning, 0.5, kLane, false, false},      {kThemeNoon, 0.4, kPond, false, false},
    {kThemeAfternoon, 0.46, kForest, false, false}, {kThemeDusk, 0.52, kFair, true, false},
    {kThemeOvercast, 0.34, kHills, true, false},    {kThemeDawn, 0.58, kPond, false, false},
    {kThemeNight, 0.62, kForest, false, true},      {kThemeGolden, 0.3, kHills, false, false},
    {kThemeMist, 0.44, kLane, true, false},         {kThemeSunset, 0.4, kFair, false, false},
};

const unsigned kWalls[] = {0xC8704A, 0xE0B070, 0x9FB4C8, 0xE4A89A, 0xA8583E, 0xEFE2C4, 0x7A8A5A};
const unsigned kRoofs[] = {0x8A4030, 0x5A5A66, 0x6A4A3A};
const unsigned kCoats[] = {0xD8413A, 0x3F6E8A, 0x3F8F3A, 0xE8C040, 0x7A3A6A, 0xF0ECE0};
// Shared by the ground and the distant hills so that near and far snow match.
const unsigned kSnow = 0xE6ECF4;

// Covers the picture from y down to the bottom edge with snow. Layouts call it after the far row
// of houses or trees and before nearer things, so it must not be moved behind or ahead of either.
void SnowGround(ThemePainter& p, double y)
{
    const ThemeLight& l = p.Light();
    p.Ground(y, p.Lit(kSnow, 0.35), p.Lit(GenMix(kSnow, l.mShadow, 0.18), 0));
    // Drifts with blue shadows on the side away from the light.
    cairo_t* c = p.Cr();
    for (int k = 0; k < 26; ++k)
    {
        // One draw sets both position and size, so drifts grow towards the viewer: the half width
        // runs from 120 * 0.4 = 48 at the top to at most 320 * 1.4 = 448 at the bottom.
        double t = p.R(0, 1);
        double cy = y + (p.Height() - y) * t, cx = p.R(-100, p.Width() + 100);
        double rx = p.R(120, 320) * (0.4 + t), ry = rx * 0.12;
        p.GroundShadow(cx - l.mLightDir * rx * 0.15, cy + ry * 0.4, rx, ry, 0.35);
        // The scaled unit circle becomes a flat ellipse. Cairo keeps the path when the matrix is
        // restored, so the fill below still has that shape.
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, rx, ry);
        // With y pointing down, the angles from pi to two pi trace the upper half, which leaves a
        // mound with a flat base.
        cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(c);
        p.Colour(GenShade(p.Lit(kSnow, 0.1 * (1 - t)), 0.1));
        cairo_fill(c);
    }
    // Footprints and sled tracks.
    p.Colour(p.Shaded(p.Lit(kSnow, 0), 0.35), 0.5);
    for (int k = 0; k < 3; ++k)
    {
        double x0 = p.R(0, p.Width()), x1 = p.R(0, p.Width());
        cairo_set_line_width(c, 5);
        // The two rails start 14 pixels apart and end 50 apart at the bottom edge, which gives the
        // track its perspective.
        for (int rail = 0; rail < 2; ++rail)
        {
            cairo_move_to(c, x0 + rail * 14, y + 20);
            cairo_curve_to(c, x0 + rail * 20, y + 300, x1 + rail * 40, p.Height() - 300, x1 + rail * 50, p.Height());
            cairo_stroke(c);
        }
    }
}

// Here s is a scale rather than the height: the head centre lies 1.017 s above baseY and the hat
// ends at 1.377 s, about 413 pixels for s 300.
void Snowman(ThemePainter& p, double x, double baseY, double s)
{
    cairo_t* c = p.Cr();
    unsigned snow = p.Lit(0xF4F6FA, 0);
    p.GroundShadow(x - p.Light().mLightDir * s * 0.3, baseY, s * 0.6, s * 0.1, 0.4);
    double r[3] = {s * 0.32, s * 0.24, s * 0.17};
    double y = baseY;
    for (int k = 0; k < 3; ++k)
    {
        // The lowest ball rests on baseY. The others rise by only 1.7 of their own radius and so
        // sink into the ball below. After the loop y is the head centre, from which hat, eyes,
        // nose and scarf are placed.
        y -= r[k] * (k == 0 ? 1 : 1.7);
        // The inner circle is shifted towards the light and upwards, so the bright spot faces the
        // light and the rim falls into shade.
        cairo_pattern_t* g =
            cairo_pattern_create_radial(x + p.Light().mLightDir * r[k] * 0.3, y - r[k] * 0.3, r[k] * 0.1, x, y, r[k]);
        GenAddStop(g, 0, snow);
        GenAddStop(g, 1, p.Shaded(snow, 0.35));
        cairo_set_source(c, g);
        cairo_arc(c, x, y, r[k], 0, 2 * M_PI);
        // The circle is kept for the outline stroke. The context holds its own reference to the
        // pattern, so it can be destroyed before that.
        cairo_fill_preserve(c);
        cairo_pattern_destroy(g);
        p.Colour(p.Shaded(snow, 0.5), 0.6);
        cairo_set_line_width(c, std::max(1.5, s * 0.01));
        cairo_stroke(c);
    }
    p.Colour(0x2E2118);
    cairo_rectangle(c, x - s * 0.13, y - s * 0.36, s * 0.26, s * 0.2);
    cairo_rectangle(c, x - s * 0.2, y - s * 0.17, s * 0.4, s * 0.04);
    cairo_fill(c);
    cairo_arc(c, x - s * 0.06, y - s * 0.03, s * 0.02, 0, 2 * M_PI);
    // Each eye is filled before the next begins, because cairo_arc would otherwise join the two
    // circles with a line.
    cairo_fill(c);
    cairo_arc(c, x + s * 0.06, y - s * 0.03, s * 0.02, 0, 2 * M_PI);
    cairo_fill(c);
    p.Colour(0xE8803A);
    cairo_move_to(c, x, y + s * 0.02);
    cairo_line_to(c, x + s * 0.16, y + s * 0.05);
    cairo_line_to(c, x, y + s * 0.07);
    cairo_fill(c);
    p.Colour(p.Lit(p.Pick(kCoats), 0));
    cairo_rectangle(c, x - s * 0.17, y + s * 0.12, s * 0.34, s * 0.06);
    cairo_rectangle(c, x + s * 0.06, y + s * 0.12, s * 0.06, s * 0.2);
    cairo_fill(c);
    p.Colour(p.Lit(0x4A3A32, 0));
    cairo_set_line_width(c, s * 0.02);
    // Arm height is the full lowest ball plus one middle radius: 0.64 s + 0.24 s = 0.88 s above
    // the base, in the upper part of the middle ball.
    double ay = baseY - r[0] * 2 - r[1];
    cairo_move_to(c, x - r[1], ay);
    cairo_line_to(c, x - r[1] - s * 0.25, ay - s * 0.15);
    cairo_move_to(c, x + r[1], ay);
    cairo_line_to(c, x + r[1] + s * 0.25, ay - s * 0.18);
    cairo_stroke(c);
}

// x is the left wall and baseY the ground line. Walls are 0.75 w high and the snow cap reaches
// 0.44 w above them, so a hut of width 240 stands about 286 pixels tall; the roof overhangs each
// side by 0.12 w.
void Hut(ThemePainter& p, double x, double baseY, double w, double depth)
{
    cairo_t* c = p.Cr();
    double h = w * 0.75;
    unsigned wood = p.Lit(p.Pick({0x8A5A33, 0x7A4A2A, 0x9A6A40}), depth);
    p.GroundShadow(x + w / 2, baseY, w * 0.7, w * 0.08, 0.4);
    p.Colour(wood);
    cairo_rectangle(c, x, baseY - h, w, h);
    cairo_fill(c);
    p.Colour(p.Shaded(wood, 0.4));
    cairo_set_line_width(c, 2);
    for (double y = baseY - h; y < baseY; y += 14)
    {
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + w, y);
    }
    cairo_stroke(c);
    // Counter with goods and a warm opening.
    p.Colour(p.Light().mNight ? 0xFFCE6A : p.Lit(0x4A3020, depth));
    cairo_rectangle(c, x + w * 0.1, baseY - h * 0.8, w * 0.8, h * 0.4);
    cairo_fill(c);
    const unsigned goods[] = {0xD8413A, 0xE8C040, 0x3F8F3A, 0xF0ECE0, 0xC8803A};
    p.Dots(x + w * 0.12, baseY - h * 0.5, x + w * 0.88, baseY - h * 0.42, goods, 5, 30, w * 0.025, depth);
    // The ledge is painted after the goods and starts at the lower limit of their area, so they
    // appear to stand on it.
    p.Colour(p.Shaded(wood, 0.2));
    cairo_rectangle(c, x - w * 0.05, baseY - h * 0.42, w * 1.1, h * 0.08);
    cairo_fill(c);
    // Roof with a heavy snow load.
    cairo_move_to(c, x - w * 0.12, baseY - h);
    cairo_line_to(c, x + w / 2, baseY - h - w * 0.4);
    cairo_line_to(c, x + w * 1.12, baseY - h);
    cairo_close_path(c);
    p.Colour(p.Lit(0x6A4A3A, depth));
    cairo_fill(c);
    p.Colour(p.Shaded(p.Lit(0x6A4A3A, depth), 0.5));
    cairo_set_line_width(c, std::max(2.0, w * 0.025));
    cairo_move_to(c, x - w * 0.12, baseY - h);
    cairo_line_to(c, x + w / 2, baseY - h - w * 0.4);
    cairo_line_to(c, x + w * 1.12, baseY - h);
    cairo_stroke(c);
    // Snow on the upper slopes, its lower edge ragged.
    p.Colour(p.Lit(0xF4F6FA, depth * 0.5));
    cairo_move_to(c, x + w * 0.08, baseY - h - w * 0.26);
    cairo_line_to(c, x + w / 2, baseY - h - w * 0.44);
    cairo_line_to(c, x + w * 0.92, baseY - h - w * 0.26);
    // Walks from right to left to continue from the right end of the cap. The edge rises by 0.15 w
    // towards the middle, and the alternating offset of 0.05 w or 0.09 w makes it ragged. At k 4
    // it lies 0.36 w above the eaves, leaving 0.08 w of snow under the peak.
    for (int k = 8; k >= 0; --k)
    {
        double t = k / 8.0;
        double px = x + w * 0.08 + w * 0.84 * t;
        double ridge = baseY - h - w * 0.26 - (0.5 - fabs(t - 0.5)) * w * 0.3;
        cairo_line_to(c, px, ridge + w * (0.05 + 0.04 * (k % 2)));
    }
    cairo_close_path(c);
    cairo_fill(c);
    // A garland of lights along the eaves.
    for (int k = 0; k < 9; ++k)
    {
        double t = k / 8.0;
        // The sine makes the string sag: the lamps hang 6 pixels below the eaves at the ends and
        // 16 in the middle.
        double lx = x - w * 0.1 + w * 1.2 * t, ly = baseY - h + 6 + sin(t * M_PI) * 10;
        p.Colour(p.Pick({0xFFD27A, 0xF08A6A, 0xA8E08A, 0x8AC8F0}));
        cairo_arc(c, lx, ly, std::max(2.0, w * 0.018), 0, 2 * M_PI);
        cairo_fill(c);
    }
}

// Draws three wavy curtains of light from thin vertical strips. It has to run after the sky and
// before the ridge, so that the land covers whatever hangs low.
void Aurora(ThemePainter& p, double bottom)
{
    cairo_t* c = p.Cr();
    for (int band = 0; band < 3; ++band)
    {
        double base = bottom * p.R(0.3, 0.6), amp = p.R(40, 120), ph = p.R(0, 6.28);
        // The middle band is violet and the two others green.
        unsigned col = band == 1 ? 0xB07AE0 : 0x6AF0B0;
        for (double x = 0; x < p.Width(); x += 6)
        {
            // The divisor is drawn again for every strip, which frays the curtain more towards the
            // right: at x 2000 the angle can fall anywhere between 6.67 and 7.14, while at x 0 it
            // has no effect.
            double y = base + amp * sin(x / p.R(280, 300) + ph) + 30 * sin(x / 90.0 + band);
            double len = p.R(120, 300);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y - len, 0, y);
            GenAddStop(g, 0, col, 0);
            // Opacity peaks at 0.28 four fifths of the way down and fades to nothing at both ends,
            // so strips show no hard top or bottom.
            GenAddStop(g, 0.8, col, 0.28);
            GenAddStop(g, 1, col, 0);
            cairo_set_source(c, g);
            cairo_rectangle(c, x, y - len, 6, len);
            cairo_fill(c);
            cairo_pattern_destroy(g);
        }
    }
}

// Paints one level. The given context is used only at the end; until then all drawing goes to the
// painter's own.
void PaintWinter(cairo_t* cr, int width, int height, int level, uint32_t seed)
{
    // A level outside 0 to 9 falls back to the first row, though the seed below still uses the
    // number as given.
    const LevelSpec& spec = kSpecs[level < 0 || level > 9 ? 0 : level];
    ThemeLight light = ThemeLightPreset(spec.mTime);
    // Winter light is cooler and the haze paler than in the other seasons.
    light.mHaze = GenMix(light.mHaze, 0xDCE4EE, 0.4);
    light.mShadow = GenMix(light.mShadow, 0x5A70A8, 0.5);
    // The light is adjusted before the painter receives it, so these changes reach everything it
    // draws.
    ThemePainter p(width, height, ThemeSeed(seed, level, 0x5E0F70), light);
    double H = p.Height(), W = p.Width();
    double horizon = H * spec.mHorizon;
    cairo_t* c = p.Cr();
    p.Sky(horizon + 40);
    if (spec.mAurora)
        Aurora(p, horizon);
    p.Ridge(horizon - 60, 80, 4, 0xB8C4D8, 0.85, horizon - 40);
    p.Hills(horizon, 40, kSnow, 0.6, 2);
    switch (spec.mLayout)
    {
    case kLane:
    {
        for (double x = p.R(-40, 0); x < W; x += p.R(90, 160))
            p.Tree(x, horizon + 20, p.R(120, 200), ThemePainter::kTreePine, 0x3E5A48, 0.7, 1);
        // Base lines of the two house rows. The snow starts at the far one, so the far houses
        // stand at its edge and the near ones on it.
        double far = horizon + 90, nearY = horizon + 300;
        for (double x = p.R(-100, 0); x < W + 50;)
        {
            double w = p.R(110, 170);
            p.House(x, far, w, p.R(140, 210), p.Pick(kWalls), p.Pick(kRoofs),
                    p.Chance(0.5) ? ThemePainter::kRoofSteep : ThemePainter::kRoofGable, 0.45, 0.55);
            x += w + p.R(0, 30);
        }
        SnowGround(p, far);
        // Centre of an opening in the near row, through which the far houses stay visible.
        double gap = W * p.R(0.35, 0.6);
        for (double x = p.R(-150, -40); x < W + 50;)
        {
            double w = p.R(220, 320);
            // A house whose centre would come within 260 of the opening is dropped and the
            // position moves on. With the gap at 1000 and width 250, x 700 and 960 are skipped and
            // 1220 is used.
            if (fabs(x + w / 2 - gap) < 260)
            {
                x += 260;
                continue;
            }
            p.House(x, nearY, w, p.R(260, 380), p.Pick(kWalls), p.Pick(kRoofs),
                    p.Chance(0.5) ? ThemePainter::kRoofSteep : ThemePainter::kRoofStepped, 0.1, 0.5);
            x += w + p.R(10, 60);
        }
        for (int k = 0; k < 6; ++k)
            p.Lamp(p.R(60, W - 60), nearY - p.R(140, 200), 26, 0xFFD27A);
        Snowman(p, p.R(200, W - 400), H - p.R(60, 200), p.R(240, 320));
        for (int k = 0; k < 6; ++k)
            p.Figure(p.R(60, W - 60), p.R(nearY + 40, H - 20), p.R(110, 170), p.Pick(kCoats), 0);
        // The base lies below the bottom edge, so the trunk runs out of the picture and frames the
        // scene on the left.
        p.Tree(p.R(0, 120), H + 20, 600, ThemePainter::kTreeBare, 0x000000, 0, 1);
        break;
    }
    case kPond:
    {
        for (double x = p.R(-40, 0); x < W; x += p.R(140, 260))
            p.House(x, horizon + 40, p.R(80, 120), p.R(90, 140), p.Pick(kWalls), p.Pick(kRoofs),
                    ThemePainter::kRoofSteep, 0.6, 0.6);
        for (int k = 0; k < 8; ++k)
            p.Tree(p.R(0, W), horizon + 70, p.R(200, 300),
                   p.Chance(0.5) ? ThemePainter::kTreeBare : ThemePainter::kTreePine, 0x3E5A48, 0.45, 1);
        SnowGround(p, horizon + 60);
        // The ice starts 150 below the horizon and ends 80 above the bottom edge. For a horizon at
        // 512 of 1280 that is row 662 and a height of 538.
        double iy = horizon + 150, ih = H - iy - 80;
        cairo_save(c);
        cairo_translate(c, W / 2, iy + ih / 2);
        // A half width of 0.62 W is more than half the picture, so the pond runs out of view on
        // both sides.
        cairo_scale(c, W * 0.62, ih / 2);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, iy, 0, iy + ih);
        GenAddStop(g, 0, p.Lit(GenMix(0xB8D0E0, light.mSkyLow, 0.4), 0.2));
        GenAddStop(g, 1, p.Lit(0x8AAAC0, 0));
        cairo_set_source(c, g);
        // The ellipse is kept because the clip below needs the same path.
        cairo_fill_preserve(c);
        cairo_pattern_destroy(g);
        // The clip keeps the skate marks on the ice. The matching restore lifts it before skaters,
        // snowman and tree are drawn, which may reach over the edge.
        cairo_save(c);
        cairo_clip(c);
        p.Reflect(iy, iy + ih * 0.5, 0.25);
        // Skate marks.
        p.Colour(0xFFFFFF, 0.45);
        cairo_set_line_width(c, 2.5);
        for (int k = 0; k < 40; ++k)
        {
            double x = p.R(0, W), y = p.R(iy, iy + ih), r = p.R(60, 260);
            cairo_arc(c, x, y, r, p.R(0, 6), p.R(0, 6) + p.R(0.5, 2));
            cairo_save(c);
            cairo_scale(c, 1, 1);
            cairo_restore(c);
            cairo_stroke(c);
        }
        cairo_restore(c);
        for (int k = 0; k < 9; ++k)
        {
            double y = p.R(iy + 60, iy + ih - 20);
            // Skaters grow with nearness: with the ice at 662 and 538 high, one 60 below the far
            // edge gets size 103 and one 20 above the near edge about 206.
            p.Figure(p.R(200, W - 200), y, 90 + 120 * (y - iy) / ih, p.Pick(kCoats), 0.1);
        }
        Snowman(p, p.R(60, 300), H - 20, 300);
        p.Tree(W - p.R(60, 200), H + 10, 700, ThemePainter::kTreeBare, 0, 0, 1);
        // A bench with a snow cushion.
        double bx = p.R(W * 0.35, W * 0.6);
        p.Colour(p.Lit(0x5A3A22, 0));
        cairo_rectangle(c, bx, H - 90, 260, 20);
        cairo_rectangle(c, bx + 10, H - 90, 14, 80);
        cairo_rectangle(c, bx + 236, H - 90, 14, 80);
        cairo_rectangle(c, bx, H - 150, 260, 16);
        cairo_fill(c);
        p.Colour(p.Lit(0xF4F6FA, 0));
        // The cushion starts 14 above the seat, overlaps it by 2 pixels so no gap shows, and
        // sticks out 6 at each end.
        GenRoundedRect(c, bx - 6, H - 104, 272, 16, 8);
        cairo_fill(c);
        break;
    }
    case kForest:
    {
        for (double x = p.R(-40, 0); x < W; x += p.R(40, 80))
            p.Tree(x, horizon + 30, p.R(220, 320), ThemePainter::kTreePine, 0x2E4A40, 0.6, 1);
        SnowGround(p, horizon + 40);
        // This is the cabin's left wall, not its centre: the log lines run from cx to cx + 380,
        // and the woodpile, clearing and deer are placed relative to it.
        double cx = W * p.R(0.35, 0.6);
        p.House(cx, horizon + 260, 380, 200, 0x7A4A2A, 0x5A3A2A, ThemePainter::kRoofGable, 0.15, 0.7);
        // Log walls.
        p.Colour(p.Shaded(p.Lit(0x7A4A2A, 0.15), 0.4), 0.7);
        cairo_set_line_width(c, 3);
        for (double y = horizon + 70; y < horizon + 260; y += 18)
        {
            cairo_move_to(c, cx, y);
            cairo_line_to(c, cx + 380, y);
        }
        cairo_stroke(c);
        // A woodpile and a sled.
        for (int k = 0; k < 18; ++k)
        {
            // Three rows of six, filled from the bottom: log 7 lies in column 1, row 1. A spacing
            // of 34 just clears the 32 pixel wide logs.
            double lx = cx + 420 + (k % 6) * 34, ly = horizon + 250 - (k / 6) * 30;
            p.Colour(p.Lit(0x8A5A33, 0.1));
            cairo_arc(c, lx, ly, 16, 0, 2 * M_PI);
            cairo_fill(c);
            p.Colour(p.Lit(0xD8B080, 0.1));
            cairo_arc(c, lx, ly, 10, 0, 2 * M_PI);
            cairo_fill(c);
        }
        for (int k = 0; k < 12; ++k)
        {
            // Trees stay out of the strip from cx - 200 to cx + 700, which keeps the cabin and the
            // woodpile, ending near cx + 606, in view.
            double x = p.Chance(0.5) ? p.R(-60, cx - 200) : p.R(cx + 700, W + 60);
            double y = p.R(horizon + 120, H - 100);
            // The factor grows from 0.7 at the horizon towards 1.2 at the bottom edge, so nearer
            // pines are larger.
            p.Tree(x, y, p.R(360, 520) * (0.7 + 0.5 * (y - horizon) / (H - horizon)), ThemePainter::kTreePine, 0x2E4A40,
                   0.15, 1);
        }
        // Deer at the edge of the clearing.
        for (int k = 0; k < 2; ++k)
        {
            double dx = p.R(cx - 150, cx + 600), dy = p.R(horizon + 380, H - 200);
            unsigned coat = p.Lit(0x8A5A3A, 0.05);
            p.GroundShadow(dx, dy, 90, 12, 0.35);
            p.Colour(coat);
            cairo_set_line_width(c, 8);
            // The legs reach 10 pixels into the body, which is filled afterwards in the same
            // colour and hides the joint.
            cairo_move_to(c, dx - 50, dy);
            cairo_line_to(c, dx - 45, dy - 70);
            cairo_move_to(c, dx + 50, dy);
            cairo_line_to(c, dx + 45, dy - 70);
            cairo_stroke(c);
            GenRoundedRect(c, dx - 65, dy - 110, 130, 50, 24);
            cairo_fill(c);
            cairo_move_to(c, dx + 50, dy - 100);
            cairo_line_to(c, dx + 80, dy - 170);
            cairo_line_to(c, dx + 100, dy - 160);
            cairo_line_to(c, dx + 70, dy - 90);
            cairo_fill(c);
            cairo_set_line_width(c, 3);
            p.Colour(p.Lit(0x5A4030, 0));
            cairo_move_to(c, dx + 88, dy - 172);
            cairo_line_to(c, dx + 80, dy - 220);
            cairo_line_to(c, dx + 66, dy - 236);
            cairo_move_to(c, dx + 82, dy - 205);
            cairo_line_to(c, dx + 100, dy - 228);
            cairo_stroke(c);
        }
        p.Tree(p.R(0, 100), H + 40, 1000, ThemePainter::kTreePine, 0x2E4A40, 0, 1);
        break;
    }
    case kFair:
    {
        for (double x = p.R(-60, 0); x < W; x += p.R(120, 200))
            p.House(x, horizon + 60, p.R(100, 150), p.R(140, 220), p.Pick(kWalls), p.Pick(kRoofs),
                    ThemePainter::kRoofStepped, 0.55, 0.5);
        SnowGround(p, horizon + 60);
        // A tall decorated fir in the middle of the fair.
        double tx = W * p.R(0.4, 0.6);
        p.Tree(tx, horizon + 260, 640, ThemePainter::kTreePine, 0x2E5A40, 0.2, 0.6);
        const unsigned baubles[] = {0xD8413A, 0xE8C040, 0x3F7FBF, 0xF0ECE0};
        for (int k = 0; k < 60; ++k)
        {
            double t = p.R(0.1, 0.95);
            double y = horizon + 260 - 640 * t * 0.9;
            // Baubles follow the taper of the fir: the spread, after the factor 0.8, shrinks from
            // about 141 pixels each side at t 0.1 to about 37 at t 0.95.
            double half = 640 * 0.3 * (1 - t * 0.8);
            p.Colour(baubles[k % 4]);
            cairo_arc(c, tx + p.R(-half, half) * 0.8, y, 7, 0, 2 * M_PI);
            cairo_fill(c);
        }
        p.Colour(0xF0D060);
        cairo_arc(c, tx, horizon + 260 - 640 * 0.97, 18, 0, 2 * M_PI);
        cairo_fill(c);
        // The far row comes first, so the near row can cover it. Near huts are 300 wide instead of
        // 240, use a smaller depth and start 120 further right.
        for (int r = 0; r < 2; ++r)
        {
            double rowY = horizon + 300 + r * 300;
            for (double x = p.R(-60, 0) + r * 120; x < W; x += p.R(300, 420))
            {
                // A far hut is left out when its centre, x + 120, is within 260 of the fir, so the
                // tree stays free. The near row has no such gap.
                if (r == 0 && fabs(x + 120 - tx) < 260)
                    continue;
                Hut(p, x, rowY, 240 + r * 60, 0.2 - r * 0.15);
            }
            // People between this row of huts and the next.
            for (int k = 0; k < 6; ++k)
                p.Figure(p.R(60, W - 60), p.R(rowY + 20, std::min(H - 10, rowY + 110)), p.R(110, 150) + r * 40,
                         p.Pick(kCoats), 0);
        }
        const unsigned lights[] = {0xFFD27A, 0xF08A6A, 0xA8E08A, 0x8AC8F0};
        // Both strings meet at the fir, 120 above the horizon, and come last so that they hang in
        // front of the whole fair.
        p.Bunting(0, horizon + 20, tx, horizon - 120, 90, lights, 4);
        p.Bunting(tx, horizon - 120, W, horizon + 40, 90, lights, 4);
        break;
    }
    case kHills:
    {
        // Rolling slopes, a far village and children with sleds.
        for (double x = p.R(-40, 0); x < W; x += p.R(160, 260))
            p.House(x, horizon + 30, p.R(60, 90), p.R(60, 100), p.Pick(kWalls), p.Pick(kRoofs),
                    ThemePainter::kRoofSteep, 0.65, 0.6);
        // Each band of hills is painted after the things behind it and hides their bases: first
        // the village, then the distant pines.
        p.Hills(horizon + 100, 70, kSnow, 0.35, 2);
        for (int k = 0; k < 10; ++k)
            p.Tree(p.R(0, W), horizon + p.R(60, 140), p.R(120, 200), ThemePainter::kTreePine, 0x2E4A40, 0.4, 1);
        p.Hills(horizon + 300, 110, kSnow, 0.1, 1);
        p.Grass(0, horizon + 300, W, H, 0x8A7A50, 300, 50, 0);
        // Sleds and trees drawn far to near so the nearer stand in front.
        struct Thing
        {
            double y, x;
            int kind;
        };
        std::vector<Thing> things;
        for (int k = 0; k < 8; ++k)
            things.push_back({p.R(horizon + 260, H - 40), p.R(100, W - 200), 0});
        for (int k = 0; k < 4; ++k)
            things.push_back({H - p.R(0, 100), p.R(0, W), 1});
        // A smaller y is further away, so ascending order paints the nearest last.
        std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.y < b.y; });
        for (const Thing& t : things)
        {
            if (t.kind == 1)
            {
                p.Tree(t.x, t.y, p.R(360, 520), p.Chance(0.5) ? ThemePainter::kTreeBare : ThemePainter::kTreePine,
                       0x2E4A40, 0, 1);
                continue;
            }
            // Size follows nearness: with the horizon at 384 of 1280, a sled at y 644 gets about
            // 115 and one at 1240 about 195.
            double s = 80 + 120 * (t.y - horizon) / (H - horizon);
            // A rider sits in the sled: only the upper body shows above its sides.
            p.Figure(t.x, t.y - s * 0.05, s * 0.8, p.Pick(kCoats), 0);
            unsigned wood = p.Lit(p.Pick({0xB0402E, 0x3F6E8A, 0x8A5A33}), 0);
            p.Colour(wood);
            // Painted after the rider, so the side hides the lower body up to 0.32 s while the
            // rest shows above it.
            GenRoundedRect(c, t.x - s * 0.5, t.y - s * 0.32, s, s * 0.26, s * 0.06);
            cairo_fill(c);
            p.Colour(p.Shaded(wood, 0.4));
            cairo_set_line_width(c, std::max(2.0, s * 0.04));
            cairo_move_to(c, t.x - s * 0.55, t.y);
            cairo_line_to(c, t.x + s * 0.45, t.y);
            // The runner curls up at its right end, so every sled points to the right.
            cairo_curve_to(c, t.x + s * 0.62, t.y, t.x + s * 0.66, t.y - s * 0.12, t.x + s * 0.56, t.y - s * 0.2);
            cairo_stroke(c);
            // Struts from the runner reach 0.08 s up, slightly past the sled's underside at 0.06
            // s, so the two connect.
            cairo_move_to(c, t.x - s * 0.35, t.y);
            cairo_line_to(c, t.x - s * 0.35, t.y - s * 0.08);
            cairo_move_to(c, t.x + s * 0.3, t.y);
            cairo_line_to(c, t.x + s * 0.3, t.y - s * 0.08);
            cairo_stroke(c);
        }
        Snowman(p, p.R(W * 0.5, W - 200), H - 40, 280);
        break;
    }
    }
    if (spec.mSnowing)
        p.Snowfall(1400, 4);
    // This light layer falls on every level, including the clear ones; snowing levels get it on
    // top of the dense one.
    p.Snowfall(120, 2.5);
    // Must stay last: only now does the picture go to the caller's context.
    p.Finish(cr);
}

// The first string is the key that the preview uses in file names, as in winter_3.png. Level names
// are looked up by level number.
const GenLevelTheme kWinterTheme = {
    "winter",
    "Winter",
    {"Snowy Morning Lane", "Skaters at Noon", "Woodcutter's Cabin", "Winter Fair at Dusk", "Sledging in the Snow",
     "Frosty Dawn Pond", "Northern Lights", "Golden Frost Hills", "Snowfall Street", "Sunset Fair"},
    PaintWinter,
};
} // namespace

// Runs at program start and makes the theme available as pack 4. It stands after kWinterTheme
// because objects in one source file are initialised in order. No other code can name anything
// defined here, so a linker may drop the file if it is taken from a static library.
static GenLevelThemeRegistration sWinter(4, kWinterTheme);
