// The main menu "1024_main_menu.sxm" (a gallery wall with the level packs as framed paintings on the
// cover flow, the player's brass name plate, round buttons, the splash cards of the publisher and the
// maker) and the level choice "1024_level_choice.sxm" (pages of five framed thumbnails with their
// name plate, score, found count, lock, number chip and cup, the page dots and the back button).
#include <math.h>

#include <string>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/UiKit.h"
#include "tools/assetgen/XmlWriter.h"
#include "tools/assetgen/framework/SceneWriter.h"

namespace
{

// The number in a path tells the font sizes apart; the scenes refer to fonts by these paths, so a
// renamed font file has to be changed here as well.
const char* const kFontBig = "assets/fonts/48_name_windows.fnt";
const char* const kFontName = "assets/fonts/24_name_windows.fnt";
const char* const kFontSmallName = "assets/fonts/15_name.fnt";
const char* const kFontText = "assets/fonts/18_text.fnt";

// Frames of the ui kit (its order of Add).
const int kKitRoundBack = 8;
// A round button takes two neighbouring frames, released first and pressed right after it, so
// these constants name the released one and step by two: next is 10, and its pressed picture is
// 11. If the kit adds its frames in another order, these numbers have to follow.
const int kKitRoundNext = 10;
const int kKitRoundPrev = 12;
const int kKitRoundHelp = 14;
const int kKitRoundOptions = 16;
const int kKitRoundClose = 18;
// A single frame without a pressed partner; both scenes stretch it over the whole screen.
const int kKitDarkness = 21;

// Where the pack carousel and the level pages sit.
const double kPackCarouselX = 512, kPackCarouselY = 292;
const double kLevelCarouselX = 512, kLevelCarouselY = 388;

// Draws h * density thin wavy lines across the rectangle, at random heights, so the grain keeps
// its density whatever the height. The menu wainscot, 248 high at density 0.5, gets 124 lines. The
// numbers come from the caller's random generator, so a change of the count also changes what is
// painted after it.
void Grain(cairo_t* cr, double x, double y, double w, double h, GenRandom& random, double density)
{
    // Waves near the top or bottom edge swing outside the rectangle, so they are clipped. A cairo
    // clip can only shrink, which is why it is undone by the restore at the end.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i < (int)(h * density); ++i)
    {
        double gy = y + random.Range(0, h);
        double amplitude = random.Range(0.5, 3.0);
        double phase = random.Range(0, 6.28);
        cairo_move_to(cr, x, gy);
        // Sixteen pixel steps are fine enough here, as one wave is about 419 pixels long (6.28 /
        // 0.015). The line meets the right edge exactly only when w is a multiple of 16, as 1024
        // is.
        for (double gx = x; gx <= x + w; gx += 16)
            cairo_line_to(cr, gx, gy + amplitude * sin(gx * 0.015 + phase));
        GenSetColour(cr, random.Next() % 2 ? GenShade(kWoodDark, -0.3) : kWoodLight, random.Range(0.08, 0.25));
        cairo_set_line_width(cr, random.Range(0.6, 1.8));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A gallery wall: cloth-covered upper wall in a deep green with a woven texture, a gilded picture
// rail, a wooden wainscot below and warm spotlights where the paintings hang.
GenImage PaintGalleryWall(int width, int height, unsigned wall, double railY, double wainscotY, const double* spotsX,
                          int spots, double spotY, GenRandom& random)
{
    // Painted from back to front, and the order matters: cloth, threads, diamonds and light fill
    // the part above wainscotY, then the rail, the wood and the moulding go over them. spots must
    // not exceed the length of spotsX.
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    cairo_pattern_t* cloth = cairo_pattern_create_linear(0, 0, 0, wainscotY);
    GenAddStop(cloth, 0.0, GenShade(wall, -0.35));
    GenAddStop(cloth, 0.5, wall);
    GenAddStop(cloth, 1.0, GenShade(wall, -0.2));
    cairo_rectangle(cr, 0, 0, width, wainscotY);
    cairo_set_source(cr, cloth);
    cairo_fill(cr);
    // cairo_set_source holds a reference of its own, so the caller can drop its pattern as soon as
    // the fill is done. Without the destroy the pattern would leak.
    cairo_pattern_destroy(cloth);
    // Weave: fine crossing threads.
    for (int y = 0; y < (int)wainscotY; y += 3)
    {
        // The half pixel puts a one pixel wide line exactly on a pixel row; on whole coordinates
        // it would smear over two rows.
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, width, y + 0.5);
        // y moves in steps of 3, so y % 6 is either 0 or 3 and the threads alternate: 0 is white,
        // 3 black, 6 white again.
        GenSetColour(cr, y % 6 ? 0x000000 : 0xFFFFFF, 0.035);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int x = 0; x < width; x += 3)
    {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, wainscotY);
        GenSetColour(cr, x % 6 ? 0x000000 : 0xFFFFFF, 0.03);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // A faint damask of diamonds.
    for (double y = 40; y < wainscotY - 20; y += 80)
        for (double x = (((int)(y / 80)) % 2) * 60; x < width + 60; x += 120)
        {
            // Rows start at y 40 and lie 80 apart. y / 80 cut to a whole number counts them, so
            // row 0 (y 40) starts at x 0 and row 1 (y 120) at x 60, half of the 120 spacing. A
            // diamond is 28 wide and 44 high around its centre.
            cairo_move_to(cr, x, y - 22);
            cairo_line_to(cr, x + 14, y);
            cairo_line_to(cr, x, y + 22);
            cairo_line_to(cr, x - 14, y);
            cairo_close_path(cr);
            GenSetColour(cr, GenShade(wall, 0.25), 0.08);
            cairo_fill(cr);
        }
    // Spotlights from the ceiling.
    for (int i = 0; i < spots; ++i)
    {
        // The last stop is fully transparent and also applies beyond the radius of 300, so filling
        // the whole upper wall leaves no visible edge around a light. Lights closer than 600 to
        // each other overlap and add up.
        cairo_pattern_t* light = cairo_pattern_create_radial(spotsX[i], spotY, 10, spotsX[i], spotY, 300);
        GenAddStop(light, 0.0, 0xFFE2A8, 0.38);
        GenAddStop(light, 0.6, 0xF3C98B, 0.12);
        GenAddStop(light, 1.0, 0xF3C98B, 0.0);
        cairo_rectangle(cr, 0, 0, width, wainscotY);
        cairo_set_source(cr, light);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
    }
    // Picture rail.
    cairo_rectangle(cr, 0, railY, width, 10);
    GenFillBrass(cr, railY, 10, -0.05);
    // GenFillBrass leaves the path in place, as the outlines stroked after it in other painters
    // rely on. Here the rail has to be cleared, or the shadow colour would be filled over it too.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, railY + 10, width, 4);
    GenSetColour(cr, 0x000000, 0.35);
    cairo_fill(cr);
    // Wainscot: panels of warm wood with a moulding on top.
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, wainscotY, 0, height);
    GenAddStop(wood, 0.0, kWood);
    GenAddStop(wood, 1.0, GenShade(kWoodDark, -0.25));
    cairo_rectangle(cr, 0, wainscotY, width, height - wainscotY);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // The grain goes on after the wood fill and before the panels, so the panel lines stay on top
    // of it.
    Grain(cr, 0, wainscotY, width, height - wainscotY, random, 0.5);
    const int panels = 6;
    for (int i = 0; i < panels; ++i)
    {
        double pw = (double)width / panels;
        // At width 1024 a panel column is about 170.7 wide and its frame 142.7, which leaves 28
        // between two frames. The height loses 44 in total: a wainscot 248 high gets frames of
        // 204, one 68 high gets frames of 24, so the wainscot has to be higher than 44.
        GenRoundedRect(cr, i * pw + 14, wainscotY + 26, pw - 28, height - wainscotY - 44, 4);
        GenSetColour(cr, 0x1E130B, 0.35);
        cairo_set_line_width(cr, 3);
        // The path is kept so that a thin light line can follow the middle of the wide dark one,
        // which makes the frame look carved.
        cairo_stroke_preserve(cr);
        GenSetColour(cr, kWoodLight, 0.12);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Starts 4 above wainscotY and ends 10 below it, covering the seam between cloth and wood. The
    // dark strip drawn afterwards begins exactly where the moulding ends.
    cairo_rectangle(cr, 0, wainscotY - 4, width, 14);
    cairo_pattern_t* moulding = cairo_pattern_create_linear(0, wainscotY - 4, 0, wainscotY + 10);
    GenAddStop(moulding, 0.0, kWoodLight);
    GenAddStop(moulding, 0.6, kWood);
    GenAddStop(moulding, 1.0, kWoodDark);
    cairo_set_source(cr, moulding);
    cairo_fill(cr);
    cairo_pattern_destroy(moulding);
    cairo_rectangle(cr, 0, wainscotY + 10, width, 6);
    GenSetColour(cr, 0x000000, 0.3);
    cairo_fill(cr);
    // Comes after the last shape so that it darkens the corners of the whole picture evenly.
    GenVignette(cr, width, height, 0.3, 0.75, 0x0C0704, 0.65);
    GenImage image = canvas.End();
    // Noise works on the finished image and not on the cairo surface, so it has to follow End().
    GenAddNoise(image, random, 0.03);
    return image;
}

// Dark planks for the splash cards.
void DarkWood(cairo_t* cr, int width, int height, GenRandom& random)
{
    const int planks = 7;
    // Not a whole number in general: 768 / 7 is about 109.7, so planks begin between pixel rows.
    double plankHeight = (double)height / planks;
    for (int i = 0; i < planks; ++i)
    {
        double y = i * plankHeight;
        unsigned tone = GenMix(0x1E130B, 0x3A2616, random.Range(0.2, 0.7));
        // One pixel more than the plank needs, so no gap shows between two planks at a fractional
        // edge. The next plank paints over the extra row.
        cairo_rectangle(cr, 0, y, width, plankHeight + 1);
        GenSetColour(cr, tone);
        cairo_fill(cr);
        Grain(cr, 0, y, width, plankHeight, random, 0.35);
        // The dark seam is drawn after the grain, at the top edge of its plank, and so also covers
        // the join to the plank above.
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, width, y + 0.5);
        GenSetColour(cr, 0x0A0604, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    GenVignette(cr, width, height, 0.3, 0.75, 0x0C0704, 0.8);
}

// The publisher's card: a quill over an ink well in a gilded ring, "Marrowick" and "PUBLISHING".
GenImage PaintPublisherCard(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    DarkWood(cr, width, height, random);
    // Centre of the emblem, about y 276 on a card 768 high. The lettering further down is placed
    // by its own share of the height and does not follow cy.
    double cx = width / 2.0, cy = height * 0.36;
    cairo_arc(cr, cx, cy, 120, 0, 2 * M_PI);
    GenSetColour(cr, 0x120B06, 0.6);
    // Keeps the circle as the path, so the gold ring is stroked exactly on the edge of the dark
    // disc.
    cairo_fill_preserve(cr);
    // GenGoldFill hands back a pattern that the caller has to destroy. Its two arguments are the
    // top and bottom of the gradient in canvas coordinates, so they must match the shape being
    // filled.
    cairo_pattern_t* ring = GenGoldFill(cy - 120, cy + 120);
    cairo_set_source(cr, ring);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_pattern_destroy(ring);
    // Ink well.
    GenRoundedRect(cr, cx - 44, cy + 30, 88, 54, 10);
    GenSetColour(cr, 0x1A2A3A);
    cairo_fill_preserve(cr);
    GenSetColour(cr, kBrassLight, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The neck reaches from cy + 20 to cy + 34 and so overlaps the body, which begins at cy + 30.
    cairo_rectangle(cr, cx - 26, cy + 20, 52, 14);
    GenSetColour(cr, kBrass);
    cairo_fill(cr);
    // Quill: a curved feather from the well up to the right.
    cairo_save(cr);
    // The feather is drawn upright from the origin and tilted as a whole. The origin lies in the
    // neck of the well, so the turn pivots there. With 0.55 radians, about 31 degrees clockwise,
    // the tip at (0, -170) lands near (cx + 93, cy - 121), which is outside the ring.
    cairo_translate(cr, cx + 4, cy + 24);
    cairo_rotate(cr, 0.55);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -30, -60, -26, -130, 0, -170);
    cairo_curve_to(cr, 26, -130, 30, -60, 0, 0);
    cairo_pattern_t* feather = cairo_pattern_create_linear(-30, 0, 30, 0);
    GenAddStop(feather, 0.0, 0xE9DCC0);
    GenAddStop(feather, 0.5, 0xFFF8E8);
    GenAddStop(feather, 1.0, 0xCDB27C);
    cairo_set_source(cr, feather);
    cairo_fill(cr);
    cairo_pattern_destroy(feather);
    for (int i = 1; i < 12; ++i)
    {
        // Eleven pairs of barbs, from y -14 to y -154. They are collected as separate lines and
        // stroked in one go, so the half transparent colour does not darken where they meet at the
        // shaft.
        double y = -14.0 * i;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, -20, y - 18);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 20, y - 18);
    }
    GenSetColour(cr, 0x8C7A5A, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 10);
    cairo_line_to(cr, 0, -168);
    GenSetColour(cr, 0x6A5A40);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Ends the tilt; the lettering below needs upright canvas coordinates.
    cairo_restore(cr);
    // The gradient spans about y 476 to 553 on a 768 high card, a band around the text centre at
    // 0.67 of the height, so the letters run through the full range of gold.
    cairo_pattern_t* gold = GenGoldFill(height * 0.62, height * 0.72);
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", 92, "Marrowick", cx, height * 0.67, gold, 0x120B06, 3);
    cairo_pattern_destroy(gold);
    // cairo takes colour parts from 0 to 1, hence the division by 255.
    cairo_pattern_t* paper = cairo_pattern_create_rgb(0xE4 / 255.0, 0xCF / 255.0, 0xA0 / 255.0);
    GenCentredText(cr, "DejaVuSerif.ttf", 30, "P U B L I S H I N G", cx, height * 0.77, paper, 0, 0);
    cairo_pattern_destroy(paper);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.02);
    return image;
}

