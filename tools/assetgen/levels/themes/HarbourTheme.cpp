// Pack 0, "Harbour": a fishing harbour through a day and a year. Each picture is painted back to front:
// sky with clouds and brush strokes, hazy hills, the town along the quay, the water with ripples and
// reflections, boats, and the quay in front with its crates, barrels, ropes and nets; then a canvas
// weave and a little grain over everything.
#include <math.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include <cairo.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/levels/LevelTheme.h"

namespace
{
// LookFor fills this by position, so adding, removing or moving a field silently shifts the values
// after it. Such a change has to be repeated in all ten of the lists there.
struct Look
{
    unsigned mSkyTop, mSkyLow; // sky gradient
    unsigned mCloud, mCloudShade;
    unsigned mSun;              // sun or moon colour
    // The centre is relative but the radius is not, so on a larger picture the sun keeps its size
    // and looks smaller.
    double mSunX, mSunY, mSunR; // fractions of the picture, radius in pixels
    bool mMoon;
    // Stored ready for use: it is mixed in after a colour has been dimmed and is not multiplied by
    // mLight itself.
    unsigned mHaze; // colour distant things fade to
    unsigned mWaterTop, mWaterLow;
    double mHorizon; // fraction of the height where the water begins
    // Factor for the colour channels, from 0.55 by moonlight to 1.08 at noon. Values above 1
    // brighten until a channel reaches 255.
    double mLight;   // overall brightness factor
    // Reaches well beyond the houses: it also switches on the lighthouse beam, the glow of the
    // lamps, yellow portholes and chimney smoke.
    bool mLitWindows;
    bool mSnow;
    bool mFog;
    int mClouds;
    int mBoats;
    // Used as a chance and not as an exact number. Boats compares a random index with it, so 6 of
    // 8 means that a boat has sails with a probability of three in four.
    int mSails;    // boats carrying sails, of mBoats
    double mQuay;  // fraction of the height where the quay begins (>= 1: none)
    int mTownSide; // -1 town on the left, 1 on the right, 0 all along
    bool mLighthouse;
    // Colours the hills, scatters leaves and lets chimneys smoke. The autumn trees are tied to the
    // level number in PaintHarbour instead.
    bool mAutumn;
    bool mFlags;
};

// The ten looks: time of day, season and viewpoint.
// Levels seen from a wooden pier reaching out into the water (-1 from the left, 1 from the right).
int PierSide(int level)
{
    // Levels 3 and 5 have the pier on the left, 1 and 8 on the right. A zero, or a level outside
    // the table, means no pier.
    static const int kSides[10] = {0, 1, 0, -1, 0, -1, 0, 0, 1, 0};
    return level >= 0 && level < 10 ? kSides[level] : 0;
}

// The order of the cases must match the titles in kHarbourTheme. A number outside 0 to 9 takes the
// default label and shares the values of case 0.
Look LookFor(int level)
{
    Look k;
    switch (level)
    {
    default:
    case 0: // Morning Quay
        k = {0x6FA6D8, 0xF3DDB5, 0xFFF6E8, 0xB8B8C8, 0xFFF1C0, 0.78,  0.16,  60,    false,
             0xC9D6E0, 0x4C8FB0, 0x1F4C66, 0.42,     1.0,      false, false, false, 9,
             7,        3,        0.80,     0,        true,     false, true};
        break;
    case 1: // Noon Fish Market
        k = {0x3E86D0, 0xBFDDF2, 0xFFFFFF, 0xA9B9CC, 0xFFFBE0, 0.30,  0.08,  55,    false,
             0xB9CFE0, 0x2F86A8, 0x134A63, 0.36,     1.08,     false, false, false, 12,
             6,        2,        0.70,     -1,       false,    false, true};
        break;
    case 2: // Sunset Sails
        // The sun's centre at 0.37 lies just above the water line at 0.45. With a radius of 80 it
        // sits low in the sky, and its path on the water starts almost directly below it.
        k = {0x3B4F8C, 0xF6A25A, 0xF9C48A, 0x9A5A6A, 0xFFD27A, 0.5,   0.37,  80,    false,
             0xD99A7A, 0xC7744E, 0x3A2E4E, 0.45,     0.92,     false, false, false, 10,
             8,        6,        0.86,     1,        false,    false, true};
        break;
    case 3: // Evening Lanterns
        k = {0x1E2350, 0xB46A7A, 0xC98A9A, 0x4E3A60, 0xFFB070, 0.18,  0.40,  50,    false,
             0x7A6A8A, 0x55506E, 0x1A1A30, 0.44,     0.7,      true,  false, false, 8,
             6,        2,        0.78,     0,        true,     false, false};
        break;
    case 4: // Moonlit Moorings
        k = {0x0B1430, 0x2C3F6E, 0x5A6A90, 0x1C2440, 0xF2F0DA, 0.72,  0.15,  46,    true,
             0x34426A, 0x22365E, 0x080E22, 0.40,     0.55,     true,  false, false, 7,
             7,        3,        0.82,     -1,       true,     false, false};
        break;
    case 5: // Autumn Squall
        k = {0x5A6470, 0xB7B0A0, 0xD8D2C8, 0x6A6A74, 0xF0E0B0, 0.2,   0.12,  40,    false,
             0x9C9A94, 0x56666A, 0x26343A, 0.40,     0.85,     false, false, false, 16,
             6,        2,        0.74,     1,        false,    true,  true};
        break;
    case 6: // Winter Harbour
        k = {0x8FA8C4, 0xE6ECF2, 0xF8FAFC, 0xAAB6C6, 0xFFF6E0, 0.64,  0.22, 50,    false,
             0xD2DCE6, 0x5A7A90, 0x2A4054, 0.43,     1.0,      true,  true, false, 9,
             5,        1,        0.76,     0,        false,    false, false};
        break;
    case 7: // Lighthouse Point
        // A quay at 1.2 lies below the bottom edge, which makes Quay paint a cliff top instead and
        // lets Water run down to the end of the picture.
        k = {0x5C9AD6, 0xE9E2C8, 0xFFFFFF, 0xB0B8C8, 0xFFF0C0, 0.86,  0.12,  58,    false,
             0xBFD0DE, 0x3A7FA6, 0x123E58, 0.30,     1.0,      false, false, false, 11,
             6,        3,        1.2,      1,        true,     false, true};
        break;
    case 8: // Spring Regatta
        k = {0x5FA8E8, 0xD8ECF6, 0xFFFFFF, 0xB6C4D6, 0xFFFBE6, 0.16,  0.1,   56,    false,
             0xC6DCEA, 0x3A96BC, 0x17506E, 0.38,     1.05,     false, false, false, 10,
             11,       9,        0.88,     -1,       false,    false, true};
        break;
    case 9: // Foggy Dawn
        // The one look with fog. It also has both lit windows and snow turned off, so the pale
        // haze colour does most of the softening.
        k = {0xA7A9B8, 0xF0D8C8, 0xF4ECE6, 0xC0B8BC, 0xFFE2C8, 0.4, 0.3, 70,  false, 0xE2D8D4, 0x8E9CA8, 0x4A5866, 0.46,
             0.95,     false,    false,    true,     6,        6,   2,   0.8, 0,     true,     false,    false};
        break;
    }
    return k;
}

// Scales the three channels separately and rounds down. A factor of 0.5 turns 0x804020 into
// 0x402010. The cap matters for factors above 1: white at 1.08 would give 275 and spill into the
// neighbouring channel.
unsigned Lit(unsigned c, double light)
{
    int r = std::min(255, (int)(((c >> 16) & 255) * light));
    int g = std::min(255, (int)(((c >> 8) & 255) * light));
    int b = std::min(255, (int)((c & 255) * light));
    return (r << 16) | (g << 8) | b;
}

// A colour jittered in lightness by up to `amount` (fraction).
unsigned Jitter(unsigned c, GenRandom& random, double amount)
{
    return GenShade(c, random.Range(-amount, amount));
}

// Holds what the painting steps share: the borrowed cairo context, the picture size, the look and
// one random sequence. Since the steps take their numbers from that sequence in turn, adding or
// removing a draw changes everything painted after it for the same seed. PaintHarbour calls the
// steps from back to front.
struct Painter
{
    cairo_t* cr;
    double W, H;
    GenRandom random;
    Look look;
    int level;

    // The look is built from the parameter lvl, because the member level is declared last and is
    // not yet set at that point.
    Painter(cairo_t* c, int w, int h, int lvl, uint32_t seed)
        : cr(c), W(w), H(h), random(seed), look(LookFor(lvl)), level(lvl)
    {
    }

    double HorizonY() const { return look.mHorizon * H; }
    double QuayY() const { return look.mQuay * H; }
    // Depth 0 leaves the colour as it is and larger values move it toward the haze. Callers dim
    // with L first and mix afterwards, so far things fade to the same tone in dark and bright
    // pictures.
    unsigned Hazed(unsigned c, double depth) const { return GenMix(c, look.mHaze, depth); }
    unsigned L(unsigned c) const { return Lit(c, look.mLight); }

    // Short brush strokes of colours around `base` over a rectangle.
    void Strokes(double x, double y, double w, double h, int count, unsigned base, double shade, double length,
                 double width, double angle, double alpha)
    {
        // This setting is not undone, so lines drawn after the first call have round ends too, and
        // dots or short dashes come out slightly longer than their end points.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < count; ++i)
        {
            // Only the starting point is kept inside the rectangle. A stroke can run up to 1.4
            // times the length past it, so callers that need a hard edge set a clip first.
            double px = x + random.Unit() * w, py = y + random.Unit() * h;
            double a = angle + random.Range(-0.25, 0.25);
            double len = length * random.Range(0.5, 1.4);
            GenSetColour(cr, Jitter(base, random, shade), alpha * random.Range(0.5, 1.0));
            cairo_set_line_width(cr, width * random.Range(0.6, 1.4));
            cairo_move_to(cr, px, py);
            // The inner control points are nudged by up to 2 pixels while the end stays on the
            // straight line, which gives a slight hand-drawn bend.
            cairo_curve_to(cr, px + cos(a) * len * 0.3, py + sin(a) * len * 0.3 + random.Range(-2, 2),
                           px + cos(a) * len * 0.7, py + sin(a) * len * 0.7 + random.Range(-2, 2), px + cos(a) * len,
                           py + sin(a) * len);
            cairo_stroke(cr);
        }
    }

