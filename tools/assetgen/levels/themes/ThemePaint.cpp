/*
 * Implements the painter that draws level backdrops, from colour helpers up to whole skies, houses
 * and trees. Scene methods take design units, which the constructor maps to pixels with one scale,
 * and draw into an image surface the painter owns. Base colours usually pass through Lit for tint
 * and haze and then through Shaded for the dark sides. Shapes draw from one seeded random
 * sequence, while the noise functions hash coordinates and use up no draws. Hatch, Reflect and the
 * texture passes read pixels back, so their result depends on what was painted before. Finish adds
 * the last strokes, evens out the texture and copies the picture to the caller's context.
 */
#include "tools/assetgen/levels/themes/ThemePaint.h"

#include <math.h>
#include <string.h>

#include <algorithm>

namespace
{
double Clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Multiplies two colours channel by channel, so 0xFF leaves a channel unchanged and smaller values
// darken it. Adding 127 rounds the division: 0xE0 times 0xF4 is 54656, which gives 214.
unsigned Multiply(unsigned a, unsigned b)
{
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= ((((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) + 127) / 255) << shift;
    return out;
}

// Mixes the bits so that neighbouring inputs give unrelated outputs. The same input always gives
// the same output, which lets the noise be computed again at any point without storing it. Zero
// maps to zero.
uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Smooth value noise on a lattice of `cell` pixels, values -1..1.
class Noise2D
{
public:
    Noise2D(int width, int height, double cell, uint32_t seed) : mCell(cell)
    {
        // The extra cells hold the right and lower neighbours that At reads near the far edges.
        // Width 1000 with cell 90 gives 14 columns, and x = 999 reads columns 11 and 12.
        mGridW = (int)(width / cell) + 3;
        mGridH = (int)(height / cell) + 3;
        mValues.resize((size_t)mGridW * mGridH);
        // The low 16 bits are mapped so that 0 becomes -1 and 65535 becomes 1.
        for (size_t i = 0; i < mValues.size(); ++i)
            mValues[i] = (float)((Hash(seed + (uint32_t)i * 2654435761u) & 0xFFFF) / 32767.5 - 1.0);
    }
    float At(double x, double y) const
    {
        double gx = x / mCell, gy = y / mCell;
        int ix = (int)gx, iy = (int)gy;
        double fx = gx - ix, fy = gy - iy;
        // This curve is flat at 0 and 1, so the slope does not jump from one cell to the next and
        // the lattice leaves no creases. A fraction of 0.25 becomes about 0.16.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const float* row0 = &mValues[(size_t)iy * mGridW + ix];
        const float* row1 = row0 + mGridW;
        double a = row0[0] + (row0[1] - row0[0]) * fx;
        double b = row1[0] + (row1[1] - row1[0]) * fx;
        return (float)(a + (b - a) * fy);
    }

private:
    double mCell;
    int mGridW, mGridH;
    std::vector<float> mValues;
};

// Value noise at lattice coordinates (no stored grid), values -1..1.
inline float HashNoise(double u, double v, uint32_t seed)
{
    // floor is needed rather than a plain cast because the rotated coordinates in FinishPixels can
    // be negative: -0.3 must fall in cell -1 with fraction 0.7.
    double fu = floor(u), fv = floor(v);
    int iu = (int)fu, iv = (int)fv;
    double tu = u - fu, tv = v - fv;
    tu = tu * tu * (3 - 2 * tu);
    tv = tv * tv * (3 - 2 * tv);
    // A corner's value depends only on its lattice point and the seed, so cells that share a
    // corner agree on it and the noise has no seams.
    auto corner = [seed](int a, int b)
    { return (float)((Hash(seed ^ ((uint32_t)a * 73856093u) ^ ((uint32_t)b * 19349663u)) & 0xFFFF) / 32767.5 - 1.0); };
    float c00 = corner(iu, iv), c10 = corner(iu + 1, iv), c01 = corner(iu, iv + 1), c11 = corner(iu + 1, iv + 1);
    double a = c00 + (c10 - c00) * tu, b = c01 + (c11 - c01) * tu;
    return (float)(a + (b - a) * tv);
}

// 1D fractal noise for ridges, values roughly -1..1.
double Noise1D(double x, uint32_t seed)
{
    // Adds five layers, each with half the strength of the one before and about twice the detail.
    // Dividing by the summed strengths, 1.9375, brings the result back to the range of one layer.
    double sum = 0, amp = 1, norm = 0;
    for (int octave = 0; octave < 5; ++octave)
    {
        int ix = (int)floor(x);
        double f = x - ix;
        f = f * f * (3 - 2 * f);
        double a = (Hash(seed + (uint32_t)ix * 374761393u + octave * 668265263u) & 0xFFFF) / 32767.5 - 1.0;
        double b = (Hash(seed + (uint32_t)(ix + 1) * 374761393u + octave * 668265263u) & 0xFFFF) / 32767.5 - 1.0;
        sum += amp * (a + (b - a) * f);
        norm += amp;
        amp *= 0.5;
        // A factor slightly off 2 keeps the lattice points of the layers from falling on the same
        // places.
        x *= 2.03;
    }
    return sum / norm;
}
} // namespace

// Luminance std dev wanted in any number-sized window of a finished picture.
const double kThemeTextureTarget = 20.5;

// Gives each mix of seed, level and salt its own repeatable start value. The products wrap around
// in unsigned arithmetic, which is well defined.
uint32_t ThemeSeed(uint32_t seed, int level, uint32_t salt)
{
    return Hash(seed * 0x9E3779B9u + (uint32_t)level * 0x85EBCA6Bu + salt);
}

// Sets common values first and lets each case override some of them. A case that leaves a field
// out keeps the default: noon, for instance, keeps light direction 1 and cloud kind 0.
ThemeLight ThemeLightPreset(ThemeTime time)
{
    ThemeLight l;
    l.mSunRadius = 46;
    l.mNight = false;
    // Clouds paints streaks for kind 1 and puffs for the others. Kind 2 also hides the sun, gives
    // the most and largest puffs and switches the lamps on; kind 3 gives the fewest clouds.
    l.mCloudKind = 0;
    l.mCloud = 0xFFFFFF;
    l.mCloudShade = 0xB9C6D8;
    // Houses, roofs and figures treat 1 as light from the right and -1 as light from the left.
    l.mLightDir = 1;
    switch (time)
    {
    case kThemeDawn:
        l.mSkyTop = 0x5A6E9E, l.mSkyMid = 0xC9A3B8, l.mSkyLow = 0xF4C7A0, l.mSun = 0xFFE2B0;
        // mSunX is in design units, while mSunY is a share of the horizon height: 0.92 puts the
        // sun just above the horizon.
        l.mSunX = 520, l.mSunY = 0.92, l.mTint = 0xF4D9D2, l.mShadow = 0x4A4870, l.mHaze = 0xDDB9B5;
        l.mHazeAmount = 0.55, l.mLightDir = -1, l.mCloudKind = 1, l.mCloud = 0xF7D2C4, l.mCloudShade = 0x9C7F9E;
        break;
    case kThemeMorning:
        l.mSkyTop = 0x5C8FCF, l.mSkyMid = 0x9CC4E6, l.mSkyLow = 0xE6EEDF, l.mSun = 0xFFF6D8;
        l.mSunX = 1620, l.mSunY = 0.35, l.mTint = 0xFFF8EA, l.mShadow = 0x46577A, l.mHaze = 0xC6D8E6;
        l.mHazeAmount = 0.5;
        break;
    case kThemeNoon:
        l.mSkyTop = 0x3F7FD0, l.mSkyMid = 0x7FB3E8, l.mSkyLow = 0xCFE4F2, l.mSun = 0xFFFFF0;
        l.mSunX = 1100, l.mSunY = 0.12, l.mSunRadius = 36, l.mTint = 0xFFFFFF, l.mShadow = 0x3E4A66;
        l.mHaze = 0xBFD6EC, l.mHazeAmount = 0.45;
        break;
    case kThemeAfternoon:
        l.mSkyTop = 0x5B8CC0, l.mSkyMid = 0xA8C6DA, l.mSkyLow = 0xEDE2C6, l.mSun = 0xFFF2D0;
        l.mSunX = 380, l.mSunY = 0.3, l.mTint = 0xFFF1DA, l.mShadow = 0x51506E, l.mHaze = 0xD6D6CF;
        l.mHazeAmount = 0.5, l.mLightDir = -1, l.mCloudKind = 3;
        break;
    case kThemeGolden:
        l.mSkyTop = 0x6E8BB5, l.mSkyMid = 0xE9C38E, l.mSkyLow = 0xF7D78E, l.mSun = 0xFFE9A8;
        l.mSunX = 1500, l.mSunY = 0.7, l.mSunRadius = 54, l.mTint = 0xFFE0B0, l.mShadow = 0x5E4A6A;
        l.mHaze = 0xEBC997, l.mHazeAmount = 0.5, l.mCloudKind = 1, l.mCloud = 0xFCE2B8, l.mCloudShade = 0xB98E86;
        break;
    case kThemeSunset:
        l.mSkyTop = 0x3E3F78, l.mSkyMid = 0xD0707A, l.mSkyLow = 0xF5A35A, l.mSun = 0xFFD27A;
        l.mSunX = 700, l.mSunY = 0.93, l.mSunRadius = 64, l.mTint = 0xF7B98F, l.mShadow = 0x3C2F55;
        l.mHaze = 0xD9897A, l.mHazeAmount = 0.55, l.mLightDir = -1, l.mCloudKind = 1, l.mCloud = 0xF59B7A;
        l.mCloudShade = 0x7A4D78;
        break;
    case kThemeDusk:
        l.mSkyTop = 0x1F2A55, l.mSkyMid = 0x58508A, l.mSkyLow = 0xC7879A, l.mSun = 0xF6E6C8;
        l.mSunX = 1700, l.mSunY = 0.3, l.mSunRadius = 22, l.mTint = 0xAFA6D0, l.mShadow = 0x2A2648;
        // Dusk counts as night too, so it gets stars, lamps and lit windows although its sky is
        // still coloured.
        l.mHaze = 0x8C7FA8, l.mHazeAmount = 0.5, l.mNight = true, l.mCloudKind = 1, l.mCloud = 0x9B7FA8;
        l.mCloudShade = 0x4A3F6A;
        break;
    case kThemeNight:
        l.mSkyTop = 0x0E1838, l.mSkyMid = 0x1F3366, l.mSkyLow = 0x3F5A8A, l.mSun = 0xF4F0D8;
        l.mSunX = 420, l.mSunY = 0.22, l.mSunRadius = 40, l.mTint = 0x8E9ECA, l.mShadow = 0x1A2040;
        l.mHaze = 0x34496E, l.mHazeAmount = 0.45, l.mNight = true, l.mCloudKind = 3, l.mCloud = 0x5A6C96;
        l.mCloudShade = 0x2A3558, l.mLightDir = -1;
        break;
    case kThemeOvercast:
        l.mSkyTop = 0x7D8794, l.mSkyMid = 0xA3ABB3, l.mSkyLow = 0xC7CBC9, l.mSun = 0xE8E8E0;
        // A height of 5 fails the test against 1.05 in Sky, so no sun is drawn.
        l.mSunX = 900, l.mSunY = 5, l.mTint = 0xE2E4E2, l.mShadow = 0x5B6068, l.mHaze = 0xB5BAC0;
        l.mHazeAmount = 0.55, l.mCloudKind = 2, l.mCloud = 0xC4C9CC, l.mCloudShade = 0x7E858E;
        break;
    case kThemeMist:
    // An unknown time falls through to the mist values, so the light is filled in completely
    // either way.
    default:
        l.mSkyTop = 0xB0BEC6, l.mSkyMid = 0xD3D7D0, l.mSkyLow = 0xE6E2D3, l.mSun = 0xFFF4D8;
        l.mSunX = 1250, l.mSunY = 0.45, l.mSunRadius = 50, l.mTint = 0xF0EEE8, l.mShadow = 0x7A8088;
        l.mHaze = 0xDCDDD6, l.mHazeAmount = 0.75, l.mCloudKind = 3, l.mCloud = 0xF2F0EA, l.mCloudShade = 0xAEB4B8;
        break;
    }
    return l;
}

// A size below 1 is raised to 1, so the surface and the scale stay usable. mSeed is kept beside
// the random sequence because the noise needs a value that does not change with each draw.
ThemePainter::ThemePainter(int width, int height, uint32_t seed, const ThemeLight& light)
    : mWidth(std::max(1, width)), mHeight(std::max(1, height)), mSeed(seed), mRandom(seed), mLight(light)
{
    // The scale comes from the width alone and the design height follows from it, so a taller
    // picture shows more height instead of stretched shapes.
    mScale = mWidth / kDesignWidth;
    mDesignHeight = mHeight / mScale;
    // This format still uses four bytes per pixel with the top one unused, and the code that reads
    // pixels relies on that.
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, mWidth, mHeight);
    mCr = cairo_create(mSurface);
    cairo_scale(mCr, mScale, mScale);
    cairo_set_line_cap(mCr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(mCr, CAIRO_LINE_JOIN_ROUND);
    // Covers the whole surface at once, so a spot that no later shape reaches is not left black.
    GenSetColour(mCr, light.mSkyLow);
    cairo_paint(mCr);
}

// The context holds a reference to the surface, so the pixels can only go once both have been
// released.
ThemePainter::~ThemePainter()
{
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

// Tints the colour first and then fades it towards the haze. Depth runs from 0 near to 1 far and
// is clamped; with a haze amount of 0.5, depth 0.5 mixes in a quarter of the haze.
unsigned ThemePainter::Lit(unsigned base, double depth) const
{
    return GenMix(Multiply(base, mLight.mTint), mLight.mHaze, Clamp01(depth) * mLight.mHazeAmount);
}

// Expects a colour that has been through Lit already, since it adds neither tint nor haze.
unsigned ThemePainter::Shaded(unsigned litColour, double amount) const
{
    return GenMix(litColour, mLight.mShadow, amount);
}

unsigned ThemePainter::Sample(double x, double y)
{
    // Drawing may still be pending inside cairo, and only a flush makes the bytes current.
    cairo_surface_flush(mSurface);
    // A point outside the picture takes the nearest edge pixel instead of reading past the buffer.
    int px = std::min(mWidth - 1, std::max(0, (int)(x * mScale)));
    int py = std::min(mHeight - 1, std::max(0, (int)(y * mScale)));
    const uint8_t* data = cairo_image_surface_get_data(mSurface);
    int stride = cairo_image_surface_get_stride(mSurface);
    uint32_t v;
    memcpy(&v, data + (size_t)py * stride + px * 4, 4);
    return v & 0xFFFFFF;
}

// Fills the whole canvas and not just the part above the horizon, so it erases earlier work and
// must be the first scene call. Stars, sun and clouds follow in that order so that each can cover
// the one before.
void ThemePainter::Sky(double horizon)
{
    const ThemeLight& l = mLight;
    // Past its last stop a gradient keeps its end colour, so everything under the horizon starts
    // out as mSkyLow.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, horizon);
    GenAddStop(gradient, 0, l.mSkyTop);
    GenAddStop(gradient, 0.62, l.mSkyMid);
    GenAddStop(gradient, 1, l.mSkyLow);
    cairo_set_source(mCr, gradient);
    cairo_rectangle(mCr, 0, 0, Width(), Height());
    cairo_fill(mCr);
    cairo_pattern_destroy(gradient);

    if (l.mNight)
        Stars(horizon * 0.8, 420);
    double sunY = l.mSunY * horizon;
    // Skips the sun when it would be well under the horizon or when the overcast cloud kind hides
    // it.
    if (l.mSunY < 1.05 && l.mCloudKind != 2)
    {
        double r = l.mSunRadius;
        // The glow fades out at nine radii: a sun of radius 46 lights the sky up to 414 units
        // away.
        cairo_pattern_t* glow = cairo_pattern_create_radial(l.mSunX, sunY, r * 0.5, l.mSunX, sunY, r * 9);
        GenAddStop(glow, 0, l.mSun, 0.55);
        GenAddStop(glow, 0.3, l.mSun, 0.18);
        GenAddStop(glow, 1, l.mSun, 0);
        cairo_set_source(mCr, glow);
        cairo_rectangle(mCr, 0, 0, Width(), horizon + 20);
        cairo_fill(mCr);
        cairo_pattern_destroy(glow);
        Colour(l.mSun);
        cairo_arc(mCr, l.mSunX, sunY, r, 0, 2 * M_PI);
        cairo_fill(mCr);
        if (l.mNight)
        {
            // Craters on the moon.
            for (int i = 0; i < 6; ++i)
            {
                Colour(GenShade(l.mSun, -0.12), 0.6);
                cairo_arc(mCr, l.mSunX + R(-0.6, 0.6) * r, sunY + R(-0.6, 0.6) * r, R(0.08, 0.22) * r, 0, 2 * M_PI);
                cairo_fill(mCr);
            }
        }
    }
    Clouds(0, horizon * 0.92, l.mCloudKind == 2 ? 26 : (l.mCloudKind == 3 ? 7 : 14));
    // Brush strokes through the whole sky: the painter's hand and places for numbers to hide.
    double area = Width() * horizon;
    // Each pass reads its colours from the picture the previous pass left, so the strokes build up
    // in layers from long to short. A sky of 2000 by 500 units gets 2000, 1111 and 1428 strokes.
    Hatch(0, 0, Width(), horizon, (int)(area / 500), 110, 14, 0.0, 0.12, 0.11);
    Hatch(0, 0, Width(), horizon, (int)(area / 900), 50, 6, 0.1, 0.2, 0.12);
    Hatch(0, 0, Width(), horizon, (int)(area / 700), 24, 9, -0.1, 0.3, 0.13);
}

void ThemePainter::Stars(double bottom, int count)
{
    for (int i = 0; i < count; ++i)
    {
        double x = R(0, Width()), y = R(0, bottom);
        double r = R(0.8, 2.6);
        Colour(0xFFF8E0, R(0.4, 0.95));
        cairo_arc(mCr, x, y, r, 0, 2 * M_PI);
        cairo_fill(mCr);
        // Only the largest stars, about one in six, get a small cross of light.
        if (r > 2.3)
        {
            cairo_set_line_width(mCr, 0.8);
            Colour(0xFFF8E0, 0.5);
            cairo_move_to(mCr, x - 7, y);
            cairo_line_to(mCr, x + 7, y);
            cairo_move_to(mCr, x, y - 7);
            cairo_line_to(mCr, x, y + 7);
            cairo_stroke(mCr);
        }
    }
}

// Scatters clouds between top + 40 and bottom. Cloud kind 1 takes the streak branch and skips the
// rest; other kinds are built from round puffs.
void ThemePainter::Clouds(double top, double bottom, int count)
{
    const ThemeLight& l = mLight;
    for (int c = 0; c < count; ++c)
    {
        double cx = R(-100, Width() + 100), cy = R(top + 40, bottom);
        // Clouds grow from about 0.45 near the top to 1.25 at the bottom. The lower limit of 1
        // avoids dividing by zero when top and bottom meet.
        double scale = 0.45 + 0.8 * (cy - top) / std::max(1.0, bottom - top);
        if (l.mCloudKind == 1)
        {
            // Long streaks lit from below.
            double len = R(300, 800) * scale, th = R(14, 34) * scale;
            for (int k = 0; k < 5; ++k)
            {
                double ox = R(-0.3, 0.3) * len, oy = R(-1, 1) * th;
                // The circle and its gradient are both defined under the same stretch, so the fade
                // follows the ellipse. That is why the fill happens before the restore.
                cairo_save(mCr);
                cairo_translate(mCr, cx + ox, cy + oy);
                cairo_scale(mCr, len * R(0.4, 0.7), th);
                cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
                // Starting with the shade colour gives three dark and two light blobs per streak.
                unsigned col = k % 2 ? l.mCloud : l.mCloudShade;
                GenAddStop(g, 0, col, 0.75);
                GenAddStop(g, 0.7, col, 0.35);
                GenAddStop(g, 1, col, 0);
                cairo_set_source(mCr, g);
                cairo_arc(mCr, 0, 0, 1, 0, 2 * M_PI);
                cairo_fill(mCr);
                cairo_pattern_destroy(g);
                cairo_restore(mCr);
            }
            continue;
        }
        double size = (l.mCloudKind == 2 ? R(90, 200) : R(40, 100)) * scale;
        int puffs = I(6, 13);
        double spread = size * R(2.2, 3.6);
        // Shade first (lower), then lit puffs above it.
        for (int pass = 0; pass < 2; ++pass)
        {
            // Restarting a local generator with the same seed gives both passes identical puffs,
            // so each lit puff sits over its own shade. The painter's shared sequence would place
            // them differently in each pass.
            GenRandom local(mSeed + c * 7919u);
            for (int p = 0; p < puffs; ++p)
            {
                // Runs from -0.5 to 0.5 along the cloud. The bulge below is 1 in the middle and 0
                // at the ends, which makes the middle puffs higher and larger; t = 0.25 gives
                // 0.75.
                double t = p / (double)std::max(1, puffs - 1) - 0.5;
                double px = cx + t * spread + (local.Unit() - 0.5) * size * 0.6;
                double bulge = 1 - 4 * t * t;
                double py = cy - bulge * size * 0.55 + (local.Unit() - 0.5) * size * 0.3;
                double r = size * (0.45 + 0.5 * bulge) * (0.75 + 0.4 * local.Unit());
                double oy = pass == 0 ? r * 0.25 : -r * 0.08;
                // The two minus signs cancel, so the lit puffs shift towards the light by a tenth
                // of their radius.
                double ox = pass == 0 ? 0 : -l.mLightDir * -r * 0.1;
                unsigned col = pass == 0 ? l.mCloudShade : l.mCloud;
                cairo_pattern_t* g = cairo_pattern_create_radial(px + ox, py + oy, r * 0.2, px + ox, py + oy, r);
                GenAddStop(g, 0, col, pass == 0 ? 0.8 : 0.85);
                GenAddStop(g, 0.75, col, pass == 0 ? 0.6 : 0.55);
                GenAddStop(g, 1, col, 0);
                cairo_set_source(mCr, g);
                cairo_arc(mCr, px + ox, py + oy, r, 0, 2 * M_PI);
                cairo_fill(mCr);
                cairo_pattern_destroy(g);
            }
        }
    }
}

// Paints a mountain range from a fractal outline down to the bottom of the picture, so farther
// ranges must be painted first. The outline is kept in ys, which the slope strokes and the snow
// use again. A snowLine of 0 or less means no snow.
void ThemePainter::Ridge(double baseY, double amplitude, double roughness, unsigned colour, double depth,
                         double snowLine)
{
    // One draw from the shared sequence sets the noise seed, so several ridges in one picture get
    // different outlines.
    uint32_t seed = (uint32_t)mRandom.Next() * 31u + 17u;
    double step = 6;
    // Two extra points carry the outline past the right edge, whatever the remainder of the
    // division.
    int n = (int)(Width() / step) + 2;
    std::vector<double> ys(n);
    for (int i = 0; i < n; ++i)
    {
        double x = i * step;
        // roughness is the number of broad noise cells across the picture. Negative values are
        // mirrored around the power step below because pow has no real result for a negative base
        // with a fractional exponent.
        double v = Noise1D(x / (Width() / roughness), seed);
        // Sharpen peaks.
        v = v >= 0 ? pow(v, 0.8) : -pow(-v, 1.2);
        ys[i] = baseY - v * amplitude * 1.6;
    }
    unsigned lit = Lit(colour, depth);
    unsigned low = Lit(GenShade(colour, -0.15), depth * 0.8);
    cairo_new_path(mCr);
    cairo_move_to(mCr, 0, Height() + 2);
    for (int i = 0; i < n; ++i)
        cairo_line_to(mCr, i * step, ys[i]);
    cairo_line_to(mCr, Width() + 2, Height() + 2);
    cairo_close_path(mCr);
    // The fill below uses up the path, and the clip needs the same outline again.
    cairo_path_t* path = cairo_copy_path(mCr);
    // As y grows downwards, the smallest value is the highest peak.
    double top = *std::min_element(ys.begin(), ys.end());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, baseY + amplitude * 2);
    GenAddStop(g, 0, lit);
    GenAddStop(g, 1, low);
    cairo_set_source(mCr, g);
    cairo_fill(mCr);
    cairo_pattern_destroy(g);

    cairo_save(mCr);
    cairo_new_path(mCr);
    cairo_append_path(mCr, path);
    // Keeps the strokes and the snow inside the mountain, so none of them spill into the sky.
    cairo_clip(mCr);
    // Slope light: strokes running down the faces, lighter where the face turns to the light.
    int strokes = (int)(Width() / 3);
    for (int s = 0; s < strokes; ++s)
    {
        // Leaving out the first and last points gives every sample a neighbour on both sides.
        int i = I(1, n - 2);
        // Slope over two steps, 12 units. Positive means the ridge falls to the right, because y
        // points down.
        double slope = (ys[i + 1] - ys[i - 1]) / (2 * step);
        double facing = -slope * mLight.mLightDir; // > 0: faces the light
        double x = i * step + R(-step, step);
        double y = ys[i] + R(0, amplitude * 2.2);
        double len = R(30, 90);
        unsigned col = facing > 0 ? GenShade(lit, 0.12 + 0.1 * std::min(1.0, facing))
                                  : Shaded(lit, 0.2 + 0.15 * std::min(1.0, -facing));
        Colour(col, 0.45);
        cairo_set_line_width(mCr, R(3, 8));
        // Makes each stroke run downhill, to the right on a face that falls to the right.
        double dir = slope > 0 ? 1 : -1;
        cairo_move_to(mCr, x, y);
        cairo_line_to(mCr, x + dir * len * 0.5, y + len);
        cairo_stroke(mCr);
    }
    if (snowLine > 0)
    {
        unsigned snow = Lit(0xF4F6FA, depth * 0.7);
        // The snow shape starts above the picture and ends at a wavy lower edge; the clip trims it
        // to the mountain, so only that edge has to be worked out.
        cairo_new_path(mCr);
        cairo_move_to(mCr, 0, -10);
        for (int i = 0; i < n; ++i)
        {
            // Noise moves the edge by up to 60 units, and lower parts of the ridge push it further
            // down: a point 100 below the highest peak lowers it by 30.
            double sl = snowLine + 60 * Noise1D(i * step / 40.0, seed + 5) + (ys[i] - top) * 0.3;
            cairo_line_to(mCr, i * step, sl);
        }
        cairo_line_to(mCr, Width(), -10);
        cairo_close_path(mCr);
        Colour(snow, 0.92);
        cairo_fill(mCr);
        for (int s = 0; s < strokes / 2; ++s)
        {
            int i = I(1, n - 2);
            double slope = (ys[i + 1] - ys[i - 1]) / (2 * step);
            double x = i * step, y = ys[i] + R(0, std::max(10.0, snowLine - ys[i] + 40));
            // Skips strokes that would fall well below the snow, where they would show as loose
            // white marks.
            if (y > snowLine + 60)
                continue;
            Colour(-slope * mLight.mLightDir > 0 ? GenShade(snow, 0.3) : Shaded(snow, 0.35), 0.5);
            cairo_set_line_width(mCr, R(2, 6));
            double dir = slope > 0 ? 1 : -1;
            cairo_move_to(mCr, x, y);
            cairo_line_to(mCr, x + dir * 20, y + 40);
            cairo_stroke(mCr);
        }
    }
    cairo_restore(mCr);
    // A copied path belongs to the caller and has to be freed here.
    cairo_path_destroy(path);
}

// Paints a soft line of hills and fills everything below it, so far hills must come before near
// ones. Three sine waves with weights 0.6, 0.3 and 0.1 add up to at most 1, which keeps the line
// within amplitude of baseY.
void ThemePainter::Hills(double baseY, double amplitude, unsigned colour, double depth, int waves)
{
    // Random phases make every call give a different line, even with the same arguments.
    double phase[3] = {R(0, 6.28), R(0, 6.28), R(0, 6.28)};
    // waves is the number of full periods of the main sine across the picture. The other two use
    // the factors 2.3 and 5.1, so the shape does not repeat with it.
    double freq = waves * 2 * M_PI / Width();
    cairo_new_path(mCr);
    cairo_move_to(mCr, 0, Height() + 2);
    for (double x = 0; x <= Width() + 8; x += 8)
    {
        double v = 0.6 * sin(x * freq + phase[0]) + 0.3 * sin(x * freq * 2.3 + phase[1]) +
                   0.1 * sin(x * freq * 5.1 + phase[2]);
        cairo_line_to(mCr, x, baseY - v * amplitude);
    }
    cairo_line_to(mCr, Width() + 8, Height() + 2);
    cairo_close_path(mCr);
    unsigned lit = Lit(colour, depth);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amplitude, 0, baseY + amplitude * 2);
    GenAddStop(g, 0, GenShade(lit, 0.08));
    GenAddStop(g, 1, Shaded(lit, 0.25));
    cairo_set_source(mCr, g);
    // The path is kept because the clip below uses the same outline.
    cairo_fill_preserve(mCr);
    cairo_pattern_destroy(g);
    cairo_save(mCr);
    cairo_clip(mCr);
    // The clip is needed since the hatched rectangle starts at the highest possible crest and
    // would otherwise mark the sky above the hollows.
    Hatch(0, baseY - amplitude, Width(), std::min(Height(), baseY + amplitude * 3), (int)(Width() / 4), 40, 6, -0.2,
          0.5, 0.12);
    cairo_restore(mCr);
}

