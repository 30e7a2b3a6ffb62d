#pragma once

#include <string>

#include <cairo.h>

#include "tools/assetgen/GenImage.h"

class GenRandom;

// The studio palette every window and screen painter shares.
const unsigned kInk = 0x2E2118;
const unsigned kWoodDark = 0x5A3A22;
const unsigned kWood = 0x8A5A33;
const unsigned kWoodLight = 0xB98556;
const unsigned kParchment = 0xF1E3C2;
const unsigned kParchmentMid = 0xE4CFA0;
const unsigned kParchmentDark = 0xCDB27C;
const unsigned kBrass = 0xB8892E;
const unsigned kBrassLight = 0xE2B84F;
const unsigned kBrassDark = 0x7A5A1C;
const unsigned kTeal = 0x1F6F6A;

// Fills the current path, keeping it, with brass graded down from y to y + h; shade < 0 darkens.
void GenFillBrass(cairo_t* cr, double y, double h, double shade = 0.0);
// Wavy grain lines across the rectangle, about one per `spacing` px of its height.
void GenWoodGrain(cairo_t* cr, double x, double y, double w, double h, double spacing, GenRandom& random);
// Text centred on (cx, cy) in one colour, with an optional outline.
void GenSolidText(cairo_t* cr, const char* face, double size, const char* text, double cx, double cy, unsigned colour,
                  double alpha = 1.0, unsigned outline = 0, double stroke = 0);
// The body of a round brass button centred on (cx, cy): shadow, graded disc and rim; the down frame
// a shade darker. `ring` adds the fine ring inside the rim.
void GenBrassDisc(cairo_t* cr, double cx, double cy, double r, bool down, bool ring);

// The inner highlight line of a plate whose face is the rounded rectangle (x, y, w, h).
void GenPlateSheen(cairo_t* cr, double x, double y, double w, double h, bool down);
// An ink pictogram of radius r on (cx, cy): the kit's icons below, and "cup", "gallery", "share".
void GenPaintPictogram(cairo_t* cr, const std::string& icon, double cx, double cy, double r);
// Fills and rims the current path with brass lit from the upper left of (cx, cy), radius r.
void GenBrassBoss(cairo_t* cr, double cx, double cy, double r, double midStop, unsigned mid, double rim);
// The rounded track of a switch filling the canvas: teal when on, dark wood when off, brass rim.
void GenSwitchTrack(cairo_t* cr, int width, int height, bool on);
// Darkens the canvas toward its edges: clear inside inner * height, colour at strength from
// outer * width, both round the centre.
void GenVignette(cairo_t* cr, int width, int height, double inner, double outer, unsigned colour, double strength);
// The gold of lettering and gilding, graded down from y0 to y1 (the caller destroys it).
cairo_pattern_t* GenGoldFill(double y0, double y1);
// A line of lettering centred on its canvas: gold (or parchment) over a dark ink outline, with a soft
// shadow shadowDrop px lower.
GenImage GenPaintLettering(int width, int height, const char* text, const char* face, double size, bool gold,
                           double shadowDrop = 4, double shadowAlpha = 0.45, double paperStroke = 0.06);
// A slider groove: a rounded wooden bar (grained every `grain` px when > 0) with a dark channel
// `inset` px in from each end and 2 * half high; noise 0 for none.
GenImage GenPaintGroove(int width, int height, double grain, double inset, double half, double noise,
                        GenRandom& random);
// A brass slider knob `margin` px inside its canvas, with three grip lines gripGap apart.
GenImage GenPaintKnob(int size, double margin, double spread, double gripGap, double gripWidth);

// The interface kit's painters, for atlases of their own that dress windows in the same style.
GenImage GenPaintPlate(int width, int height, bool brass, bool down, GenRandom& random);
// icon: "pause", "play", "back", "next", "prev", "help", "options", "close".
GenImage GenPaintRoundButton(int size, const std::string& icon, bool down, GenRandom& random);
GenImage GenPaintPanel(int width, int height, GenRandom& random);
GenImage GenPaintDarkness(int size);
