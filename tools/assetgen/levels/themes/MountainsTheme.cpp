/*
 * Paints ten mountain scenes with cairo and registers them as one level theme. A level number
 * picks a row of settings, the row's light sets up a ThemePainter, and a switch on the layout
 * calls the shared helpers for ranges, pines, chalets, cattle, falls and cairns. Later paint
 * covers earlier paint, so each scene runs roughly from the sky forward and the order of calls is
 * part of the picture. Positions, sizes and colours draw on the painter's random source, so adding
 * or removing a draw can change what is painted after it. Y grows downwards throughout.
 */
#include <math.h>

#include <algorithm>

#include "tools/assetgen/levels/LevelTheme.h"
#include "tools/assetgen/levels/themes/ThemePaint.h"

namespace
{
// Selects the case in PaintMountains. The switch has no default, so a value without a case would
// give a picture with nothing but the sky and the finishing step.
enum Layout
{
    kLake,    // peaks mirrored in an alpine lake
    kValley,  // a green valley with chalets and cattle
    kPass,    // ridges fading away from a rocky pass
    kForest,  // a waterfall among pines
    kVillage, // a village climbing the slope
};

struct LevelSpec
{
    ThemeTime mTime;
    // Fraction of the canvas height measured from the top: 0.32 on a canvas 1000 high puts the
    // horizon at y = 320, leaving more land than sky.
    double mHorizon;
    Layout mLayout;
    int mSeason; // 0 spring, 1 summer, 2 autumn
};

// Indexed by level, so row order must match the titles in kMountainsTheme: row 6 is the summer
// village at night and belongs to "Starlit Village".
const LevelSpec kSpecs[10] = {
    {kThemeMorning, 0.5, kLake, 1},   {kThemeNoon, 0.32, kPass, 1},       {kThemeAfternoon, 0.56, kValley, 0},
    {kThemeGolden, 0.42, kLake, 2},   {kThemeOvercast, 0.38, kForest, 1}, {kThemeDawn, 0.62, kPass, 1},
    {kThemeNight, 0.46, kVillage, 1}, {kThemeSunset, 0.5, kValley, 2},    {kThemeMist, 0.42, kForest, 2},
    {kThemeDusk, 0.58, kVillage, 0},
};

unsigned Meadow(int season)
{
    return season == 2 ? 0xA8A050 : (season == 0 ? 0x8ABA58 : 0x6E9E44);
}

// Outside autumn this gives a green. In autumn about half the calls give gold or rust instead, so
// a band of trees comes out mixed. Callers pass season 1 to keep one tree green whatever the
// level's season.
unsigned Foliage(ThemePainter& p, int season)
{
    if (season == 2 && p.Chance(0.5))
        return p.Pick({0xD8A030, 0xC8782A, 0xB89A40});
    return p.Pick({0x3E6A40, 0x2E5A3A, 0x4A7A48});
}

// Three or four ranges from far and pale to near and dark.
void Ranges(ThemePainter& p, double horizon, double snowBias)
{
    // The floor of 160 keeps the far range from climbing off the top when the horizon is high, and
    // the cap of 400 limits its height on tall canvases. With horizon 600, peak is 460 and high is
    // 372.
    double peak = std::max(160.0, horizon - 140);
    double high = std::min(400.0, horizon * 0.62);
    // The last value is a y level for snow, so a positive snowBias moves it down the slope and a
    // negative one moves it up. With horizon 600 and no bias it is 520 - 372 * 0.45, about 353.
    p.Ridge(peak + 60, high, 3.5, 0x6E7C9C, 0.72, peak + 60 - high * 0.45 + snowBias);
    p.Ridge(horizon - 60, std::min(240.0, horizon * 0.36), 5, 0x6A7A8A, 0.65, horizon - 200 + snowBias);
    p.Ridge(horizon + 10, 70, 7, 0x4E6A58, 0.4);
}

void PineBand(ThemePainter& p, double y0, double y1, int count, double size, int season, double depth, double snow = 0)
{
    for (int k = 0; k < count; ++k)
    {
        double t = (k + 0.5) / count;
        // Each tree gets a random height in the band, and its size follows from that: 0.7 of the
        // base size at y0, rising to 1.3 at y1, where it stands nearer. The random factor then
        // widens this, so a base size of 120 gives trees from about 67 to 187.
        double y = y0 + (y1 - y0) * p.R(0, 1);
        // The lower limit of 1 on the divisor avoids dividing by zero when y0 and y1 are equal.
        double s = size * (0.7 + 0.6 * (y - y0) / std::max(1.0, y1 - y0)) * p.R(0.8, 1.2);
        p.Tree(p.R(-40, p.Width() + 40), y, s, ThemePainter::kTreePine, Foliage(p, season), depth, snow);
        (void)t;
    }
}

// x is the left edge and baseY the foot of the wall. Other measures are mostly fractions of w, so
// the house scales as one piece: w = 200 gives a wall 120 high with a stone base of 36.
void Chalet(ThemePainter& p, double x, double baseY, double w, double depth)
{
    cairo_t* cr = p.Cr();
    double h = w * 0.6;
    // Stone base, timber upper floor, deep eaves and a balcony.
    p.House(x, baseY, w, h, 0xB07A48, 0x5A3A2A, ThemePainter::kRoofGable, depth);
    p.Colour(p.Lit(0xA8A098, depth));
    cairo_rectangle(cr, x, baseY - h * 0.3, w, h * 0.3);
    cairo_fill(cr);
    p.Colour(p.Shaded(p.Lit(0xA8A098, depth), 0.35), 0.8);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 10; ++k)
    {
        // The left edge stops at 0.9 w because a stone is 0.1 w wide, which keeps the outlines
        // inside the wall.
        double sx = x + p.R(0, w * 0.9), sy = baseY - h * p.R(0.05, 0.28);
        GenRoundedRect(cr, sx, sy, w * 0.1, h * 0.06, 3);
        cairo_stroke(cr);
    }
    unsigned wood = p.Lit(0x7A4A2A, depth);
    p.Colour(wood);
    cairo_rectangle(cr, x - w * 0.05, baseY - h * 0.62, w * 1.1, h * 0.05);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, w * 0.01));
    // Post spacing scales with the width, so a chalet of ordinary size gets about 22 posts. They
    // gather in one path and are stroked together after the loop, in the same wood colour as both
    // rails.
    for (double bx = x - w * 0.04; bx < x + w * 1.05; bx += w * 0.05)
    {
        cairo_move_to(cr, bx, baseY - h * 0.62);
        cairo_line_to(cr, bx, baseY - h * 0.5);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, x - w * 0.05, baseY - h * 0.5, w * 1.1, h * 0.03);
    cairo_fill(cr);
    // Flower boxes along the balcony.
    const unsigned geraniums[] = {0xD8413A, 0xE86A8A, 0xF0ECE0};
    // The number of blossoms grows with the width: a chalet 200 wide gets 33. The dots come after
    // the rails so that they lie on top of them.
    p.Dots(x, baseY - h * 0.52, x + w, baseY - h * 0.47, geraniums, 3, (int)(w / 6), std::max(2.0, w * 0.015), depth);
    p.Smoke(x + w * 0.7, baseY - h - w * 0.4, w * 0.8);
}