// The maker's card: a painter's palette with dabs of paint and a brush, "Tolvane" and "GAMES".
GenImage PaintMakerCard(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    DarkWood(cr, width, height, random);
    double cx = width / 2.0, cy = height * 0.36;
    // This outer save holds the position and tilt of the palette until the dabs are done. The
    // inner one below is only for the stretched circle.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.18);
    cairo_save(cr);
    // The scale turns a unit circle into an ellipse 340 wide and 236 high. It is undone before
    // anything is stroked, since the pen would be stretched along with it; the path itself
    // survives cairo_restore.
    cairo_scale(cr, 170, 118);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Without a new sub path cairo_arc_negative would join the hole to the end of the ellipse with
    // a straight line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 88, 46, 26, 2 * M_PI, 0);
    // With the even-odd rule the area inside both outlines counts as outside, which cuts the thumb
    // hole out of the wood. The rule stays set until it is put back to winding after the outline.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    GenSoftShadow(cr, 0, 6, 6, 0.5);
    cairo_pattern_t* wood = cairo_pattern_create_linear(-170, -118, 170, 118);
    GenAddStop(wood, 0.0, kWoodLight);
    GenAddStop(wood, 0.6, kWood);
    GenAddStop(wood, 1.0, kWoodDark);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    GenSetColour(cr, kBrassLight, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The thumb hole shows the dark planks beneath.
    cairo_arc(cr, 88, 46, 26, 0, 2 * M_PI);
    // A flat colour, the darker end of the tones that DarkWood mixes its planks from. The same
    // circle as the cut-out is used, so position and radius have to be changed in both places.
    GenSetColour(cr, 0x1E130B);
    cairo_fill_preserve(cr);
    GenSetColour(cr, kBrassLight, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const unsigned dabs[6] = {0xC0392B, 0xE2B84F, 0x3F8F3A, 0x2F4F8A, kTeal, 0xF1E3C2};
    // Centres of the dabs, read with the same index as the colours and measured from the middle of
    // the tilted palette. A new dab needs an entry in the three arrays and a higher loop limit.
    const double dabX[6] = {-110, -62, -2, 56, 108, -40};
    const double dabY[6] = {-30, -72, -84, -66, -22, 40};
    for (int i = 0; i < 6; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, dabX[i], dabY[i]);
        // Flattens the circle to 48 by about 38. The restore comes before the fill, and the small
        // highlight is placed without the scale, so it stays round.
        cairo_scale(cr, 1.0, 0.8);
        cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
        cairo_restore(cr);
        GenSetColour(cr, dabs[i]);
        cairo_fill(cr);
        cairo_arc(cr, dabX[i] - 7, dabY[i] - 6, 6, 0, 2 * M_PI);
        GenSetColour(cr, 0xFFFFFF, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A brush across the palette.
    cairo_move_to(cr, cx - 200, cy + 130);
    cairo_line_to(cr, cx + 130, cy - 120);
    GenSetColour(cr, 0x7A2A1A);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The metal part starts where the handle ends, and the bristles start where the metal ends.
    // Widths grow from 10 to 12 to 14, and the round line cap set above stays in force for the
    // three strokes, which hides the joints.
    cairo_move_to(cr, cx + 130, cy - 120);
    cairo_line_to(cr, cx + 165, cy - 148);
    GenSetColour(cr, kBrassLight);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 165, cy - 148);
    cairo_line_to(cr, cx + 196, cy - 176);
    GenSetColour(cr, 0x2E2118);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_pattern_t* gold = GenGoldFill(height * 0.62, height * 0.72);
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", 100, "Tolvane", cx, height * 0.67, gold, 0x120B06, 3);
    cairo_pattern_destroy(gold);
    cairo_pattern_t* paper = cairo_pattern_create_rgb(0xE4 / 255.0, 0xCF / 255.0, 0xA0 / 255.0);
    GenCentredText(cr, "DejaVuSerif.ttf", 30, "G A M E S", cx, height * 0.77, paper, 0, 0);
    cairo_pattern_destroy(paper);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.02);
    return image;
}

// Gold lettering with a dark outline and a soft shadow.
// The name plate: a wide brass plate with an engraved inner line and two screws.
GenImage PaintNamePlate(int width, int height, bool down, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // The pressed plate sits 2 pixels lower, is darker and casts a smaller shadow. The image size
    // stays the same, so swapping the frames moves only the painted plate.
    double lift = down ? 2 : 0, shade = down ? -0.12 : 0.0;
    // Leaves room for the shadow: in an image 78 high the released plate covers y 4 to 70, with 8
    // rows below it, and the pressed one 6 to 72.
    double x = 5, y = 4 + lift, w = width - 10, h = height - 12;
    GenRoundedRect(cr, x, y, w, h, 10);
    GenSoftShadow(cr, 0, down ? 1.5 : 4, down ? 2 : 4, 0.6);
    GenFillBrass(cr, y, h, shade);
    GenSetColour(cr, GenShade(kBrassDark, shade));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GenRoundedRect(cr, x + 9, y + 8, w - 18, h - 16, 6);
    GenSetColour(cr, GenShade(kBrassDark, shade), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int side = 0; side < 2; ++side)
    {
        // At width 380 the screws sit at x 25 and x 355, both 20 in from the edge of the plate.
        double sx = side ? x + w - 20 : x + 20, sy = y + h / 2;
        cairo_arc(cr, sx, sy, 5, 0, 2 * M_PI);
        GenSetColour(cr, GenShade(0xFFF0C0, shade));
        cairo_fill_preserve(cr);
        GenSetColour(cr, kBrassDark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The slot of the screw reuses the colour and line width set for its rim.
        cairo_move_to(cr, sx - 3.5, sy + 1.5);
        cairo_line_to(cr, sx + 3.5, sy - 1.5);
        cairo_stroke(cr);
    }
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// A parchment label under a level thumbnail.
GenImage PaintLabel(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // The paper ends 6 above the lower edge of the image, which is where the shadow goes; the
    // gradient below uses the same limits, 3 and height - 6.
    GenRoundedRect(cr, 4, 3, width - 8, height - 9, 8);
    GenSoftShadow(cr, 0, 3, 3, 0.5);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 3, 0, height - 6);
    GenAddStop(paper, 0.0, kParchment);
    GenAddStop(paper, 0.7, kParchmentMid);
    GenAddStop(paper, 1.0, kParchmentDark);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    GenSetColour(cr, kWood);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.02);
    return image;
}

// A padlock.
GenImage PaintLock(int size)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // Coordinates are laid out on a grid of 64 and multiplied by s. The shadow and the thin
    // outline are not scaled, so they keep their pixel size when the lock is painted larger.
    double cx = size / 2.0, s = size / 64.0;
    // From pi to 2 pi the arc runs over the top, since y points down, and ends on the right, where
    // the next line continues into the right leg. The left leg needs its own move_to. The legs
    // reach to 34 while the body starts at 32, so the body covers their ends.
    cairo_arc(cr, cx, 28 * s, 13 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 13 * s, 34 * s);
    cairo_move_to(cr, cx - 13 * s, 28 * s);
    cairo_line_to(cr, cx - 13 * s, 34 * s);
    GenSetColour(cr, 0x3A3A3A);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    GenRoundedRect(cr, cx - 20 * s, 32 * s, 40 * s, 28 * s, 5 * s);
    GenSoftShadow(cr, 0, 2, 2, 0.5);
    GenFillBrass(cr, 32 * s, 28 * s, 0.0);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, cx, 44 * s, 4 * s, 0, 2 * M_PI);
    // Added to the circle's path, so the round and the straight part of the keyhole are filled as
    // one shape.
    cairo_rectangle(cr, cx - 2 * s, 44 * s, 4 * s, 9 * s);
    GenSetColour(cr, kInk);
    cairo_fill(cr);
    return canvas.End();
}