// Takes finished colours and does not call Lit, so the caller has to light them first. With y at
// or below the bottom edge, Hatch returns without strokes.
void ThemePainter::Ground(double y, unsigned topColour, unsigned bottomColour)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, Height());
    GenAddStop(g, 0, topColour);
    GenAddStop(g, 1, bottomColour);
    cairo_set_source(mCr, g);
    cairo_rectangle(mCr, 0, y, Width(), Height() - y + 2);
    cairo_fill(mCr);
    cairo_pattern_destroy(g);
    Hatch(0, y, Width(), Height(), (int)(Width() * (Height() - y) / 500), 46, 7, 0.05, 0.4, 0.14);
}

// Lays down the plain water colour, mixed 45 percent with the low sky at the far edge. Reflect
// goes on top of it, so Water must be called first.
void ThemePainter::Water(double y0, double y1, unsigned colour)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    GenAddStop(g, 0, GenMix(Lit(colour, 0.3), mLight.mSkyLow, 0.45));
    GenAddStop(g, 1, Lit(colour, 0));
    cairo_set_source(mCr, g);
    cairo_rectangle(mCr, 0, y0, Width(), y1 - y0);
    cairo_fill(mCr);
    cairo_pattern_destroy(g);
}

// Mirrors the strip of the same height above y0 into the water and adds ripples. It shows only
// what is painted by now, so the scene above has to be finished and whatever should not be
// mirrored has to wait.
void ThemePainter::Reflect(double y0, double y1, double strength)
{
    double h = y1 - y0;
    int pw = mWidth, ph = std::max(1, (int)(h * mScale));
    cairo_surface_flush(mSurface);
    // The strip is copied to a surface of its own, so the picture is never painted onto itself.
    cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pw, ph);
    cairo_t* bc = cairo_create(band);
    // Shifts the picture so that the strip's first row lands at 0. With y0 = 900 and h = 200 it
    // copies 700 to 900.
    cairo_set_source_surface(bc, mSurface, 0, -(y0 - h) * mScale);
    cairo_paint(bc);
    cairo_destroy(bc);
    cairo_save(mCr);
    cairo_rectangle(mCr, 0, y0, Width(), h);
    cairo_clip(mCr);
    cairo_translate(mCr, 0, y0 + h);
    // The negative scale turns the strip upside down, so its last row, next to the bank, touches
    // the waterline. Dividing by mScale returns the copied pixels to design units.
    cairo_scale(mCr, 1 / mScale, -1 / mScale);
    cairo_set_source_surface(mCr, band, 0, 0);
    cairo_paint_with_alpha(mCr, strength);
    cairo_restore(mCr);
    cairo_surface_destroy(band);
    // Ripples: horizontal dashes, light and dark.
    unsigned sky = Lit(mLight.mSkyLow, 0);
    int count = (int)(Width() * h / 260);
    for (int i = 0; i < count; ++i)
    {
        double y = R(y0, y1);
        // Runs from 0 at the far bank to 1 at the near edge. Ripples grow with it, from 0.4 to 1.4
        // in length and 0.5 to 1.5 in thickness, which gives the water its depth.
        double t = (y - y0) / std::max(1.0, h);
        double x = R(0, Width());
        double len = R(20, 90) * (0.4 + t);
        Colour(i % 2 ? GenShade(sky, 0.2) : Shaded(sky, 0.5), R(0.2, 0.5));
        cairo_set_line_width(mCr, R(1.5, 4) * (0.5 + t));
        cairo_move_to(mCr, x, y);
        cairo_line_to(mCr, x + len, y);
        cairo_stroke(mCr);
    }
}

