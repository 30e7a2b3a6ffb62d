/*
 * Paints one of ten garden pictures, back to front, so that later shapes cover earlier ones. The
 * level number picks a row of a table holding light, horizon height, layout and season; the season
 * then supplies flower and leaf colours to the helpers. Sky, hills, far trees and lawn are shared
 * by all levels, a switch adds the layout, and butterflies or fireflies go on top. Drawing goes to
 * the painter's own context and reaches the caller's context in the closing Finish call, which
 * must stay last. Positions are in pixels with y growing downward, so heights are subtracted from
 * a base line.
 */
#include <math.h>

#include <algorithm>

#include "tools/assetgen/levels/LevelTheme.h"
#include "tools/assetgen/levels/themes/ThemePaint.h"

namespace
{
// Ten levels share these five layouts: the pond serves three, the glasshouse one and the others
// two. A new value needs its own case in the switch of PaintGardens, which has no default and
// would otherwise leave a bare lawn.
enum Layout
{
    kParterre,   // formal beds and hedges before a manor
    kPond,       // a lily pond with willows and a bridge
    kGlasshouse, // a domed glasshouse among beds
    kCottage,    // a cottage garden behind a picket fence
    kArbor,      // looking down a path through a rose arch
};

struct LevelSpec
{
    ThemeTime mTime;
    // Fraction of the picture height, measured from the top. A small value such as 0.3 leaves much
    // ground to fill, while 0.58 squeezes the layout into the lower 42 percent.
    double mHorizon;
    Layout mLayout;
    int mSeason; // 0 spring, 1 summer, 2 autumn
};

// Indexed by level, so the rows must keep the order of the ten titles in kGardensTheme. Row 6, for
// example, is night over the parterre in summer and belongs to "Moonlit Hedges".
const LevelSpec kSpecs[10] = {
    {kThemeMorning, 0.44, kArbor, 1},  {kThemeNoon, 0.36, kPond, 1},        {kThemeAfternoon, 0.5, kGlasshouse, 0},
    {kThemeGolden, 0.4, kParterre, 1}, {kThemeOvercast, 0.54, kCottage, 2}, {kThemeDawn, 0.46, kPond, 0},
    {kThemeNight, 0.34, kParterre, 1}, {kThemeSunset, 0.58, kCottage, 1},   {kThemeMist, 0.3, kPond, 2},
    {kThemeDusk, 0.52, kArbor, 2},
};

// The lengths of these three palettes (5, 6 and 5) are repeated by hand in SeasonOf. Adding or
// removing a colour means changing the count there too, or random picks will miss it or run past
// the end.
const unsigned kSpringFlowers[] = {0xF4B8C8, 0xF0E060, 0xFFFFFF, 0xB890E0, 0xF08A8A};
const unsigned kSummerFlowers[] = {0xD8413A, 0xF0C040, 0xE86AA0, 0x8A6AD0, 0xFFFFFF, 0xF08A30};
const unsigned kAutumnFlowers[] = {0xC8602A, 0xE8A030, 0x9A3A5A, 0xD8C040, 0xB04A2A};

struct Season
{
    // Points at one of the static palettes above and owns nothing, so a Season can be copied
    // freely.
    const unsigned* mFlowers;
    int mFlowerCount;
    unsigned mLawn, mLawnNear, mLeaves, mHedge;
};

// Values other than 0 and 2 fall through to summer, so an unknown season still yields a complete
// palette.
Season SeasonOf(int season)
{
    if (season == 0)
        return {kSpringFlowers, 5, 0x9AC070, 0x6E9A48, 0x8AB860, 0x5E8A40};
    if (season == 2)
        return {kAutumnFlowers, 5, 0xA8A860, 0x7A7A3A, 0xC8782A, 0x6A7A38};
    return {kSummerFlowers, 6, 0x7EAA50, 0x4E7A30, 0x5E8A3A, 0x3E6A30};
}

// Here x is the left edge and baseY the ground line, with the hedge rising h above it. Shadow,
// body and leaf dabs must be painted in this order, because each covers part of the one before.
void Hedge(ThemePainter& p, double x, double baseY, double w, double h, unsigned colour, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned lit = p.Lit(colour, depth);
    // The shadow slides against mLightDir: a negative value means light from the left, and
    // subtracting it moves the shadow to the right. Topiary uses the same sign rule.
    p.GroundShadow(x + w / 2 - p.Light().mLightDir * h * 0.3, baseY, w * 0.6, h * 0.25, 0.35);
    GenRoundedRect(cr, x, baseY - h, w, h, h * 0.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - h, 0, baseY);
    GenAddStop(g, 0, GenShade(lit, 0.18));
    GenAddStop(g, 0.3, lit);
    GenAddStop(g, 1, p.Shaded(lit, 0.45));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The number of dabs follows the area, so large and small hedges look equally leafy. A hedge
    // of 200 by 45 gets 9000 / 90 + 6 = 106, and the added 6 keeps tiny ones from looking bare.
    int dabs = (int)(w * h / 90) + 6;
    for (int k = 0; k < dabs; ++k)
    {
        double dx = p.R(x + 2, x + w - 2), dy = p.R(baseY - h + 2, baseY - 2);
        // Runs from about 0 at the top edge to about 1 at the ground. Dabs in the top 30 percent
        // are lightened and the rest shaded, which repeats the gradient of the body.
        double t = (dy - baseY + h) / h;
        p.Colour(t < 0.3 ? GenShade(lit, p.R(0.1, 0.3)) : p.Shaded(lit, p.R(0.1, 0.5)), 0.7);
        cairo_arc(cr, dx, dy, std::max(1.5, h * p.R(0.04, 0.08)), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws a pot, then either two stacked balls or a cone, both standing on baseY and centred on x.
// The real height is slightly more than h: the cone ends at 1.1 h and the upper ball at 0.95 +
// 0.16 = 1.11 h.
void Topiary(ThemePainter& p, double x, double baseY, double h, unsigned colour, double depth, bool ball)
{
    cairo_t* cr = p.Cr();
    unsigned lit = p.Lit(colour, depth);
    double ld = p.Light().mLightDir;
    p.GroundShadow(x - ld * h * 0.3, baseY, h * 0.35, h * 0.08, 0.4);
    p.Colour(p.Lit(0x8A5A3A, depth));
    cairo_rectangle(cr, x - h * 0.16, baseY - h * 0.16, h * 0.32, h * 0.16);
    cairo_fill(cr);
    cairo_new_path(cr);
    if (ball)
    {
        cairo_arc(cr, x, baseY - h * 0.5, h * 0.32, 0, 2 * M_PI);
        // Without a new sub-path, cairo would join the end of the lower ball to the start of the
        // upper one with a straight line, and that line would become part of the filled outline.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, baseY - h * 0.95, h * 0.16, 0, 2 * M_PI);
    }
    else
    {
        cairo_move_to(cr, x - h * 0.25, baseY - h * 0.15);
        cairo_line_to(cr, x, baseY - h * 1.1);
        cairo_line_to(cr, x + h * 0.25, baseY - h * 0.15);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(x - h * 0.3, 0, x + h * 0.3, 0);
    // The bright end of the gradient goes to whichever side the light comes from; for a negative
    // direction that is the left.
    GenAddStop(g, 0, ld < 0 ? GenShade(lit, 0.2) : p.Shaded(lit, 0.45));
    GenAddStop(g, 1, ld < 0 ? p.Shaded(lit, 0.45) : GenShade(lit, 0.2));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < 30; ++k)
    {
        p.Colour(k % 2 ? GenShade(lit, 0.25) : p.Shaded(lit, 0.4), 0.6);
        double yy = baseY - h * p.R(0.2, ball ? 1.05 : 0.95);
        // For a cone this is its half width at height yy: a quarter of h at the foot, shrinking to
        // zero at the tip. At 0.2 h up it is about 0.237 h, at 0.95 h about 0.04 h. Taking 0.7 of
        // it below keeps the dabs off the slanted edges.
        double half = ball ? h * 0.25 : h * 0.25 * (baseY - h * 0.15 - yy) / (h * 0.95) * -1 + h * 0.25;
        cairo_arc(cr, x + p.R(-1, 1) * std::max(2.0, half * 0.7), yy, std::max(1.5, h * 0.03), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void FlowerBed(ThemePainter& p, double cx, double cy, double rx, double ry, const Season& s, double depth)
{
    cairo_t* cr = p.Cr();
    // The unit circle is stretched into an ellipse. Restoring before the fill is fine because
    // cairo keeps the current path outside the saved state. Both radii must be non-zero, since a
    // zero scale puts the context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    p.Colour(p.Lit(0x6A4A32, depth));
    cairo_fill(cr);
    // Soil, leaves and flowers are layered in that order. The bush count follows the shape of the
    // bed: radii of 200 and 36 give 200 / 14.4, so 13 bushes, and then 200 * 36 / 60 + 8 = 128
    // flowers.
    p.Bushes(cx - rx * 0.9, cx + rx * 0.9, cy + ry * 0.3, ry * 0.5, s.mLeaves, depth,
             (int)(rx / std::max(4.0, ry * 0.4)));
    p.Dots(cx - rx * 0.85, cy - ry * 0.5, cx + rx * 0.85, cy + ry * 0.5, s.mFlowers, s.mFlowerCount,
           (int)(rx * ry / 60) + 8, std::max(2.0, ry * 0.08), depth);
}

// The wings are 0.9 as tall as the central block. They reach 0.01 of the width into it on both
// sides, and the block is painted last so that it covers those seams.
void Manor(ThemePainter& p, double cx, double baseY, double w, double h, double depth)
{
    p.House(cx - w / 2, baseY, w * 0.26, h * 0.9, 0xE8DCC0, 0x5A5A66, ThemePainter::kRoofHip, depth);
    p.House(cx + w * 0.24, baseY, w * 0.26, h * 0.9, 0xE8DCC0, 0x5A5A66, ThemePainter::kRoofHip, depth);
    p.House(cx - w * 0.25, baseY, w * 0.5, h, 0xF0E6CC, 0x5A5A66, ThemePainter::kRoofHip, depth);
}

// The trunk comes first, then a thin crown, then 150 hanging strands that give the tree its
// outline and hide most of the crown's lower edge.
void Willow(ThemePainter& p, double x, double baseY, double size, unsigned leaves, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned lit = p.Lit(leaves, depth);
    p.Colour(p.Lit(0x5A4030, depth));
    cairo_set_line_width(cr, size * 0.06);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x - size * 0.05, baseY - size * 0.3, x + size * 0.05, baseY - size * 0.5, x, baseY - size * 0.7);
    cairo_stroke(cr);
    p.Bushes(x - size * 0.4, x + size * 0.4, baseY - size * 0.62, size * 0.18, leaves, depth, 7);
    for (int k = 0; k < 150; ++k)
    {
        double sx = x + p.R(-0.5, 0.5) * size, sy = baseY - size * p.R(0.6, 0.85);
        // Strands shorten with distance from the trunk, down to half length at the rim, which
        // rounds the skirt. The longest possible one starts 0.6 of the size above the ground and
        // is 0.6 long, so none hangs below baseY.
        double len = size * p.R(0.3, 0.6) * (1 - fabs(sx - x) / size);
        p.Colour(k % 3 == 0 ? GenShade(lit, 0.25) : (k % 3 == 1 ? lit : p.Shaded(lit, 0.4)), 0.8);
        cairo_set_line_width(cr, std::max(1.0, size * 0.012));
        cairo_move_to(cr, sx, sy);
        // The control points lean away from the trunk in proportion to the strand's offset, so the
        // strands splay outward on both sides and one right above the trunk falls straight.
        cairo_curve_to(cr, sx + (sx - x) * 0.2, sy + len * 0.3, sx + (sx - x) * 0.25, sy + len * 0.7,
                       sx + (sx - x) * 0.2, sy + len);
        cairo_stroke(cr);
    }
}

// Works in layers: a glass silhouette, plants clipped to it, a thin wash of glass over the plants,
// reflections, and finally the frame. The plants use a greater depth than the building so that
// they look fainter behind the panes.
void Glasshouse(ThemePainter& p, double cx, double baseY, double w, double h, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned frame = p.Lit(0xF2F0E8, depth);
    unsigned glass = p.Lit(GenMix(p.Light().mSkyMid, 0x9ABFA0, 0.4), depth);
    double x0 = cx - w / 2, top = baseY - h;
    // Body and dome.
    cairo_new_path(cr);
    // Body, dome and sloping roof are three sub-paths of one path, all running clockwise on
    // screen. Under cairo's default winding rule their overlaps therefore stay filled instead of
    // cutting holes.
    cairo_rectangle(cr, x0, top, w, h);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top, w * 0.22, M_PI, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x0 + w * 0.1, top - h * 0.22);
    cairo_line_to(cr, x0 + w * 0.9, top - h * 0.22);
    cairo_line_to(cr, x0 + w, top);
    cairo_close_path(cr);
    p.Colour(glass);
    // The path has to survive this fill because the same outline becomes the clip for the plants
    // and reflections.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Plants inside, seen through the glass.
    p.Bushes(x0, x0 + w, baseY, h * 0.2, 0x4E8A40, depth + 0.15, 14);
    p.Tree(x0 + w * 0.3, baseY, h * 0.9, ThemePainter::kTreePalm, 0x4E8A40, depth + 0.15);
    p.Tree(x0 + w * 0.72, baseY, h * 0.8, ThemePainter::kTreePalm, 0x5E9A48, depth + 0.15);
    p.Colour(glass, 0.45);
    // Paint covers the whole clip, so this lays the glass colour at 45 percent over plants and
    // background alike and pushes them behind the panes.
    cairo_paint(cr);
    // Reflections across the panes.
    p.Colour(0xFFFFFF, 0.22);
    for (int k = 0; k < 6; ++k)
    {
        double rx = x0 + p.R(0, w);
        cairo_move_to(cr, rx, top - h * 0.3);
        cairo_line_to(cr, rx + w * 0.05, top - h * 0.3);
        cairo_line_to(cr, rx - w * 0.1, baseY);
        cairo_line_to(cr, rx - w * 0.15, baseY);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Drops the clip. The frame lines are centred on the outline, and the outer half of their
    // width would otherwise be cut away.
    cairo_restore(cr);
    // White frames.
    p.Colour(frame);
    cairo_set_line_width(cr, std::max(1.5, w * 0.006));
    for (int k = 0; k <= 16; ++k)
    {
        double x = x0 + w * k / 16;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, baseY);
    }
    for (int k = 0; k <= 4; ++k)
    {
        cairo_move_to(cr, x0, top + h * k / 4);
        cairo_line_to(cr, x0 + w, top + h * k / 4);
    }
    for (int k = 0; k <= 8; ++k)
    {
        // Nine ribs fan from the middle of the dome's base through a half turn, 22.5 degrees
        // apart. Angles from pi to two pi point upward because y grows downward.
        double a = M_PI + M_PI * k / 8;
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, cx + cos(a) * w * 0.22, top + sin(a) * w * 0.22);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(2.0, w * 0.01));
    cairo_arc(cr, cx, top, w * 0.22, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_rectangle(cr, x0, top, w, h);
    cairo_stroke(cr);
    p.Colour(p.Lit(0xB8892E, depth));
    // The ball's centre is 6 above the dome and its radius is 8, so it sinks in by 2 and leaves no
    // gap.
    cairo_arc(cr, cx, top - w * 0.22 - 6, 8, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Fence(ThemePainter& p, double y, double h, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned wood = p.Lit(0xF0ECE0, depth);
    p.Colour(p.Shaded(wood, 0.3));
    cairo_rectangle(cr, 0, y - h * 0.75, p.Width(), h * 0.08);
    cairo_rectangle(cr, 0, y - h * 0.3, p.Width(), h * 0.08);
    cairo_fill(cr);
    // Pickets are 0.16 h wide and set 0.32 h apart, so gaps and boards are equal: at h = 120 that
    // is 19.2 in every 38.4. The random start keeps the row from lining up with the picture edge.
    for (double x = p.R(0, 20); x < p.Width(); x += h * 0.32)
    {
        double pw = h * 0.16;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - h * 0.9);
        cairo_line_to(cr, x + pw / 2, y - h);
        cairo_line_to(cr, x + pw, y - h * 0.9);
        cairo_line_to(cr, x + pw, y);
        cairo_close_path(cr);
        p.Colour(GenShade(wood, p.R(-0.08, 0.05)));
        cairo_fill(cr);
        p.Colour(p.Shaded(wood, 0.4));
        cairo_rectangle(cr, x + pw * 0.75, y - h * 0.9, pw * 0.25, h * 0.9);
        cairo_fill(cr);
    }
}

void Hollyhocks(ThemePainter& p, double x0, double x1, double baseY, double h, const Season& s, int count)
{
    cairo_t* cr = p.Cr();
    for (int k = 0; k < count; ++k)
    {
        double x = p.R(x0, x1), hh = h * p.R(0.6, 1.1);
        p.Colour(p.Lit(0x4E7A30, 0));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, x, baseY);
        cairo_line_to(cr, x + p.R(-10, 10), baseY - hh);
        cairo_stroke(cr);
        // One colour is drawn per stem, outside the blossom loop, so a plant does not mix colours.
        // The upper bound is the count minus one, which is the last valid index.
        unsigned c = p.Lit(s.mFlowers[p.I(0, s.mFlowerCount - 1)], 0);
        for (int f = 0; f < 8; ++f)
        {
            // Blossoms climb from 0.45 of the stem to about 0.93 of it, while the radius falls
            // from 0.05 h to about 0.021 h, giving large open flowers below and buds near the top.
            double fy = baseY - hh * (0.45 + 0.55 * f / 8.0);
            double r = h * 0.05 * (1 - f / 12.0);
            p.Colour(p.Shaded(c, 0.3));
            cairo_arc(cr, x + r * 0.2, fy + r * 0.2, r, 0, 2 * M_PI);
            cairo_fill(cr);
            p.Colour(c);
            cairo_arc(cr, x, fy, r, 0, 2 * M_PI);
            cairo_fill(cr);
            p.Colour(0xF0E060);
            cairo_arc(cr, x, fy, r * 0.3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void Path(ThemePainter& p, double horizon, double vx, double nearWidth, double farWidth)
{
    cairo_t* cr = p.Cr();
    double H = p.Height();
    cairo_move_to(cr, vx - farWidth / 2, horizon);
    cairo_line_to(cr, vx + farWidth / 2, horizon);
    cairo_line_to(cr, p.Width() / 2 + nearWidth / 2, H);
    cairo_line_to(cr, p.Width() / 2 - nearWidth / 2, H);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon, 0, H);
    GenAddStop(g, 0, p.Lit(0xD8C8A0, 0.6));
    GenAddStop(g, 1, p.Lit(0xC0A880, 0));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // Gravel.
    for (int k = 0; k < 2500; ++k)
    {
        // The square root crowds the pebbles toward the viewer: half of them land beyond t = 0.71.
        // Together with a radius growing from 1 to 4 this gives the gravel its depth. Pebbles are
        // scattered over the full width and the clip discards those beside the path.
        double t = sqrt(p.R(0, 1));
        double y = horizon + (H - horizon) * t;
        double x = p.R(0, p.Width());
        p.Colour(p.Chance(0.5) ? p.Lit(0xF0E4C8, 0) : p.Lit(0x8A7A60, 0), 0.7);
        cairo_arc(cr, x, y, 1 + 3 * t, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void PaintGardens(cairo_t* cr, int width, int height, int level, uint32_t seed)
{
    // A level outside 0 to 9 borrows the settings of level 0, while the seed is still made from
    // the number as given.
    const LevelSpec& spec = kSpecs[level < 0 || level > 9 ? 0 : level];
    ThemeLight light = ThemeLightPreset(spec.mTime);
    ThemePainter p(width, height, ThemeSeed(seed, level, 0x6A4DE5), light);
    Season s = SeasonOf(spec.mSeason);
    double H = p.Height(), W = p.Width();
    double horizon = H * spec.mHorizon;
    // The sky runs 40 past the horizon and the ground is painted over that strip later, so no
    // unpainted line can show between them.
    p.Sky(horizon + 40);
    p.Hills(horizon - 10, 50, 0x7A9A80, 0.9, 3);
    // A line of far trees along the horizon.
    for (double x = p.R(-60, 0); x < W + 60; x += p.R(50, 110))
        p.Tree(x, horizon + 10, p.R(140, 220), p.Chance(0.3) ? ThemePainter::kTreeCypress : ThemePainter::kTreeRound,
               s.mLeaves, 0.75);
    p.Ground(horizon, p.Lit(s.mLawn, 0.4), p.Lit(s.mLawnNear, 0));
    p.Grass(0, horizon + 10, W, H, s.mLawn, 3500, 28, 0);
    // Daisies and clover scattered through the lawn.
    const unsigned daisies[] = {0xFFFFFF, 0xF0E060, 0xE8C8E8};
    p.Dots(0, horizon + 30, W, H, daisies, 3, 500, 3.5, 0.3);
    cairo_t* c = p.Cr();
    switch (spec.mLayout)
    {
    case kParterre:
    {
        double vx = W * p.R(0.42, 0.58);
        // Mowing stripes running towards the house.
        for (int k = -8; k <= 8; ++k)
        {
            // Skipping odd k leaves nine stripes with equal gaps. For negative odd numbers the
            // remainder is -1, which still counts as true, so both sides of the centre are treated
            // alike.
            if (k % 2)
                continue;
            cairo_move_to(c, vx + k * 60, horizon + 30);
            cairo_line_to(c, vx + (k + 1) * 60, horizon + 30);
            cairo_line_to(c, W / 2 + (k + 1) * 420, H);
            cairo_line_to(c, W / 2 + k * 420, H);
            cairo_close_path(c);
            p.Colour(GenShade(p.Lit(s.mLawn, 0), 0.12), 0.35);
            cairo_fill(c);
        }
        Manor(p, vx, horizon + 30, 900, 300, 0.5);
        Path(p, horizon + 30, vx, 560, 120);
        for (int r = 0; r < 5; ++r)
        {
            double t = (r + 1) / 5.5;
            // The squared term packs the far rows together and spreads the near ones. With 600
            // pixels of ground, t = 0.18 gives an offset of about 27 and t = 0.91 about 532. The
            // loop goes far to near so nearer hedges overlap farther ones.
            double y = horizon + 30 + (H - horizon - 30) * t * t + 40 * t;
            double sc = 0.25 + 1.1 * t * t;
            double half = 60 + 280 * t;
            for (int side = -1; side <= 1; side += 2)
            {
                double bx = vx + (W / 2 - vx) * t + side * (half + 20);
                double bw = 420 * sc + 100;
                // bx is the hedge edge facing the path. Hedge wants a left edge, so on the left
                // side the width is subtracted first. The topiary below uses the same test to
                // stand at the inner end.
                double x = side < 0 ? bx - bw : bx;
                double hh = 70 * sc + 14;
                Hedge(p, x, y, bw, hh, s.mHedge, 0.5 * (1 - t));
                FlowerBed(p, x + bw / 2, y - hh * 0.95, bw * 0.44, hh * 0.35, s, 0.5 * (1 - t));
                Topiary(p, side < 0 ? x + bw * 0.96 : x + bw * 0.04, y + 4, 160 * sc + 30, s.mHedge, 0.5 * (1 - t),
                        r % 2 == 1);
            }
        }
        for (int k = 0; k < 5; ++k)
            p.Lamp(p.R(100, W - 100), horizon + p.R(80, 300), 22, 0xFFD27A);
        break;
    }
    case kPond:
    {
        double py = horizon + (H - horizon) * 0.3, ph = (H - horizon) * 0.55;
        for (int k = 0; k < 4; ++k)
            p.Tree(p.R(0, W), py + 10, p.R(260, 360),
                   spec.mSeason == 0 ? ThemePainter::kTreeBlossom : ThemePainter::kTreeRound, s.mLeaves, 0.45);
        cairo_save(c);
        cairo_translate(c, W / 2, py + ph / 2);
        cairo_scale(c, W * 0.55, ph / 2);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the stroke keeps the bank an even 12 pixels wide; under the ellipse's
        // scale the line would be stretched sideways.
        cairo_restore(c);
        p.Colour(p.Lit(0x8A7A50, 0.3));
        cairo_set_line_width(c, 12);
        cairo_stroke_preserve(c);
        cairo_save(c);
        cairo_clip(c);
        p.Water(py, py + ph, 0x3A6A7A);
        // The trees must already be painted here for the water to mirror them. The bridge and
        // willows are added later and so cannot appear in the reflection.
        p.Reflect(py, py + ph, 0.55);
        // Lily pads.
        for (int k = 0; k < 70; ++k)
        {
            double lx = p.R(0, W), ly = p.R(py + 30, py + ph), r = 12 + 40 * (ly - py) / ph;
            p.Colour(p.Lit(0x4E8A40, 0), 0.95);
            cairo_save(c);
            cairo_translate(c, lx, ly);
            cairo_scale(c, 1, 0.4);
            double a = p.R(0, 6.28);
            cairo_move_to(c, 0, 0);
            // The arc stops at 5.8 of about 6.28 radians, and starting from the centre turns the
            // remainder into the notch of a lily pad, facing a random way.
            cairo_arc(c, 0, 0, r, a, a + 5.8);
            cairo_close_path(c);
            cairo_restore(c);
            cairo_fill(c);
            if (p.Chance(0.35))
            {
                p.Colour(p.Lit(p.Pick({0xF4B8C8, 0xFFFFFF, 0xF0E060}), 0));
                for (int f = 0; f < 6; ++f)
                {
                    double fa = f * M_PI / 3;
                    cairo_save(c);
                    cairo_translate(c, lx + cos(fa) * r * 0.2, ly - r * 0.15 + sin(fa) * r * 0.08);
                    cairo_scale(c, 1, 0.6);
                    cairo_arc(c, 0, 0, r * 0.18, 0, 2 * M_PI);
                    cairo_restore(c);
                    cairo_fill(c);
                }
            }
        }
        cairo_restore(c);
        // An arched footbridge across the pond.
        double bx = W * p.R(0.3, 0.55), bw = 620, by = py + ph * 0.45;
        p.Colour(p.Lit(p.Pick({0xB0402E, 0x6A4A32, 0xE8DCC0}), 0.1));
        cairo_set_line_width(c, 26);
        cairo_move_to(c, bx, by);
        cairo_curve_to(c, bx + bw * 0.3, by - 160, bx + bw * 0.7, by - 160, bx + bw, by);
        cairo_stroke(c);
        cairo_set_line_width(c, 8);
        cairo_move_to(c, bx, by - 70);
        cairo_curve_to(c, bx + bw * 0.3, by - 230, bx + bw * 0.7, by - 230, bx + bw, by - 70);
        cairo_stroke(c);
        for (int k = 0; k <= 8; ++k)
        {
            double t = k / 8.0, mt = 1 - t;
            // Evaluates the deck's cubic curve so that the railing posts stand on it; halfway
            // along, the deck is 120 above its ends. If the curve's control points change, these
            // numbers and those of the handrail must change with them.
            double yy = mt * mt * mt * by + 3 * mt * mt * t * (by - 160) + 3 * mt * t * t * (by - 160) + t * t * t * by;
            cairo_move_to(c, bx + bw * t, yy);
            cairo_line_to(c, bx + bw * t, yy - 70);
        }
        cairo_stroke(c);
        Willow(p, p.R(60, 260), H - p.R(0, 60), 760, s.mLeaves, 0);
        Willow(p, W - p.R(60, 260), py + ph * 0.2, 560, s.mLeaves, 0.1);
        p.Grass(0, H - 160, W * 0.4, H, 0x5E7A30, 700, 110, 0);
        p.Grass(W * 0.6, H - 140, W, H, 0x5E7A30, 600, 100, 0);
        break;
    }
    case kGlasshouse:
    {
        double gx = W * p.R(0.38, 0.62);
        for (int k = 0; k < 5; ++k)
            p.Tree(p.R(0, W), horizon + 40, p.R(280, 380), ThemePainter::kTreeRound, s.mLeaves, 0.4);
        Glasshouse(p, gx, horizon + 180, 900, 300, 0.25);
        // The top of this hedge lies 10 pixels above the base of the glasshouse, hiding the line
        // where the building meets the lawn. It starts and ends outside the picture so that no
        // rounded end shows.
        Hedge(p, -20, horizon + 230, W + 40, 60, s.mHedge, 0.2);
        for (int r = 0; r < 3; ++r)
        {
            double y = horizon + 340 + r * (H - horizon - 340) / 3.0;
            for (int k = 0; k < 3; ++k)
                FlowerBed(p, W * (0.18 + 0.32 * k) + p.R(-40, 40), y + 30, 200 + 60 * r, 36 + 16 * r, s, 0.1);
        }
        Topiary(p, gx - 560, horizon + 240, 220, s.mHedge, 0.2, false);
        Topiary(p, gx + 560, horizon + 240, 220, s.mHedge, 0.2, true);
        for (int k = 0; k < 4; ++k)
            p.Figure(p.R(100, W - 100), horizon + p.R(300, 500), p.R(120, 160), p.Pick({0xD8413A, 0x3F6E8A, 0xF0E6CC}),
                     0.1);
        break;
    }
    case kCottage:
    {
        double hx = W * p.R(0.2, 0.55);
        for (int k = 0; k < 3; ++k)
            p.Tree(p.R(0, W), horizon + 60, p.R(300, 420), ThemePainter::kTreeRound, s.mLeaves, 0.35);
        p.House(hx, horizon + 190, 460, 240, 0xF0E6D0, 0xC8A860, ThemePainter::kRoofSteep, 0.2);
        p.House(hx + 470, horizon + 190, 260, 180, 0xE4C8A0, 0xB0503A, ThemePainter::kRoofGable, 0.2);
        p.Bushes(0, W, horizon + 230, 50, s.mHedge, 0.15, 26);
        // These stems are painted before the fence, which then covers their feet. Even the
        // shortest, 156 tall, reaches above the pickets. The second, taller row comes later and
        // stands in front.
        Hollyhocks(p, 0, W, horizon + 300, 260, s, 22);
        Fence(p, horizon + 320, 120, 0.1);
        p.Dots(0, horizon + 330, W, H, s.mFlowers, s.mFlowerCount, 1500, 7, 0);
        Hollyhocks(p, 0, W, H - 20, 460, s, 10);
        // Bee hives.
        for (int k = 0; k < 2; ++k)
        {
            double x = p.R(100, W - 200), y = horizon + p.R(420, 560);
            for (int l = 0; l < 4; ++l)
            {
                p.Colour(GenShade(p.Lit(0xE0B860, 0), l % 2 ? -0.1 : 0.05));
                cairo_save(c);
                cairo_translate(c, x, y - l * 24);
                // The four rings shrink from a half width of 60 to 36. They are 24 apart but 32
                // high, so they overlap into one domed hive.
                cairo_scale(c, 60 - l * 8, 16);
                cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(c);
                cairo_fill(c);
            }
        }
        if (spec.mSeason == 2)
            p.Tree(W - 200, H + 10, 800, ThemePainter::kTreeRound, 0xC8782A, 0);
        break;
    }
    case kArbor:
    {
        double vx = W * p.R(0.45, 0.55);
        for (int k = 0; k < 6; ++k)
            p.Tree(p.R(0, W), horizon + 80, p.R(300, 420),
                   p.Chance(0.5) ? ThemePainter::kTreeCypress : ThemePainter::kTreeRound, s.mLeaves, 0.4);
        Path(p, horizon + 60, vx, 700, 60);
        for (int side = -1; side <= 1; side += 2)
            for (int r = 0; r < 4; ++r)
            {
                double t = (r + 1) / 4.5;
                double y = horizon + 60 + (H - horizon - 60) * t;
                double bw = 700 * t;
                double bx = vx + (W / 2 - vx) * t + side * (60 + 350 * t);
                // The inner edge of a bed lies 60 + 350 t from the middle, against 30 + 320 t for
                // the path's edge, so the beds stay clear of the gravel at any distance.
                FlowerBed(p, bx + side * bw / 2, y, bw / 2, 20 + 40 * t, s, 0.3 * (1 - t));
            }
        // The arch: posts and beams with climbing roses.
        unsigned wood = p.Lit(0xE8E0D0, 0);
        double ax0 = W * 0.14, ax1 = W * 0.86, atop = H * 0.12;
        p.Colour(p.Shaded(wood, 0.2));
        cairo_rectangle(c, ax0 - 30, atop, 60, H);
        cairo_rectangle(c, ax1 - 30, atop, 60, H);
        cairo_fill(c);
        cairo_set_line_width(c, 40);
        cairo_move_to(c, ax0, atop + 40);
        cairo_curve_to(c, ax0 + 200, atop - 140, ax1 - 200, atop - 140, ax1, atop + 40);
        cairo_stroke(c);
        for (int k = 0; k < 40; ++k)
        {
            // Dividing by 39 makes the forty steps include both ends of the beam. The foliage
            // follows the same curve as the stroke above, so the two sets of control points must
            // be kept equal.
            double t = k / 39.0, mt = 1 - t;
            double x =
                mt * mt * mt * ax0 + 3 * mt * mt * t * (ax0 + 200) + 3 * mt * t * t * (ax1 - 200) + t * t * t * ax1;
            double y = mt * mt * mt * (atop + 40) + 3 * mt * mt * t * (atop - 140) + 3 * mt * t * t * (atop - 140) +
                       t * t * t * (atop + 40);
            p.Bushes(x - 40, x + 40, y + 40, 34, s.mHedge, 0, 2);
        }
        for (int side = 0; side < 2; ++side)
        {
            double ax = side ? ax1 : ax0;
            for (double y = atop; y < H; y += 70)
                p.Bushes(ax - 70, ax + 70, y + 50, 36, s.mHedge, 0, 3);
        }
        const unsigned roses[] = {0xD8413A, 0xF4B8C8, 0xFFFFFF, 0xE86AA0};
        p.Dots(ax0 - 80, atop - 100, ax1 + 80, atop + 120, roses, 4, 260, 9, 0);
        p.Dots(ax0 - 90, atop, ax0 + 90, H, roses, 4, 220, 10, 0);
        p.Dots(ax1 - 90, atop, ax1 + 90, H, roses, 4, 220, 10, 0);
        for (int k = 0; k < 5; ++k)
            p.Lamp(ax0 + (ax1 - ax0) * (k + 0.5) / 5, atop + 110 + 30 * sin(k * 1.3), 20, 0xFFD27A);
        break;
    }
    }
    // Butterflies by day, fireflies by night.
    for (int k = 0; k < 14; ++k)
    {
        double x = p.R(0, W), y = p.R(horizon - 100, H - 50);
        // The light preset decides between the two, not the layout or the time value, so a preset
        // marked as night gets fireflies in any garden.
        if (light.mNight)
        {
            cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 16);
            GenAddStop(g, 0, 0xF8F0A0, 0.9);
            GenAddStop(g, 1, 0xF8F0A0, 0);
            cairo_set_source(c, g);
            cairo_arc(c, x, y, 16, 0, 2 * M_PI);
            cairo_fill(c);
            cairo_pattern_destroy(g);
        }
        else
        {
            p.Colour(p.Lit(p.Pick({0xF0C040, 0xFFFFFF, 0xE8803A, 0x6A8AE0}), 0));
            for (int wing = -1; wing <= 1; wing += 2)
            {
                cairo_save(c);
                cairo_translate(c, x + wing * 8, y);
                cairo_rotate(c, wing * 0.5);
                cairo_scale(c, 9, 6);
                cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(c);
                cairo_fill(c);
            }
        }
    }
    p.Finish(cr);
}

// PaintGardens is the entry point, called with a level that also selects one of these ten titles.
const GenLevelTheme kGardensTheme = {
    "gardens",
    "Gardens",
    {"Rose Arch Morning", "Lily Pond Noon", "Glasshouse in Spring", "Golden Parterre", "Cottage in the Rain",
     "Blossom Pond at Dawn", "Moonlit Hedges", "Cottage at Sunset", "Misty Willows", "Lanterns under the Arch"},
    PaintGardens,
};
} // namespace

// Constructing this static object registers the theme under number 2 before main runs. It stands
// below kGardensTheme so that the theme is initialised first.
static GenLevelThemeRegistration sGardens(2, kGardensTheme);