// A small canvas chip with the level's number: teal for packs of ten, wine for packs of five.
GenImage PaintChip(int size, int number, bool five)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    // One pixel above the middle and 4 smaller than the half size: at size 46 the disc covers y 3
    // to 41, which leaves 5 rows for the shadow.
    cairo_arc(cr, c, c - 1, c - 4, 0, 2 * M_PI);
    GenSoftShadow(cr, 0, 2, 2, 0.5);
    unsigned tone = five ? 0x7A2A3A : kTeal;
    // The inner circle lies up and to the left of the outer one, so the light spot is off centre
    // and the chip looks domed.
    cairo_pattern_t* fill = cairo_pattern_create_radial(c - 5, c - 7, 2, c, c, c);
    GenAddStop(fill, 0.0, GenShade(tone, 0.35));
    GenAddStop(fill, 1.0, tone);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    GenSetColour(cr, kBrassLight);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    std::string text = std::to_string(number);
    // Two digits need a smaller font to fit the disc: at size 46 the number 9 is set at about 21
    // and the number 10 at about 16.5.
    GenSolidText(cr, "DejaVuSerif-Bold.ttf", number >= 10 ? size * 0.36 : size * 0.46, text.c_str(), c, c - 1,
                 kParchment, 1.0, 0x000000, 0.8);
    return canvas.End();
}

