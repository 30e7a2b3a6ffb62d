/*
 * Paints the ten backdrops of one level theme and registers them under the key "oldtown".
 * PaintOldTown looks up the level's LevelSpec, builds a ThemePainter with the matching light
 * preset, paints sky and a far skyline, then runs one of four layouts. The layouts paint roughly
 * from back to front, because later shapes simply cover earlier ones, and a depth argument sets
 * how much haze a shape takes, down to 0 in the foreground. The helpers share the painter's cairo
 * context and random sequence, so adding or removing one random draw changes everything after it.
 * Finish must come last, as it copies the picture to the caller.
 */
#include <math.h>

#include <algorithm>

#include "tools/assetgen/levels/LevelTheme.h"
#include "tools/assetgen/levels/themes/ThemePaint.h"

namespace
{
// PaintOldTown has one case per value and no default, so a new value without a case would give
// only sky, hills and skyline.
enum Layout
{
    kSquare,   // a row of houses over a cobbled square
    kCanal,    // houses along a canal with a bridge
    kRooftops, // looking down over rows of roofs
    kHillTown, // the town on a hill across the fields
};

// Filled by position in kSpecs, so the order of the fields must stay in step with that table.
struct LevelSpec
{
    ThemeTime mTime;
    // Multiplied by the design height. As y grows downwards, a small value such as 0.30 puts the
    // horizon high and leaves more room for the town.
    double mHorizon; // fraction of the height
    Layout mLayout;
    // Besides the leaf colours this decides blossom and fallen leaves on the square, flowers on
    // the canal bank, and whether canal trees are certain.
    int mSeason;   // 0 spring, 1 summer, 2 autumn
    // The hill layout only tests for non-zero and paints a clock tower for either landmark; the
    // other layouts tell 1 and 2 apart.
    int mLandmark; // 0 none, 1 clock tower, 2 cathedral
};

// Indexed by level, in the same order as the display names in kOldTownTheme. Index 4, for example,
// is an overcast canal and is shown as "Grey Canal", so a change here usually needs a look at the
// name as well.
const LevelSpec kSpecs[10] = {
    {kThemeMorning, 0.56, kSquare, 1, 0}, {kThemeNoon, 0.46, kSquare, 0, 1},    {kThemeSunset, 0.30, kRooftops, 1, 1},
    {kThemeNight, 0.50, kSquare, 2, 0},   {kThemeOvercast, 0.40, kCanal, 0, 0}, {kThemeAfternoon, 0.52, kCanal, 2, 1},
    {kThemeDawn, 0.62, kHillTown, 0, 1},  {kThemeGolden, 0.42, kSquare, 1, 2},  {kThemeMist, 0.34, kRooftops, 2, 2},
    {kThemeDusk, 0.58, kCanal, 1, 2},
};

const unsigned kWalls[] = {0xE0B070, 0xE4A89A, 0xEFE2C4, 0xA8B890, 0x9FB4C8, 0xC8704A, 0xF0ECE0, 0xEAC860, 0xD89060};
const unsigned kRoofs[] = {0xB0503A, 0x8A4030, 0x5A5A66, 0x9A6A4A, 0xA8583E};
// Bunting gets this array with a literal count of 5, which must follow the array's length.
const unsigned kFlags[] = {0xD8413A, 0xE8C040, 0x3F7FBF, 0x3F8F3A, 0xF0ECE0};

// The colours returned are raw and still need Lit, which Tree applies itself. Any season other
// than 0 and 2 ends at the summer greens.
unsigned Leaves(int season, ThemePainter& p)
{
    if (season == 2)
        return p.Pick({0xC8782A, 0xD8A040, 0xB0502A, 0xA88A30});
    if (season == 0)
        return p.Pick({0x7AA850, 0x8AB860, 0x6A9A48});
    return p.Pick({0x5E8A3A, 0x4E7A36, 0x6A8A40});
}

// Fills the whole picture width with houses standing on baseY. The heights are those of the walls,
// and House adds the roof on top. wMin has to be above zero, because x moves on by the house width
// alone when there is no gap.
void HouseRow(ThemePainter& p, double baseY, double hMin, double hMax, double wMin, double wMax, double depth)
{
    // Starting up to one full house left of the edge lets the picture cut the first house at a
    // varying place.
    double x = p.R(-wMax, 0);
    while (x < p.Width() + 20)
    {
        double w = p.R(wMin, wMax), h = p.R(hMin, hMax);
        // The gable is listed twice, which gives it two of the five entries and makes it the
        // commonest roof.
        ThemePainter::RoofStyle style =
            p.Pick({ThemePainter::kRoofGable, ThemePainter::kRoofSteep, ThemePainter::kRoofHip,
                    ThemePainter::kRoofStepped, ThemePainter::kRoofGable});
        p.House(x, baseY, w, h, p.Pick(kWalls), p.Pick(kRoofs), style, depth);
        // Four times out of five the next house touches this one; otherwise a gap of 10 to 40
        // units shows whatever was painted behind the row.
        x += w + (p.Chance(0.2) ? p.R(10, 40) : 0);
    }
}

// Draws a tower centred on cx whose body is w by h. The spire and its finial come on top and are
// sized from w alone, up to 1.85 * w above the body: a tower 120 wide needs another 222 units of
// sky.
void ClockTower(ThemePainter& p, double cx, double baseY, double w, double h, double depth)
{
    unsigned stone = p.Lit(0xD8C8A8, depth);
    cairo_t* cr = p.Cr();
    p.Colour(p.Shaded(stone, 0.4));
    // The shaded side wall is a strip just outside the body, on the left when the light comes from
    // the right and on the right otherwise.
    cairo_rectangle(cr, cx + (p.Light().mLightDir > 0 ? -w * 0.62 : w * 0.5), baseY - h, w * 0.12, h);
    cairo_fill(cr);
    p.Colour(stone);
    cairo_rectangle(cr, cx - w / 2, baseY - h, w, h);
    cairo_fill(cr);
    // Hatch takes its colours from the pixels already there, so it has to follow the stone fill.
    p.Hatch(cx - w / 2, baseY - h, cx + w / 2, baseY, (int)(w * h / 300), 14, 3, 0, 0.2, 0.15);
    // Stone courses.
    p.Colour(p.Shaded(stone, 0.3), 0.6);
    cairo_set_line_width(cr, 1.5);
    for (double y = baseY - h; y < baseY; y += 22)
    {
        cairo_move_to(cr, cx - w / 2, y);
        cairo_line_to(cr, cx + w / 2, y);
    }
    cairo_stroke(cr);
    // Clock.
    double r = w * 0.34, cy = baseY - h + w * 0.55;
    // The face sits 0.55 * w below the top with radius 0.34 * w. For w = 120 it reaches from about
    // 25 to 107 below the top, which keeps it above the first windows at 120.
    p.Colour(p.Lit(0xF4EEDC, depth));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // Keeping the path lets the rim be stroked along the same circle.
    cairo_fill_preserve(cr);
    p.Colour(p.Lit(0xB8892E, depth));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    p.Colour(p.Lit(0x2E2118, depth));
    for (int k = 0; k < 12; ++k)
    {
        // Twelve hour marks, 30 degrees apart, collected in one path and stroked together.
        double a = k * M_PI / 6;
        cairo_move_to(cr, cx + cos(a) * r * 0.78, cy + sin(a) * r * 0.78);
        cairo_line_to(cr, cx + cos(a) * r * 0.9, cy + sin(a) * r * 0.9);
    }
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    // The hands get independent angles, so the position of one says nothing about the other.
    double ha = p.R(0, 2 * M_PI), ma = p.R(0, 2 * M_PI);
    cairo_set_line_width(cr, r * 0.08);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + cos(ha) * r * 0.5, cy + sin(ha) * r * 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + cos(ma) * r * 0.75, cy + sin(ma) * r * 0.75);
    cairo_stroke(cr);
    // Belfry openings and a spire.
    p.Windows(cx - w / 2, baseY - h + w * 1.0, w, w * 0.8, 2, 1, p.Shaded(stone, 0.5), depth, true);
    // These openings are placed by body height and the pair above by width, so the space between
    // them changes with the tower's proportions.
    p.Windows(cx - w / 2, baseY - h * 0.55, w, h * 0.3, 1, 2, p.Shaded(stone, 0.5), depth, true);
    unsigned roof = p.Lit(0x4A6A6A, depth);
    cairo_move_to(cr, cx - w * 0.6, baseY - h);
    cairo_line_to(cr, cx, baseY - h - w * 1.6);
    cairo_line_to(cr, cx + w * 0.6, baseY - h);
    cairo_close_path(cr);
    // Both ends have y = 0, so the colour changes only from left to right; the spire's bright end
    // is the one towards the light.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - w * 0.6, 0, cx + w * 0.6, 0);
    GenAddStop(g, 0, p.Light().mLightDir < 0 ? GenShade(roof, 0.2) : p.Shaded(roof, 0.4));
    GenAddStop(g, 1, p.Light().mLightDir < 0 ? p.Shaded(roof, 0.4) : GenShade(roof, 0.2));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    p.Colour(p.Lit(0xE2B84F, depth));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx, baseY - h - w * 1.6);
    cairo_line_to(cr, cx, baseY - h - w * 1.85);
    cairo_move_to(cr, cx - w * 0.1, baseY - h - w * 1.75);
    cairo_line_to(cr, cx + w * 0.1, baseY - h - w * 1.75);
    cairo_stroke(cr);
}