// Divides the rectangle into cols by rows cells and centres one window in each. frame must be lit
// by the caller, since only the glass and extras are lit here.
void ThemePainter::Windows(double x, double y, double w, double h, int cols, int rows, unsigned frame, double depth,
                           bool arched)
{
    if (cols <= 0 || rows <= 0)
        return;
    double cw = w / cols, rh = h / rows;
    // A window takes half its cell's width, which leaves a quarter on each side. In a cell 60 wide
    // the glass is 30, and the shutters reach 12.6 into margins of 15, so neighbours do not touch.
    double ww = cw * 0.5, wh = rh * 0.58;
    bool night = mLight.mNight;
    unsigned glass = Lit(GenMix(0x35465A, mLight.mSkyMid, 0.35), depth);
    unsigned glow = 0xFFD27A;
    // Chosen once per call, so all the windows of one block match.
    bool shutters = Chance(0.5);
    unsigned shutter = Lit(Pick({0x3F6E5A, 0x7A3B2E, 0x4A6A8E, 0x6E5A3A, 0x8A9A5A}), depth);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            double wx = x + c * cw + (cw - ww) / 2, wy = y + r * rh + (rh - wh) / 2;
            // Windows are lit only under a night light, and then a little over half of them.
            bool lit = night && Chance(0.55);
            cairo_new_path(mCr);
            if (arched)
            {
                cairo_move_to(mCr, wx, wy + wh);
                // The straight sides stop half a window width below the top, where the half circle
                // takes over.
                cairo_line_to(mCr, wx, wy + ww / 2);
                cairo_arc(mCr, wx + ww / 2, wy + ww / 2, ww / 2, M_PI, 2 * M_PI);
                cairo_line_to(mCr, wx + ww, wy + wh);
                cairo_close_path(mCr);
            }
            else
                cairo_rectangle(mCr, wx, wy, ww, wh);
            Colour(lit ? GenMix(glow, 0xFFF0C0, R(0, 0.5)) : GenShade(glass, R(-0.15, 0.15)));
            cairo_fill_preserve(mCr);
            Colour(frame);
            cairo_set_line_width(mCr, std::max(1.0, ww * 0.1));
            cairo_stroke(mCr);
            // Cross bars and a sill.
            cairo_set_line_width(mCr, std::max(0.8, ww * 0.06));
            cairo_move_to(mCr, wx + ww / 2, wy + (arched ? ww * 0.2 : 0));
            cairo_line_to(mCr, wx + ww / 2, wy + wh);
            cairo_move_to(mCr, wx, wy + wh * 0.45);
            cairo_line_to(mCr, wx + ww, wy + wh * 0.45);
            cairo_stroke(mCr);
            Colour(Shaded(frame, 0.3));
            cairo_rectangle(mCr, wx - ww * 0.1, wy + wh, ww * 1.2, std::max(1.5, wh * 0.07));
            cairo_fill(mCr);
            // Daytime only, and not for every window, so the panes do not all look alike.
            if (!lit && !night && Chance(0.6))
            {
                // A glint of sky.
                Colour(GenShade(glass, 0.35), 0.6);
                cairo_move_to(mCr, wx + ww * 0.15, wy + wh * 0.4);
                cairo_line_to(mCr, wx + ww * 0.4, wy + wh * 0.1);
                cairo_set_line_width(mCr, std::max(1.0, ww * 0.08));
                cairo_stroke(mCr);
            }
            // Arched windows get no shutters, as the rectangles drawn here would not fit the
            // curve.
            if (shutters && !arched)
            {
                Colour(shutter);
                cairo_rectangle(mCr, wx - ww * 0.42, wy, ww * 0.36, wh);
                cairo_rectangle(mCr, wx + ww * 1.06, wy, ww * 0.36, wh);
                cairo_fill(mCr);
                Colour(Shaded(shutter, 0.4));
                cairo_set_line_width(mCr, std::max(0.8, ww * 0.04));
                for (int k = 1; k < 5; ++k)
                {
                    double ly = wy + wh * k / 5;
                    cairo_move_to(mCr, wx - ww * 0.42, ly);
                    cairo_line_to(mCr, wx - ww * 0.06, ly);
                    cairo_move_to(mCr, wx + ww * 1.06, ly);
                    cairo_line_to(mCr, wx + ww * 1.42, ly);
                }
                cairo_stroke(mCr);
            }
            if (!night && Chance(0.25))
            {
                // A flower box.
                Colour(Lit(0x7A4A2A, depth));
                cairo_rectangle(mCr, wx - ww * 0.05, wy + wh, ww * 1.1, wh * 0.14);
                cairo_fill(mCr);
                for (int k = 0; k < 6; ++k)
                {
                    Colour(Lit(k % 2 ? 0xD8413A : 0x5E8A3A, depth));
                    cairo_arc(mCr, wx + ww * (0.05 + 0.18 * k), wy + wh * 0.98, ww * 0.1, 0, 2 * M_PI);
                    cairo_fill(mCr);
                }
            }
            if (lit)
            {
                // The halo comes last so that its light also falls on the frame, the sill and the
                // wall around. Its radius of 1.6 window heights can reach neighbouring windows.
                cairo_pattern_t* g =
                    cairo_pattern_create_radial(wx + ww / 2, wy + wh / 2, 0, wx + ww / 2, wy + wh / 2, wh * 1.6);
                GenAddStop(g, 0, glow, 0.28);
                GenAddStop(g, 1, glow, 0);
                cairo_set_source(mCr, g);
                cairo_arc(mCr, wx + ww / 2, wy + wh / 2, wh * 1.6, 0, 2 * M_PI);
                cairo_fill(mCr);
                cairo_pattern_destroy(g);
            }
        }
}