// A small brass cup for the label of a level with a result (the completed thumbnail has its own seal).
GenImage PaintCupBadge(int size)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // u is one step of a grid of 24. From top to bottom the bowl takes 3 to 14, the stem 14 to 18
    // and the foot 18 to 21.5, so the brass gradient starts at 3 and spans 18 steps.
    double c = size / 2.0, u = size / 24.0;
    cairo_move_to(cr, c - 7 * u, 3 * u);
    cairo_line_to(cr, c + 7 * u, 3 * u);
    cairo_curve_to(cr, c + 7 * u, 12 * u, c + 3 * u, 14 * u, c, 14 * u);
    cairo_curve_to(cr, c - 3 * u, 14 * u, c - 7 * u, 12 * u, c - 7 * u, 3 * u);
    cairo_close_path(cr);
    cairo_rectangle(cr, c - 1.5 * u, 14 * u, 3 * u, 4 * u);
    GenRoundedRect(cr, c - 5.5 * u, 18 * u, 11 * u, 3.5 * u, 1 * u);
    GenSoftShadow(cr, 0, 1, 1.5, 0.45);
    GenFillBrass(cr, 3 * u, 18 * u, 0.0);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (int side = 0; side < 2; ++side)
    {
        double hx = side ? c + 7 * u : c - 7 * u;
        // Half circles centred on the sides of the bowl: the right handle runs from -90 to 90
        // degrees and bulges right, the left one from 90 to 270 degrees and bulges left.
        cairo_arc(cr, hx, 6.5 * u, 3 * u, side ? -M_PI / 2 : M_PI / 2, side ? M_PI / 2 : 3 * M_PI / 2);
        GenSetColour(cr, kBrassDark);
        cairo_set_line_width(cr, 1.8 * u);
        cairo_stroke(cr);
    }
    return canvas.End();
}