// The width w covers the full front: towers of 0.22 * w centred at 0.38 * w on either side end at
// 0.49 * w. The gabled nave reaches 0.28 * w and the towers begin at 0.27 * w, so the nave,
// painted after them, covers the seam.
void Cathedral(ThemePainter& p, double cx, double baseY, double w, double h, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned stone = p.Lit(0xD9CDB4, depth);
    // Two towers and the nave front.
    ClockTower(p, cx - w * 0.38, baseY, w * 0.22, h * 1.1, depth);
    ClockTower(p, cx + w * 0.38, baseY, w * 0.22, h * 1.1, depth);
    // ClockTower leaves its own colour set on the shared context, so the stone colour must be set
    // again.
    p.Colour(stone);
    cairo_move_to(cr, cx - w * 0.28, baseY);
    cairo_line_to(cr, cx - w * 0.28, baseY - h * 0.8);
    cairo_line_to(cr, cx, baseY - h * 1.05);
    cairo_line_to(cr, cx + w * 0.28, baseY - h * 0.8);
    cairo_line_to(cr, cx + w * 0.28, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The rectangle also takes in the corners beside the gable. Strokes centred there pick up the
    // backdrop's colour, so no stone colour spreads outside the wall from them.
    p.Hatch(cx - w * 0.28, baseY - h, cx + w * 0.28, baseY, (int)(w * h / 500), 16, 3, 1.57, 0.2, 0.14);
    // Rose window.
    double r = w * 0.1, ry = baseY - h * 0.68;
    p.Colour(p.Shaded(stone, 0.4));
    cairo_arc(cr, cx, ry, r * 1.15, 0, 2 * M_PI);
    cairo_fill(cr);
    const unsigned glass[] = {0x3F5FA8, 0xC8403A, 0xE8C040, 0x3F8F6A};
    for (int k = 0; k < 12; ++k)
    {
        double a0 = k * M_PI / 6, a1 = a0 + M_PI / 6;
        // Starting at the centre makes cairo join it to the start of the arc, and closing the path
        // gives a pie slice. Twelve slices use each of the four colours three times.
        cairo_move_to(cr, cx, ry);
        cairo_arc(cr, cx, ry, r, a0, a1);
        cairo_close_path(cr);
        // At night the glass skips Lit, so neither tint nor haze dulls it and it seems lit from
        // inside.
        p.Colour(p.Light().mNight ? GenShade(glass[k % 4], 0.3) : p.Lit(glass[k % 4], depth));
        cairo_fill(cr);
    }
    p.Colour(p.Lit(0xE8E0CC, depth));
    cairo_arc(cr, cx, ry, r * 0.25, 0, 2 * M_PI);
    cairo_fill(cr);
    // Portal.
    double pw = w * 0.16, ph = h * 0.34;
    p.Colour(p.Shaded(stone, 0.55));
    cairo_move_to(cr, cx - pw / 2, baseY);
    cairo_line_to(cr, cx - pw / 2, baseY - ph + pw / 2);
    // With y pointing down, the angles from pi to 2 pi run over the top. For w = 640 and h = 480
    // the arch starts 112 units above the ground and peaks at about 163.
    cairo_arc(cr, cx, baseY - ph + pw / 2, pw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + pw / 2, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    p.Windows(cx - w * 0.27, baseY - h * 0.5, w * 0.54, h * 0.12, 5, 1, p.Shaded(stone, 0.5), depth, true);
}

// Draws a basin w wide whose lower edge rests on baseY, with a column, an upper bowl and jets,
// always at depth 0.
void Fountain(ThemePainter& p, double cx, double baseY, double w)
{
    cairo_t* cr = p.Cr();
    unsigned stone = p.Lit(0xCFC4B0, 0);
    p.GroundShadow(cx, baseY, w * 0.7, w * 0.12, 0.4);
    p.Colour(p.Shaded(stone, 0.3));
    // The scale turns a unit circle into an ellipse. The path is not part of the saved state, so
    // it survives the restore and can be filled afterwards.
    cairo_save(cr);
    cairo_translate(cr, cx, baseY - w * 0.1);
    cairo_scale(cr, w * 0.5, w * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    p.Colour(stone);
    cairo_rectangle(cr, cx - w * 0.5, baseY - w * 0.3, w, w * 0.2);
    cairo_fill(cr);
    p.Colour(p.Lit(0x6A98B8, 0));
    cairo_save(cr);
    cairo_translate(cr, cx, baseY - w * 0.3);
    cairo_scale(cr, w * 0.5, w * 0.08);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    p.Colour(stone);
    // Painted after the water ellipse so that the column stands in the basin.
    cairo_rectangle(cr, cx - w * 0.05, baseY - w * 0.75, w * 0.1, w * 0.45);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, baseY - w * 0.75);
    cairo_scale(cr, w * 0.22, w * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // Jets.
    p.Colour(0xE8F4FF, 0.7);
    cairo_set_line_width(cr, 3);
    // Seven jets fan out from the bowl. The outer ones land 0.42 * w from the centre, still inside
    // the basin's half width of 0.5 * w.
    for (int k = -3; k <= 3; ++k)
    {
        cairo_move_to(cr, cx, baseY - w * 0.8);
        cairo_curve_to(cr, cx + k * w * 0.05, baseY - w * 1.05, cx + k * w * 0.1, baseY - w * 0.9, cx + k * w * 0.14,
                       baseY - w * 0.32);
    }
    cairo_stroke(cr);
}

// Here x is the left edge, not the centre as for the fountain, and the height follows from the
// width as 0.9 * w.
void Stall(ThemePainter& p, double x, double baseY, double w)
{
    cairo_t* cr = p.Cr();
    unsigned a = p.Lit(p.Pick(kFlags), 0), b = p.Lit(0xF2EADA, 0);
    double h = w * 0.9;
    p.GroundShadow(x + w / 2, baseY, w * 0.7, w * 0.1, 0.4);
    p.Colour(p.Lit(0x6A4A2A, 0));
    cairo_rectangle(cr, x + w * 0.05, baseY - h, w * 0.05, h);
    cairo_rectangle(cr, x + w * 0.9, baseY - h, w * 0.05, h);
    cairo_fill(cr);
    p.Colour(p.Lit(0x8A5A33, 0));
    cairo_rectangle(cr, x, baseY - h * 0.45, w, h * 0.45);
    cairo_fill(cr);
    // Awning stripes.
    int stripes = 6;
    for (int s = 0; s < stripes; ++s)
    {
        p.Colour(s % 2 ? a : b);
        cairo_move_to(cr, x + w * s / stripes, baseY - h);
        cairo_line_to(cr, x + w * (s + 1) / stripes, baseY - h);
        cairo_line_to(cr, x + w * (s + 1) / stripes, baseY - h * 0.82);
        // Running from 0 to pi draws the lower half circle, the scallop under each stripe. A stall
        // 240 wide has stripes of 40 and scallops of radius 20.
        cairo_arc(cr, x + w * (s + 0.5) / stripes, baseY - h * 0.82, w * 0.5 / stripes, 0, M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Goods: fruit, loaves, pots.
    const unsigned goods[] = {0xD8413A, 0xE8A030, 0x8AB040, 0xC89050, 0x7A3A6A};
    // The band lies across the counter's top edge at 0.45 * h, so the goods seem to be heaped on
    // it. The 5 must match the length of goods.
    p.Dots(x + w * 0.08, baseY - h * 0.5, x + w * 0.92, baseY - h * 0.42, goods, 5, 26, w * 0.03, 0);
}

// The thickness follows from the span: a bridge 800 long gets h = 176. The deck's top is at y - h
// and the piers meet the water at y + 0.4 * h.
void Bridge(ThemePainter& p, double x0, double x1, double y, double depth)
{
    cairo_t* cr = p.Cr();
    unsigned stone = p.Lit(0xC8B898, depth);
    double w = x1 - x0, h = w * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 30, y + h * 0.4);
    cairo_line_to(cr, x0 - 30, y - h);
    cairo_line_to(cr, x1 + 30, y - h);
    cairo_line_to(cr, x1 + 30, y + h * 0.4);
    cairo_line_to(cr, x1 - w * 0.12, y + h * 0.4);
    // The arch's crown lies about 0.46 * h above y, since a cubic curve does not reach its control
    // points. For h = 176 that leaves some 95 units of stone below the deck's top.
    cairo_curve_to(cr, x1 - w * 0.14, y - h * 0.75, x0 + w * 0.14, y - h * 0.75, x0 + w * 0.12, y + h * 0.4);
    cairo_close_path(cr);
    p.Colour(stone);
    cairo_fill(cr);
    // The arch's shadowed underside and its reflection in the water below.
    p.Colour(p.Shaded(stone, 0.5), 0.8);
    cairo_set_line_width(cr, h * 0.12);
    cairo_move_to(cr, x1 - w * 0.12, y + h * 0.4);
    cairo_curve_to(cr, x1 - w * 0.14, y - h * 0.75, x0 + w * 0.14, y - h * 0.75, x0 + w * 0.12, y + h * 0.4);
    cairo_stroke(cr);
    // Everything is mirrored about the waterline at 0.4 * h: the arch's control height of -0.75 *
    // h becomes 1.55 * h, and the deck's top at -h becomes 1.8 * h. If the shape above changes,
    // these numbers must change too.
    p.Colour(stone, 0.35);
    cairo_move_to(cr, x0 - 30, y + h * 0.4);
    cairo_line_to(cr, x0 + w * 0.12, y + h * 0.4);
    cairo_curve_to(cr, x0 + w * 0.14, y + h * 1.55, x1 - w * 0.14, y + h * 1.55, x1 - w * 0.12, y + h * 0.4);
    cairo_line_to(cr, x1 + 30, y + h * 0.4);
    cairo_line_to(cr, x1 + 30, y + h * 1.8);
    cairo_line_to(cr, x0 - 30, y + h * 1.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    p.Hatch(x0 - 30, y - h, x1 + 30, y + h * 0.4, (int)(w * h / 120), 18, 4, 0, 0.2, 0.16);
    p.Colour(p.Shaded(stone, 0.4));
    cairo_set_line_width(cr, 2);
    for (double yy = y - h; yy < y + h * 0.4; yy += 16)
    {
        cairo_move_to(cr, x0 - 30, yy);
        cairo_line_to(cr, x1 + 30, yy);
    }
    cairo_stroke(cr);
    // Parapet and lamps.
    p.Colour(GenShade(stone, 0.1));
    cairo_rectangle(cr, x0 - 40, y - h - 24, w + 80, 24);
    cairo_fill(cr);
    // The lamps stand at 0.15, 0.5 and 0.85 of the span, evenly spaced about the middle.
    for (int k = 0; k < 3; ++k)
        p.Lamp(x0 + w * (0.15 + 0.35 * k), y - h - 60, 22, 0xFFD27A);
}

// Entry point called through kOldTownTheme. The same size, level and seed repeat the same picture,
// because every random choice comes from the painter's seeded sequence.
void PaintOldTown(cairo_t* cr, int width, int height, int level, uint32_t seed)
{
    // A level outside 0 to 9 borrows the first spec, while the seed below still uses the level as
    // given.
    const LevelSpec& spec = kSpecs[level < 0 || level > 9 ? 0 : level];
    ThemeLight light = ThemeLightPreset(spec.mTime);
    ThemePainter p(width, height, ThemeSeed(seed, level, 0x01D70A), light);
    // These are design units and not pixels, as are all the offsets below.
    double H = p.Height(), W = p.Width();
    double horizon = H * spec.mHorizon;
    p.Sky(horizon + 40);
    // Far hills with a blue skyline of roofs and spires.
    p.Hills(horizon - 20, 40, 0x8AA0A0, 0.95, 2);
    // Blocks 24 to 60 wide are set 30 to 70 apart, so some overlap and others leave gaps. Each
    // reaches 10 below the horizon to avoid a floating edge.
    for (double x = p.R(-40, 0); x < W; x += p.R(30, 70))
    {
        double h = p.R(30, 90);
        cairo_t* c = p.Cr();
        p.Colour(p.Lit(0x7A8A9A, 0.85));
        cairo_rectangle(c, x, horizon - h, p.R(24, 60), h + 10);
        cairo_fill(c);
        if (p.Chance(0.12))
        {
            cairo_move_to(c, x, horizon - h);
            cairo_line_to(c, x + 12, horizon - h - p.R(60, 140));
            cairo_line_to(c, x + 24, horizon - h);
            cairo_fill(c);
        }
    }
    const unsigned flowers[] = {0xD8413A, 0xF0E060, 0xF4F0F0, 0xE07AB0, 0x8A6AD0};
    switch (spec.mLayout)
    {
    case kSquare:
    {
        // The near houses stand on this line and the cobbles begin at it, so the paving covers
        // whatever hangs below the house fronts.
        double base = horizon + 120;
        HouseRow(p, horizon + 20, 140, 220, 90, 150, 0.55);
        // The limit keeps the spire in the picture: with height horizon - 200 the body's top lies
        // at y = 260, and the 222 units of spire and finial end at y = 38.
        if (spec.mLandmark == 1)
            ClockTower(p, W * p.R(0.25, 0.75), horizon + 60, 120, std::min(520.0, horizon - 200), 0.3);
        if (spec.mLandmark == 2)
            Cathedral(p, W * p.R(0.3, 0.7), horizon + 80, 640, 480, 0.35);
        HouseRow(p, base, 220, 360, 160, 260, 0.15);
        p.Cobbles(base, H, 0xB8A890, 0);
        double fx = W * p.R(0.3, 0.7);
        Fountain(p, fx, base + (H - base) * 0.55, 260);
        for (int k = 0; k < 3; ++k)
        {
            // A stall on the left starts at least 500 units before the fountain's centre. Being at
            // most 280 wide, it ends 220 short of the centre, clear of the basin's 130.
            double sx = p.Chance(0.5) ? p.R(40, fx - 500) : p.R(fx + 250, W - 300);
            Stall(p, sx, base + (H - base) * p.R(0.4, 0.9), p.R(200, 280));
        }
        for (int k = 0; k < 6; ++k)
            p.Figure(p.R(60, W - 60), base + (H - base) * p.R(0.25, 0.95), p.R(90, 150), p.Pick(kFlags), 0);
        // The two strings share the point at mid-width, so they read as one line across the
        // square.
        p.Bunting(0, base - 260, W * 0.5, base - 300, 80, kFlags, 5);
        p.Bunting(W * 0.5, base - 300, W, base - 240, 90, kFlags, 5);
        for (int k = 0; k < 4; ++k)
            p.Lamp(p.R(80, W - 80), base + p.R(-200, -120), 26, 0xFFD27A);
        // Potted trees at the edges.
        p.Tree(p.R(30, 150), H - 30, p.R(380, 480), ThemePainter::kTreeRound, Leaves(spec.mSeason, p), 0);
        p.Tree(W - p.R(30, 150), H - 10, p.R(380, 480),
               spec.mSeason == 0 ? ThemePainter::kTreeBlossom : ThemePainter::kTreeRound, Leaves(spec.mSeason, p), 0);
        // Painted after stalls and figures, so some leaves can lie on top of them.
        if (spec.mSeason == 2)
        {
            const unsigned fall[] = {0xC8782A, 0xD8A040, 0xB0502A};
            p.Dots(0, base, W, H, fall, 3, 300, 6, 0);
        }
        break;
    }
    case kCanal:
    {
        double bank = horizon + 260;
        HouseRow(p, horizon + 40, 120, 200, 80, 130, 0.6);
        if (spec.mLandmark == 1)
            ClockTower(p, W * p.R(0.6, 0.85), horizon + 100, 100, std::min(480.0, horizon - 120), 0.45);
        if (spec.mLandmark == 2)
            Cathedral(p, W * p.R(0.2, 0.45), horizon + 110, 520, 400, 0.5);
        HouseRow(p, bank, 260, 420, 150, 240, 0.2);
        // Quay stones.
        p.Colour(p.Lit(0xA89A80, 0.1));
        cairo_rectangle(p.Cr(), 0, bank, W, 34);
        cairo_fill(p.Cr());
        double waterTop = bank + 34;
        // Reflect copies what is already painted above the water. Houses and quay therefore come
        // first, while trees, bridge and boats follow and are not mirrored; Bridge paints a
        // reflection of its own.
        p.Water(waterTop, H, 0x4A7A8A);
        p.Reflect(waterTop, H, 0.55);
        // In autumn the trees are certain and Chance is not called, as the condition stops at its
        // first half.
        if (spec.mSeason == 2 || p.Chance(0.5))
        {
            for (int k = 0; k < 5; ++k)
                p.Tree(p.R(0, W), bank + 10, p.R(260, 360), ThemePainter::kTreeRound, Leaves(spec.mSeason, p), 0.1);
        }
        double bx = W * p.R(0.15, 0.55);
        Bridge(p, bx, bx + p.R(700, 900), waterTop + 120, 0);
        // Boats.
        for (int k = 0; k < 3; ++k)
        {
            // Here x is the left end, and 300 units are held back at the right edge for a hull of
            // 220 to 320.
            double x = p.R(0, W - 300), y = p.R(waterTop + 200, H - 40), w = p.R(220, 320);
            cairo_t* c = p.Cr();
            unsigned hull = p.Lit(p.Pick({0x7A3A2E, 0x2F5A6A, 0x3A5A3A, 0xE8DCC0}), 0);
            cairo_move_to(c, x, y - 30);
            cairo_line_to(c, x + w, y - 30);
            cairo_curve_to(c, x + w * 0.95, y + 10, x + w * 0.8, y + 20, x + w * 0.7, y + 20);
            cairo_line_to(c, x + w * 0.2, y + 20);
            cairo_curve_to(c, x + w * 0.1, y + 20, x + 10, y + 5, x, y - 30);
            p.Colour(hull);
            cairo_fill(c);
            p.Colour(GenShade(hull, 0.3));
            cairo_rectangle(c, x, y - 34, w, 8);
            cairo_fill(c);
            p.Colour(p.Shaded(hull, 0.6), 0.4);
            cairo_save(c);
            cairo_translate(c, x + w / 2, y + 30);
            cairo_scale(c, w * 0.55, 10);
            cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(c);
            cairo_fill(c);
        }
        if (spec.mSeason == 0)
            p.Dots(0, bank - 30, W, bank, flowers, 5, 200, 5, 0.1);
        break;
    }
    case kRooftops:
    {
        // Rows of roofs from the far edge of town down to the viewer.
        int rows = 6;
        // The landmark goes in before every row of roofs, so the nearer rows can hide its foot.
        if (spec.mLandmark == 1)
            ClockTower(p, W * p.R(0.55, 0.8), horizon + 200, 110, 500, 0.55);
        if (spec.mLandmark == 2)
            Cathedral(p, W * p.R(0.35, 0.65), horizon + 220, 560, 420, 0.6);
        for (int r = 0; r < rows; ++r)
        {
            double t = r / (double)(rows - 1);
            // The square of t widens the spacing towards the viewer. With H = 1200 and a horizon
            // at 360, the first two rows stand at 480 and 537, and the last two at about 1106 and
            // 1428, so only the upper parts of the last row show.
            double baseY = horizon + 120 + (H + 200 - horizon - 120) * t * t * 0.9 + t * 120;
            // Grows from 0.45 to 1.85 while the haze depth on the next line falls from 0.75 to 0.
            double scale = 0.45 + 1.4 * t;
            HouseRow(p, baseY, 140 * scale, 240 * scale, 90 * scale, 150 * scale, 0.75 * (1 - t));
            if (r == 2 || r == 4)
                for (int k = 0; k < 3; ++k)
                    p.Tree(p.R(0, W), baseY, 200 * scale,
                           p.Chance(0.5) ? ThemePainter::kTreeCypress : ThemePainter::kTreeRound,
                           Leaves(spec.mSeason, p), 0.75 * (1 - t));
        }
        // Birds over the roofs.
        cairo_t* c = p.Cr();
        p.Colour(p.Lit(0x2E2A30, 0.3), 0.8);
        cairo_set_line_width(c, 3);
        for (int k = 0; k < 14; ++k)
        {
            double x = p.R(100, W - 100), y = p.R(60, horizon - 40), s = p.R(10, 22);
            cairo_move_to(c, x - s, y);
            cairo_curve_to(c, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.4, x, y);
            cairo_curve_to(c, x + s * 0.2, y - s * 0.4, x + s * 0.5, y - s * 0.6, x + s, y);
            cairo_stroke(c);
        }
        break;
    }
    case kHillTown:
    {
        double hillTop = horizon - 260;
        p.Hills(horizon - 120, 60, 0x7A9A70, 0.7, 2);
        // The town hill: houses climbing a dome-shaped hill.
        double hx = W * p.R(0.4, 0.6), hw = W * 0.42;
        cairo_t* c = p.Cr();
        cairo_move_to(c, hx - hw, horizon + 60);
        // hillTop is only a guide height: the curve's crown comes out at horizon - 150, which is
        // 110 below it.
        cairo_curve_to(c, hx - hw * 0.5, hillTop + 40, hx + hw * 0.5, hillTop + 40, hx + hw, horizon + 60);
        cairo_close_path(c);
        p.Colour(p.Lit(0x8A9A60, 0.45));
        cairo_fill(c);
        for (int r = 0; r < 6; ++r)
        {
            double y = hillTop + 90 + r * 55;
            // Each lower row is wider, following the hill's outline: half spans grow from 0.35 to
            // 0.85 of hw.
            double span = hw * (0.35 + r * 0.1);
            for (double x = hx - span; x < hx + span; x += p.R(50, 80))
                p.House(x, y + p.R(-10, 10), p.R(50, 80), p.R(50, 90), p.Pick(kWalls), p.Pick(kRoofs),
                        p.Chance(0.5) ? ThemePainter::kRoofGable : ThemePainter::kRoofHip, 0.45);
        }
        if (spec.mLandmark)
            ClockTower(p, hx, hillTop + 100, 60, 260, 0.45);
        // Fields, a river and trees in front.
        p.Hills(horizon + 80, 40, 0x9AB060, 0.2, 3);
        p.Grass(0, horizon + 60, W, H, 0x7A9A40, 3000, 30, 0.1);
        double ry = horizon + 200;
        p.Water(ry, ry + 90, 0x5A8AA0);
        // A band 90 high mirrors just the 90 units above the bank, so it shows the near field and
        // not the town.
        p.Reflect(ry, ry + 90, 0.3);
        p.Ground(ry + 90, p.Lit(0x8AA050, 0), p.Lit(0x5A7A30, 0));
        for (int k = 0; k < 5; ++k)
            p.Tree(p.R(0, W), ry + p.R(10, 80), p.R(200, 300),
                   p.Chance(0.5) ? ThemePainter::kTreeCypress : ThemePainter::kTreeRound, Leaves(spec.mSeason, p), 0.2);
        p.Dots(0, ry + 120, W, H, flowers, 5, 600, 6, 0);
        p.Grass(0, ry + 110, W, H, 0x6A8A30, 2500, 50, 0);
        // The base lies 20 below the picture's edge, so the trunk runs out of the frame.
        p.Tree(W - p.R(80, 200), H + 20, 700, ThemePainter::kTreeRound, Leaves(spec.mSeason, p), 0);
        break;
    }
    }
    p.Finish(cr);
}

// The names are listed by level and must keep the order of kSpecs.
const GenLevelTheme kOldTownTheme = {
    "oldtown",
    "Old Town",
    {"Market Morning", "Clock Tower Noon", "Rooftops at Sunset", "Lantern Night", "Grey Canal", "Autumn Bridge",
     "Hill Town at Dawn", "Golden Cathedral", "Misty Spires", "Violet Quay"},
    PaintOldTown,
};
} // namespace

// The constructor runs during static initialisation. The theme is defined earlier in the same
// file, so it is ready by then.
static GenLevelThemeRegistration sOldTown(1, kOldTownTheme);