    void Sky()
    {
        double hy = HorizonY();
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, hy);
        GenAddStop(sky, 0.0, L(look.mSkyTop));
        GenAddStop(sky, 0.65, L(GenMix(look.mSkyTop, look.mSkyLow, 0.6)));
        GenAddStop(sky, 1.0, L(look.mSkyLow));
        cairo_set_source(cr, sky);
        // Four pixels below the horizon are filled as well, so the bottom edge of the sky lies
        // under what is painted there next.
        cairo_rectangle(cr, 0, 0, W, hy + 4);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);

        // Sun or moon with its glow.
        double sx = look.mSunX * W, sy = look.mSunY * H;
        cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, look.mSunR * 0.5, sx, sy, look.mSunR * 7);
        GenAddStop(glow, 0.0, look.mSun, 0.55);
        GenAddStop(glow, 1.0, look.mSun, 0.0);
        cairo_set_source(cr, glow);
        // Painting the whole surface is harmless here: beyond seven times the sun's radius the
        // gradient stays at zero opacity.
        cairo_paint(cr);
        cairo_pattern_destroy(glow);

        // Horizontal brush strokes through the whole sky, lighter toward the sun.
        for (int band = 0; band < 24; ++band)
        {
            double y0 = band * hy / 24.0;
            double t = (band + 0.5) / 24.0;
            // Samples the sky colour at the middle of the band, so the strokes follow the gradient
            // beneath them. The two passes then add long broad strokes and short fine ones, 240
            // per band.
            unsigned base = L(GenMix(look.mSkyTop, look.mSkyLow, t));
            Strokes(0, y0 - 10, W, hy / 24.0 + 20, 150, base, 0.13, 150, 11, random.Range(-0.12, 0.12), 0.35);
            Strokes(0, y0 - 10, W, hy / 24.0 + 20, 90, base, 0.18, 40, 4, random.Range(-0.2, 0.2), 0.22);
        }
        // The disc comes after the brush strokes, which would otherwise run across it; the glow
        // was painted before them and is meant to be broken up.
        cairo_arc(cr, sx, sy, look.mSunR, 0, 2 * M_PI);
        GenSetColour(cr, look.mSun);
        cairo_fill(cr);
        if (look.mMoon)
        {
            // Craters, and the stars.
            for (int i = 0; i < 7; ++i)
            {
                cairo_arc(cr, sx + random.Range(-0.6, 0.6) * look.mSunR, sy + random.Range(-0.6, 0.6) * look.mSunR,
                          random.Range(3, 9), 0, 2 * M_PI);
                GenSetColour(cr, 0xC8C4B0, 0.6);
                cairo_fill(cr);
            }
            for (int i = 0; i < 420; ++i)
            {
                // Stars end at 90 percent of the way to the horizon, leaving the haze near the
                // water empty.
                double x = random.Unit() * W, y = random.Unit() * hy * 0.9;
                cairo_arc(cr, x, y, random.Range(0.6, 2.2), 0, 2 * M_PI);
                GenSetColour(cr, 0xFFF8E0, random.Range(0.3, 0.95));
                cairo_fill(cr);
            }
        }
        for (int i = 0; i < look.mClouds; ++i)
            Cloud(random.Unit() * W, random.Range(0.05, 0.8) * hy, random.Range(120, 320));
        // Gulls.
        int gulls = look.mMoon ? 0 : 14;
        for (int i = 0; i < gulls; ++i)
        {
            double x = random.Unit() * W, y = random.Range(0.08, 0.85) * hy, s = random.Range(8, 20);
            cairo_set_line_width(cr, s * 0.16);
            GenSetColour(cr, Lit(0x3A3A44, look.mLight), 0.85);
            cairo_move_to(cr, x - s, y - s * 0.2);
            cairo_curve_to(cr, x - s * 0.6, y - s * 0.6, x - s * 0.2, y - s * 0.4, x, y);
            cairo_curve_to(cr, x + s * 0.2, y - s * 0.4, x + s * 0.6, y - s * 0.6, x + s, y - s * 0.2);
            cairo_stroke(cr);
        }
    }

    void Cloud(double cx, double cy, double size)
    {
        unsigned light = L(look.mCloud), shade = L(look.mCloudShade);
        // Six puffs are the minimum, with up to eight more, so a cloud does not shrink to a single
        // blob.
        int puffs = 6 + random.Int(0, 8);
        for (int i = 0; i < puffs; ++i)
        {
            double x = cx + random.Range(-1.0, 1.0) * size, y = cy + random.Range(-0.25, 0.2) * size;
            double r = size * random.Range(0.25, 0.5);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1.0, random.Range(0.45, 0.7));
            // The bright inner circle sits up and to the left of the middle, so a puff looks lit
            // from above. The pattern is made after the translate and scale, hence its centre at
            // 0, 0 and its flattened shape.
            cairo_pattern_t* puff = cairo_pattern_create_radial(-r * 0.2, -r * 0.4, r * 0.1, 0, 0, r);
            GenAddStop(puff, 0.0, light, 0.9);
            GenAddStop(puff, 0.7, GenMix(light, shade, 0.5), 0.75);
            GenAddStop(puff, 1.0, shade, 0.0);
            cairo_set_source(cr, puff);
            cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(puff);
            cairo_restore(cr);
        }
        Strokes(cx - size, cy - size * 0.3, size * 2, size * 0.5, 60, GenMix(light, shade, 0.4), 0.18, 40, 5, 0, 0.5);
    }

    // Returns 65 heights, evenly spaced across the picture, for the outline of a hill or cliff. A
    // slow wave of about two periods gives the broad shape and lifts it by up to the amplitude
    // above base.
    std::vector<double> Ridge(double base, double amplitude, double roughness)
    {
        std::vector<double> ys(65);
        double y = 0, v = 0;
        for (size_t i = 0; i < ys.size(); ++i)
        {
            // A random walk with damping: the slope keeps 0.8 of itself and the height 0.9, so
            // bumps join smoothly and the line is drawn back to the wave instead of drifting away.
            v = v * 0.8 + random.Range(-1, 1) * roughness;
            y = y * 0.9 + v;
            ys[i] = base - amplitude * (0.5 + 0.5 * sin(i * 0.21 + random.Range(0, 0.2))) + y;
        }
        return ys;
    }

    void Hills()
    {
        double hy = HorizonY();
        for (int layer = 0; layer < 3; ++layer)
        {
            // The layers go from far to near with haze of 0.75, 0.5 and 0.25. Each nearer ridge
            // also starts lower, at 10 above the horizon and then 4 and 18 below it, so it leaves
            // part of the farther one visible.
            double depth = 0.75 - layer * 0.25;
            unsigned colour = Hazed(L(look.mSnow ? 0xC8D0DA : (look.mAutumn ? 0x7A6A3A : 0x4E6A4A)), depth);
            std::vector<double> ys = Ridge(hy - 10 + layer * 14, 90 - layer * 20 + random.Range(0, 40), 6);
            cairo_move_to(cr, 0, hy + 6);
            for (size_t i = 0; i < ys.size(); ++i)
                cairo_line_to(cr, i * W / (ys.size() - 1), ys[i]);
            cairo_line_to(cr, W, hy + 6);
            cairo_close_path(cr);
            GenSetColour(cr, colour);
            cairo_fill(cr);
            // Little trees and fields on the nearer ridges.
            int dots = 500 * (layer + 1);
            for (int i = 0; i < dots; ++i)
            {
                double x = random.Unit() * W;
                // Finds the outline point at or just left of x, so that the dots begin at the
                // ridge and not in the sky. The clamp keeps rounding from stepping past the last
                // entry.
                size_t k = std::min(ys.size() - 1, (size_t)(x / W * (ys.size() - 1)));
                double top = ys[k];
                double y = top + random.Unit() * (hy - top);
                cairo_arc(cr, x, y, random.Range(1.5, 3.5 + layer), 0, 2 * M_PI);
                GenSetColour(cr, Jitter(colour, random, 0.14), 0.8);
                cairo_fill(cr);
            }
        }
        if (look.mLighthouse)
            Lighthouse(look.mTownSide > 0 ? W * 0.1 : W * 0.88, hy - 20, level == 7 ? 2.2 : 1.0);
    }

    void Lighthouse(double x, double baseY, double scale)
    {
        // At scale 1 the tower is 170 tall and 30 wide; level 7 gets 374 by 66. Almost everything
        // below is expressed in these two, so scale alone resizes the building.
        double h = 170 * scale, w = 30 * scale;
        // Rock under it.
        cairo_move_to(cr, x - w * 2.4, baseY + 24);
        cairo_curve_to(cr, x - w * 1.6, baseY - 20 * scale, x + w * 1.2, baseY - 26 * scale, x + w * 2.6, baseY + 24);
        cairo_close_path(cr);
        GenSetColour(cr, Hazed(L(0x5A5048), 0.2));
        cairo_fill(cr);
        Strokes(x - w * 2.2, baseY - 20 * scale, w * 4.6, 40 * scale, 80, Hazed(L(0x6A5E54), 0.2), 0.25, 14 * scale, 3,
                0.5, 0.8);
        double top = baseY - h;
        cairo_move_to(cr, x - w / 2, baseY);
        cairo_line_to(cr, x - w * 0.32, top);
        cairo_line_to(cr, x + w * 0.32, top);
        cairo_line_to(cr, x + w / 2, baseY);
        cairo_close_path(cr);
        GenSetColour(cr, L(0xF2EEE6));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        for (int band = 0; band < 4; ++band)
        {
            // The red bands begin at 0.12, 0.36, 0.60 and 0.84 of the height and are half as tall
            // as their spacing. The rectangles are wider than the tower and rely on the clip to
            // follow its taper.
            cairo_rectangle(cr, x - w, top + h * (0.12 + band * 0.24), w * 2, h * 0.12);
            GenSetColour(cr, L(0xB83A2E));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x, top, w, h);
        GenSetColour(cr, 0x000000, 0.18);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, x - w * 0.4, top - 22 * scale, w * 0.8, 22 * scale);
        // A burning lamp keeps its full colour, without L, so that it stands out when the rest of
        // the picture is dark.
        GenSetColour(cr, look.mLitWindows ? 0xFFE08A : L(0xDDE6EA));
        cairo_fill(cr);
        cairo_move_to(cr, x - w * 0.5, top - 22 * scale);
        cairo_line_to(cr, x, top - 40 * scale);
        cairo_line_to(cr, x + w * 0.5, top - 22 * scale);
        cairo_close_path(cr);
        GenSetColour(cr, L(0x3A2A2A));
        cairo_fill(cr);
        if (look.mLitWindows)
        {
            cairo_pattern_t* beam =
                cairo_pattern_create_radial(x, top - 11 * scale, 4, x, top - 11 * scale, 260 * scale);
            GenAddStop(beam, 0.0, 0xFFE8A0, 0.6);
            GenAddStop(beam, 1.0, 0xFFE8A0, 0.0);
            cairo_set_source(cr, beam);
            cairo_paint(cr);
            cairo_pattern_destroy(beam);
        }
    }

    struct House
    {
        double x, y, w, h;
        unsigned colour;
    };
    // HouseAt appends to this and Water reads it to mirror the houses, so Town must run before
    // Water. With an empty list the water is simply painted without those reflections.
    std::vector<House> mHouses;

    void Window(double x, double y, double w, double h, unsigned wall)
    {
        // When windows are not lit the second half of the test is skipped and no random number is
        // used. Switching the flag therefore also changes the later random details of the picture.
        bool lit = look.mLitWindows && random.Unit() < 0.55;
        // A slightly larger lighter rectangle goes under the pane and leaves a frame of 1.5 pixels
        // around it.
        cairo_rectangle(cr, x - 1.5, y - 1.5, w + 3, h + 3);
        GenSetColour(cr, GenShade(wall, 0.35));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, w, h);
        // Lit panes bypass L so that they glow in a dark scene, whereas dark ones are dimmed like
        // the wall.
        GenSetColour(cr, lit ? Jitter(0xFFC86A, random, 0.1) : L(Jitter(0x2E3A48, random, 0.2)));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.2);
        GenSetColour(cr, GenShade(wall, 0.2));
        cairo_move_to(cr, x + w / 2, y);
        cairo_line_to(cr, x + w / 2, y + h);
        cairo_move_to(cr, x, y + h / 2);
        cairo_line_to(cr, x + w, y + h / 2);
        cairo_stroke(cr);
        if (random.Unit() < 0.4)
        {
            // Shutters.
            unsigned shutter = L(Jitter(random.Unit() < 0.5 ? 0x2F6A5A : 0x6A3A2A, random, 0.15));
            // The shutters stand outside the pane and are 0.45 of its width. With windows spaced
            // at 2.1 widths, those of two neighbours fit between them when panes are 14 or more
            // wide.
            cairo_rectangle(cr, x - w * 0.45 - 2, y - 1, w * 0.45, h + 2);
            cairo_rectangle(cr, x + w + 2, y - 1, w * 0.45, h + 2);
            GenSetColour(cr, shutter);
            cairo_fill(cr);
        }
        // Sill.
        cairo_rectangle(cr, x - 3, y + h + 1, w + 6, 3);
        GenSetColour(cr, GenShade(wall, -0.3));
        cairo_fill(cr);
        if (random.Unit() < 0.3)
        {
            for (int i = 0; i < 5; ++i)
            {
                cairo_arc(cr, x + random.Unit() * w, y + h, random.Range(1.5, 3), 0, 2 * M_PI);
                GenSetColour(cr, random.Unit() < 0.5 ? 0xC83A3A : 0xE8C040);
                cairo_fill(cr);
            }
        }
    }

    // Paints one house standing on baseY with its left wall at x, then records it for the
    // reflections. Depth fades the walls and roof of the back row; at 0 they keep their full
    // colour.
    void HouseAt(double x, double baseY, double w, double h, double depth)
    {
        static const unsigned kWalls[] = {0xE0B070, 0xD88A5A, 0xF0E0C0, 0x7FA8A0,
                                          0xC05A48, 0xE8D090, 0xA8B8C8, 0xD0A0A8};
        unsigned wall = Hazed(L(Jitter(kWalls[random.Int(0, 7)], random, 0.08)), depth);
        unsigned roof = Hazed(L(Jitter(random.Unit() < 0.6 ? 0x8A3A2A : 0x4A4A58, random, 0.12)), depth);
        double top = baseY - h;
        cairo_rectangle(cr, x, top, w, h);
        GenSetColour(cr, wall);
        cairo_fill(cr);
        // Plaster texture and the shaded side away from the light.
        Strokes(x, top, w, h, (int)(w * h / 140), wall, 0.12, 12, 3, random.Range(-0.3, 0.3), 0.7);
        // The darker strip is always the right-hand 22 percent, wherever the sun of the look
        // happens to be.
        cairo_rectangle(cr, x + w * 0.78, top, w * 0.22, h);
        GenSetColour(cr, 0x000000, 0.12);
        cairo_fill(cr);
        // Roof.
        double rh = random.Range(0.25, 0.5) * w;
        bool gable = random.Unit() < 0.6;
        cairo_move_to(cr, x - 5, top);
        if (gable)
            cairo_line_to(cr, x + w / 2, top - rh);
        else
        {
            // The other roof shape has a flat top and rises to 0.6 of rh, so such houses are lower
            // than gabled ones of the same width.
            cairo_line_to(cr, x + w * 0.15, top - rh * 0.6);
            cairo_line_to(cr, x + w * 0.85, top - rh * 0.6);
        }
        cairo_line_to(cr, x + w + 5, top);
        cairo_close_path(cr);
        GenSetColour(cr, roof);
        // The outline is kept for the clip that follows; tile lines and snow are drawn wider than
        // the roof and trimmed by it.
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_line_width(cr, 1.4);
        for (double ry = top - rh; ry < top; ry += 5)
        {
            GenSetColour(cr, GenShade(roof, random.Range(-0.25, 0.15)), 0.8);
            cairo_move_to(cr, x - 6, ry);
            cairo_line_to(cr, x + w + 6, ry + random.Range(-1, 1));
            cairo_stroke(cr);
        }
        for (double rx = x; rx < x + w; rx += 7)
        {
            GenSetColour(cr, GenShade(roof, -0.3), 0.4);
            cairo_move_to(cr, rx, top - rh);
            cairo_line_to(cr, rx + random.Range(-1, 1), top);
            cairo_stroke(cr);
        }
        if (look.mSnow)
        {
            // Snow covers the upper 60 percent of rh. On a gable that leaves the lowest two fifths
            // bare, while on the lower flat roof just a band from 0.6 down to 0.4 is white.
            cairo_rectangle(cr, x - 6, top - rh, w + 12, rh * 0.6);
            GenSetColour(cr, 0xF4F8FC, 0.9);
            cairo_fill(cr);
            Strokes(x - 6, top - rh, w + 12, rh * 0.6, 30, 0xE6EEF6, 0.08, 10, 3, 0, 0.8);
        }
        cairo_restore(cr);
        if (random.Unit() < 0.6)
        {
            double cxm = x + w * random.Range(0.2, 0.8);
            // Drawn after the clip is released, because the chimney must stick out above the roof
            // line. Its lower end reaches 8 pixels below the 0.9 rh mark so that it does not seem
            // to float.
            cairo_rectangle(cr, cxm, top - rh * 0.9 - 14, 9, 22);
            GenSetColour(cr, GenShade(roof, -0.2));
            cairo_fill(cr);
            if (look.mSnow || look.mAutumn || look.mLitWindows)
                for (int i = 0; i < 7; ++i)
                {
                    // The seven puffs grow from radius 6 to 24, drift right and up, and fade from
                    // 0.22 to 0.07, so the smoke thins as it rises.
                    double r = 6 + i * 3;
                    double px = cxm + 4 + i * 9 + random.Range(-3, 3), py = top - rh * 0.9 - 24 - i * 13;
                    cairo_pattern_t* puff = cairo_pattern_create_radial(px, py, 1, px, py, r);
                    GenAddStop(puff, 0.0, Hazed(0xC8C8CC, 0.3), 0.22 - i * 0.025);
                    GenAddStop(puff, 1.0, Hazed(0xC8C8CC, 0.3), 0.0);
                    cairo_set_source(cr, puff);
                    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
                    cairo_fill(cr);
                    cairo_pattern_destroy(puff);
                }
        }
        // Windows in rows, a door on the ground floor.
        double ww = std::max(6.0, w * 0.14), wh = ww * 1.35;
        // For a wall 100 wide and 150 high, windows are 14 by 18.9, giving 90 / 29.4 = 3 columns
        // and 120 / 35.9 = 3 rows. At least one of each is tried on even the smallest house.
        int cols = std::max(1, (int)((w - 10) / (ww * 2.1)));
        int rows = std::max(1, (int)((h - 30) / (wh * 1.9)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
            {
                // Centres the block of columns. In the example the first pane starts 13.6 from the
                // left wall and the last ends 13.6 from the right.
                double wx = x + (w - cols * ww * 2.1) / 2 + ww * 0.55 + c * ww * 2.1;
                double wy = top + 12 + r * wh * 1.9;
                // The lowest 26 pixels are kept for the ground floor. A low house can lose its
                // windows to this test, even though rows is at least 1.
                if (wy + wh > baseY - 26)
                    continue;
                Window(wx, wy, ww, wh, wall);
            }
        double dw = std::max(10.0, w * 0.2);
        double dx = x + random.Range(0.15, 0.65) * w;
        cairo_rectangle(cr, dx, baseY - dw * 1.8, dw, dw * 1.8);
        GenSetColour(cr, L(Jitter(0x4A2E1E, random, 0.2)));
        cairo_fill(cr);
        cairo_arc(cr, dx + dw * 0.8, baseY - dw * 0.9, 1.6, 0, 2 * M_PI);
        GenSetColour(cr, 0xE2B84F);
        cairo_fill(cr);
        // Awning or sign over some shops.
        if (random.Unit() < 0.45)
        {
            unsigned cloth = L(Jitter(random.Unit() < 0.5 ? 0xB83A2E : 0x2F6A8A, random, 0.1));
            // The cloth hangs from 2.2 door widths above the ground, and the door is 1.8 high.
            // With a door 20 wide it spans 44 to 28 above the ground and shades the top 8 pixels
            // of it.
            double ay = baseY - dw * 2.2;
            cairo_move_to(cr, x + 3, ay);
            cairo_line_to(cr, x + w - 3, ay);
            cairo_line_to(cr, x + w + 4, ay + 16);
            cairo_line_to(cr, x - 4, ay + 16);
            cairo_close_path(cr);
            GenSetColour(cr, cloth);
            cairo_fill(cr);
            for (double sx = x; sx < x + w; sx += 12)
            {
                cairo_rectangle(cr, sx, ay, 6, 16);
                GenSetColour(cr, 0xF4EEE0, 0.7);
                cairo_fill(cr);
            }
        }
        // The recorded top and height include the roof, so taller roofs give longer reflections.
        // The wall colour stored here is already dimmed and hazed and must not be passed through L
        // again.
        mHouses.push_back({x, top - rh, w, h + rh, wall});
    }

    void Town()
    {
        double hy = HorizonY();
        double x0 = 0, x1 = W;
        // A town on one side takes 62 percent of the width and leaves open water on the other,
        // where the lighthouse may stand. With side 0 the full range set above is kept.
        if (look.mTownSide < 0)
            x1 = W * 0.62;
        else if (look.mTownSide > 0)
            x0 = W * 0.38;
        // A back row, smaller and hazier, with a church tower; then the front row on the quay edge.
        double x = x0 - 20;
        double tower = x0 + (x1 - x0) * random.Range(0.25, 0.75);
        while (x < x1)
        {
            double w = random.Range(40, 80);
            // Houses are placed left to right, and the first one to start within 40 pixels of the
            // chosen spot gives way to the church tower.
            if (fabs(x - tower) < 40)
            {
                double tw = 46, th = 260;
                cairo_rectangle(cr, x, hy - th, tw, th);
                GenSetColour(cr, Hazed(L(0xD8C8A8), 0.35));
                cairo_fill(cr);
                Strokes(x, hy - th, tw, th, 160, Hazed(L(0xD0C0A0), 0.35), 0.15, 10, 3, 1.4, 0.7);
                cairo_move_to(cr, x - 4, hy - th);
                cairo_line_to(cr, x + tw / 2, hy - th - 90);
                cairo_line_to(cr, x + tw + 4, hy - th);
                cairo_close_path(cr);
                GenSetColour(cr, Hazed(L(0x3E5A5A), 0.35));
                cairo_fill(cr);
                cairo_arc(cr, x + tw / 2, hy - th + 40, 12, 0, 2 * M_PI);
                GenSetColour(cr, Hazed(L(0xF4F0E0), 0.3));
                cairo_fill(cr);
                x += tw;
                // The tower skips HouseAt and so is not recorded, which is why it casts no
                // reflection in the water.
                continue;
            }
            HouseAt(x, hy - 20, w, random.Range(70, 130), 0.35);
            x += w + random.Range(-4, 6);
        }
        // The front row starts again from the left and overlaps the back row. Its houses stand 28
        // pixels lower, are taller and carry no haze.
        x = x0 - 30;
        while (x < x1)
        {
            double w = random.Range(60, 120);
            HouseAt(x, hy + 8, w, random.Range(110, 210), 0.0);
            x += w + random.Range(0, 8);
        }
        // The quay edge under the houses.
        cairo_rectangle(cr, x0 - 40, hy + 4, x1 - x0 + 80, 16);
        GenSetColour(cr, L(0x7A6E62));
        cairo_fill(cr);
        Stones(x0 - 40, hy + 4, x1 - x0 + 80, 16, 0x8A7E70, 10);
    }

    // Lays a wall of rounded stones over whatever is there; the gaps show the colour painted
    // before as mortar, so callers fill the area first. The base colour is expected undimmed
    // because L is applied here.
    void Stones(double x, double y, double w, double h, unsigned base, double size)
    {
        for (double sy = y; sy < y + h; sy += size)
        {
            // Every second course is shifted by 0.9 of the size, half a stone, so the upright
            // joints do not line up.
            double offset = fmod((sy - y) / size, 2.0) < 1 ? 0 : size * 0.9;
            for (double sx = x - offset; sx < x + w; sx += size * 1.8)
            {
                double bw = size * 1.8 - 2, bh = size - 2;
                // The last course is cut to the space left. At the town's edge, 16 high with
                // stones of 10, the second row is 5 high instead of 8.
                GenRoundedRect(cr, sx + 1, sy + 1, bw, std::min(bh, y + h - sy - 1), 2);
                GenSetColour(cr, L(Jitter(base, random, 0.22)));
                cairo_fill(cr);
            }
        }
    }

    void Water()
    {
        // The quay is painted later and covers the lower part, so reflections and ripples stop at
        // its edge. Where there is no quay they go on to the bottom.
        double hy = HorizonY(), bottom = std::min(H, QuayY());
        cairo_pattern_t* water = cairo_pattern_create_linear(0, hy, 0, H);
        GenAddStop(water, 0.0, L(look.mWaterTop));
        GenAddStop(water, 1.0, L(look.mWaterLow));
        cairo_set_source(cr, water);
        cairo_rectangle(cr, 0, hy + 18, W, H - hy);
        cairo_fill(cr);
        cairo_pattern_destroy(water);
        // Reflections of the houses: wobbling columns of their colours.
        for (const House& house : mHouses)
        {
            double len = house.h * random.Range(0.5, 0.8);
            for (double ry = hy + 20; ry < std::min(bottom, hy + 20 + len); ry += 5)
            {
                // Falls from 1 at the water's edge to 0 at the end of the column, so a reflection
                // dissolves instead of stopping at a hard line.
                double fade = 1.0 - (ry - hy - 20) / len;
                // Sways the dabs by up to 6 pixels. The house position enters the phase, so
                // neighbouring houses do not swing together.
                double wob = sin(ry * 0.11 + house.x * 0.05) * 6;
                double dab = house.w * random.Range(0.3, 0.9);
                double dx = house.x + random.Unit() * (house.w - dab);
                cairo_rectangle(cr, dx + wob, ry, dab, 3);
                GenSetColour(cr, GenShade(house.colour, -0.2), 0.3 * fade);
                cairo_fill(cr);
            }
        }
        // Sun path on the water.
        double sx = look.mSunX * W;
        for (int i = 0; i < 500; ++i)
        {
            // The exponent gathers the glints near the horizon: a random value of 0.5 becomes
            // 0.35. As the spread widens toward the viewer, the glitter is dense far off and loose
            // close by.
            double y = hy + 20 + pow(random.Unit(), 1.5) * (bottom - hy - 20);
            double spread = 30 + (y - hy) * 0.4;
            double x = sx + random.Range(-1, 1) * spread;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + random.Range(8, 30), y);
            cairo_set_line_width(cr, random.Range(1.5, 3.5));
            GenSetColour(cr, look.mSun, random.Range(0.2, 0.6));
            cairo_stroke(cr);
        }
        // Ripples all over, longer toward the viewer.
        for (double y = hy + 20; y < bottom; y += 5)
        {
            double t = (y - hy) / std::max(1.0, H - hy);
            unsigned base = L(GenMix(look.mWaterTop, look.mWaterLow, t));
            // Near ripples are longer, so fewer are needed. On a picture 1920 wide the count drops
            // from about 137 per line at the horizon to 25 at the bottom.
            int n = (int)(W / (14 + 60 * t));
            for (int i = 0; i < n; ++i)
            {
                double x = random.Unit() * W, len = 10 + 70 * t * random.Range(0.4, 1.2);
                cairo_move_to(cr, x, y + random.Range(-2, 2));
                cairo_curve_to(cr, x + len * 0.3, y - 2 - 3 * t, x + len * 0.7, y - 2 - 3 * t, x + len, y);
                cairo_set_line_width(cr, 1.2 + 3.5 * t);
                GenSetColour(cr,
                             GenShade(base, random.Unit() < 0.5 ? random.Range(0.15, 0.35) : -random.Range(0.15, 0.35)),
                             0.65);
                cairo_stroke(cr);
            }
        }
    }

    // Here x is the middle of the boat and waterY the line where it floats; everything above is
    // subtracted from that. The parts go from back to front: reflection, sails, mast, rigging,
    // hull, cabin and fenders.
    void Boat(double x, double waterY, double scale, bool sails)
    {
        static const unsigned kHulls[] = {0xB83A2E, 0x2F5A8A, 0xE8E0D0, 0x2F6A4A, 0xD8A040, 0x3A3A44};
        unsigned hull = L(kHulls[random.Int(0, 5)]);
        double len = 190 * scale, depth = 36 * scale;
        // Chooses which way the boat faces. It moves the mast, sails, flag and cabin to the other
        // side, while the outline of the hull stays the same.
        int dir = random.Unit() < 0.5 ? -1 : 1;
        // Reflection first: the hull mirrored under the waterline, broken by the ripples.
        for (double ry = waterY + 1; ry < waterY + depth * 1.2; ry += 3)
        {
            double t = (ry - waterY) / (depth * 1.2);
            // The mirrored hull narrows from 0.84 to 0.44 of the length as it goes down, and its
            // opacity falls to zero at the same time.
            double half = len * (0.42 - 0.2 * t);
            double wob = sin(ry * 0.5 + x) * 3;
            cairo_rectangle(cr, x - half + wob, ry, half * 2 * random.Range(0.7, 1.0), 2);
            GenSetColour(cr, GenShade(hull, -0.35), 0.4 * (1 - t));
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 2);
        // Three pixels on and three off, with a sideways sway, suggest a mast broken up by the
        // waves. It starts one hull depth below the waterline, where the mirrored hull is nearly
        // gone.
        for (double ry = waterY + depth; ry < waterY + depth + 200 * scale; ry += 6)
        {
            double mx = x + dir * len * 0.05 + sin(ry * 0.3) * 3;
            cairo_move_to(cr, mx, ry);
            cairo_line_to(cr, mx, ry + 3);
        }
        GenSetColour(cr, L(0x2A2018), 0.3);
        cairo_stroke(cr);
        // Mast and sails.
        double mastX = x + dir * len * 0.05, mastTop = waterY - depth - 260 * scale;
        if (sails)
        {
            unsigned cloth =
                L(Jitter(random.Unit() < 0.7 ? 0xF2EAD8 : (random.Unit() < 0.5 ? 0xC85A3A : 0xE8C878), random, 0.05));
            cairo_move_to(cr, mastX - dir * 4 * scale, mastTop + 10 * scale);
            // The mainsail bulges away from the mast on the side opposite to dir, and the jib
            // fills the other side, toward the bow.
            cairo_curve_to(cr, mastX - dir * 60 * scale, mastTop + 100 * scale, mastX - dir * 100 * scale,
                           waterY - depth - 90 * scale, mastX - dir * 120 * scale, waterY - depth - 16 * scale);
            cairo_line_to(cr, mastX - dir * 4 * scale, waterY - depth - 16 * scale);
            cairo_close_path(cr);
            GenSetColour(cr, cloth);
            cairo_fill_preserve(cr);
            cairo_save(cr);
            cairo_clip(cr);
            Strokes(mastX - 130 * scale, mastTop, 260 * scale, 260 * scale, 90, cloth, 0.12, 18 * scale, 3 * scale, 0.2,
                    0.7);
            cairo_set_line_width(cr, 1.3);
            for (int seam = 1; seam < 7; ++seam)
            {
                // Six seams divide the sail evenly by height. They overshoot its edge and are
                // trimmed by the clip, as are the cloth strokes.
                double sy = mastTop + seam * (waterY - depth - mastTop) / 7;
                GenSetColour(cr, GenShade(cloth, -0.25), 0.7);
                cairo_move_to(cr, mastX - dir * 140 * scale, sy + 10 * scale);
                cairo_line_to(cr, mastX, sy);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            // Jib.
            cairo_move_to(cr, mastX + dir * 4 * scale, mastTop + 30 * scale);
            cairo_line_to(cr, x + dir * len * 0.48, waterY - depth - 8 * scale);
            cairo_line_to(cr, mastX + dir * 6 * scale, waterY - depth - 20 * scale);
            cairo_close_path(cr);
            GenSetColour(cr, GenShade(cloth, -0.08));
            cairo_fill(cr);
        }
        // The mast is drawn over the sails so that their inner edges disappear behind it.
        cairo_set_line_width(cr, 4 * scale + 1);
        GenSetColour(cr, L(0x4A3426));
        cairo_move_to(cr, mastX, waterY - depth);
        cairo_line_to(cr, mastX, mastTop);
        cairo_stroke(cr);
        // Rigging.
        cairo_set_line_width(cr, 1.0);
        GenSetColour(cr, L(0x2E2A26), 0.8);
        cairo_move_to(cr, mastX, mastTop);
        cairo_line_to(cr, x - len * 0.5, waterY - depth);
        cairo_move_to(cr, mastX, mastTop);
        cairo_line_to(cr, x + len * 0.5, waterY - depth);
        cairo_stroke(cr);
        if (look.mFlags)
        {
            cairo_move_to(cr, mastX, mastTop);
            cairo_line_to(cr, mastX + dir * 26 * scale, mastTop + 6 * scale);
            cairo_line_to(cr, mastX, mastTop + 14 * scale);
            cairo_close_path(cr);
            GenSetColour(cr, random.Unit() < 0.5 ? 0xC83A2E : 0x2F6A8A);
            cairo_fill(cr);
        }
        // Hull.
        cairo_move_to(cr, x - len / 2, waterY - depth);
        // The right end of the deck line is raised by 0.15 of the depth, giving the hull a slight
        // upward sweep.
        cairo_line_to(cr, x + len / 2, waterY - depth * 1.15);
        cairo_curve_to(cr, x + len * 0.45, waterY - depth * 0.3, x + len * 0.3, waterY, x + len * 0.2, waterY);
        cairo_line_to(cr, x - len * 0.35, waterY);
        cairo_curve_to(cr, x - len * 0.45, waterY - depth * 0.2, x - len * 0.5, waterY - depth * 0.6, x - len / 2,
                       waterY - depth);
        cairo_close_path(cr);
        GenSetColour(cr, hull);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // Planks, a stripe, shading toward the waterline.
        Strokes(x - len / 2, waterY - depth * 1.2, len, depth * 1.2, (int)(len * depth / 60) + 10, hull, 0.16,
                24 * scale, 2.5 * scale, 0, 0.8);
        cairo_set_line_width(cr, 1.0);
        for (double py = waterY - depth; py < waterY; py += 7 * scale + 2)
        {
            GenSetColour(cr, GenShade(hull, -0.35), 0.6);
            cairo_move_to(cr, x - len / 2, py);
            cairo_line_to(cr, x + len / 2, py - 3 * scale);
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, x - len / 2, waterY - depth * 0.95, len, 5 * scale + 1);
        GenSetColour(cr, GenShade(hull, random.Unit() < 0.5 ? 0.5 : -0.5));
        cairo_fill(cr);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, waterY - depth, 0, waterY);
        GenAddStop(shade, 0.0, 0x000000, 0.0);
        GenAddStop(shade, 1.0, 0x000000, 0.35);
        cairo_set_source(cr, shade);
        // The clip confines this to the hull, darkening it from nothing at the deck to 35 percent
        // at the waterline.
        cairo_paint(cr);
        cairo_pattern_destroy(shade);
        cairo_restore(cr);
        // Cabin with portholes, fenders and a number plate shape.
        if (!sails || random.Unit() < 0.5)
        {
            // Boats without sails always get a cabin, those with sails about half the time. It
            // stands behind the mast, on the side away from dir.
            double cw = len * 0.28, ch = depth * 1.1;
            double cx = x - dir * len * 0.15 - cw / 2;
            cairo_rectangle(cr, cx, waterY - depth - ch, cw, ch);
            GenSetColour(cr, L(Jitter(0xE8E0D0, random, 0.08)));
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 3, waterY - depth - ch - 5 * scale, cw + 6, 5 * scale + 1);
            GenSetColour(cr, L(0x6A3A2A));
            cairo_fill(cr);
            for (int p = 0; p < 3; ++p)
            {
                cairo_arc(cr, cx + cw * (0.2 + p * 0.3), waterY - depth - ch * 0.5, 3.5 * scale + 1, 0, 2 * M_PI);
                GenSetColour(cr, look.mLitWindows ? 0xFFC86A : L(0x2E3A48));
                cairo_fill(cr);
            }
        }
        for (int f = 0; f < 3; ++f)
        {
            cairo_arc(cr, x - len * 0.3 + f * len * 0.25, waterY - depth * 0.7, 4 * scale + 1, 0, 2 * M_PI);
            GenSetColour(cr, L(f % 2 ? 0xE8E0D0 : 0xD85A2A));
            cairo_fill(cr);
        }
    }

    void Boats()
    {
        double hy = HorizonY(), bottom = std::min(H - 40, QuayY());
        int sails = look.mSails;
        // Sorted far to near so nearer boats cover farther ones.
        std::vector<double> ys;
        for (int i = 0; i < look.mBoats; ++i)
            ys.push_back(hy + 60 + random.Unit() * (bottom - hy - 80));
        // Ordering by y is ordering by distance. The scale is derived from the same value, so a
        // boat lower in the picture is both larger and painted later.
        std::sort(ys.begin(), ys.end());
        for (int i = 0; i < look.mBoats; ++i)
        {
            double t = (ys[i] - hy) / std::max(1.0, bottom - hy);
            // With t at most 1 the scale stays below 1.25, which is a hull of about 238 pixels.
            // The first boats, near the horizon, begin a little above 0.35.
            double scale = 0.35 + t * 0.9;
            // The index is drawn from 0 to mBoats - 1, so comparing it with sails gives the
            // intended share on average, though a given picture may have more or fewer.
            Boat(random.Range(0.05, 0.95) * W, ys[i], scale, random.Int(0, look.mBoats - 1) < sails);
        }
        // Buoys and floating gulls.
        for (int i = 0; i < 30; ++i)
        {
            double y = hy + 40 + random.Unit() * (bottom - hy - 40), s = 3 + (y - hy) / 60;
            double x = random.Unit() * W;
            // Only the upper half of the circle is drawn, so the buoy seems to sit in the water.
            // Its size grows with the distance below the horizon.
            cairo_arc(cr, x, y, s, M_PI, 2 * M_PI);
            GenSetColour(cr, L(random.Unit() < 0.5 ? 0xD83A2A : 0xF0E8D8));
            cairo_fill(cr);
        }
    }

    // A wooden pier in perspective: planks across, posts into the water, a few things standing on it.
    void Pier(int side)
    {
        // Leaving before anything is drawn also means that pictures without a pier use no random
        // numbers here.
        if (side == 0)
            return;
        double hy = HorizonY(), qy = std::min(H, QuayY());
        // The near end reaches 10 pixels past the quay's edge. Quay is painted afterwards and
        // covers that strip, which joins the two without a gap.
        double nearY = qy + 10, farY = hy + 70;
        double nearX = side < 0 ? W * 0.04 : W * 0.96, farX = side < 0 ? W * 0.36 : W * 0.64;
        double nearW = 420, farW = 70;
        unsigned wood = L(Jitter(0x9A7048, random, 0.08));
        // Maps a place on the deck to the picture: t runs from 0 at the quay to 1 at the far end,
        // across from 0 at the left to 1 at the right. Using it for posts, planks and objects
        // keeps them on the same perspective.
        auto at = [&](double t, double across, double* x, double* y)
        {
            double cx = nearX + (farX - nearX) * t, w = nearW + (farW - nearW) * t;
            *x = cx + (across - 0.5) * w;
            *y = nearY + (farY - nearY) * t;
        };
        // Posts under the deck, with their reflections.
        for (double t = 0.02; t < 1.0; t += 0.08)
            for (double across : {0.02, 0.98})
            {
                double x, y;
                at(t, across, &x, &y);
                // Posts shrink from about 22 by 90 close by to about 6 by 20 at the end. They come
                // before the deck, which hides their tops.
                double w = 6 + 16 * (1 - t), h = 20 + 70 * (1 - t);
                cairo_rectangle(cr, x - w / 2, y, w, h);
                GenSetColour(cr, GenShade(wood, -0.45));
                cairo_fill(cr);
                cairo_rectangle(cr, x - w / 2, y + h, w, h * 0.6);
                GenSetColour(cr, GenShade(wood, -0.5), 0.3);
                cairo_fill(cr);
            }
        double x0, y0, x1, y1, x2, y2, x3, y3;
        // The corners are taken in order around the deck. Swapping the last two would cross the
        // outline and fill a bow tie.
        at(0, 0, &x0, &y0);
        at(0, 1, &x1, &y1);
        at(1, 1, &x2, &y2);
        at(1, 0, &x3, &y3);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        cairo_close_path(cr);
        GenSetColour(cr, wood);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // Plank lines are 0.027 apart at the near end and close to 0.012 at the far end, since the
        // step shrinks with t. This makes the boards appear shorter with distance.
        for (double t = 0; t < 1.0; t += 0.012 + 0.03 * (1 - t) * 0.5)
        {
            double a, b, c, d;
            at(t, 0, &a, &b);
            at(t, 1, &c, &d);
            cairo_move_to(cr, a, b);
            cairo_line_to(cr, c, d);
            cairo_set_line_width(cr, 1 + 2.5 * (1 - t));
            GenSetColour(cr, GenShade(wood, random.Range(-0.5, -0.25)), 0.8);
            cairo_stroke(cr);
        }
        Strokes(std::min(x0, x3) - 40, farY, fabs(x1 - x0) + fabs(x3 - x0) + 80, nearY - farY, 1500, wood, 0.22, 14,
                2.5, atan2(farY - nearY, farX - nearX), 0.7);
        cairo_restore(cr);
        // Rails and lamps along one edge, crates and a barrel on the deck.
        for (double t = 0.1; t < 1.0; t += 0.3)
        {
            double x, y;
            at(t, 0.9, &x, &y);
            // Lamps stand near the right edge of the deck and get smaller with distance: 240 high
            // at t = 0.1, 180 at 0.4 and 120 at 0.7. The goods below keep to the range up to 0.55
            // across and leave them free.
            Lamp(x, y, 60 + 200 * (1 - t));
        }
        for (double t = 0.15; t < 0.8; t += random.Range(0.15, 0.3))
        {
            double x, y;
            at(t, random.Range(0.15, 0.55), &x, &y);
            double s = 30 + 110 * (1 - t);
            if (random.Unit() < 0.5)
                Crate(x - s / 2, y - s * 0.8, s);
            else
                Barrel(x, y - s * 1.1, s * 0.8);
        }
    }

    // Strings of little flags across the town front.
    void Bunting()
    {
        double hy = HorizonY();
        static const unsigned kFlags[] = {0xC83A2E, 0xE8C040, 0x2F6A8A, 0xF2EAD8, 0x3F8F3A};
        // Only where there are houses to tie them to.
        double from = look.mTownSide > 0 ? W * 0.4 : 0, to = look.mTownSide < 0 ? W * 0.6 : W;
        for (double x = from + random.Range(0, 200); x < to - 260; x += random.Range(380, 560))
        {
            // The loop starts a string only when more than 260 pixels remain, and the span is cut
            // to what is left, so the flags do not leave the town's side.
            double span = std::min(random.Range(260, 420), to - x), y = hy - random.Range(60, 140),
                   sag = random.Range(20, 45);
            cairo_set_line_width(cr, 1.2);
            GenSetColour(cr, L(0x3A3028), 0.9);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + span * 0.3, y + sag * 1.3, x + span * 0.7, y + sag * 1.3, x + span, y);
            cairo_stroke(cr);
            int n = (int)(span / 16);
            for (int i = 1; i < n; ++i)
            {
                // The flags follow a parabola with its lowest point at sag. The cord's curve dips
                // to 0.75 * 1.3 = 0.975 of sag, close enough for the flags to seem tied to it.
                double t = (double)i / n, fx = x + span * t, fy = y + sag * 4 * t * (1 - t);
                cairo_move_to(cr, fx - 5, fy);
                cairo_line_to(cr, fx + 5, fy);
                cairo_line_to(cr, fx, fy + 13);
                cairo_close_path(cr);
                // Adding the string's position starts each cord on a different colour. x is never
                // negative here, so the remainder is a valid index.
                GenSetColour(cr, L(kFlags[(i + (int)x) % 5]));
                cairo_fill(cr);
            }
        }
    }

    // Fish stalls along the quay: a table under a striped awning with the day's catch.
    void Stalls()
    {
        double qy = QuayY();
        for (double x = random.Range(60, 200); x < W - 300; x += random.Range(360, 520))
        {
            // The awning hangs 120 above the quay edge, in front of the water, and the table
            // stands 60 below it on the paving. That is why the stalls must come after Quay.
            double w = random.Range(200, 280), top = qy - 120, tableY = qy + 60;
            unsigned cloth = L(Jitter(random.Unit() < 0.5 ? 0xB83A2E : 0x2F6A8A, random, 0.1));
            cairo_set_line_width(cr, 6);
            GenSetColour(cr, L(0x5A3A22));
            cairo_move_to(cr, x + 8, tableY + 50);
            cairo_line_to(cr, x + 8, top);
            cairo_move_to(cr, x + w - 8, tableY + 50);
            cairo_line_to(cr, x + w - 8, top);
            cairo_stroke(cr);
            cairo_move_to(cr, x - 14, top);
            cairo_line_to(cr, x + w + 14, top);
            cairo_line_to(cr, x + w + 24, top + 46);
            cairo_line_to(cr, x - 24, top + 46);
            cairo_close_path(cr);
            GenSetColour(cr, cloth);
            cairo_fill(cr);
            for (double sx = x - 20; sx < x + w + 20; sx += 24)
            {
                cairo_move_to(cr, sx, top);
                cairo_line_to(cr, sx + 12, top);
                cairo_line_to(cr, sx + 15, top + 46);
                cairo_line_to(cr, sx + 1, top + 46);
                cairo_close_path(cr);
                GenSetColour(cr, 0xF4EEE0, 0.85);
                cairo_fill(cr);
            }
            for (double sx = x - 24; sx < x + w + 24; sx += 16)
            {
                // Half circles hang from the lower edge of the awning. Radius 8 with steps of 16
                // makes them touch without overlapping.
                cairo_arc(cr, sx + 8, top + 46, 8, 0, M_PI);
                GenSetColour(cr, cloth);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, x, tableY, w, 22);
            GenSetColour(cr, L(0x8A5A33));
            cairo_fill(cr);
            cairo_rectangle(cr, x, tableY + 22, w, 40);
            GenSetColour(cr, L(0x6A4426));
            cairo_fill(cr);
            Strokes(x, tableY, w, 62, 80, L(0x7A4E2C), 0.25, 16, 2, 0, 0.8);
            // Fish laid in rows, a basket of crabs, a scale.
            for (int i = 0; i < 18; ++i)
            {
                // Eighteen fish in two rows of nine: the remainder gives the column and the
                // whole-number division the row, 12 pixels higher. A table 240 wide spaces them 26
                // apart.
                double fx = x + 16 + (i % 9) * (w - 32) / 8.0, fy = tableY - 6 - (i / 9) * 12;
                cairo_save(cr);
                cairo_translate(cr, fx, fy);
                cairo_rotate(cr, random.Range(-0.3, 0.3));
                cairo_scale(cr, 2.6, 1.0);
                cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
                cairo_restore(cr);
                GenSetColour(cr, L(Jitter(0x9AA8B8, random, 0.18)));
                cairo_fill(cr);
            }
            cairo_arc(cr, x + w * 0.75, tableY - 20, 22, M_PI, 2 * M_PI);
            GenSetColour(cr, L(0xB88A4A));
            cairo_fill(cr);
            for (int i = 0; i < 6; ++i)
            {
                cairo_arc(cr, x + w * 0.75 + random.Range(-14, 14), tableY - 28 + random.Range(-6, 4), 6, 0, 2 * M_PI);
                GenSetColour(cr, L(0xD04A2A));
                cairo_fill(cr);
            }
        }
    }

    // Autumn trees along the nearest hills.
    void Trees()
    {
        double hy = HorizonY();
        for (int i = 0; i < 70; ++i)
        {
            // Trunks stand up to 40 pixels above the horizon, on the slopes of the hills. Town
            // follows and hides those behind the houses.
            double x = random.Unit() * W, base = hy - random.Range(0, 40), r = random.Range(14, 30);
            cairo_set_line_width(cr, 3);
            GenSetColour(cr, Hazed(L(0x4A3020), 0.3));
            cairo_move_to(cr, x, base);
            cairo_line_to(cr, x, base - r * 1.2);
            cairo_stroke(cr);
            for (int k = 0; k < 5; ++k)
            {
                cairo_arc(cr, x + random.Range(-r, r) * 0.6, base - r * 1.4 + random.Range(-r, r) * 0.5, r * 0.6, 0,
                          2 * M_PI);
                GenSetColour(cr, Hazed(L(Jitter(random.Unit() < 0.5 ? 0xC8642A : 0xD8A040, random, 0.15)), 0.3), 0.9);
                cairo_fill(cr);
            }
        }
    }

    // Here x and y are the upper left corner, and the crate is s wide but 0.8 s high. Callers that
    // want it to stand on a line subtract that height themselves.
    void Crate(double x, double y, double s)
    {
        unsigned wood = L(Jitter(0x9A6A3E, random, 0.15));
        cairo_rectangle(cr, x, y, s, s * 0.8);
        GenSetColour(cr, wood);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.5);
        for (double py = y; py < y + s * 0.8; py += s * 0.2)
        {
            GenSetColour(cr, GenShade(wood, -0.35));
            cairo_move_to(cr, x, py);
            cairo_line_to(cr, x + s, py);
            cairo_stroke(cr);
        }
        Strokes(x, y, s, s * 0.8, (int)(s * 1.5), wood, 0.2, s * 0.3, 1.5, 0, 0.7);
        cairo_set_line_width(cr, s * 0.08);
        GenSetColour(cr, GenShade(wood, -0.25));
        cairo_move_to(cr, x + 2, y + 2);
        cairo_line_to(cr, x + s - 2, y + s * 0.8 - 2);
        cairo_stroke(cr);
        // The outline is drawn late because the wood strokes are not clipped and can run past the
        // sides; the dark frame restores a clear edge.
        cairo_rectangle(cr, x, y, s, s * 0.8);
        cairo_set_line_width(cr, 2);
        GenSetColour(cr, GenShade(wood, -0.45));
        cairo_stroke(cr);
        // Fish or apples heaped on top of some.
        if (random.Unit() < 0.5)
        {
            unsigned goods = random.Unit() < 0.5 ? 0xA8B8C8 : 0xC83A2A;
            for (int i = 0; i < (int)(s / 3); ++i)
            {
                cairo_save(cr);
                cairo_translate(cr, x + random.Unit() * s, y + random.Range(-4, 2));
                // The colour doubles as the kind of goods: this grey-blue is stretched into fish,
                // anything else stays round. Changing the fish colour above requires the same
                // change here.
                cairo_scale(cr, goods == 0xA8B8C8 ? 2.2 : 1.0, 1.0);
                cairo_arc(cr, 0, 0, s * 0.06 + 2, 0, 2 * M_PI);
                cairo_restore(cr);
                GenSetColour(cr, L(Jitter(goods, random, 0.2)));
                cairo_fill(cr);
            }
        }
    }

    // Unlike a crate, x is the middle of the barrel while y is its top. It is 1.2 s high, so a
    // caller passing 0.75 s lifts it by 0.9 s to put it on the ground.
    void Barrel(double x, double y, double s)
    {
        unsigned wood = L(Jitter(0x7A4A2A, random, 0.15));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_move_to(cr, -s * 0.35, 0);
        cairo_curve_to(cr, -s * 0.5, s * 0.4, -s * 0.5, s * 0.8, -s * 0.35, s * 1.2);
        cairo_line_to(cr, s * 0.35, s * 1.2);
        cairo_curve_to(cr, s * 0.5, s * 0.8, s * 0.5, s * 0.4, s * 0.35, 0);
        cairo_close_path(cr);
        GenSetColour(cr, wood);
        cairo_fill_preserve(cr);
        // A second save holds the clip inside the one that holds the shift, and both must be
        // undone at the end.
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_line_width(cr, 1.2);
        for (double sx = -s * 0.5; sx < s * 0.5; sx += s * 0.12)
        {
            GenSetColour(cr, GenShade(wood, random.Range(-0.4, 0.1)));
            cairo_move_to(cr, sx, 0);
            cairo_line_to(cr, sx * 1.05, s * 1.2);
            cairo_stroke(cr);
        }
        for (double hy : {0.2, 1.0})
        {
            cairo_rectangle(cr, -s, s * hy, 2 * s, s * 0.08);
            GenSetColour(cr, L(0x4A4A50));
            cairo_fill(cr);
        }
        // Dark at both sides and faintly white left of the middle, laid over staves and hoops
        // together, this makes the flat shape look round.
        cairo_pattern_t* round = cairo_pattern_create_linear(-s * 0.5, 0, s * 0.5, 0);
        GenAddStop(round, 0.0, 0x000000, 0.35);
        GenAddStop(round, 0.4, 0xFFFFFF, 0.1);
        GenAddStop(round, 1.0, 0x000000, 0.45);
        cairo_set_source(cr, round);
        cairo_paint(cr);
        cairo_pattern_destroy(round);
        cairo_restore(cr);
        cairo_restore(cr);
    }

    void Rope(double x, double y, double r)
    {
        unsigned rope = L(Jitter(0xC8A870, random, 0.1));
        cairo_set_line_width(cr, r * 0.12);
        for (double a = 0; a < 6 * 2 * M_PI; a += 0.2)
        {
            // The radius grows from 0.2 r to r over six turns, which forms the coil. The arcs are
            // 0.25 long at steps of 0.2, so they overlap and leave no cracks, and the sine shading
            // suggests twisted strands.
            double rr = r * (0.2 + 0.8 * a / (12 * M_PI));
            GenSetColour(cr, GenShade(rope, sin(a * 3) * 0.2));
            cairo_arc(cr, x, y, rr, a, a + 0.25);
            cairo_stroke(cr);
        }
    }

    void Net(double x, double y, double w, double h)
    {
        unsigned net = L(Jitter(0x6A8A6A, random, 0.1));
        cairo_set_line_width(cr, 1.3);
        GenSetColour(cr, net, 0.9);
        for (double u = 0; u < w; u += 9)
        {
            cairo_move_to(cr, x + u, y);
            cairo_curve_to(cr, x + u + 10, y + h * 0.3, x + u - 10, y + h * 0.7, x + u + 4, y + h);
        }
        for (double v = 0; v < h; v += 9)
        {
            cairo_move_to(cr, x, y + v);
            cairo_curve_to(cr, x + w * 0.3, y + v + 6, x + w * 0.7, y + v - 6, x + w, y + v + 3);
        }
        // Both sets of threads are collected into one path and stroked once, so crossings are not
        // darker than the rest despite the transparency.
        cairo_stroke(cr);
        for (int f = 0; f < (int)(w / 30); ++f)
        {
            cairo_arc(cr, x + random.Unit() * w, y + random.Unit() * h, 5, 0, 2 * M_PI);
            GenSetColour(cr, L(0xE8A040));
            cairo_fill(cr);
        }
    }

    // The foot is at baseY and the post rises by h, with the lantern another 0.16 h on top. The
    // pier passes smaller heights for distant lamps, and the glow shrinks along with them.
    void Lamp(double x, double baseY, double h)
    {
        cairo_set_line_width(cr, h * 0.03 + 2);
        GenSetColour(cr, L(0x2A2A30));
        cairo_move_to(cr, x, baseY);
        cairo_line_to(cr, x, baseY - h);
        cairo_stroke(cr);
        GenRoundedRect(cr, x - h * 0.07, baseY - h - h * 0.16, h * 0.14, h * 0.16, 3);
        GenSetColour(cr, look.mLitWindows ? 0xFFD070 : L(0xD8E0E0));
        cairo_fill(cr);
        if (look.mLitWindows)
        {
            cairo_pattern_t* glow = cairo_pattern_create_radial(x, baseY - h - h * 0.08, 3, x, baseY - h, h * 0.9);
            GenAddStop(glow, 0.0, 0xFFD080, 0.5);
            GenAddStop(glow, 1.0, 0xFFD080, 0.0);
            cairo_set_source(cr, glow);
            cairo_paint(cr);
            cairo_pattern_destroy(glow);
        }
    }

    void Quay()
    {
        double qy = QuayY();
        // True for level 7 alone. The cliff branch returns early, so none of the stonework or
        // harbour goods below are painted there.
        if (qy >= H)
        {
            // A cliff-top view: rocks and grass along the bottom instead of a quay.
            double top = H * 0.84;
            std::vector<double> ys = Ridge(top, 60, 8);
            cairo_move_to(cr, 0, H);
            for (size_t i = 0; i < ys.size(); ++i)
                cairo_line_to(cr, i * W / (ys.size() - 1), ys[i]);
            cairo_line_to(cr, W, H);
            cairo_close_path(cr);
            GenSetColour(cr, L(0x6A7A4A));
            cairo_fill(cr);
            // An angle of -1.4 is almost straight up, which turns these 5000 short strokes into
            // blades of grass.
            Strokes(0, top - 60, W, H - top + 60, 5000, L(0x7A8A50), 0.3, 18, 3, -1.4, 0.9);
            for (int i = 0; i < 60; ++i)
            {
                cairo_arc(cr, random.Unit() * W, top + random.Unit() * (H - top), random.Range(10, 40), 0, 2 * M_PI);
                GenSetColour(cr, L(Jitter(0x8A8070, random, 0.2)));
                cairo_fill(cr);
            }
            for (int i = 0; i < 300; ++i)
            {
                cairo_arc(cr, random.Unit() * W, top + random.Unit() * (H - top), random.Range(2, 5), 0, 2 * M_PI);
                GenSetColour(cr, random.Unit() < 0.5 ? 0xF0E060 : 0xF4F0F0);
                cairo_fill(cr);
            }
            return;
        }
        // Stone wall and the paved top.
        cairo_rectangle(cr, 0, qy, W, H - qy);
        GenSetColour(cr, L(0x8A7C6A));
        cairo_fill(cr);
        // The stones begin below the 40-pixel edge strip. The plain fill above must come first,
        // since it shows through the joints.
        Stones(0, qy + 40, W, H - qy - 40, look.mSnow ? 0xB8BCC4 : 0x9A8C78, 26);
        cairo_rectangle(cr, 0, qy, W, 40);
        GenSetColour(cr, L(look.mSnow ? 0xE8EEF4 : 0xA89A86));
        cairo_fill(cr);
        Strokes(0, qy, W, 40, 900, L(look.mSnow ? 0xE0E8F0 : 0xA09080), 0.2, 16, 3, 0, 0.8);
        // Seaweed and wet stain along the waterline.
        cairo_pattern_t* wet = cairo_pattern_create_linear(0, qy - 4, 0, qy + 40);
        GenAddStop(wet, 0.0, 0x1E2A20, 0.6);
        GenAddStop(wet, 1.0, 0x1E2A20, 0.0);
        cairo_set_source(cr, wet);
        cairo_rectangle(cr, 0, qy - 4, W, 44);
        cairo_fill(cr);
        // Moss and wet patches on the paving.
        for (int i = 0; i < 40; ++i)
        {
            double px = random.Unit() * W, py = qy + 40 + random.Unit() * (H - qy - 40);
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, 1.0, 0.35);
            cairo_arc(cr, 0, 0, random.Range(20, 70), 0, 2 * M_PI);
            // Undoing the flattening before the fill is enough, as the path has already been laid
            // down as a flat ellipse.
            cairo_restore(cr);
            GenSetColour(cr, random.Unit() < 0.5 ? L(0x5A6A3A) : L(0x4A4A50), 0.25);
            cairo_fill(cr);
        }
        // Things on the quay, in three rows that grow toward the viewer.
        for (int row = 0; row < 3; ++row)
        {
            // Objects are 1, 1.35 and 1.7 times their drawn size in the three rows. The rows go
            // from the water's edge to the front so that nearer things cover farther ones.
            double grow = 1.0 + row * 0.35;
            double rowY = qy + 30 + row * (H - qy - 50) / 3.0;
            double x = random.Range(-20, 80);
            while (x < W - 60)
            {
                // One draw decides the object: 26 percent crates, 20 barrels, 14 rope and 14 nets.
                // In the back row the rest is 6 lamps, 10 bollards and 10 lobster pots. In the
                // other rows lamps and bollards fail the row test and all 26 become pots.
                double kind = random.Unit();
                double s = random.Range(60, 100) * grow;
                double baseY = rowY + random.Range(0, 30);
                if (kind < 0.26)
                {
                    Crate(x, baseY - s * 0.8, s);
                    if (random.Unit() < 0.5)
                        Crate(x + s * 0.15, baseY - s * 1.6 + 2, s * 0.8);
                }
                else if (kind < 0.46)
                {
                    Barrel(x + s * 0.4, baseY - s * 0.9, s * 0.75);
                    if (random.Unit() < 0.5)
                        Barrel(x + s * 0.95, baseY - s * 0.85, s * 0.7);
                }
                else if (kind < 0.6)
                    Rope(x + s * 0.5, baseY - s * 0.2, s * 0.45);
                else if (kind < 0.74)
                    Net(x, baseY - s * 0.5, s * 1.6, s * 0.6);
                else if (kind < 0.8 && row == 0)
                    Lamp(x + 20, baseY, random.Range(220, 320));
                else if (kind < 0.9 && row == 0)
                {
                    // A bollard with a mooring line to the water.
                    GenRoundedRect(cr, x, baseY - s * 0.45, s * 0.3, s * 0.45, 8);
                    GenSetColour(cr, L(0x2E2E34));
                    cairo_fill(cr);
                    cairo_set_line_width(cr, 3 + row);
                    GenSetColour(cr, L(0xC8A870));
                    cairo_move_to(cr, x + s * 0.15, baseY - s * 0.35);
                    // The line ends 60 above the quay's edge, over the water, as if it led to a
                    // boat. The later rows may cover its start.
                    cairo_curve_to(cr, x + 60, baseY - 40, x + 120, qy - 30, x + 200, qy - 60);
                    cairo_stroke(cr);
                }
                else
                {
                    // A lobster pot: a wooden frame with netting.
                    GenRoundedRect(cr, x, baseY - s * 0.5, s, s * 0.5, s * 0.2);
                    GenSetColour(cr, L(0x8A6A40));
                    cairo_set_line_width(cr, 3);
                    cairo_stroke_preserve(cr);
                    GenSetColour(cr, L(0x6A5A40), 0.35);
                    cairo_fill(cr);
                    Net(x + 4, baseY - s * 0.45, s - 8, s * 0.4);
                }
                // The step is at least 1.2 times the object's size, so the row always advances and
                // the loop ends.
                x += s * random.Range(1.2, 2.2);
            }
        }
        // Cobbles in the foreground get extra grit.
        Strokes(0, qy + 40, W, H - qy - 40, 3000, L(0x8A7C6A), 0.3, 8, 2, random.Range(-0.5, 0.5), 0.5);
    }

    void Fog()
    {
        if (!look.mFog)
            return;
        double hy = HorizonY();
        cairo_pattern_t* fog = cairo_pattern_create_linear(0, hy - 300, 0, hy + 200);
        GenAddStop(fog, 0.0, look.mHaze, 0.0);
        // The fog is thickest 50 above the horizon, midway between the ends of the gradient. Below
        // it the last value continues, leaving a 10 percent veil on all the nearer water.
        GenAddStop(fog, 0.5, look.mHaze, 0.45);
        GenAddStop(fog, 1.0, look.mHaze, 0.1);
        cairo_set_source(cr, fog);
        cairo_paint(cr);
        cairo_pattern_destroy(fog);
        Strokes(0, hy - 200, W, 400, 600, look.mHaze, 0.1, 120, 14, 0, 0.25);
    }

    void Leaves()
    {
        if (!look.mAutumn && !look.mSnow)
            return;
        // Snow takes precedence if both flags are set, here and in the choice of shape below.
        // Flakes are smaller than leaves, so many more are needed.
        int count = look.mSnow ? 2600 : 700;
        for (int i = 0; i < count; ++i)
        {
            double x = random.Unit() * W, y = random.Unit() * H;
            if (look.mSnow)
            {
                cairo_arc(cr, x, y, random.Range(1.2, 3.5), 0, 2 * M_PI);
                GenSetColour(cr, 0xFFFFFF, random.Range(0.4, 0.9));
            }
            else
            {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // A half turn is enough to give every direction, because an ellipse looks the same
                // when turned by 180 degrees.
                cairo_rotate(cr, random.Range(0, M_PI));
                cairo_scale(cr, 1.0, 0.45);
                cairo_arc(cr, 0, 0, random.Range(3, 7), 0, 2 * M_PI);
                cairo_restore(cr);
                GenSetColour(cr, Jitter(random.Unit() < 0.5 ? 0xC86A2A : 0xD8A040, random, 0.2), 0.85);
            }
            cairo_fill(cr);
        }
    }
};