// Two page dots; lit is 0 or 1.
GenImage PaintPageDots(int width, int height, int lit)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    for (int i = 0; i < 2; ++i)
    {
        // The dots lie 18 to either side of the middle, so at width 80 their centres are x 22 and
        // x 62 less 4, that is 58.
        double x = width / 2.0 + (i ? 18 : -18), y = height / 2.0;
        cairo_arc(cr, x, y, i == lit ? 9 : 7, 0, 2 * M_PI);
        GenSoftShadow(cr, 0, 1.5, 2, 0.5);
        if (i == lit)
            GenFillBrass(cr, y - 9, 18, 0.0);
        else
        {
            GenSetColour(cr, 0x1E130B, 0.6);
            // The path must survive for the shared outline below, as it does in the brass branch.
            cairo_fill_preserve(cr);
        }
        GenSetColour(cr, kBrassDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return canvas.End();
}

// One step of the busy spinner: a brush stroke turned by step / 16 of a circle.
GenImage PaintSpinner(int size, int step)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    cairo_translate(cr, c, c);
    // Turning happens around the canvas centre because of the translate before it. A step is 22.5
    // degrees, so step 16 would equal step 0 and the 16 frames loop without a jump.
    cairo_rotate(cr, 2 * M_PI * step / 16.0);
    // At size 48 the radius is about 14.9 and the pen 6.7 wide, so the stroke stays within about
    // 18.3 of the centre and is not cut off at any angle.
    cairo_arc(cr, 0, 0, c * 0.62, -0.2, 2.2);
    GenSetColour(cr, kBrassLight);
    cairo_set_line_width(cr, size * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return canvas.End();
}

// Builds an opaque image of one colour without cairo, writing red, green, blue and alpha bytes in
// turn. The loop steps by 4 and therefore depends on the four channels requested here.
GenImage Solid(int width, int height, unsigned rgb)
{
    GenImage image(width, height, 4);
    for (size_t i = 0; i < image.mPixels.size(); i += 4)
    {
        image.mPixels[i] = (rgb >> 16) & 0xFF;
        image.mPixels[i + 1] = (rgb >> 8) & 0xFF;
        image.mPixels[i + 2] = rgb & 0xFF;
        image.mPixels[i + 3] = 255;
    }
    return image;
}

// Frame indices as the atlas builders returned them, each counted within its own atlas.
// WriteAtlases fills them and the two scene writers read them. There are no default values, so
// reading a field before WriteAtlases has run gives garbage.
struct MenuFrames
{
    // These four belong to four separate atlases; the fields below belong to "menu_ui". GenFrameId
    // must be given the matching atlas id.
    int mMenuBackdrop, mChoiceBackdrop, mPublisher, mMaker;
    int mTitle, mHint, mPlateUp, mPlateDown, mCupUp, mCupDown, mGalleryUp, mGalleryDown, mShareUp, mShareDown;
    // The fields ending in First hold the start of a run of neighbouring frames: 15 chips, 2 dot
    // pictures and 16 spinner steps.
    int mLabel, mLock, mChipFirst, mCup, mDotsFirst, mSpinnerFirst, mBlack;
};

// Paints the pictures, packs them into five atlases and records their frame indices in f. A failed
// write does not stop the others; it only turns the result to false.
bool WriteAtlases(const GenContext& context, MenuFrames& f)
{
    // One generator runs through the whole function, so the order of the painters is part of the
    // result: a painter that draws more numbers, or a new one put in between, alters the grain and
    // noise of the pictures after it.
    GenRandom random = context.Random(0x3E7C0);
    bool ok = true;
    {
        AtlasBuilder atlas("menu_backdrop");
        // The atlas holds just this one full-screen picture, so there is no neighbour to keep a
        // distance from.
        atlas.mPadding = 0;
        const double spots[3] = {230, 512, 794};
        f.mMenuBackdrop =
            atlas.Add("wall", PaintGalleryWall(1024, 768, 0x2F4A42, 150, 520, spots, 3, 160, random), 0, 0);
        ok &= atlas.Write(context, "assets/resource_win/1024_menu_backdrop.rxm",
                          "assets/resource_win/1024_menu_backdrop.jpg");
    }
    {
        AtlasBuilder atlas("level_choice_backdrop");
        atlas.mPadding = 0;
        // The outer lights are 332 from the middle, close to the 330 by which LevelItem positions
        // place the outer thumbnails. The wainscot starts at 700 here, leaving the cloth behind
        // both rows of the page.
        const double spots[3] = {180, 512, 844};
        f.mChoiceBackdrop =
            atlas.Add("wall", PaintGalleryWall(1024, 768, 0x4A2F36, 108, 700, spots, 3, 120, random), 0, 0);
        ok &= atlas.Write(context, "assets/resource_win/1024_level_choice_backdrop.rxm",
                          "assets/resource_win/1024_level_choice_backdrop.jpg");
    }
    {
        AtlasBuilder atlas("splash_marrowick");
        atlas.mPadding = 0;
        // Added centred, so the scene puts the card at 512, 384. The two walls are added with an
        // origin of 0, 0 and are placed at 0, 0 instead.
        f.mPublisher = atlas.AddCentred("card", PaintPublisherCard(1024, 768, random));
        ok &= atlas.Write(context, "assets/resource_win/1024_splash_marrowick.rxm",
                          "assets/resource_win/1024_splash_marrowick.jpg");
    }
    {
        AtlasBuilder atlas("splash_tol");
        atlas.mPadding = 0;
        f.mMaker = atlas.AddCentred("card", PaintMakerCard(1024, 768, random));
        ok &=
            atlas.Write(context, "assets/resource_win/1024_splash_tol.rxm", "assets/resource_win/1024_splash_tol.jpg");
    }
    // Shared by both scenes, so it holds the small pictures of the menu and of the level choice
    // together.
    AtlasBuilder atlas("menu_ui");
    f.mTitle = atlas.AddCentred(
        "title", GenPaintLettering(560, 110, "Calvento", "DejaVuSerif-Bold.ttf", 80, true, 3, 0.5, 0.05));
    f.mHint =
        atlas.AddCentred("hint", GenPaintLettering(620, 44, "Click the painting in the middle to enter its gallery",
                                                   "DejaVuSerif-Italic.ttf", 21, false, 3, 0.5, 0.05));
    f.mPlateUp = atlas.AddCentred("plate_up", PaintNamePlate(380, 78, false, random));
    f.mPlateDown = atlas.AddCentred("plate_down", PaintNamePlate(380, 78, true, random));
    // WriteMainMenu takes the pressed frame of this button and of the gallery button as the
    // released one plus 1, so the pressed picture has to be added directly after the released one.
    f.mCupUp = atlas.AddCentred("cup_up", GenPaintRoundButton(84, "cup", false, random));
    f.mCupDown = atlas.AddCentred("cup_down", GenPaintRoundButton(84, "cup", true, random));
    f.mGalleryUp = atlas.AddCentred("gallery_up", GenPaintRoundButton(84, "gallery", false, random));
    f.mGalleryDown = atlas.AddCentred("gallery_down", GenPaintRoundButton(84, "gallery", true, random));
    f.mShareUp = atlas.AddCentred("share_up", GenPaintRoundButton(84, "share", false, random));
    f.mShareDown = atlas.AddCentred("share_down", GenPaintRoundButton(84, "share", true, random));
    f.mLabel = atlas.AddCentred("label", PaintLabel(264, 66, random));
    f.mLock = atlas.AddCentred("lock", PaintLock(64));
    // Number chips: 1..10 for packs of ten, then 1..5 for packs of five.
    f.mChipFirst = -1;
    for (int i = 0; i < 15; ++i)
    {
        // Steps 0 to 9 give the teal chips 1 to 10, steps 10 to 14 the wine ones 1 to 5. Only the
        // first index is kept, so other chips are found by counting: number 7 of ten is first + 6,
        // number 3 of five is first + 12.
        int frame = atlas.AddCentred("chip" + std::to_string(i), PaintChip(46, i < 10 ? i + 1 : i - 9, i >= 10));
        if (i == 0)
            f.mChipFirst = frame;
    }
    f.mCup = atlas.AddCentred("cup_badge", PaintCupBadge(30));
    f.mDotsFirst = atlas.AddCentred("dots0", PaintPageDots(80, 30, 0));
    // The index is not stored, as it is mDotsFirst + 1; nothing may be added between the two.
    atlas.AddCentred("dots1", PaintPageDots(80, 30, 1));
    f.mSpinnerFirst = -1;
    for (int i = 0; i < 16; ++i)
    {
        int frame = atlas.AddCentred("spinner" + std::to_string(i), PaintSpinner(48, i));
        if (i == 0)
            f.mSpinnerFirst = frame;
    }
    f.mBlack = atlas.AddCentred("black", Solid(32, 32, 0x000000));
    // These pictures have transparent surroundings, which PNG keeps and JPEG cannot, unlike the
    // full-screen ones above.
    ok &= atlas.Write(context, "assets/resource_win/1024_menu_ui.rxm", "assets/resource_win/1024_menu_ui.png");
    return ok;
}

// Base for the scene objects with a picture. The id is left out when it is null or empty, and a
// frameId of -1 is passed for the carousels, which have no picture of their own. A higher z lies
// in front, as with the splash cards at 101 and 102 over the black at 100.
GenSceneObject Image(const char* type, const char* id, int frameId, double x, double y, double z)
{
    GenSceneObject object;
    object.mType = type;
    if (id && *id)
        object.Set("str_id", id);
    object.Set("f", frameId).Point("p", x, y).Set("z", z);
    return object;
}

// Starts from Image with the released frame and adds a "frames" element naming both states, so the
// released frame is written twice and both places come from the same argument.
GenSceneObject Button(const char* id, int up, int down, double x, double y, double z)
{
    GenSceneObject button = Image("GButton", id, up, x, y, z);
    button.Set("h", 1);
    GenXmlNode frames("frames");
    frames.Add(GenXmlNode("down").Set("f", down));
    frames.Add(GenXmlNode("up").Set("f", up));
    button.mElements.push_back(frames);
    return button;
}

// "c" holds alpha, red, green, blue.
std::string Colour(unsigned rgb)
{
    // Alpha is fixed at 255, as the argument carries only three colour bytes: 0xF1E3C2 becomes
    // "255,241,227,194".
    return "255," + std::to_string((rgb >> 16) & 0xFF) + "," + std::to_string((rgb >> 8) & 0xFF) + "," +
           std::to_string(rgb & 0xFF);
}

// Text objects carry a box of w by h in "ts" and have no frame, so they do not go through Image.
// Pass an empty id for fixed captions; the attribute is then left out. Labels with an id and an
// empty text reserve the place and style for a string that this scene does not contain.
GenSceneObject Text(const char* id, const char* font, const char* text, double x, double y, int w, int h, double z,
                    unsigned rgb, const char* align = "cc")
{
    GenSceneObject object;
    object.mType = "GTextObject";
    if (id && *id)
        object.Set("str_id", id);
    object.Point("p", x, y).Set("z", z).Point("ts", w, h).Set("font", font).Set("txt", text).Set("ta", align);
    object.Set("c", Colour(rgb));
    return object;
}

// Describes one resting place of a carousel: position, scale, alpha and depth, with the scale used
// for both axes. Position and scale put two numbers into one attribute, which is why they are
// formatted here by hand. "face" is written only for the slot that asks for it.
GenXmlNode Slot(const char* element, double x, double y, double scale, int alpha, double z, double dl, double dr,
                double dx, bool face = false)
{
    GenXmlNode slot(element);
    slot.Set("p", XmlWriter::FormatNumber(x) + "," + XmlWriter::FormatNumber(y));
    slot.Set("s", XmlWriter::FormatNumber(scale) + "," + XmlWriter::FormatNumber(scale));
    slot.Set("z", z).Set("a", alpha).Set("dl", dl).Set("dr", dr).Set("dx", dx);
    if (face)
        slot.Set("face", 1);
    return slot;
}

// Lists the resource files a scene draws on. A scene that uses a frame from another atlas needs
// that atlas's .rxm in this list as well.
GenXmlNode Resources(const std::vector<std::string>& lists)
{
    GenXmlNode resources("scene_resource");
    for (const std::string& list : lists)
        resources.Add(GenXmlNode("resources").Set("id", list));
    return resources;
}

// Builds the menu as a tree in memory and writes it in one step at the end, so nothing is written
// before the tree is complete. Positions are for a screen of 1024 by 768.
bool WriteMainMenu(const GenContext& context, const MenuFrames& f)
{
    // The names must match those given to the atlas builders, since GenFrameId joins this id with
    // the index inside the atlas.
    const int ui = GenAtlasId("menu_ui"), kit = GenAtlasId("ui_kit");
    GenSceneObject root;
    root.mType = "GMainMenu";
    root.Set("str_id", "main_menu");
    root.mElements.push_back(Resources({"1024_menu_backdrop.rxm", "1024_menu_ui.rxm", "1024_ui_kit.rxm",
                                        "1024_splash_marrowick.rxm", "1024_splash_tol.rxm"}));
    std::vector<GenSceneObject>& objects = root.mChildren;
    objects.push_back(
        Image("FWImageObject", "backdrop", GenFrameId(GenAtlasId("menu_backdrop"), f.mMenuBackdrop), 0, 0, 0));
    objects.push_back(Image("FWImageObject", "title", GenFrameId(ui, f.mTitle), 512, 74, 3));

    // Six slots with the start pack in the third: two on the left, the centre, two on the right and
    // one behind the centre where the ring closes.
    GenSceneObject carousel = Image("GCoverFlow", "level_pack_choice", -1, kPackCarouselX, kPackCarouselY, 1);
    carousel.Point("size", 1000, 300);
    GenXmlNode covers("covers");
    // The left and right slots mirror each other: x changes sign, and dl and dr swap their values,
    // such as 0.82 and 1.0.
    covers.Add(Slot("cover", -392, 14, 0.46, 170, 2, 0.82, 1.0, 0.74));
    covers.Add(Slot("cover", -250, 6, 0.64, 235, 4, 0.88, 1.0, 0.8));
    // The only slot with "face"; it also has the full scale and the highest z, so the neighbours
    // lie behind it.
    covers.Add(Slot("cover", 0, 0, 1.0, 255, 6, 1.0, 1.0, 1.0, true));
    covers.Add(Slot("cover", 250, 6, 0.64, 235, 4, 1.0, 0.88, 0.8));
    covers.Add(Slot("cover", 392, 14, 0.46, 170, 2, 1.0, 0.82, 0.74));
    // Alpha 0 keeps the sixth cover invisible, and z 1 puts it behind the centre.
    covers.Add(Slot("cover", 0, -10, 0.3, 0, 1, 1.0, 1.0, 1.0));
    // The two side positions lie beyond the outermost slots, at 470 against 392, and have alpha 0
    // too, so a cover is invisible when it is there.
    covers.Add(Slot("cover_left", -470, 18, 0.34, 0, 1, 0.8, 1.0, 0.7));
    covers.Add(Slot("cover_right", 470, 18, 0.34, 0, 1, 1.0, 0.8, 0.7));
    // push_back copies its argument, so the covers must be complete before they go into the
    // carousel, and the carousel before it goes into the scene.
    carousel.mElements.push_back(covers);
    objects.push_back(carousel);

    // The arrows use the carousel's y, so they move with it when the constant changes.
    objects.push_back(Button("move_left", GenFrameId(kit, kKitRoundPrev), GenFrameId(kit, kKitRoundPrev + 1), 64,
                             kPackCarouselY, 20));
    objects.push_back(Button("move_right", GenFrameId(kit, kKitRoundNext), GenFrameId(kit, kKitRoundNext + 1), 960,
                             kPackCarouselY, 20));
    objects.push_back(Image("FWImageObject", "hint", GenFrameId(ui, f.mHint), 512, 468, 3));

    // The player's plate: a tap opens the player list.
    objects.push_back(Text("", kFontSmallName, "PLAYER", 512, 524, 300, 20, 21, kParchmentMid));
    objects.push_back(Button("playername", GenFrameId(ui, f.mPlateUp), GenFrameId(ui, f.mPlateDown), 512, 570, 20));
    // A separate text over the plate, with z 22 against 20. It sits 2 higher than the button
    // because the painted plate does: in its 78 high image the released plate is centred on row
    // 37, not 39.
    objects.push_back(Text("name", kFontName, "", 512, 568, 300, 40, 22, kInk));

    // Only the released frame is stored; the loop below derives the pressed one as up + 1, which
    // holds for the kit and for the pairs in "menu_ui".
    struct RoundDef
    {
        const char* id;
        int up;
        const char* caption;
    };
    const RoundDef rounds[5] = {
        {"highscore", GenFrameId(ui, f.mCupUp), "Top 25"},
        {"moregames", GenFrameId(ui, f.mGalleryUp), "More games"},
        {"option", GenFrameId(kit, kKitRoundOptions), "Options"},
        {"help", GenFrameId(kit, kKitRoundHelp), "Help"},
        {"btn_quit", GenFrameId(kit, kKitRoundClose), "Quit"},
    };
    for (int i = 0; i < 5; ++i)
    {
        // Centres the row on the screen: the five buttons stand at x 256, 384, 512, 640 and 768.
        double x = 512 + (i - 2) * 128.0;
        objects.push_back(Button(rounds[i].id, rounds[i].up, rounds[i].up + 1, x, 668, 20));
        // A caption box is 124 wide and the buttons are 128 apart, so neighbouring captions cannot
        // touch.
        objects.push_back(Text("", kFontText, rounds[i].caption, x, 724, 124, 24, 21, kParchment));
    }
    // Never shown by the menu, but bound by it.
    objects.push_back(Button("share", GenFrameId(ui, f.mShareUp), GenFrameId(ui, f.mShareDown), 940, 668, 20));

    // Its z of 90 puts it over the menu but under the clock at 95, which stays visible on the
    // darkened screen.
    GenSceneObject darkness = Image("FWImageObject", "darkness", GenFrameId(kit, kKitDarkness), 512, 384, 90);
    darkness.Point("s", 34, 26);
    objects.push_back(darkness);
    objects.push_back(Image("FWImageObject", "clock", GenFrameId(ui, f.mSpinnerFirst), 512, 384, 95));

    // The splash cards over a black backdrop; the cards start transparent and their fades show them.
    GenSceneObject black = Image("FWImageObject", "black_splash", GenFrameId(ui, f.mBlack), 512, 384, 100);
    // Scales the 32 pixel square to 1056 by 800, which covers the 1024 by 768 screen with 16 to
    // spare on each side.
    black.Point("s", 33, 25);
    objects.push_back(black);
    GenSceneObject publisher = Image("GImageObject", "marrowick_splash",
                                     GenFrameId(GenAtlasId("splash_marrowick"), f.mPublisher), 512, 384, 101);
    publisher.Set("a", 0);
    objects.push_back(publisher);
    GenSceneObject maker =
        Image("GImageObject", "tol_splash", GenFrameId(GenAtlasId("splash_tol"), f.mMaker), 512, 384, 102);
    maker.Set("a", 0);
    objects.push_back(maker);
    return GenWriteScene(context, "assets/resource_win/1024_main_menu.sxm", root);
}

// One level item: the thumbnail button with its label, score, found count, lock, number chip and cup.
GenSceneObject LevelItem(const MenuFrames& f, double x, double y)
{
    const int ui = GenAtlasId("menu_ui");
    GenSceneObject item;
    item.mType = "GButton";
    // The item gets neither an id nor a frame here. Its children are placed around its centre, and
    // their ids repeat in the five items of a page, so they are unique only within one item.
    item.Point("p", x, y).Set("z", 10).Set("h", 1);
    // The label is 66 high, so around y 116 it spans 83 to 149. The title takes its upper line at
    // 102; score, cup and found count share the lower one at about 126.
    item.mChildren.push_back(Image("FWImageObject", "plate", GenFrameId(ui, f.mLabel), 0, 116, 9));
    item.mChildren.push_back(Text("level_title", kFontSmallName, "", 0, 102, 250, 22, 11, kInk));
    item.mChildren.push_back(Text("level_score", kFontText, "", -62, 126, 120, 22, 11, kWoodDark));
    item.mChildren.push_back(Text("level_digit", kFontText, "", 66, 126, 110, 22, 11, kTeal));
    item.mChildren.push_back(Image("FWImageObject", "lock", GenFrameId(ui, f.mLock), 0, 0, 12));
    // Starts with the first chip, the teal number 1; the lock, this chip and the cup have z 12 and
    // so lie over the texts at 11.
    item.mChildren.push_back(Image("FWImageObject", "marker", GenFrameId(ui, f.mChipFirst), -116, -68, 12));
    item.mChildren.push_back(Image("FWImageObject", "birka", GenFrameId(ui, f.mCup), 2, 125, 12));
    return item;
}

// Built like the main menu, from the same "menu_ui" frames and helpers, but its carousel moves
// whole pages instead of single pictures.
bool WriteLevelChoice(const GenContext& context, const MenuFrames& f)
{
    const int ui = GenAtlasId("menu_ui"), kit = GenAtlasId("ui_kit");
    GenSceneObject root;
    root.mType = "GLevelChoice";
    root.Set("str_id", "level_choice");
    root.mElements.push_back(Resources({"1024_level_choice_backdrop.rxm", "1024_menu_ui.rxm", "1024_ui_kit.rxm"}));
    std::vector<GenSceneObject>& objects = root.mChildren;
    objects.push_back(Image("FWImageObject", "backdrop",
                            GenFrameId(GenAtlasId("level_choice_backdrop"), f.mChoiceBackdrop), 0, 0, 0));
    objects.push_back(Text("title", kFontBig, "", 512, 56, 760, 64, 3, kBrassLight));
    objects.push_back(Button("back", GenFrameId(kit, kKitRoundBack), GenFrameId(kit, kKitRoundBack + 1), 64, 58, 20));

    // Pages side by side: the centre page on screen, its neighbours one screen width away.
    GenSceneObject carousel = Image("GPagedCoverFlow", "level_choice", -1, kLevelCarouselX, kLevelCarouselY, 1);
    carousel.Point("size", 1024, 600);
    GenXmlNode covers("covers");
    // Pages are 1100 apart, more than the 1024 of the screen. A label reaches at most 330 + 132 =
    // 462 from the page centre, so the nearest edge of a neighbour is 638 from the middle, outside
    // the visible 512.
    covers.Add(Slot("cover", -1100, 0, 1.0, 255, 5, 1.0, 1.0, 1.0));
    covers.Add(Slot("cover", 0, 0, 1.0, 255, 5, 1.0, 1.0, 1.0, true));
    covers.Add(Slot("cover", 1100, 0, 1.0, 255, 5, 1.0, 1.0, 1.0));
    // The outer positions continue the same spacing, and scale, alpha and z are equal throughout,
    // so pages slide without shrinking or fading.
    covers.Add(Slot("cover_left", -2200, 0, 1.0, 255, 5, 1.0, 1.0, 1.0));
    covers.Add(Slot("cover_right", 2200, 0, 1.0, 255, 5, 1.0, 1.0, 1.0));
    carousel.mElements.push_back(covers);
    GenSceneObject page;
    page.mType = "GImageObject";
    page.Set("str_id", "page");
    // Three items above and two below; the lower ones at -165 and 165 stand midway between the
    // columns at -330, 0 and 330.
    page.mChildren = {LevelItem(f, -330, -150), LevelItem(f, 0, -150), LevelItem(f, 330, -150), LevelItem(f, -165, 120),
                      LevelItem(f, 165, 120)};
    // The page goes in as a template element and not as a child, so it is described once, however
    // many pages there are.
    carousel.mElements.push_back(GenSceneNode("template_child_object", page));
    objects.push_back(carousel);

    // Starts with the picture whose left dot is lit.
    objects.push_back(Image("FWImageObject", "page_indicator", GenFrameId(ui, f.mDotsFirst), 512, 728, 20));
    GenSceneObject darkness = Image("FWImageObject", "darkness", GenFrameId(kit, kKitDarkness), 512, 384, 90);
    darkness.Point("s", 34, 26);
    objects.push_back(darkness);
    objects.push_back(Image("FWImageObject", "clock", GenFrameId(ui, f.mSpinnerFirst), 512, 384, 95));
    return GenWriteScene(context, "assets/resource_win/1024_level_choice.sxm", root);
}

// WriteAtlases has to run first because it fills the frame indices that the scenes need. The &=
// still calls the later writers after a failure, so one run attempts every output and reports
// false if any of them failed.
bool GenerateMenuScreens(const GenContext& context)
{
    MenuFrames frames;
    bool ok = WriteAtlases(context, frames);
    ok &= WriteMainMenu(context, frames);
    ok &= WriteLevelChoice(context, frames);
    return ok;
}

// Nothing refers to this object; its constructor, run at program start, hands the function to the
// generator list. The text is the name by which this generator is known there.
GenRegistration sMenuScreens("menu_screens", 410, GenerateMenuScreens);
} // namespace