// y is the ground line, where the legs end, and s is the body length. dir is 1 or -1 and mirrors
// the head, neck spot and coat patch, while the legs and body stay as they are.
void Cow(ThemePainter& p, double x, double y, double s, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned coat = p.Lit(p.Pick({0x8A5A3A, 0xE8E0D0, 0x5A3A2A, 0xC8A070}), depth);
    double dir = p.Chance(0.5) ? 1 : -1;
    p.GroundShadow(x, y, s * 0.7, s * 0.1, 0.35);
    p.Colour(p.Shaded(coat, 0.3));
    cairo_set_line_width(cr, s * 0.1);
    for (int k = 0; k < 4; ++k)
    {
        // Legs 0 and 1 form one pair and 2 and 3 the other, at offsets of -0.35, -0.27, 0.30 and
        // 0.38 times s.
        double lx = x + (k < 2 ? -0.35 : 0.3) * s + (k % 2) * s * 0.08;
        cairo_move_to(cr, lx, y - s * 0.3);
        cairo_line_to(cr, lx, y);
    }
    cairo_stroke(cr);
    p.Colour(coat);
    GenRoundedRect(cr, x - s * 0.5, y - s * 0.7, s, s * 0.42, s * 0.18);
    cairo_fill(cr);
    // The scale turns a unit circle into an oval head. cairo_restore brings back the transform but
    // keeps the path, so the fill afterwards still paints the oval.
    cairo_save(cr);
    cairo_translate(cr, x + dir * s * 0.58, y - s * 0.6);
    cairo_scale(cr, s * 0.16, s * 0.13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    p.Colour(p.Lit(0xF4F0E8, depth));
    cairo_arc(cr, x - dir * s * 0.15, y - s * 0.55, s * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    p.Colour(p.Lit(0xD8B040, depth));
    cairo_arc(cr, x + dir * s * 0.5, y - s * 0.45, s * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Waterfall(ThemePainter& p, double x, double top, double bottom, double w)
{
    cairo_t* cr = p.Cr();
    // The cliff first, then falling water and a pool of spray.
    p.Rock(x, bottom, w * 4.2, (bottom - top) * 1.05, 0x7A7068, 0.3);
    p.Colour(p.Lit(0xCFE4EE, 0.2));
    cairo_rectangle(cr, x - w / 2, top, w, bottom - top);
    cairo_fill(cr);
    for (int k = 0; k < 120; ++k)
    {
        // Streaks may start right down at the bottom and run up to 90 further. The spray hides
        // some of these ends, and in the forest scene the ground is painted afterwards from that
        // same line.
        double sx = x + p.R(-0.5, 0.5) * w, sy = p.R(top, bottom);
        p.Colour(k % 2 ? 0xFFFFFF : p.Lit(0x8AB0C8, 0.2), 0.7);
        cairo_set_line_width(cr, p.R(2, 5));
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + p.R(-3, 3), sy + p.R(30, 90));
        cairo_stroke(cr);
    }
    for (int k = 0; k < 40; ++k)
    {
        p.Colour(0xFFFFFF, p.R(0.2, 0.5));
        cairo_arc(cr, x + p.R(-1.5, 1.5) * w, bottom + p.R(-30, 20), p.R(10, 30), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Stones narrow from s to 0.4 s going up. Each is 0.3 s high but the next sits only 0.28 s above,
// so they overlap and leave no gaps: for s = 90 that is 27 against a step of 25.2.
void Cairn(ThemePainter& p, double x, double baseY, double s)
{
    for (int k = 0; k < 5; ++k)
    {
        double w = s * (1 - k * 0.15);
        p.Rock(x + p.R(-0.05, 0.05) * s, baseY - k * s * 0.28, w, s * 0.3, 0x9A9088, 0);
    }
}

void PaintMountains(cairo_t* cr, int width, int height, int level, uint32_t seed)
{
    // A level outside 0 to 9 falls back to the first row, though the seed below still uses the
    // number as given.
    const LevelSpec& spec = kSpecs[level < 0 || level > 9 ? 0 : level];
    ThemeLight light = ThemeLightPreset(spec.mTime);
    ThemePainter p(width, height, ThemeSeed(seed, level, 0x3A0117), light);
    double H = p.Height(), W = p.Width();
    double horizon = H * spec.mHorizon;
    // Scene drawing goes through the painter's own context. The cr parameter is used once, by
    // p.Finish at the end.
    cairo_t* c = p.Cr();
    p.Sky(horizon + 40);
    // Added to a y value, so spring's 60 brings the snow further down the slopes and autumn's -40
    // draws it back towards the peaks.
    double snowBias = spec.mSeason == 2 ? -40 : (spec.mSeason == 0 ? 60 : 0);
    const unsigned flowers[] = {0xF0E060, 0xFFFFFF, 0xB890E0, 0xE86A8A, 0x6A8AE0};
    switch (spec.mLayout)
    {
    case kLake:
    {
        Ranges(p, horizon, snowBias);
        PineBand(p, horizon - 10, horizon + 20, 40, 120, spec.mSeason, 0.4);
        double shore = horizon + 20;
        p.Water(shore, H, 0x3A6A80);
        // Must follow the ranges and pines it mirrors; the chalet comes later and is not in the
        // reflection. The strip is as deep as the distance from y = 120 to the shore: a shore at
        // 520 gives 400 rows, ending at 920, or at the canvas bottom if that comes first.
        p.Reflect(shore, std::min(H, shore + (shore - 120)), 0.6);
        Chalet(p, W * p.R(0.55, 0.75), shore + 4, 160, 0.3);
        // A near shore with rocks, pines and a jetty.
        double nearY = H - p.R(120, 220);
        // The outline closes 2 below the canvas so that no thin line of water shows along the
        // bottom edge.
        cairo_move_to(c, 0, nearY + 40);
        cairo_curve_to(c, W * 0.3, nearY - 30, W * 0.6, nearY + 60, W, nearY);
        cairo_line_to(c, W, H + 2);
        cairo_line_to(c, 0, H + 2);
        cairo_close_path(c);
        p.Colour(p.Lit(Meadow(spec.mSeason), 0));
        cairo_fill(c);
        p.Grass(0, nearY, W, H, Meadow(spec.mSeason), 1500, 60, 0);
        p.Dots(0, nearY + 30, W, H, flowers, 5, 400, 6, 0);
        for (int k = 0; k < 5; ++k)
            p.Rock(p.R(0, W), nearY + p.R(40, 140), p.R(120, 260), p.R(60, 140), 0x8A8078, 0);
        // The foot lies 20 below the canvas, so the tree rises out of the frame. Season 1 keeps
        // this one green, while the tree on the right may turn gold in autumn.
        p.Tree(p.R(40, 200), H + 20, 900, ThemePainter::kTreePine, Foliage(p, 1), 0);
        p.Tree(W - p.R(60, 250), H + 20, 760, ThemePainter::kTreePine, Foliage(p, spec.mSeason), 0);
        // A rowing boat.
        double bx = W * p.R(0.3, 0.55), by = shore + (nearY - shore) * 0.6;
        p.Colour(p.Lit(0x8A3A2A, 0.1));
        cairo_move_to(c, bx, by - 20);
        cairo_line_to(c, bx + 220, by - 20);
        cairo_curve_to(c, bx + 200, by + 10, bx + 170, by + 14, bx + 150, by + 14);
        cairo_line_to(c, bx + 40, by + 14);
        cairo_curve_to(c, bx + 20, by + 10, bx + 8, by, bx, by - 20);
        cairo_fill(c);
        p.Figure(bx + 110, by - 16, 70, 0x3F6E8A, 0.1);
        break;
    }
    case kValley:
    {
        Ranges(p, horizon - 40, snowBias);
        p.Hills(horizon + 30, 60, Meadow(spec.mSeason), 0.3, 2);
        PineBand(p, horizon + 10, horizon + 90, 30, 140, spec.mSeason, 0.3);
        p.Hills(horizon + 160, 50, Meadow(spec.mSeason), 0.1, 3);
        for (int k = 0; k < 4; ++k)
            Chalet(p, p.R(0, W - 260), horizon + p.R(170, 260), p.R(160, 240), 0.15);
        // Chalet feet go no lower than horizon + 260, so this nearer ground, starting at horizon +
        // 280, does not cut into them.
        p.Ground(horizon + 280, p.Lit(Meadow(spec.mSeason), 0.05), p.Lit(GenShade(Meadow(spec.mSeason), -0.2), 0));
        p.Grass(0, horizon + 280, W, H, Meadow(spec.mSeason), 3000, 60, 0);
        p.Dots(0, horizon + 300, W, H, flowers, 5, 1100, 6, 0);
        // A split-rail fence and cattle.
        unsigned wood = p.Lit(0x7A5A3A, 0);
        p.Colour(wood);
        cairo_set_line_width(c, 10);
        double fy = horizon + 420;
        for (double x = 0; x < W; x += 180)
        {
            cairo_move_to(c, x, fy + 30);
            cairo_line_to(c, x, fy - 80);
            cairo_move_to(c, x - 10, fy - 60);
            // Rails span 200 while posts stand 180 apart, so neighbours overlap by 20. The sine
            // makes the top rail uneven without a random draw: at x = 180 its right end is about 8
            // higher than the plain value.
            cairo_line_to(c, x + 190, fy - 70 + 10 * sin(x));
            cairo_move_to(c, x - 10, fy - 20);
            cairo_line_to(c, x + 190, fy - 25);
        }
        cairo_stroke(c);
        for (int k = 0; k < 5; ++k)
            Cow(p, p.R(80, W - 80), horizon + p.R(300, 600), p.R(110, 170), 0);
        p.Tree(W - p.R(80, 200), H + 30, 700, ThemePainter::kTreePine, Foliage(p, 1), 0);
        break;
    }
    case kPass:
    {
        // Range after range, each paler with distance, with clouds resting in the valleys.
        int ranges = 6;
        for (int r = 0; r < ranges; ++r)
        {
            // t runs from 0 for the farthest range to 1 for the nearest, and the division needs at
            // least two ranges. With H = 1000 and horizon = 320, y goes from 160 to 708 while the
            // height falls from 260 to 110.
            double t = r / (double)(ranges - 1);
            double y = horizon - 160 + t * (H - horizon) * 0.6 + t * 140;
            unsigned col = GenMix(0x6E7C9C, 0x4A5A48, t);
            p.Ridge(y, 260 - 150 * t, 2.5 + 2.5 * t, col, 0.8 - 0.7 * t, r < 2 ? y - 150 + snowBias : -1);
            // Clouds are painted after their own range and before the next, so the next ridge
            // covers their lower parts and they seem to lie in the valley. The nearest range gets
            // none.
            if (r < ranges - 1)
                for (int k = 0; k < 7; ++k)
                {
                    double cx = p.R(0, W), cy = y + p.R(50, 110), rx = p.R(160, 360);
                    cairo_save(c);
                    cairo_translate(c, cx, cy);
                    // The gradient is defined on a unit circle and stretched by this scale. cairo
                    // fixes a pattern to the transform in force at cairo_set_source, so that call
                    // and the fill must come before the restore.
                    cairo_scale(c, rx, rx * 0.18);
                    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
                    GenAddStop(g, 0, GenMix(light.mCloud, light.mHaze, 0.3), 0.7);
                    GenAddStop(g, 1, GenMix(light.mCloud, light.mHaze, 0.3), 0);
                    cairo_set_source(c, g);
                    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                    cairo_fill(c);
                    cairo_pattern_destroy(g);
                    cairo_restore(c);
                }
        }
        // The rocky pass in front: a trail, cairns and flags.
        double py = H - 260;
        p.Ridge(py, 50, 4, 0x7A7060, 0);
        p.Hatch(0, py - 60, W, H, 6000, 30, 6, 0.4, 0.6, 0.15);
        for (int k = 0; k < 12; ++k)
            p.Rock(p.R(0, W), p.R(py + 40, H + 20), p.R(60, 200), p.R(40, 120), 0x8A8078, 0, snowBias < 0 ? 0.3 : 0);
        Cairn(p, W * p.R(0.2, 0.4), py + 80, 90);
        Cairn(p, W * p.R(0.65, 0.85), py + 110, 70);
        const unsigned flags[] = {0xD8413A, 0xF0C040, 0x3F7FBF, 0x3F8F3A, 0xF0ECE0};
        // The string's two ends are also the tops of the poles drawn below, so both sets of
        // coordinates must change together.
        p.Bunting(W * 0.3, py - 80, W * 0.75, py - 120, 70, flags, 5);
        cairo_set_line_width(c, 8);
        p.Colour(p.Lit(0x5A4030, 0));
        cairo_move_to(c, W * 0.3, py - 80);
        cairo_line_to(c, W * 0.3, py + 60);
        cairo_move_to(c, W * 0.75, py - 120);
        cairo_line_to(c, W * 0.75, py + 80);
        cairo_stroke(c);
        p.Grass(0, py, W, H, 0x8A8A50, 800, 40, 0);
        for (int k = 0; k < 3; ++k)
            p.Figure(p.R(300, W - 300), p.R(py + 60, H - 40), p.R(100, 140), p.Pick({0xD8413A, 0x3F6E8A, 0xE8A030}), 0);
        // Birds of prey circling.
        p.Colour(p.Lit(0x3A3028, 0.4));
        cairo_set_line_width(c, 4);
        for (int k = 0; k < 5; ++k)
        {
            double x = p.R(200, W - 200), y = p.R(80, horizon), s = p.R(16, 30);
            cairo_move_to(c, x - s, y);
            cairo_curve_to(c, x - s * 0.5, y - s * 0.5, x - s * 0.2, y - s * 0.3, x, y);
            cairo_curve_to(c, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.5, x + s, y);
            cairo_stroke(c);
        }
        break;
    }
    case kForest:
    {
        Ranges(p, horizon, snowBias);
        PineBand(p, horizon - 20, horizon + 60, 34, 170, spec.mSeason, 0.7);
        // Shared by the fall, the pool and the gap between the trees, which keeps all three lined
        // up.
        double wx = W * p.R(0.35, 0.65);
        Waterfall(p, wx, horizon - 40, horizon + 420, 90);
        double poolY = horizon + 420;
        p.Ground(poolY, p.Lit(0x5A7A48, 0.1), p.Lit(0x3E5A30, 0));
        cairo_save(c);
        cairo_translate(c, wx, poolY + 140);
        cairo_scale(c, 520, 120);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        // The restore comes before the clip because a restore would also undo a clip set inside
        // the save. The oval reaches from poolY + 20 to poolY + 260, within the band of water
        // painted next.
        cairo_restore(c);
        cairo_clip(c);
        p.Water(poolY, poolY + 280, 0x3A6A70);
        p.Reflect(poolY + 20, poolY + 280, 0.4);
        // Without this, the trees, rocks and grass that follow would show only inside the pool.
        cairo_reset_clip(c);
        for (int k = 0; k < 14; ++k)
        {
            // Keep the fall in view between the trees.
            double x = p.Chance(0.5) ? p.R(-60, wx - 330) : p.R(wx + 330, W + 60);
            double y = p.R(horizon + 140, H - 160);
            // Trees lower on the canvas are nearer and larger: the factor is 0.8 at the horizon, 1
            // halfway down and 1.2 at the bottom.
            p.Tree(x, y, p.R(320, 460) * (0.8 + 0.4 * (y - horizon) / (H - horizon)), ThemePainter::kTreePine,
                   Foliage(p, spec.mSeason), 0.2);
        }
        for (int k = 0; k < 8; ++k)
            p.Rock(p.R(0, W), p.R(poolY, H + 20), p.R(100, 260), p.R(60, 160), 0x7A7068, 0);
        p.Grass(0, poolY, W, H, 0x5A7A30, 1500, 70, 0);
        const unsigned fungi[] = {0xD8413A, 0xF0E6CC, 0xE8A030};
        p.Dots(0, H - 200, W, H, fungi, 3, 120, 8, 0);
        p.Tree(p.R(0, 120), H + 40, 1100, ThemePainter::kTreePine, Foliage(p, 1), 0);
        p.Tree(W - p.R(0, 160), H + 40, 1000, ThemePainter::kTreePine, Foliage(p, spec.mSeason), 0);
        break;
    }
    case kVillage:
    {
        Ranges(p, horizon - 60, snowBias);
        // The slope rising from left to right, houses stepping up it.
        cairo_move_to(c, 0, H + 2);
        cairo_line_to(c, 0, horizon + 260);
        cairo_curve_to(c, W * 0.3, horizon + 200, W * 0.6, horizon, W, horizon - 80);
        cairo_line_to(c, W, H + 2);
        cairo_close_path(c);
        p.Colour(p.Lit(Meadow(spec.mSeason), 0.2));
        cairo_fill(c);
        p.Hatch(0, horizon - 80, W, H, 5000, 40, 8, 0.2, 0.4, 0.12);
        // Rows run from back to front, each 130 lower than the last, with chalets growing from 1
        // to 1.45 times the base width and depth falling from 0.3 to 0.06.
        for (int r = 0; r < 4; ++r)
            for (double x = p.R(-60, 40); x < W; x += p.R(180, 280))
            {
                double t = x / W;
                // Follows the slope as a straight line, from horizon + 260 at the left edge to
                // horizon - 60 at the right, with a little scatter.
                double y = horizon + 260 - t * 320 + r * 130 + p.R(-10, 10);
                // Leaves a gap in the second row for the church, whose cy is this same formula
                // with t = 0.5 and r = 1, without the scatter: horizon + 230.
                if (r == 1 && fabs(x - W * 0.5) < 160)
                    continue;
                Chalet(p, x, y, p.R(150, 210) * (1 + r * 0.15), 0.3 - r * 0.08);
            }
        // A church with an onion spire.
        double cx = W * 0.5, cy = horizon + 260 - 0.5 * 320 + 130;
        p.House(cx - 90, cy, 180, 220, 0xF0ECE0, 0x6A4A3A, ThemePainter::kRoofGable, 0.2);
        p.Colour(p.Lit(0xF0ECE0, 0.2));
        // The tower stands on top of the 220 high nave, from cy - 220 up to cy - 520. The dome of
        // radius 60 dips 20 below the tower top and the spire starts inside the dome, so the parts
        // join without gaps.
        cairo_rectangle(c, cx - 40, cy - 520, 80, 300);
        cairo_fill(c);
        p.Colour(p.Lit(0x4A6A4A, 0.2));
        cairo_save(c);
        cairo_translate(c, cx, cy - 560);
        cairo_scale(c, 60, 60);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
        cairo_fill(c);
        cairo_move_to(c, cx - 30, cy - 600);
        cairo_line_to(c, cx, cy - 700);
        cairo_line_to(c, cx + 30, cy - 600);
        cairo_fill(c);
        p.Windows(cx - 40, cy - 500, 80, 120, 1, 2, p.Lit(0x5A4030, 0.2), 0.2, true);
        PineBand(p, H - 260, H - 60, 8, 380, spec.mSeason, 0.05);
        p.Grass(0, H - 200, W, H, Meadow(spec.mSeason), 1200, 70, 0);
        for (int k = 0; k < 6; ++k)
            p.Lamp(p.R(100, W - 100), p.R(horizon + 200, H - 250), 22, 0xFFD27A);
        break;
    }
    }
    p.Finish(cr);
}

// The titles are in level order and must stay in step with kSpecs.
const GenLevelTheme kMountainsTheme = {
    "mountains",
    "Mountains",
    {"Alpine Lake Morning", "High Pass at Noon", "Spring Meadow Chalets", "Golden Larch Lake", "Waterfall Pines",
     "Ridges at Dawn", "Starlit Village", "Sunset Pasture", "Misty Falls", "Chapel at Dusk"},
    PaintMountains,
};
} // namespace

// Registration happens in this object's constructor, during static initialisation. The theme is
// defined above it in the same file, so it is ready by then.
static GenLevelThemeRegistration sMountains(3, kMountainsTheme);