// Draws a house with its left wall at x and its foot at baseY. w and h describe the front, and the
// roof and the side wall lie outside it. The order matters: walls, roof, chimney, windows, door
// and weathering each cover part of what came before. wall and roof are base colours, and snow is
// the share of the roof's height that is covered.
void ThemePainter::House(double x, double baseY, double w, double h, unsigned wall, unsigned roof, RoofStyle style,
                         double depth, double snow)
{
    unsigned wallLit = Lit(wall, depth);
    unsigned roofLit = Lit(roof, depth);
    double top = baseY - h;
    double side = w * 0.18;
    double sx = mLight.mLightDir > 0 ? x - side : x + w; // shaded side away from the light
    // Side wall in shadow.
    Colour(Shaded(wallLit, 0.45));
    // The side wall starts a little below the front's top edge, as if it ran back from the viewer.
    cairo_rectangle(mCr, sx, top + side * 0.3, side, h - side * 0.3);
    cairo_fill(mCr);
    // Facade with a gentle light gradient.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, top, x + w, baseY);
    GenAddStop(g, 0, GenShade(wallLit, mLight.mLightDir < 0 ? 0.08 : -0.02));
    GenAddStop(g, 1, GenShade(wallLit, mLight.mLightDir < 0 ? -0.06 : 0.06));
    cairo_set_source(mCr, g);
    cairo_rectangle(mCr, x, top, w, h);
    cairo_fill(mCr);
    cairo_pattern_destroy(g);
    // Plaster or brick texture.
    bool brick = Chance(0.3);
    if (brick)
    {
        Colour(Shaded(wallLit, 0.25), 0.5);
        cairo_set_line_width(mCr, std::max(0.8, w * 0.006));
        // Brick rows are at least 4 units high, which also limits the number of lines on a small
        // house.
        double bh = std::max(4.0, h / 40);
        for (double by = top + bh; by < baseY; by += bh)
        {
            cairo_move_to(mCr, x, by);
            cairo_line_to(mCr, x + w, by);
            int row = (int)((by - top) / bh);
            // Every second row starts one brick height further right. With bricks 2.2 heights
            // long, the upright joints fall nearly half a brick apart.
            for (double bx = x + (row % 2) * bh; bx < x + w; bx += bh * 2.2)
            {
                cairo_move_to(mCr, bx, by - bh);
                cairo_line_to(mCr, bx, by);
            }
        }
        cairo_stroke(mCr);
    }
    // Roof.
    unsigned roofDark = Shaded(roofLit, 0.35);
    // Each style sets its own roof height, which the tiles, snow, chimney and finial use later.
    double rh = 0;
    cairo_new_path(mCr);
    switch (style)
    {
    case kRoofGable:
    case kRoofSteep:
        // For a house 100 wide the gable rises 48 units and the steep roof 85.
        rh = style == kRoofSteep ? w * 0.85 : w * 0.48;
        cairo_move_to(mCr, x - w * 0.08, top);
        cairo_line_to(mCr, x + w / 2, top - rh);
        cairo_line_to(mCr, x + w * 1.08, top);
        cairo_close_path(mCr);
        break;
    case kRoofHip:
        rh = w * 0.3;
        cairo_move_to(mCr, x - w * 0.1, top);
        cairo_line_to(mCr, x + w * 0.2, top - rh);
        cairo_line_to(mCr, x + w * 0.8, top - rh);
        cairo_line_to(mCr, x + w * 1.1, top);
        cairo_close_path(mCr);
        break;
    case kRoofFlat:
        rh = h * 0.06;
        cairo_rectangle(mCr, x - w * 0.03, top - rh, w * 1.06, rh);
        break;
    case kRoofDome:
        rh = w * 0.45;
        cairo_move_to(mCr, x + w * 0.08, top);
        // The two curves meet in a point at 1.15 * rh, above the nominal roof height, and the
        // finial starts from there.
        cairo_curve_to(mCr, x + w * 0.05, top - rh * 0.9, x + w * 0.4, top - rh, x + w / 2, top - rh * 1.15);
        cairo_curve_to(mCr, x + w * 0.6, top - rh, x + w * 0.95, top - rh * 0.9, x + w * 0.92, top);
        cairo_close_path(mCr);
        break;
    case kRoofStepped:
    {
        // The outline climbs four steps on the left and comes down their mirror image on the
        // right. For w = 160 each step is 20 wide and 24 high.
        rh = w * 0.6;
        int steps = 4;
        cairo_move_to(mCr, x, top);
        for (int s = 0; s < steps; ++s)
        {
            double inset = w * 0.5 * s / steps;
            double yy = top - rh * s / steps;
            cairo_line_to(mCr, x + inset, yy - rh / steps);
            cairo_line_to(mCr, x + inset + w * 0.5 / steps, yy - rh / steps);
        }
        for (int s = steps - 1; s >= 0; --s)
        {
            double inset = w * 0.5 * s / steps;
            double yy = top - rh * s / steps;
            cairo_line_to(mCr, x + w - inset - w * 0.5 / steps, yy - rh / steps);
            cairo_line_to(mCr, x + w - inset, yy - rh / steps);
            cairo_line_to(mCr, x + w - inset, yy);
        }
        cairo_close_path(mCr);
        break;
    }
    }
    // A stepped gable is part of the front wall, so it takes the wall colour and gets no tiles.
    if (style == kRoofStepped)
        Colour(GenShade(wallLit, -0.06));
    else
    {
        cairo_pattern_t* rg = cairo_pattern_create_linear(x, top - rh, x + w, top);
        GenAddStop(rg, 0, mLight.mLightDir < 0 ? GenShade(roofLit, 0.12) : roofDark);
        GenAddStop(rg, 1, mLight.mLightDir < 0 ? roofDark : GenShade(roofLit, 0.12));
        cairo_set_source(mCr, rg);
        cairo_fill_preserve(mCr);
        cairo_pattern_destroy(rg);
        Colour(roofLit);
    }
    // The clip uses up the path, but the outline has to be drawn again once the clip is gone.
    cairo_path_t* roofPath = cairo_copy_path(mCr);
    if (style == kRoofStepped)
        cairo_fill_preserve(mCr);
    cairo_save(mCr);
    // Trims the tiles and the snow to the roof's shape, so both can be drawn with simple lines
    // that run past it.
    cairo_clip(mCr);
    if (style != kRoofStepped && style != kRoofFlat)
    {
        // Tiles: rows of scallops.
        double th = std::max(4.0, w * 0.06);
        Colour(roofDark, 0.6);
        cairo_set_line_width(mCr, std::max(0.8, th * 0.18));
        for (double ty = top - rh; ty < top + th; ty += th)
        {
            cairo_move_to(mCr, x - w * 0.2, ty);
            cairo_line_to(mCr, x + w * 1.2, ty);
            int row = (int)((ty - top + rh) / th);
            // Every second row of tiles is moved by half a tile, which is 1.2 * th wide.
            for (double tx = x - w * 0.2 + (row % 2) * th * 0.6; tx < x + w * 1.2; tx += th * 1.2)
            {
                cairo_move_to(mCr, tx, ty);
                cairo_line_to(mCr, tx, ty + th);
            }
        }
        cairo_stroke(mCr);
    }
    // The snow covers the roof from the ridge down with a ragged lower edge. A roof 50 high with
    // snow at 0.5 is white for the top 25 units, give or take 3.
    if (snow > 0)
    {
        Colour(Lit(0xF6F8FC, depth * 0.6));
        cairo_new_path(mCr);
        cairo_move_to(mCr, x - w, top - rh - 10);
        cairo_line_to(mCr, x + 2 * w, top - rh - 10);
        for (double t = 1; t >= 0; t -= 0.05)
            cairo_line_to(mCr, x - w * 0.2 + t * w * 1.4, top - rh + rh * snow + R(-0.06, 0.06) * rh);
        cairo_close_path(mCr);
        cairo_fill(mCr);
    }
    cairo_restore(mCr);
    cairo_new_path(mCr);
    cairo_append_path(mCr, roofPath);
    // Drawn after the restore, because the clip would cut off the outer half of the line.
    Colour(Shaded(roofLit, 0.6), 0.8);
    cairo_set_line_width(mCr, std::max(1.0, w * 0.012));
    cairo_stroke(mCr);
    cairo_path_destroy(roofPath);
    // Chimney.
    if (style != kRoofDome && style != kRoofFlat && Chance(0.6))
    {
        double cx = x + w * R(0.62, 0.78), cw = w * 0.09;
        double ctop = top - rh * 0.85;
        Colour(Shaded(Lit(0x9A5A40, depth), 0.15));
        cairo_rectangle(mCr, cx, ctop, cw, rh * 0.7);
        cairo_fill(mCr);
        Colour(Shaded(Lit(0x9A5A40, depth), 0.5));
        cairo_rectangle(mCr, cx - cw * 0.15, ctop, cw * 1.3, cw * 0.3);
        cairo_fill(mCr);
        if (snow > 0)
        {
            Colour(Lit(0xF6F8FC, depth * 0.6));
            GenRoundedRect(mCr, cx - cw * 0.2, ctop - cw * 0.25, cw * 1.4, cw * 0.4, cw * 0.2);
            cairo_fill(mCr);
        }
        // Every chimney smokes at night or in snow, and about a third of them otherwise.
        if (mLight.mNight || snow > 0 || Chance(0.3))
            Smoke(cx + cw / 2, ctop, w * 0.9);
    }
    if (style == kRoofDome)
    {
        Colour(Lit(0xE2B84F, depth));
        cairo_set_line_width(mCr, std::max(1.0, w * 0.02));
        cairo_move_to(mCr, x + w / 2, top - rh * 1.15);
        cairo_line_to(mCr, x + w / 2, top - rh * 1.15 - w * 0.12);
        cairo_stroke(mCr);
        cairo_arc(mCr, x + w / 2, top - rh * 1.15 - w * 0.06, w * 0.025, 0, 2 * M_PI);
        cairo_fill(mCr);
    }
    // Windows, floors and a door.
    int floors = std::max(1, (int)(h / std::max(30.0, w * 0.45)));
    // Storeys and columns follow from the proportions. A front 200 wide and 300 high gets 300 / 90
    // = 3 storeys and 200 / 66 = 3 columns, and small houses always keep at least one of each.
    int cols = std::max(1, (int)(w / std::max(20.0, h * 0.22)));
    cols = std::min(cols, 4);
    // The door's height is limited by the house's width as well, so a narrow tower does not get a
    // giant door.
    double doorH = std::min(h * 0.32, w * 0.5);
    unsigned frame = Lit(Pick({0xF2EADA, 0x5A3A22, 0x3A4A3A, 0xE8DCC0}), depth);
    // With more than one storey, one row of windows is left out and the space at door height stays
    // free. In the 200 by 300 example the door is 96 high and two rows share 180 units.
    Windows(x + w * 0.04, top + h * 0.06, w * 0.92, std::max(0.0, h - doorH - h * 0.08), cols, floors - (floors > 1),
            frame, depth, style == kRoofDome || Chance(0.2));
    if (floors > 1 && h > 60)
    {
        // Cornice between floors.
        Colour(Shaded(wallLit, 0.2), 0.8);
        cairo_rectangle(mCr, x, baseY - doorH - h * 0.04, w, std::max(1.5, h * 0.015));
        cairo_fill(mCr);
    }
    double dw = std::min(w * 0.3, doorH * 0.55);
    // The door's centre lies between 0.2 and 0.8 of the width, so with its width limited to 0.3 *
    // w it can pass the wall by at most a tenth of its own room, never by its centre.
    double dx = x + w * R(0.2, 0.8) - dw / 2;
    unsigned door = Lit(Pick({0x6A3A22, 0x2F5A6A, 0x7A2E2E, 0x4A5A32, 0x5A4A3A}), depth);
    cairo_new_path(mCr);
    cairo_move_to(mCr, dx, baseY);
    cairo_line_to(mCr, dx, baseY - doorH + dw / 2);
    cairo_arc(mCr, dx + dw / 2, baseY - doorH + dw / 2, dw / 2, M_PI, 2 * M_PI);
    cairo_line_to(mCr, dx + dw, baseY);
    cairo_close_path(mCr);
    // At night some doors shine in a fixed colour that has not been through Lit, as if light came
    // from inside.
    Colour(mLight.mNight && Chance(0.3) ? 0xFFCE6A : door);
    cairo_fill_preserve(mCr);
    Colour(Shaded(door, 0.5));
    cairo_set_line_width(mCr, std::max(1.0, dw * 0.06));
    cairo_stroke(mCr);
    Colour(Shaded(door, 0.4), 0.7);
    cairo_move_to(mCr, dx + dw / 2, baseY - doorH + dw * 0.3);
    cairo_line_to(mCr, dx + dw / 2, baseY);
    cairo_stroke(mCr);
    // Grime and weathering strokes near the ground.
    Hatch(x, top, x + w, baseY, (int)(w * h / 600) + 2, std::max(8.0, w * 0.08), std::max(2.0, w * 0.015), 1.5708, 0.3,
          0.1);
    if (snow > 0)
    {
        Colour(Lit(0xF6F8FC, depth * 0.6));
        // Four half circles along the foot of the wall stand for drifted snow.
        for (int k = 0; k < 4; ++k)
        {
            cairo_arc(mCr, x + w * R(0, 1), baseY, w * R(0.08, 0.2), M_PI, 2 * M_PI);
            cairo_fill(mCr);
        }
    }
}