// A canvas weave and seeded grain over the finished picture.
void Canvas(cairo_surface_t* surface, GenRandom& random)
{
    // Cairo may still hold drawing that has not reached the pixels. It must be flushed before they
    // are touched directly, and the matching mark_dirty call at the end tells cairo that they
    // changed.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y)
    {
        // Rows are found through the stride, since cairo may pad them beyond four bytes per pixel.
        uint32_t* row = (uint32_t*)(data + (size_t)y * stride);
        for (int x = 0; x < w; ++x)
        {
            // Blocks of two by two pixels alternate between 3 lighter and 3 darker, like a
            // chequerboard. At x = 0, y = 2 the two tests differ and the result is +3.
            double weave = ((x % 4 < 2) != (y % 4 < 2)) ? 3.0 : -3.0;
            // Grain of up to 7 either way is added to the weave, so n lies between -10 and 10. The
            // same amount goes to red, green and blue, which changes brightness but not hue, and
            // clamping stops a channel from wrapping round.
            double n = (random.Unit() - 0.5) * 14.0 + weave;
            uint32_t p = row[x];
            int r = std::min(255, std::max(0, (int)((p >> 16) & 255) + (int)n));
            int g = std::min(255, std::max(0, (int)((p >> 8) & 255) + (int)n));
            int b = std::min(255, std::max(0, (int)(p & 255) + (int)n));
            // The pixel is written back fully opaque whatever its alpha was.
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void PaintHarbour(cairo_t* cr, int width, int height, int level, uint32_t seed)
{
    // The same size, level and seed repeat the same picture, because the painter's random sequence
    // is the source of variation in all the steps, including the final grain.
    Painter painter(cr, width, height, level, seed);
    painter.Sky();
    painter.Hills();
    if (level == 5)
        painter.Trees();
    painter.Town();
    if (level == 1 || level == 8)
        painter.Bunting();
    painter.Water();
    // Fog comes after the water and before the boats, so it softens the town and shore but leaves
    // the boats and the foreground clear.
    painter.Fog();
    painter.Boats();
    painter.Pier(PierSide(level));
    painter.Quay();
    if (level == 1)
        painter.Stalls();
    painter.Leaves();
    // A warm light from the sun's side and a soft vignette.
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(width / 2.0, height / 2.0, height * 0.45, width / 2.0, height / 2.0, width * 0.75);
    // Within 0.45 of the height from the centre nothing is darkened; from there a warm brown
    // builds up to 35 percent at 0.75 of the width.
    GenAddStop(vignette, 0.0, 0x000000, 0.0);
    GenAddStop(vignette, 1.0, 0x1A0E06, 0.35);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    // This has to be the last step. It changes the finished pixels in place, and anything drawn
    // later would lie on top of the canvas texture.
    Canvas(cairo_get_target(cr), painter.random);
}

// The titles are matched to the cases of LookFor by position, as are the level numbers tested in
// PaintHarbour and PierSide.
const GenLevelTheme kHarbourTheme = {
    "harbour",
    "Harbour",
    {"Morning Quay", "Noon Fish Market", "Sunset Sails", "Evening Lanterns", "Moonlit Moorings", "Autumn Squall",
     "Winter Harbour", "Lighthouse Point", "Spring Regatta", "Foggy Dawn"},
    PaintHarbour,
};

// Registers the theme as number 0 while static objects are being constructed. It follows
// kHarbourTheme in the file, so the theme is ready by then.
GenLevelThemeRegistration sHarbour(0, kHarbourTheme);
} // namespace
