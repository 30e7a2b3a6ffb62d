#pragma once

#include <stdint.h>

#include <cairo.h>

#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Paint.h"

// Shared painting for the level themes: light presets, sky, ridges, houses, trees, brush texture and
// the finishing pass (mottle, canvas weave, grain, a tone range that leaves room for hidden numbers).
// Everything is laid out on a 2048 by 1280 design canvas and scaled to the real size.

enum ThemeTime
{
    kThemeDawn,
    kThemeMorning,
    kThemeNoon,
    kThemeAfternoon,
    kThemeGolden,
    kThemeSunset,
    kThemeDusk,
    kThemeNight,
    kThemeOvercast,
    kThemeMist,
    kThemeTimeCount
};

struct ThemeLight
{
    unsigned mSkyTop, mSkyMid, mSkyLow;
    unsigned mSun;       // sun or moon disc
    double mSunX, mSunY; // design pixels; drawn only above the horizon
    double mSunRadius;
    unsigned mTint;   // multiplied into every lit colour
    unsigned mShadow; // what shaded sides lean to
    unsigned mHaze;   // what far things fade to
    double mHazeAmount;
    double mLightDir; // -1 light from the left, 1 from the right
    bool mNight;      // stars and lit windows
    int mCloudKind;   // 0 puffy, 1 streaks, 2 overcast, 3 few
    unsigned mCloud, mCloudShade;
};

ThemeLight ThemeLightPreset(ThemeTime time);

// A brush of the theme: the design-space canvas, the light and the seeded random source.
class ThemePainter
{
public:
    ThemePainter(int width, int height, uint32_t seed, const ThemeLight& light);
    ~ThemePainter();

    // Texture pass, finishing pass, then paints the result on `target` (opaque).
    void Finish(cairo_t* target);

    cairo_t* Cr() { return mCr; }
    GenRandom& Random() { return mRandom; }
    const ThemeLight& Light() const { return mLight; }
    double R(double lo, double hi) { return mRandom.Range(lo, hi); }
    int I(int lo, int hi) { return mRandom.Int(lo, hi); }
    bool Chance(double p) { return mRandom.Unit() < p; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[mRandom.Int(0, (int)N - 1)];
    }

    // Colour under the light: tinted, then faded to the haze by depth (0 near, 1 far).
    unsigned Lit(unsigned base, double depth) const;
    // The shaded side of a lit colour.
    unsigned Shaded(unsigned litColour, double amount = 0.35) const;
    void Colour(unsigned rgb, double alpha = 1.0) { GenSetColour(mCr, rgb, alpha); }

    // Reads the canvas (design coordinates, clamped).
    unsigned Sample(double x, double y);

    // --- layers ---
    void Sky(double horizon);
    void Clouds(double top, double bottom, int count);
    void Stars(double bottom, int count);
    // A jagged ridge whose top wanders around baseY by `amplitude`, filled down to the bottom.
    void Ridge(double baseY, double amplitude, double roughness, unsigned colour, double depth, double snowLine = -1);
    // Smooth rolling hills.
    void Hills(double baseY, double amplitude, unsigned colour, double depth, int waves = 3);
    // The ground band from y to the bottom: gradient from top to bottom colours.
    void Ground(double y, unsigned topColour, unsigned bottomColour);
    // Still water between y0 and y1 reflecting the sky, with ripples.
    void Water(double y0, double y1, unsigned colour);
    // Reflection of the band just above y0 into [y0, y1] (call after painting what stands on the shore).
    void Reflect(double y0, double y1, double strength);

    // --- things ---
    enum RoofStyle
    {
        kRoofGable,
        kRoofHip,
        kRoofFlat,
        kRoofDome,
        kRoofStepped,
        kRoofSteep
    };
    void House(double x, double baseY, double w, double h, unsigned wall, unsigned roof, RoofStyle style, double depth,
               double snow = 0);
    void Windows(double x, double y, double w, double h, int cols, int rows, unsigned frame, double depth,
                 bool arched = false);
    enum TreeKind
    {
        kTreeRound,
        kTreePine,
        kTreeCypress,
        kTreeBare,
        kTreePalm,
        kTreeBlossom
    };
    void Tree(double x, double baseY, double size, TreeKind kind, unsigned leaves, double depth, double snow = 0);
    // Soft mounds of leaves (hedges, bushes) along a band.
    void Bushes(double x0, double x1, double baseY, double size, unsigned leaves, double depth, int count);
    // Dots of colour (flowers, lights) in a band, denser near the bottom.
    void Dots(double x0, double y0, double x1, double y1, const unsigned* colours, int colourCount, int count,
              double size, double depth);
    // Grass or reed strokes standing in a band.
    void Grass(double x0, double y0, double x1, double y1, unsigned colour, int count, double length, double depth);
    // Cobbles in perspective between y0 (far) and y1 (near).
    void Cobbles(double y0, double y1, unsigned colour, double depth);
    // A soft shadow ellipse on the ground.
    void GroundShadow(double cx, double cy, double rx, double ry, double alpha);
    // A glowing lamp with a halo.
    void Lamp(double x, double y, double size, unsigned glow);
    // A bunting string between two points.
    void Bunting(double x0, double y0, double x1, double y1, double sag, const unsigned* colours, int colourCount);
    void Rock(double cx, double baseY, double w, double h, unsigned colour, double depth, double snow = 0);
    void Figure(double x, double baseY, double h, unsigned coat, double depth);
    void Smoke(double x, double y, double h);
    void Snowfall(int count, double size);

    // Brush strokes over a rectangle, each in the colour beneath it shifted lighter or darker.
    void Hatch(double x0, double y0, double x1, double y1, int count, double length, double width, double angle,
               double angleJitter, double shift, bool flow = false);

    double Width() const { return kDesignWidth; }
    double Height() const { return mDesignHeight; }

    static constexpr double kDesignWidth = 2048.0;

private:
    // Per block of a third of a number-sized window: the luminance std dev the window centred there
    // lacks to reach `target` (0 where it has enough).
    std::vector<float> MissingTexture(double target, int* block, int* blocksWide, int* blocksHigh);
    void TextureStrokes();
    void FinishPixels();

    int mWidth, mHeight;
    double mScale, mDesignHeight;
    uint32_t mSeed;
    GenRandom mRandom;
    ThemeLight mLight;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

// Hashes a level and a seed into one random seed.
uint32_t ThemeSeed(uint32_t seed, int level, uint32_t salt);