// Eight puffs rise from the chimney, each larger and fainter than the last: the radius grows from
// 0.05 to 0.17 of h while the opacity falls from 0.4 to 0.05. The sideways drift is drawn once, so
// the plume leans one way.
void ThemePainter::Smoke(double x, double y, double h)
{
    double drift = R(0.3, 0.9) * (Chance(0.5) ? 1 : -1);
    for (int i = 0; i < 8; ++i)
    {
        double t = i / 7.0;
        double r = h * (0.05 + 0.12 * t);
        Colour(GenMix(0xD8D8DC, mLight.mSkyMid, 0.4 + 0.4 * t), 0.35 * (1 - t) + 0.05);
        cairo_arc(mCr, x + drift * h * t, y - h * t * 1.2, r, 0, 2 * M_PI);
        cairo_fill(mCr);
    }
}

// Draws one tree with its trunk's foot at x and baseY. leaves is a base colour that is lit here,
// once for all kinds, and sizes within a tree are shares of size. The bare tree and the palm use
// fixed bark colours of their own, and the cypress, the palm and the pine each follow a separate
// method.
void ThemePainter::Tree(double x, double baseY, double size, TreeKind kind, unsigned leaves, double depth, double snow)
{
    unsigned leafLit = Lit(leaves, depth);
    unsigned leafDark = Shaded(leafLit, 0.45);
    unsigned leafLight = GenShade(leafLit, 0.22);
    unsigned bark = Lit(0x5A4030, depth);
    unsigned snowCol = Lit(0xF6F8FC, depth * 0.6);
    double ld = mLight.mLightDir;
    switch (kind)
    {
    case kTreeRound:
    case kTreeBlossom:
    {
        double trunkH = size * 0.45;
        Colour(bark);
        cairo_move_to(mCr, x - size * 0.05, baseY);
        cairo_line_to(mCr, x - size * 0.03, baseY - trunkH);
        cairo_line_to(mCr, x + size * 0.03, baseY - trunkH);
        cairo_line_to(mCr, x + size * 0.06, baseY);
        cairo_close_path(mCr);
        cairo_fill(mCr);
        // The crown's centre lies 0.75 * size above the ground, so the lowest blobs hide the top
        // of the trunk.
        double cy = baseY - trunkH - size * 0.3;
        int blobs = 14;
        // Three layers build up the crown: dark, then middle tones moved slightly towards the
        // light, then small highlights moved further. Every layer draws new positions, so dark
        // gaps remain between the blobs.
        for (int pass = 0; pass < 3; ++pass)
        {
            for (int b = 0; b < blobs; ++b)
            {
                double a = R(0, 2 * M_PI), d = R(0, 0.32) * size;
                double bx = x + cos(a) * d, by = cy + sin(a) * d * 0.8;
                double r = size * R(0.14, 0.24) * (pass == 2 ? 0.55 : 1);
                if (pass == 1)
                    bx += ld * size * 0.04, by -= size * 0.04;
                if (pass == 2)
                    bx += ld * size * 0.12, by -= size * 0.1;
                Colour(pass == 0 ? leafDark : (pass == 1 ? leafLit : leafLight), pass == 2 ? 0.8 : 1);
                cairo_arc(mCr, bx, by, r, 0, 2 * M_PI);
                cairo_fill(mCr);
            }
            if (pass == 2)
                break;
        }
        // Leaf dabs: lighter towards the light, darker underneath.
        for (int k = 0; k < 220; ++k)
        {
            // The square root spreads the dabs evenly over the area; without it they would crowd
            // in the centre.
            double a = R(0, 2 * M_PI), d = sqrt(R(0, 1)) * 0.44 * size;
            double dx = cos(a) * d, dy = sin(a) * d * 0.8;
            // Close to 1 at the edge towards the light and negative on the far side or underneath.
            // -dy counts upwards as bright, because y points down.
            double facing = (dx * ld - dy) / (0.44 * size);
            unsigned c = facing > 0.1 ? GenShade(leafLight, R(0, 0.2))
                                      : (facing < -0.3 ? GenMix(leafDark, leafLit, 0.3) : leafLit);
            Colour(GenShade(c, R(-0.2, 0.2)), 0.9);
            cairo_save(mCr);
            cairo_translate(mCr, x + dx, cy + dy);
            cairo_rotate(mCr, R(-0.8, 0.8));
            cairo_scale(mCr, 1, 0.6);
            cairo_arc(mCr, 0, 0, size * R(0.025, 0.05), 0, 2 * M_PI);
            cairo_restore(mCr);
            cairo_fill(mCr);
        }
        // A blossom tree is a round tree with 60 petals on top, every third of them nearly white.
        if (kind == kTreeBlossom)
            for (int k = 0; k < 60; ++k)
            {
                double a = R(0, 2 * M_PI), d = R(0, 0.42) * size;
                Colour(Lit(k % 3 ? 0xF4B8C8 : 0xFFF0F4, depth), 0.9);
                cairo_arc(mCr, x + cos(a) * d, cy + sin(a) * d * 0.8, size * R(0.015, 0.035), 0, 2 * M_PI);
                cairo_fill(mCr);
            }
        if (snow > 0)
            for (int k = 0; k < 10; ++k)
            {
                Colour(snowCol, 0.9);
                cairo_save(mCr);
                cairo_translate(mCr, x + R(-0.35, 0.35) * size, cy + R(-0.4, 0.1) * size);
                cairo_scale(mCr, 1, 0.45);
                cairo_arc(mCr, 0, 0, size * 0.1, M_PI, 2 * M_PI);
                cairo_fill(mCr);
                cairo_restore(mCr);
            }
        break;
    }
    case kTreePine:
    {
        Colour(bark);
        cairo_rectangle(mCr, x - size * 0.03, baseY - size * 0.2, size * 0.06, size * 0.2);
        cairo_fill(mCr);
        int tiers = 5;
        double w = size * 0.32;
        // Tiers are painted from the bottom up, so each one overlaps the tier below it. At size
        // 300 they are 51 units apart but 90 high, and the width shrinks to 0.4 of the lowest
        // tier.
        for (int t = 0; t < tiers; ++t)
        {
            double f = t / (double)tiers;
            double ty = baseY - size * 0.12 - size * 0.85 * f;
            double tw = w * (1 - f * 0.75);
            double th = size * 0.3;
            cairo_new_path(mCr);
            cairo_move_to(mCr, x - tw, ty);
            int teeth = 5;
            for (int k = 1; k <= teeth; ++k)
                cairo_line_to(mCr, x - tw + 2 * tw * (k - 0.5) / teeth, ty - th * 0.08 * (k % 2) + th * 0.06);
            cairo_line_to(mCr, x + tw, ty);
            cairo_line_to(mCr, x, ty - th);
            cairo_close_path(mCr);
            cairo_pattern_t* g = cairo_pattern_create_linear(x - tw, 0, x + tw, 0);
            GenAddStop(g, 0, ld < 0 ? leafLit : leafDark);
            GenAddStop(g, 1, ld < 0 ? leafDark : leafLit);
            cairo_set_source(mCr, g);
            cairo_fill(mCr);
            cairo_pattern_destroy(g);
            // The shadow each tier casts on the one below.
            Colour(Shaded(leafDark, 0.45), 0.8);
            cairo_set_line_width(mCr, std::max(1.0, size * 0.014));
            cairo_move_to(mCr, x - tw, ty);
            // Follows the same toothed edge as the fill above; the two formulas have to stay equal
            // or the shadow leaves the edge.
            for (int k = 1; k <= teeth; ++k)
                cairo_line_to(mCr, x - tw + 2 * tw * (k - 0.5) / teeth, ty - th * 0.08 * (k % 2) + th * 0.06);
            cairo_line_to(mCr, x + tw, ty);
            cairo_stroke(mCr);
            // Drooping needle strokes inside the tier.
            int needles = 8 + (int)(tw / 2);
            cairo_set_line_width(mCr, std::max(0.8, size * 0.006));
            for (int k = 0; k < needles; ++k)
            {
                double v = R(0.15, 1.0);
                // Narrows the spread of the needles towards the tip, so that they stay inside the
                // triangle.
                double half = tw * v * 0.9;
                double nx = x + R(-half, half), ny = ty - th * (1 - v) + R(-0.05, 0.05) * th;
                double side = nx < x ? -1 : 1;
                bool lit = side * ld > 0;
                Colour(lit ? GenShade(leafLit, R(0.05, 0.25)) : Shaded(leafDark, R(0, 0.3)), 0.75);
                cairo_move_to(mCr, nx, ny);
                cairo_line_to(mCr, nx + side * th * 0.12, ny + th * 0.1);
                cairo_stroke(mCr);
            }
            if (snow > 0)
            {
                Colour(snowCol);
                cairo_move_to(mCr, x - tw * 0.7, ty - th * 0.25);
                cairo_curve_to(mCr, x - tw * 0.3, ty - th * 0.4, x - tw * 0.1, ty - th * 0.6, x, ty - th);
                cairo_curve_to(mCr, x + tw * 0.1, ty - th * 0.6, x + tw * 0.3, ty - th * 0.4, x + tw * 0.75,
                               ty - th * 0.2);
                cairo_curve_to(mCr, x + tw * 0.2, ty - th * 0.35, x - tw * 0.2, ty - th * 0.3, x - tw * 0.7,
                               ty - th * 0.25);
                cairo_fill(mCr);
            }
        }
        break;
    }
    case kTreeCypress:
    {
        double w = size * 0.13;
        cairo_save(mCr);
        cairo_translate(mCr, x, baseY - size * 0.5);
        // The ellipse is 0.26 * size wide and a little taller than size, so its lower end dips
        // just below baseY.
        cairo_scale(mCr, w, size * 0.52);
        cairo_arc(mCr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(mCr);
        cairo_pattern_t* g = cairo_pattern_create_linear(x - w, 0, x + w, 0);
        GenAddStop(g, 0, ld < 0 ? leafLight : leafDark);
        GenAddStop(g, 1, ld < 0 ? leafDark : leafLight);
        cairo_set_source(mCr, g);
        cairo_fill(mCr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(mCr, std::max(1.0, size * 0.012));
        for (int k = 0; k < 24; ++k)
        {
            double yy = baseY - size * R(0.08, 0.92);
            // Half the ellipse's width at this height, so the strokes start inside the outline.
            // The limit at 0 protects the square root.
            double half = w * sqrt(std::max(0.0, 1 - pow((yy - (baseY - size * 0.5)) / (size * 0.52), 2)));
            double xx = x + R(-0.8, 0.8) * half;
            Colour(k % 2 ? leafDark : leafLight, 0.7);
            cairo_move_to(mCr, xx, yy);
            cairo_line_to(mCr, xx + ld * size * 0.03, yy - size * 0.05);
            cairo_stroke(mCr);
        }
        break;
    }
    case kTreeBare:
    {
        // Recursive branches, drawn iteratively with a small stack.
        struct Branch
        {
            double x, y, angle, len, width;
            int depth;
        };
        std::vector<Branch> stack;
        // The first branch points straight up: with y downwards, that is -pi / 2. The depth inside
        // Branch counts forks and is not the haze depth of the method.
        stack.push_back({x, baseY, -M_PI / 2, size * 0.35, size * 0.05, 0});
        Colour(Lit(0x4A3A32, depth));
        while (!stack.empty())
        {
            Branch b = stack.back();
            stack.pop_back();
            double ex = b.x + cos(b.angle) * b.len, ey = b.y + sin(b.angle) * b.len;
            cairo_set_line_width(mCr, std::max(0.8, b.width));
            cairo_move_to(mCr, b.x, b.y);
            cairo_line_to(mCr, ex, ey);
            cairo_stroke(mCr);
            if (snow > 0 && b.depth >= 1 && b.depth <= 3)
            {
                Colour(snowCol, 0.9);
                cairo_set_line_width(mCr, std::max(0.8, b.width * 0.6));
                cairo_move_to(mCr, b.x, b.y - b.width * 0.5);
                cairo_line_to(mCr, ex, ey - b.width * 0.5);
                cairo_stroke(mCr);
                // The snow changed the current colour, so the bark colour has to come back before
                // the next branch.
                Colour(Lit(0x4A3A32, depth));
            }
            // Ends the growth after five forks. The trunk splits in three and everything else in
            // two, which gives 1 + 3 + 6 + 12 + 24 + 48 = 94 branches.
            if (b.depth < 5)
            {
                int kids = b.depth == 0 ? 3 : 2;
                // The offset spreads the branches around the parent's direction: -0.5, 0 and 0.5
                // radians for three, and 0.25 to either side for two, each with a random turn
                // added.
                for (int k = 0; k < kids; ++k)
                    stack.push_back({ex, ey, b.angle + R(-0.6, 0.6) + (k - (kids - 1) / 2.0) * 0.5, b.len * R(0.6, 0.8),
                                     b.width * 0.65, b.depth + 1});
            }
        }
        break;
    }
    case kTreePalm:
    {
        double lean = R(-0.25, 0.25) * size;
        Colour(Lit(0x7A5A3A, depth));
        cairo_set_line_width(mCr, size * 0.05);
        cairo_move_to(mCr, x, baseY);
        cairo_curve_to(mCr, x, baseY - size * 0.4, x + lean, baseY - size * 0.6, x + lean, baseY - size * 0.9);
        cairo_stroke(mCr);
        Colour(Lit(0x5A4028, depth), 0.8);
        cairo_set_line_width(mCr, size * 0.012);
        for (int k = 1; k < 12; ++k)
        {
            double t = k / 12.0;
            // An approximation of the trunk's curve that is close enough to place the rings.
            double px = x + lean * t * t, py = baseY - size * 0.9 * t;
            cairo_move_to(mCr, px - size * 0.025, py);
            cairo_line_to(mCr, px + size * 0.025, py - size * 0.01);
        }
        cairo_stroke(mCr);
        double tx = x + lean, ty = baseY - size * 0.9;
        for (int f = 0; f < 11; ++f)
        {
            // Eleven fronds fan out around the upward direction, the outer ones 1.8 radians away
            // and so slightly past the horizontal.
            double a = -M_PI / 2 + (f - 5) * 0.36 + R(-0.1, 0.1);
            double len = size * R(0.35, 0.5);
            // The frond's midrib as a curve; leaflets hang from points along it.
            double x1 = tx + cos(a) * len * 0.5, y1 = ty + sin(a) * len * 0.5 - len * 0.12;
            double ex = tx + cos(a) * len, ey = ty + sin(a) * len * 0.5 + len * 0.3;
            double x2 = ex, y2 = ey - len * 0.15;
            unsigned col = f % 2 ? leafLit : leafDark;
            for (int l = 1; l <= 20; ++l)
            {
                double t = l / 20.0, mt = 1 - t;
                // Evaluates the cubic curve by hand with the same four points that draw the midrib
                // below, so the leaflets hang exactly from it.
                double px = mt * mt * mt * tx + 3 * mt * mt * t * x1 + 3 * mt * t * t * x2 + t * t * t * ex;
                double py = mt * mt * mt * ty + 3 * mt * mt * t * y1 + 3 * mt * t * t * y2 + t * t * t * ey;
                double ll = size * 0.09 * (1 - t * 0.7);
                double side = cos(a) >= 0 ? 1 : -1;
                Colour(l % 3 ? col : GenShade(col, 0.2), 0.9);
                cairo_set_line_width(mCr, std::max(1.0, size * 0.012 * (1 - t * 0.5)));
                cairo_move_to(mCr, px, py);
                cairo_line_to(mCr, px + side * ll * 0.5, py + ll);
                cairo_move_to(mCr, px, py);
                cairo_line_to(mCr, px - side * ll * 0.3, py + ll * 0.9);
                cairo_stroke(mCr);
            }
            // The midrib comes after the leaflets, so it covers the points where they start.
            Colour(Shaded(col, 0.3));
            cairo_set_line_width(mCr, std::max(1.0, size * 0.01));
            cairo_move_to(mCr, tx, ty);
            cairo_curve_to(mCr, x1, y1, x2, y2, ex, ey);
            cairo_stroke(mCr);
        }
        break;
    }
    }
}

// Draws a row of round bushes in three layers: shade, body and highlight. The position, not the
// shared sequence, seeds the shapes, so a call leaves the painter's later random choices alone and
// repeating it gives the same bushes.
void ThemePainter::Bushes(double x0, double x1, double baseY, double size, unsigned leaves, double depth, int count)
{
    unsigned lit = Lit(leaves, depth);
    for (int pass = 0; pass < 3; ++pass)
    {
        // Restarted for each layer so that all three find the same bushes.
        GenRandom local(mSeed + (uint32_t)(x0 * 13 + baseY * 7));
        for (int i = 0; i < count; ++i)
        {
            // One bush falls in each of count equal sections, which spreads them along the row
            // without a regular rhythm.
            double x = x0 + (x1 - x0) * (i + local.Unit()) / count;
            double r = size * (0.6 + 0.5 * local.Unit());
            double y = baseY - r * 0.6;
            unsigned col = pass == 0 ? Shaded(lit, 0.45) : (pass == 1 ? lit : GenShade(lit, 0.2));
            double ox = pass * mLight.mLightDir * r * 0.12, oy = -pass * r * 0.15;
            double rr = pass == 2 ? r * 0.45 : r * (1 - pass * 0.15);
            Colour(col);
            cairo_arc(mCr, x + ox, y + oy, rr, 0, 2 * M_PI);
            cairo_fill(mCr);
        }
    }
}

// Scatters small round things such as flowers, fruit or leaves over a rectangle, as if it were
// ground seen at an angle. colours must hold at least colourCount entries, and size is a radius
// before variation.
void ThemePainter::Dots(double x0, double y0, double x1, double y1, const unsigned* colours, int colourCount, int count,
                        double size, double depth)
{
    for (int i = 0; i < count; ++i)
    {
        // The square root moves dots towards the lower, nearer edge: only a quarter of them land
        // in the upper half. They also grow with t, and lose their haze as they come closer.
        double t = sqrt(R(0, 1));
        double y = y0 + (y1 - y0) * t;
        double x = R(x0, x1);
        double r = size * (0.4 + 0.8 * t) * R(0.7, 1.3);
        unsigned c = Lit(colours[I(0, colourCount - 1)], depth * (1 - t));
        Colour(Shaded(c, 0.4));
        cairo_arc(mCr, x + r * 0.2, y + r * 0.2, r, 0, 2 * M_PI);
        cairo_fill(mCr);
        Colour(c);
        cairo_arc(mCr, x, y, r, 0, 2 * M_PI);
        cairo_fill(mCr);
        Colour(GenShade(c, 0.4), 0.8);
        cairo_arc(mCr, x - r * 0.25, y - r * 0.25, r * 0.35, 0, 2 * M_PI);
        cairo_fill(mCr);
    }
}

// Scatters blades evenly over the rectangle, growing upwards from their foot, so tips can rise
// above y0. Length increases threefold or so from the far edge to the near one, while the haze is
// the same for all.
void ThemePainter::Grass(double x0, double y0, double x1, double y1, unsigned colour, int count, double length,
                         double depth)
{
    unsigned lit = Lit(colour, depth);
    for (int i = 0; i < count; ++i)
    {
        double t = R(0, 1);
        double y = y0 + (y1 - y0) * t;
        double x = R(x0, x1);
        double len = length * (0.4 + t) * R(0.6, 1.3);
        Colour(Chance(0.5) ? GenShade(lit, R(0.05, 0.25)) : Shaded(lit, R(0.2, 0.5)), 0.8);
        cairo_set_line_width(mCr, std::max(0.8, len * 0.08));
        cairo_move_to(mCr, x, y);
        double bend = R(-0.4, 0.4) * len;
        cairo_curve_to(mCr, x, y - len * 0.5, x + bend * 0.5, y - len * 0.8, x + bend, y - len);
        cairo_stroke(mCr);
    }
}

// Paves the full width between y0 and y1. The dark fill goes down first and remains visible as the
// joints between the stones.
void ThemePainter::Cobbles(double y0, double y1, unsigned colour, double depth)
{
    unsigned lit = Lit(colour, depth * 0.3);
    Colour(Shaded(lit, 0.5));
    cairo_rectangle(mCr, 0, y0, Width(), y1 - y0);
    cairo_fill(mCr);
    double y = y0;
    int row = 0;
    while (y < y1)
    {
        double t = (y - y0) / std::max(1.0, y1 - y0);
        // Rows grow from 8 units at the far edge to nearly 42 at the near one. The value never
        // falls under 8, so the loop is sure to end.
        double rowH = 8 + 34 * t;
        double stoneW = rowH * R(1.3, 1.8);
        // Every second row starts half a stone further left, so the upright joints do not line up.
        // Both kinds start outside the picture to leave no gap at the edge.
        for (double x = -stoneW * ((row % 2) * 0.5 + 0.2); x < Width(); x += stoneW)
        {
            double w = stoneW * R(0.82, 0.95), h = rowH * R(0.78, 0.92);
            unsigned c = GenShade(lit, R(-0.15, 0.15));
            if (Chance(0.1))
                c = GenMix(c, 0xA08060, 0.3);
            GenRoundedRect(mCr, x, y, w, h, h * 0.4);
            Colour(c);
            cairo_fill(mCr);
            Colour(GenShade(c, 0.25), 0.7);
            GenRoundedRect(mCr, x + w * 0.12, y + h * 0.1, w * 0.5, h * 0.3, h * 0.15);
            cairo_fill(mCr);
        }
        y += rowH;
        ++row;
    }
}

// Soft ellipse that fades to nothing at its rim, to be painted before the object that stands on
// it. Both radii must be non-zero, because cairo cannot work with a scale of zero.
void ThemePainter::GroundShadow(double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(mCr);
    cairo_translate(mCr, cx, cy);
    cairo_scale(mCr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    GenAddStop(g, 0, mLight.mShadow, alpha);
    GenAddStop(g, 1, mLight.mShadow, 0);
    cairo_set_source(mCr, g);
    cairo_arc(mCr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(mCr);
    cairo_pattern_destroy(g);
    cairo_restore(mCr);
}

void ThemePainter::Lamp(double x, double y, double size, unsigned glow)
{
    // Lamps burn at night and also in overcast weather.
    bool on = mLight.mNight || mLight.mCloudKind == 2;
    if (on)
    {
        // The halo is painted before the lamp, so that the frame stays dark against it.
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, size * 4);
        GenAddStop(g, 0, glow, 0.55);
        GenAddStop(g, 1, glow, 0);
        cairo_set_source(mCr, g);
        cairo_arc(mCr, x, y, size * 4, 0, 2 * M_PI);
        cairo_fill(mCr);
        cairo_pattern_destroy(g);
    }
    Colour(Lit(0x2E2A28, 0));
    cairo_set_line_width(mCr, size * 0.12);
    cairo_move_to(mCr, x - size * 0.5, y - size * 0.6);
    cairo_line_to(mCr, x, y - size);
    cairo_line_to(mCr, x + size * 0.5, y - size * 0.6);
    cairo_close_path(mCr);
    cairo_fill(mCr);
    Colour(on ? GenShade(glow, 0.4) : Lit(0xC8B890, 0));
    cairo_rectangle(mCr, x - size * 0.4, y - size * 0.6, size * 0.8, size);
    cairo_fill(mCr);
    Colour(Lit(0x2E2A28, 0));
    cairo_rectangle(mCr, x - size * 0.4, y - size * 0.6, size * 0.8, size);
    cairo_move_to(mCr, x, y - size * 0.6);
    cairo_line_to(mCr, x, y + size * 0.4);
    cairo_stroke(mCr);
}

// Hangs a cord between two points and ties flags along it. The control points lie sag below the
// ends, so the middle drops by three quarters of that: 60 units for a sag of 80.
void ThemePainter::Bunting(double x0, double y0, double x1, double y1, double sag, const unsigned* colours,
                           int colourCount)
{
    // The loop starts at 1, which leaves both ends free. A cord spanning 800 units has 22 sections
    // and 21 flags.
    int flags = (int)(fabs(x1 - x0) / 40) + 2;
    Colour(Lit(0x3A3028, 0));
    cairo_set_line_width(mCr, 1.5);
    cairo_move_to(mCr, x0, y0);
    cairo_curve_to(mCr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    cairo_stroke(mCr);
    for (int i = 1; i < flags; ++i)
    {
        double t = i / (double)flags;
        double mt = 1 - t;
        // The same curve as the cord, computed point by point; if its control points change, these
        // two formulas must follow.
        double px = mt * mt * mt * x0 + 3 * mt * mt * t * (x0 + (x1 - x0) / 3) +
                    3 * mt * t * t * (x0 + 2 * (x1 - x0) / 3) + t * t * t * x1;
        double py = mt * mt * mt * y0 + 3 * mt * mt * t * (y0 + sag) + 3 * mt * t * t * (y1 + sag) + t * t * t * y1;
        Colour(Lit(colours[i % colourCount], 0));
        cairo_move_to(mCr, px - 12, py);
        cairo_line_to(mCr, px + 12, py);
        cairo_line_to(mCr, px, py + 28);
        cairo_close_path(mCr);
        cairo_fill(mCr);
    }
}

// Builds a rock from nine points on the upper half of an ellipse, each moved in or out at random,
// with a flat foot on baseY.
void ThemePainter::Rock(double cx, double baseY, double w, double h, unsigned colour, double depth, double snow)
{
    unsigned lit = Lit(colour, depth);
    int n = 9;
    std::vector<double> px(n), py(n);
    for (int i = 0; i < n; ++i)
    {
        // From pi to 2 pi the sine is negative, which places the points above baseY.
        double a = M_PI + M_PI * i / (n - 1);
        px[i] = cx + cos(a) * w * 0.5 * R(0.85, 1.1);
        py[i] = baseY + sin(a) * h * R(0.75, 1.05);
    }
    cairo_new_path(mCr);
    cairo_move_to(mCr, px[0], baseY);
    for (int i = 0; i < n; ++i)
        cairo_line_to(mCr, px[i], py[i]);
    cairo_line_to(mCr, px[n - 1], baseY);
    cairo_close_path(mCr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, baseY - h, cx + w / 2, baseY);
    GenAddStop(g, 0, mLight.mLightDir < 0 ? GenShade(lit, 0.15) : Shaded(lit, 0.4));
    GenAddStop(g, 1, mLight.mLightDir < 0 ? Shaded(lit, 0.4) : GenShade(lit, 0.15));
    cairo_set_source(mCr, g);
    cairo_fill_preserve(mCr);
    cairo_pattern_destroy(g);
    cairo_save(mCr);
    // Holds the cracks and the snow inside the uneven outline.
    cairo_clip(mCr);
    Colour(Shaded(lit, 0.5), 0.6);
    cairo_set_line_width(mCr, std::max(1.0, w * 0.012));
    for (int k = 0; k < 5; ++k)
    {
        double x = cx + R(-0.4, 0.4) * w;
        cairo_move_to(mCr, x, baseY - h * R(0.5, 1));
        cairo_line_to(mCr, x + R(-0.1, 0.1) * w, baseY - h * R(0, 0.4));
    }
    cairo_stroke(mCr);
    if (snow > 0)
    {
        Colour(Lit(0xF6F8FC, depth * 0.6));
        // The snow reaches down to h * (1 - snow * 0.5), so even a full value of 1 covers only
        // about the upper half.
        cairo_move_to(mCr, cx - w, baseY - h * (1 - snow * 0.5));
        for (int i = 0; i < 12; ++i)
            cairo_line_to(mCr, cx - w / 2 + w * i / 11.0, baseY - h * (1 - snow * 0.5) + R(-0.08, 0.08) * h);
        cairo_line_to(mCr, cx + w, baseY - h * 2);
        cairo_line_to(mCr, cx - w, baseY - h * 2);
        cairo_close_path(mCr);
        cairo_fill(mCr);
    }
    cairo_restore(mCr);
}

// Draws a small standing person of height h with the feet on baseY. The parts overlap from bottom
// to top: the coat covers the legs from 0.3 to 0.4 of h, and the hat covers the upper half of the
// head.
void ThemePainter::Figure(double x, double baseY, double h, unsigned coat, double depth)
{
    unsigned c = Lit(coat, depth);
    // Moved away from the light, so the shadow falls on the same side as the shaded walls of the
    // houses.
    GroundShadow(x + mLight.mLightDir * -h * 0.2, baseY, h * 0.3, h * 0.06, 0.35);
    Colour(Shaded(c, 0.3));
    cairo_set_line_width(mCr, h * 0.09);
    cairo_move_to(mCr, x - h * 0.06, baseY);
    cairo_line_to(mCr, x - h * 0.04, baseY - h * 0.4);
    cairo_move_to(mCr, x + h * 0.06, baseY);
    cairo_line_to(mCr, x + h * 0.04, baseY - h * 0.4);
    cairo_stroke(mCr);
    Colour(c);
    cairo_move_to(mCr, x - h * 0.14, baseY - h * 0.3);
    cairo_line_to(mCr, x - h * 0.1, baseY - h * 0.78);
    cairo_line_to(mCr, x + h * 0.1, baseY - h * 0.78);
    cairo_line_to(mCr, x + h * 0.14, baseY - h * 0.3);
    cairo_close_path(mCr);
    cairo_fill(mCr);
    Colour(Lit(0xE0B090, depth));
    cairo_arc(mCr, x, baseY - h * 0.87, h * 0.09, 0, 2 * M_PI);
    cairo_fill(mCr);
    Colour(Lit(Pick({0x3A2A20, 0x8A3A2A, 0x2A3A5A, 0xD8C8A0}), depth));
    cairo_arc(mCr, x, baseY - h * 0.9, h * 0.095, M_PI, 2 * M_PI);
    cairo_fill(mCr);
}

// Flakes are pure white, without tint or haze, and land anywhere in the picture, so they belong
// after the scene and before Finish.
void ThemePainter::Snowfall(int count, double size)
{
    for (int i = 0; i < count; ++i)
    {
        double r = size * R(0.4, 1.2);
        Colour(0xFFFFFF, R(0.5, 0.9));
        cairo_arc(mCr, R(0, Width()), R(0, Height()), r, 0, 2 * M_PI);
        cairo_fill(mCr);
    }
}

// Adds brush strokes that reuse the colours under them, slightly lighter or darker. It works in
// three steps: place all strokes, read all colours, then paint. Since reading ends before painting
// begins, no stroke picks up the colour of another from the same call. Angles are in radians, with
// 0 as horizontal, and strokes may reach past the rectangle because only their centres lie in it.
void ThemePainter::Hatch(double x0, double y0, double x1, double y1, int count, double length, double width,
                         double angle, double angleJitter, double shift, bool flow)
{
    // An empty area or count leaves early, before any random draw, so the sequence stays as it
    // was.
    if (count <= 0 || x1 <= x0 || y1 <= y0)
        return;
    struct Stroke
    {
        double x, y, a, len, wid;
        unsigned colour;
    };
    std::vector<Stroke> strokes(count);
    for (Stroke& s : strokes)
    {
        s.x = R(x0, x1);
        s.y = R(y0, y1);
        s.a = angle + R(-angleJitter, angleJitter);
        // Turns the stroke by up to 1.3 radians with slow noise, so that neighbours bend together
        // like a current.
        if (flow)
            s.a += 1.3 * HashNoise(s.x / 260.0, s.y / 260.0, mSeed + 77);
        s.len = length * R(0.5, 1.3);
        s.wid = width * R(0.6, 1.3);
    }
    cairo_surface_flush(mSurface);
    const uint8_t* data = cairo_image_surface_get_data(mSurface);
    int stride = cairo_image_surface_get_stride(mSurface);
    for (Stroke& s : strokes)
    {
        // Strokes centred outside the picture take the colour of the nearest edge pixel.
        int px = std::min(mWidth - 1, std::max(0, (int)(s.x * mScale)));
        int py = std::min(mHeight - 1, std::max(0, (int)(s.y * mScale)));
        uint32_t v;
        memcpy(&v, data + (size_t)py * stride + px * 4, 4);
        // A shift in absolute steps, so dark and light paint get the same texture.
        int delta = (int)(R(0.35, 1.0) * shift * 255 * (Chance(0.5) ? 1 : -1));
        // All three channels move by the same amount, which changes brightness more than hue. A
        // shift of 0.12 gives steps of 10 to 30, and the limits stop a channel from wrapping
        // round.
        unsigned out = 0;
        for (int c = 0; c < 3; ++c)
            out |= (unsigned)std::min(255, std::max(0, (int)((v >> (c * 8)) & 0xFF) + delta)) << (c * 8);
        s.colour = out;
    }
    for (const Stroke& s : strokes)
    {
        double dx = cos(s.a) * s.len * 0.5, dy = sin(s.a) * s.len * 0.5;
        Colour(s.colour, flow ? 0.5 : 0.55);
        cairo_set_line_width(mCr, s.wid);
        cairo_move_to(mCr, s.x - dx, s.y - dy);
        cairo_line_to(mCr, s.x + dx, s.y + dy);
        cairo_stroke(mCr);
    }
}

// Measures how even the picture is and returns, for a grid of points, the extra standard deviation
// of brightness that each surrounding window needs to reach target. A result of 0 means there is
// texture enough. The grid's step in pixels and its size go out through the pointers, which must
// all be valid.
std::vector<float> ThemePainter::MissingTexture(double target, int* blockOut, int* bwOut, int* bhOut)
{
    cairo_surface_flush(mSurface);
    const uint8_t* data = cairo_image_surface_get_data(mSurface);
    int stride = cairo_image_surface_get_stride(mSurface);
    // The window is 120 design units wide and the grid three times finer. At scale 0.5 that means
    // windows of 60 pixels every 20 pixels.
    int window = std::max(8, (int)lround(120 * mScale)), block = std::max(4, window / 3);
    // Rounded up plus one, so there is a grid point at or past the far edge to interpolate with:
    // 1000 pixels in blocks of 40 give 26 points.
    int bw = (mWidth + block - 1) / block + 1, bh = (mHeight + block - 1) / block + 1;
    // Running totals of brightness and its square from the top left corner. The extra row and
    // column of zeros spare the sums any special case at the edges.
    std::vector<double> sum((size_t)(mWidth + 1) * (mHeight + 1), 0.0), sq(sum.size(), 0.0);
    for (int y = 0; y < mHeight; ++y)
    {
        const uint8_t* row = data + (size_t)y * stride;
        double rs = 0, rq = 0;
        for (int x = 0; x < mWidth; ++x)
        {
            const uint8_t* p = row + x * 4;
            // Weighs blue, green and red in the byte order used in memory here, to get the
            // perceived brightness.
            double l = 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
            rs += l;
            rq += l * l;
            size_t i = (size_t)(y + 1) * (mWidth + 1) + x + 1;
            sum[i] = sum[i - (mWidth + 1)] + rs;
            sq[i] = sq[i - (mWidth + 1)] + rq;
        }
    }
    std::vector<float> missing((size_t)bw * bh, 0.f);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx)
        {
            // Windows near the border slide inwards to keep their full size. A picture smaller
            // than the window is measured as a whole.
            int x0 = std::min(std::max(0, bx * block - window / 2), std::max(0, mWidth - window));
            int y0 = std::min(std::max(0, by * block - window / 2), std::max(0, mHeight - window));
            int x1 = std::min(mWidth, x0 + window), y1 = std::min(mHeight, y0 + window);
            double n = (double)(x1 - x0) * (y1 - y0);
            size_t a = (size_t)y0 * (mWidth + 1) + x0, b = (size_t)y0 * (mWidth + 1) + x1;
            size_t c = (size_t)y1 * (mWidth + 1) + x0, d = (size_t)y1 * (mWidth + 1) + x1;
            // Four table lookups give the sum over any window, so the cost does not depend on its
            // size.
            double mean = (sum[d] - sum[b] - sum[c] + sum[a]) / n;
            // Rounding can push the variance of a flat patch just below zero, which the limit
            // corrects.
            double var = std::max(0.0, (sq[d] - sq[b] - sq[c] + sq[a]) / n - mean * mean);
            // Variances of independent textures add up, so the missing part is the root of the
            // difference. With a target of 20.5 and 12 already there, it is about 16.6.
            double need = target * target - var;
            missing[(size_t)by * bw + bx] = need > 0 ? (float)sqrt(need) : 0.f;
        }
    *blockOut = block;
    *bwOut = bw;
    *bhOut = bh;
    return missing;
}

void ThemePainter::TextureStrokes()
{
    // Even patches get loaded-brush strokes first (they read as paint, not as noise); the pixel
    // pass then adds only what is still missing.
    int block = 0, bw = 0, bh = 0;
    // Measured before the pixel pass adds its own texture, so the bar is set lower here.
    std::vector<float> missing = MissingTexture(kThemeTextureTarget - 1.5, &block, &bw, &bh);
    // The grid is in pixels, but Hatch expects design units.
    double b = block / mScale;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx)
        {
            float need = missing[(size_t)by * bw + bx];
            // Only the really even patches (open sky, still water, snow fields): strokes would smear
            // small painted things.
            if (need < 12)
                continue;
            // More missing texture means more and stronger strokes: a need of 12 gives 24 strokes
            // with shift 0.144, and a need of 20 gives 40 at the limit of 0.2.
            int count = (int)(need * 0.9) + 2;
            double cx = bx * b, cy = by * b;
            // Each patch is 1.2 blocks wide, so neighbours overlap and no grid shows. The needs
            // were measured once before the loop, so strokes from one patch do not lower the count
            // for the next.
            Hatch(std::max(0.0, cx - b * 0.6), std::max(0.0, cy - b * 0.6), std::min(Width(), cx + b * 0.6),
                  std::min(Height(), cy + b * 0.6), count * 2, 26, 8, 0.06, 0.3, std::min(0.2, need * 0.012));
        }
}

// Works directly on the bytes in two stages: first the same paint and canvas texture everywhere,
// then extra streaks where the picture is still too even. Cairo has to be flushed before and told
// about the change afterwards. All texture is hashed from mSeed, so this method uses no random
// draws.
void ThemePainter::FinishPixels()
{
    cairo_surface_flush(mSurface);
    uint8_t* data = cairo_image_surface_get_data(mSurface);
    int stride = cairo_image_surface_get_stride(mSurface);
    // Noise cells follow the picture's scale so the texture looks the same at any size.
    Noise2D coarse(mWidth, mHeight, std::max(4.0, 90 * mScale), mSeed + 11);
    Noise2D fine(mWidth, mHeight, std::max(2.0, 26 * mScale), mSeed + 23);
    // One value from -3 to 3 per row and column, equal for two pixels in a row, so every thread is
    // two pixels thick.
    std::vector<int8_t> rowThread(mHeight), colThread(mWidth);
    for (int y = 0; y < mHeight; ++y)
        rowThread[y] = (int8_t)((int)(Hash(mSeed + 101 + (y / 2) * 7u) % 7) - 3);
    for (int x = 0; x < mWidth; ++x)
        colThread[x] = (int8_t)((int)(Hash(mSeed + 303 + (x / 2) * 13u) % 7) - 3);
    const double inverseScale = 1.0 / mScale, kStreak = 26;
    // Sines and cosines of the two stroke directions, worked out once because the loops below use
    // them for every pixel.
    const double c1 = cos(0.12), s1a = sin(0.12), c2 = cos(-0.38), s2a = sin(-0.38);
    double cx = mWidth / 2.0, cy = mHeight / 2.0;
    // Scales the squared distance from the centre to 1 in the corners. The vignette then darkens
    // corners by 16 percent, but a point at squared distance 0.5 by only 4.
    double inv = 1.0 / (cx * cx + cy * cy);
    for (int y = 0; y < mHeight; ++y)
    {
        uint8_t* row = data + (size_t)y * stride;
        for (int x = 0; x < mWidth; ++x)
        {
            uint8_t* p = row + x * 4; // B G R x
            double m = coarse.At(x, y) * 10 + fine.At(x, y) * 11;
            // Brush streaks in two directions, blended patch by patch like strokes of a loaded brush.
            double sx = x * inverseScale, sy = y * inverseScale;
            // The point is rotated into the stroke's direction and divided by 30 along it but only
            // 7 across, which stretches the noise into streaks. Design units keep their length the
            // same share of the picture at any size.
            double s1 = HashNoise((sx * c1 + sy * s1a) / 30.0, (-sx * s1a + sy * c1) / 7.0, mSeed + 41);
            double s2 = HashNoise((sx * c2 + sy * s2a) / 24.0, (-sx * s2a + sy * c2) / 6.0, mSeed + 43);
            double mix = 0.5 + 0.5 * coarse.At(y * 0.7, x * 0.7);
            m += (s1 * mix + s2 * (1 - mix)) * kStreak;
            // Canvas weave: alternating threads with their own thickness.
            m += (((x >> 1) + (y >> 1)) & 1) ? rowThread[y] : colThread[x];
            // Fine grain from -3.5 to 3.5 that differs from pixel to pixel.
            m += (int)(Hash((uint32_t)(y * 8191 + x) ^ mSeed) & 7) - 3.5;
            double d = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) * inv;
            double vignette = 1 - 0.16 * d * d;
            // The same amount goes into all three channels, so the texture changes brightness and
            // brings in no colour specks.
            for (int c = 0; c < 3; ++c)
            {
                double v = (p[c] + m) * vignette;
                // Limiting the value first guarantees that the next step ends between 16 and 238;
                // 255 becomes 238 and 0 becomes 16.
                v = v < 0 ? 0 : (v > 255 ? 255 : v);
                // Keep clear of black and white so a lighter or darker number always shows.
                p[c] = (uint8_t)lround(16 + v * (238.0 - 16.0) / 255.0);
            }
        }
    }
    // Where a number-sized patch is still too even, more brush texture goes in, just enough of it.
    int block = 0, bw = 0, bh = 0;
    // Measured again because the texture just added counts towards the target.
    std::vector<float> extra = MissingTexture(kThemeTextureTarget, &block, &bw, &bh);
    // Turns the missing deviation into a strength for the streaks: a need of 10 gives about 45.
    // The cap of 90 applies from a need of roughly 20.
    for (float& e : extra)
        e = std::min(90.f, e / 0.22f); // the unit texture below has a std dev of about 0.22
    // Each window's need spreads to its neighbours so the amplitude changes smoothly.
    std::vector<float> spread(extra);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx)
        {
            // Takes the largest need among the nine points around. It reads extra and writes
            // spread, so a high value travels one block and no further.
            float best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    int xx = std::min(bw - 1, std::max(0, bx + dx)), yy = std::min(bh - 1, std::max(0, by + dy));
                    best = std::max(best, extra[(size_t)yy * bw + xx]);
                }
            spread[(size_t)by * bw + bx] = best;
        }
    for (int y = 0; y < mHeight; ++y)
    {
        uint8_t* row = data + (size_t)y * stride;
        double gy = (double)y / block;
        // The limit keeps the lower neighbour inside the grid at the last rows. It cannot go
        // negative, as the grid always has at least two rows and columns.
        int iy = std::min(bh - 2, (int)gy);
        double fy = gy - iy;
        for (int x = 0; x < mWidth; ++x)
        {
            uint8_t* p = row + x * 4;
            double gx = (double)x / block;
            int ix = std::min(bw - 2, (int)gx);
            double fx = gx - ix;
            const float* e0 = &spread[(size_t)iy * bw + ix];
            const float* e1 = e0 + bw;
            // Blends the four surrounding grid values, so the strength changes gradually and block
            // edges do not show.
            double amp = (e0[0] * (1 - fx) + e0[1] * fx) * (1 - fy) + (e1[0] * (1 - fx) + e1[1] * fx) * fy;
            double m = 0;
            if (amp > 0.5)
            {
                double sx = x * inverseScale, sy = y * inverseScale;
                // The weights add up to 1, so the change stays within amp in either direction.
                // These streaks use other seeds than the first stage and so do not simply repeat
                // it.
                m = amp * (0.65 * HashNoise((sx * c1 + sy * s1a) / 26.0, (-sx * s1a + sy * c1) / 6.0, mSeed + 61) +
                           0.35 * HashNoise((sx * c2 + sy * s2a) / 14.0, (-sx * s2a + sy * c2) / 5.0, mSeed + 67));
            }
            for (int c = 0; c < 3; ++c)
            {
                double v = p[c] + m;
                // Wider limits than in the first stage leave the extra texture some room while
                // still avoiding pure black and white.
                p[c] = (uint8_t)(v < 8 ? 8 : (v > 247 ? 247 : v));
            }
        }
    }
    // Tells cairo that the bytes were changed behind its back; the copy in Finish relies on this.
    cairo_surface_mark_dirty(mSurface);
}

// Must be the last call on a scene and is meant to run once, since a second call would add every
// texture pass again. The target receives the picture pixel for pixel.
void ThemePainter::Finish(cairo_t* target)
{
    // One light pass of strokes over everything ties the layers together.
    Hatch(0, 0, Width(), Height(), (int)(Width() * Height() / 1500), 12, 3, 0.3, 0.3, 0.1, true);
    // Strokes go before the pixel pass, which then measures them and adds only the texture still
    // missing.
    TextureStrokes();
    FinishPixels();
    cairo_save(target);
    // The surface is already in pixels, so any scale set on the target is dropped for the copy.
    // The restore brings it back and also releases the target's hold on the surface.
    cairo_identity_matrix(target);
    // Replaces what the target held instead of blending with it.
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(target, mSurface, 0, 0);
    cairo_paint(target);
    cairo_restore(target);
}
