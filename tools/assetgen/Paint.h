#pragma once

#include <cairo.h>

#include "tools/assetgen/GenImage.h"

class GenRandom;

// Small cairo helpers shared by the painted assets. Colours are 0xRRGGBB.

// A transparent ARGB32 canvas with its context; End returns the pixels and frees both.
struct GenCanvas
{
    GenCanvas(int width, int height);
    ~GenCanvas();
    GenImage End();

    cairo_surface_t* mSurface;
    cairo_t* mCairo;
    int mWidth;
    int mHeight;
};

void GenSetColour(cairo_t* cr, unsigned rgb, double alpha = 1.0);
void GenAddStop(cairo_pattern_t* pattern, double offset, unsigned rgb, double alpha = 1.0);
// Colour between a and b (t 0..1).
unsigned GenMix(unsigned a, unsigned b, double t);
// Lighter (amount > 0) or darker (amount < 0) by a fraction of the way to white or black.
unsigned GenShade(unsigned rgb, double amount);

void GenRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A soft shadow of the current path's shape: the path filled several times, growing, at low alpha.
void GenSoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha);
// Speckles the canvas's opaque pixels with seeded light/dark noise of `strength` (0..1).
void GenAddNoise(GenImage& image, GenRandom& random, double strength);
// Text centred on (cx, cy) in a DejaVu face: outline `stroke` wide (0 for none) under the fill.
void GenCentredText(cairo_t* cr, const char* faceFile, double size, const char* text, double cx, double cy,
                    cairo_pattern_t* fill, unsigned strokeColour, double stroke);
