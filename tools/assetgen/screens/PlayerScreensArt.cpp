/*
 * Paints the single pictures of the player screens with cairo: windows, buttons, the notepad,
 * small controls, the studio wall and the parts of the help demonstration. Each painter opens a
 * canvas of the requested size, builds it up from back to front and returns the finished image;
 * the textured ones add noise after the canvas has ended. Nothing is kept between calls except the
 * state of the caller's random stream, so the order of calls influences the look. Shapes are inset
 * from the image edges where a shadow needs room.
 */
#include "tools/assetgen/screens/PlayerScreensArt.h"

#include <math.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/UiKit.h"

namespace
{

// The gradient's small inner circle is moved up and left by 0.4 of the radius, which reads as
// light from the upper left. Filling also clears the path, so the caller can start its next shape
// at once.
void BrassStud(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* brass = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, 0.5, cx, cy, r);
    GenAddStop(brass, 0.0, 0xFFF0B8);
    GenAddStop(brass, 0.6, kBrass);
    GenAddStop(brass, 1.0, kBrassDark);
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as source, so ours can be dropped once
    // it has been set; the painters below do the same.
    cairo_pattern_destroy(brass);
}

} // namespace

// Paints from the outside in: shadow, wooden frame, dark groove, parchment, then fibres and studs.
// Later layers cover the inner edges of earlier ones, so the order matters.
GenImage PaintScreenWindow(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    const double frame = 24;
    // The margins are uneven to leave room for the shadow that falls downwards: 8 at the sides, 6
    // above and 12 below.
    double x = 8, y = 6, w = width - 16, h = height - 18;
    GenRoundedRect(cr, x, y, w, h, 14);
    // The shadow uses the current path and leaves it in place; the wood fill and the outline then
    // use the same path, so no new shape may come between them.
    GenSoftShadow(cr, 0, 5, 6, 0.6);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, y, 0, y + h);
    GenAddStop(wood, 0.0, kWoodLight);
    GenAddStop(wood, 0.45, kWood);
    GenAddStop(wood, 1.0, kWoodDark);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    GenSetColour(cr, 0x3A2414);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    GenWoodGrain(cr, x, y, w, h, 2.2, random);
    // A lighter moulding line inside the frame's outer edge.
    GenRoundedRect(cr, x + 6, y + 6, w - 12, h - 12, 10);
    GenSetColour(cr, kWoodLight, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The parchment's rectangle, one frame width inside the wood. A 600 by 330 window gives 536 by
    // 264 starting at (32, 30).
    double px = x + frame, py = y + frame, pw = w - 2 * frame, ph = h - 2 * frame;
    // A 4 pixel line, 3 pixels outside the parchment, draws the dark gap between frame and sheet.
    // The parchment is filled afterwards and keeps a crisp edge.
    GenRoundedRect(cr, px - 3, py - 3, pw + 6, ph + 6, 5);
    GenSetColour(cr, 0x2A1A0E, 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    // The bright spot lies a little above the middle. The radius follows the longer side, so wide
    // windows darken towards their ends and not in a tight circle.
    cairo_pattern_t* paper = cairo_pattern_create_radial(px + pw / 2, py + ph * 0.4, 10, px + pw / 2, py + ph / 2,
                                                         (pw > ph ? pw : ph) * 0.72);
    GenAddStop(paper, 0.0, 0xF8EFD8);
    GenAddStop(paper, 0.6, kParchment);
    GenAddStop(paper, 1.0, kParchmentDark);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    // Fibres and a soft inner shadow under the frame.
    for (int i = 0; i < (int)(pw * ph / 4000); ++i)
    {
        cairo_move_to(cr, px + random.Range(0, pw), py + random.Range(0, ph));
        cairo_rel_line_to(cr, random.Range(-18, 18), random.Range(-3, 3));
        GenSetColour(cr, kParchmentDark, 0.22);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // Fades out over 14 pixels below the top edge, as if the frame stood proud of the sheet.
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, py, 0, py + 14);
    GenAddStop(inner, 0.0, 0x3A2414, 0.35);
    GenAddStop(inner, 1.0, 0x3A2414, 0.0);
    cairo_rectangle(cr, px, py, pw, 14);
    cairo_set_source(cr, inner);
    cairo_fill(cr);
    cairo_pattern_destroy(inner);
    // Just past the middle of the 24 pixel frame: a stud of radius 6 centred at 14 covers 8 to 20
    // and stays on the wood.
    double inset = frame / 2 + 2;
    BrassStud(cr, x + inset, y + inset, 6);
    BrassStud(cr, x + w - inset, y + inset, 6);
    BrassStud(cr, x + inset, y + h - inset, 6);
    BrassStud(cr, x + w - inset, y + h - inset, 6);
    GenImage image = canvas.End();
    // Noise works on the finished image, so it has to follow End and covers frame and parchment
    // alike.
    GenAddNoise(image, random, 0.02);
    return image;
}

// Both states are painted on the same canvas size with the same outline, so a button does not
// change size when its frames are exchanged.
GenImage PaintLabelPlate(int width, int height, const char* label, bool brass, bool down, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // Pressed means 2 pixels lower, a little darker and with a shorter shadow, so the plate seems
    // closer to the surface. The label is placed from y and moves along.
    double lift = down ? 2.0 : 0.0;
    double shade = down ? -0.12 : 0.0;
    double x = 6, y = 4 + lift, w = width - 12, h = height - 14;
    GenRoundedRect(cr, x, y, w, h, 14);
    GenSoftShadow(cr, 0, down ? 1.5 : 3.5, down ? 2.0 : 4.0, 0.55);
    if (brass)
    {
        // Fills the current path and keeps it, as the parchment branch does with its preserving
        // fill; the outline below needs the path in both cases.
        GenFillBrass(cr, y, h, shade);
    }
    else
    {
        cairo_pattern_t* paper = cairo_pattern_create_linear(0, y, 0, y + h);
        GenAddStop(paper, 0.0, GenShade(0xF8EFD8, shade));
        GenAddStop(paper, 0.6, GenShade(kParchment, shade));
        GenAddStop(paper, 1.0, GenShade(kParchmentMid, shade));
        cairo_set_source(cr, paper);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(paper);
    }
    GenSetColour(cr, brass ? GenShade(kBrassDark, shade) : GenShade(kWood, shade));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    GenPlateSheen(cr, x, y, w, h, down);
    // The text size follows the plate's height: 72 pixels leave a face of 58, and 0.46 of that is
    // about 27.
    GenSolidText(cr, "DejaVuSerif-Bold.ttf", h * 0.46, label, width / 2.0, y + h / 2.0,
                 brass ? kInk : GenShade(kInk, 0.05));
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

GenImage PaintBackRound(int size, bool down, GenRandom& random)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double lift = down ? 2.0 : 0.0;
    // The centre is 2 pixels high when raised, leaving space below for the shadow, and exactly in
    // the middle when pressed. For 84 pixels the radius is 36.
    double cx = size / 2.0, cy = size / 2.0 - 2 + lift, r = size / 2.0 - 6;
    GenBrassDisc(cr, cx, cy, r, down, false);
    GenPaintPictogram(cr, "back", cx, cy, r * 0.8);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// firstRow and rowHeight count from the top of the image, not of the paper, and must be the values
// the scene uses to place its rows.
GenImage PaintNotepad(int width, int height, int rows, double firstRow, double rowHeight, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // The paper starts at 26 to leave room above for the rings, and ends 14 pixels before the
    // image does, which is where the lower sheets and the shadow show.
    double x = 10, y = 26, w = width - 20, h = height - 40;
    // Two sheets beneath peek out at the bottom edge.
    for (int sheet = 2; sheet >= 1; --sheet)
    {
        // The deepest sheet is painted first and the nearer one over it. Each lies 4 pixels
        // further down and is a little darker, so only narrow strips remain visible.
        cairo_rectangle(cr, x + sheet * 3, y + sheet * 4, w - sheet * 2, h);
        GenSetColour(cr, GenShade(kParchmentMid, -0.08 * sheet));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x, y, w, h);
    GenSoftShadow(cr, 2, 5, 6, 0.5);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, y, 0, y + h);
    GenAddStop(paper, 0.0, 0xFBF4E2);
    GenAddStop(paper, 1.0, 0xEFE1BF);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    // Ruled lines (one under each row) and the red margin.
    for (int i = 0; i < rows; ++i)
    {
        // With a first row at 70 and a height of 96 the lines fall at 158, 254 and so on to 542.
        // They gather in one path and are stroked together after the loop.
        double ly = firstRow + (i + 1) * rowHeight - 8;
        cairo_move_to(cr, x + 14, ly);
        cairo_line_to(cr, x + w - 14, ly);
    }
    GenSetColour(cr, 0x7C9BB0, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The margin stands at 102 in the image, between the number chips and the names, and starts
    // just below the binding strip.
    cairo_move_to(cr, x + 92, y + 30);
    cairo_line_to(cr, x + 92, y + h - 6);
    GenSetColour(cr, 0xB5493A, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The binding: a leather strip with wire rings.
    cairo_rectangle(cr, x - 4, y - 6, w + 8, 30);
    cairo_pattern_t* strip = cairo_pattern_create_linear(0, y - 6, 0, y + 24);
    GenAddStop(strip, 0.0, 0x6B4226);
    GenAddStop(strip, 1.0, 0x3A2414);
    cairo_set_source(cr, strip);
    cairo_fill(cr);
    cairo_pattern_destroy(strip);
    // On a 500 pixel pad the rings run from 34 to 454, fifteen in all. The limit keeps the last
    // one clear of the strip's end.
    for (double rx = x + 24; rx < x + w - 12; rx += 30)
    {
        cairo_save(cr);
        cairo_translate(cr, rx, y - 4);
        // The scaling turns a half circle into a half ellipse 12 wide and 14 high. It is undone
        // before the stroke, because the path keeps its shape while the pen would otherwise be
        // stretched too.
        cairo_scale(cr, 6, 14);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        GenSetColour(cr, 0xC9CDD2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.018);
    return image;
}

GenImage PaintDigitChip(int size, int digit, GenRandom& random)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0, r = size / 2.0 - 5;
    // This path is only for the shadow; the brass boss gets its own centre and radius.
    cairo_arc(cr, c, c - 1, r, 0, 2 * M_PI);
    GenSoftShadow(cr, 0, 2, 2.5, 0.5);
    GenBrassBoss(cr, c, c, r, 0.5, kBrassLight, 1.5);
    // Adding to '0' works for digits 0 to 9 only. The zero after it ends the string.
    char text[4] = {(char)('0' + digit), 0};
    GenSolidText(cr, "DejaVuSerif-Bold.ttf", size * 0.5, text, c, c, kInk);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// Takes no noise at the end; its irregular look comes from the random offsets, shades and widths
// of the strokes.
GenImage PaintUnderline(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    double mid = height / 2.0;
    // A few overlapping dry strokes, thick in the middle and thin at the ends.
    for (int pass = 0; pass < 5; ++pass)
    {
        double off = random.Range(-1.5, 1.5);
        // Each pass starts and ends at a slightly different x, so the ends are covered by fewer
        // strokes and look frayed. At partial opacity the overlaps in the middle grow denser.
        cairo_move_to(cr, 6 + random.Range(0, 6), mid + off + 1);
        cairo_curve_to(cr, width * 0.3, mid + off - 3, width * 0.7, mid + off + 2, width - 6 - random.Range(0, 8),
                       mid + off - 1);
        GenSetColour(cr, GenShade(kTeal, random.Range(-0.1, 0.2)), 0.55);
        // The widest stroke follows the image height: for 22 pixels the widths lie between 3 and
        // 9.9.
        cairo_set_line_width(cr, random.Range(3, height * 0.45));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    return canvas.End();
}

GenImage PaintField(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 3, 3, width - 6, height - 6, 10);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 3, 0, height - 3);
    // The dark tone gives way to light within the first 18 percent, which makes the field look
    // sunk into the window.
    GenAddStop(paper, 0.0, kParchmentDark);
    GenAddStop(paper, 0.18, 0xFBF4E2);
    GenAddStop(paper, 1.0, 0xF3E7C8);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    GenSetColour(cr, kWood);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The writing line starts at 60 to leave the left end free for the quill, a separate image
    // laid over the field.
    cairo_move_to(cr, 60, height - 14);
    cairo_line_to(cr, width - 24, height - 14);
    GenSetColour(cr, kParchmentDark, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.012);
    return image;
}

GenImage PaintInkBar(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // A corner radius of half the width rounds both ends completely.
    GenRoundedRect(cr, 0, 0, width, height, width / 2.0);
    GenSetColour(cr, kTeal);
    cairo_fill(cr);
    return canvas.End();
}

// All points are fractions of the size, so the feather scales with the image.
GenImage PaintQuill(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // A feather leaning right, its nib at the bottom left.
    cairo_move_to(cr, width * 0.12, height * 0.92);
    cairo_curve_to(cr, width * 0.3, height * 0.5, width * 0.6, height * 0.15, width * 0.95, height * 0.05);
    cairo_curve_to(cr, width * 0.8, height * 0.35, width * 0.55, height * 0.7, width * 0.12, height * 0.92);
    cairo_pattern_t* vane = cairo_pattern_create_linear(0, height, width, 0);
    GenAddStop(vane, 0.0, 0xE9E1CF);
    GenAddStop(vane, 1.0, 0xB8AE98);
    cairo_set_source(cr, vane);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(vane);
    GenSetColour(cr, 0x6E6452);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The shaft is drawn last, over the vane, and runs past its lower end to form the nib.
    cairo_move_to(cr, width * 0.05, height * 0.98);
    cairo_curve_to(cr, width * 0.35, height * 0.55, width * 0.6, height * 0.3, width * 0.9, height * 0.08);
    GenSetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    return canvas.End();
}

GenImage PaintSwitch(int width, int height, bool on, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenSwitchTrack(cr, width, height, on);
    // For 120 by 56 the knob has a radius of 21 and sits at x 93 when on and 27 when off, with its
    // centre at y 27, slightly high because of the shadow below.
    double r = (height - 8) / 2.0 - 3;
    double ky = 3 + (height - 8) / 2.0;
    double kx = on ? width - 6 - r : 6 + r;
    const char* word = on ? "ON" : "OFF";
    // The word is centred in the part of the track that the knob leaves free: at 39 when on, at 81
    // when off.
    GenSolidText(cr, "DejaVuSans-Bold.ttf", height * 0.3, word,
                 on ? 6 + (width - 12 - 2 * r) / 2.0 : width - 6 - (width - 12 - 2 * r) / 2.0, ky,
                 on ? 0xE8F4F0 : kParchmentDark);
    cairo_arc(cr, kx, ky, r, 0, 2 * M_PI);
    GenBrassBoss(cr, kx, ky, r, 0.55, kBrassLight, 1.2);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// Chooses the drawing by name; a name without a branch gives an empty, transparent image. Unlike
// the other painters it adds no plate or shadow.
GenImage PaintBadge(int size, const std::string& icon)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // The drawings are laid out around the centre in twentieths of the size, 2.8 pixels for a
    // badge of 56.
    double c = size / 2.0, u = size / 20.0;
    GenSetColour(cr, kInk);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (icon == "music")
    {
        // Two quavers joined by a beam.
        cairo_save(cr);
        cairo_translate(cr, c - 4.5 * u, c + 5 * u);
        // Scaling a unit circle gives the oval head; restoring before the fill leaves the path as
        // it is.
        cairo_scale(cr, 3.2 * u, 2.4 * u);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, c + 5 * u, c + 3 * u);
        cairo_scale(cr, 3.2 * u, 2.4 * u);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        // One line goes up the left stem, across the top and down the right stem, so the corners
        // join cleanly. The thicker beam follows just beneath the top.
        cairo_move_to(cr, c - 1.6 * u, c + 4.5 * u);
        cairo_line_to(cr, c - 1.6 * u, c - 7 * u);
        cairo_line_to(cr, c + 7.9 * u, c - 9 * u);
        cairo_line_to(cr, c + 7.9 * u, c + 2.5 * u);
        cairo_set_line_width(cr, 1.6 * u);
        cairo_stroke(cr);
        cairo_move_to(cr, c - 1.6 * u, c - 5 * u);
        cairo_line_to(cr, c + 7.9 * u, c - 7 * u);
        cairo_set_line_width(cr, 2.6 * u);
        cairo_stroke(cr);
    }
    else if (icon == "sound")
    {
        cairo_move_to(cr, c - 8 * u, c - 3 * u);
        cairo_line_to(cr, c - 4 * u, c - 3 * u);
        cairo_line_to(cr, c + 1 * u, c - 8 * u);
        cairo_line_to(cr, c + 1 * u, c + 8 * u);
        cairo_line_to(cr, c - 4 * u, c + 3 * u);
        cairo_line_to(cr, c - 8 * u, c + 3 * u);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int i = 1; i <= 2; ++i)
        {
            cairo_arc(cr, c + 1 * u, c, (3 + 3.5 * i) * u, -0.8, 0.8);
            cairo_set_line_width(cr, 1.6 * u);
            cairo_stroke(cr);
        }
    }
    else if (icon == "brush")
    {
        cairo_move_to(cr, c + 8 * u, c - 8 * u);
        cairo_line_to(cr, c - 2 * u, c + 2 * u);
        cairo_set_line_width(cr, 2.8 * u);
        GenSetColour(cr, 0x7A4A22);
        cairo_stroke(cr);
        // The bristles begin slightly up the handle, which hides the joint. Both parts set their
        // own colour, replacing the ink chosen above.
        cairo_move_to(cr, c - 1 * u, c + 1 * u);
        cairo_curve_to(cr, c - 5 * u, c + 1 * u, c - 6 * u, c + 5 * u, c - 9 * u, c + 9 * u);
        cairo_curve_to(cr, c - 5 * u, c + 7 * u, c - 2 * u, c + 6 * u, c - 1 * u, c + 1 * u);
        GenSetColour(cr, kTeal);
        cairo_fill(cr);
    }
    else if (icon == "screen")
    {
        GenRoundedRect(cr, c - 9 * u, c - 6.5 * u, 18 * u, 12 * u, 1.5 * u);
        cairo_set_line_width(cr, 1.8 * u);
        cairo_stroke(cr);
        // Arrows to the four corners.
        const double d[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        // The two signs of k choose the corner. The arrowhead's sides run back from the tip
        // towards the centre, one along each axis, so the same code serves all four directions.
        for (const auto& k : d)
        {
            double ex = c + k[0] * 6 * u, ey = c + k[1] * 3.5 * u;
            cairo_move_to(cr, c + k[0] * 2 * u, c + k[1] * 1 * u);
            cairo_line_to(cr, ex, ey);
            cairo_move_to(cr, ex, ey);
            cairo_line_to(cr, ex - k[0] * 2.5 * u, ey);
            cairo_move_to(cr, ex, ey);
            cairo_line_to(cr, ex, ey - k[1] * 2.5 * u);
        }
        cairo_set_line_width(cr, 1.4 * u);
        cairo_stroke(cr);
    }
    return canvas.End();
}

// Paints in the order of depth: plaster, wainscot, rail, sketches, then light and vignette over
// everything, so that the whole wall shares one lighting.
GenImage PaintStudioWall(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // A plastered wall in warm ochre, lit from the upper left, above a wooden wainscot.
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, width, height);
    GenAddStop(wall, 0.0, 0xC79A62);
    GenAddStop(wall, 0.6, 0x9C6E42);
    GenAddStop(wall, 1.0, 0x6E4A2C);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, wall);
    cairo_fill(cr);
    cairo_pattern_destroy(wall);
    // Faint light and dark blots give the plaster its mottling. They are centred above 0.78 of the
    // height, where the wood begins; those that spill over are covered by the wainscot painted
    // next.
    for (int i = 0; i < 900; ++i)
    {
        double x = random.Range(0, width), y = random.Range(0, height * 0.78);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.Range(-0.6, 0.6));
        cairo_scale(cr, random.Range(10, 34), random.Range(3, 9));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        GenSetColour(cr, random.Unit() < 0.5 ? 0xE2C08A : 0x7A5232, random.Range(0.04, 0.12));
        cairo_fill(cr);
    }
    // For a height of 768 the wood starts at about 599. The factor must agree with the range of
    // the blots above.
    double wainscot = height * 0.78;
    cairo_rectangle(cr, 0, wainscot, width, height - wainscot);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, wainscot, 0, height);
    GenAddStop(wood, 0.0, kWood);
    GenAddStop(wood, 1.0, kWoodDark);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    GenWoodGrain(cr, 0, wainscot, width, height - wainscot, 2.2, random);
    // The rail straddles the joint, 6 pixels to either side, and hides the hard edge between
    // plaster and wood.
    cairo_rectangle(cr, 0, wainscot - 6, width, 12);
    cairo_pattern_t* rail = cairo_pattern_create_linear(0, wainscot - 6, 0, wainscot + 6);
    GenAddStop(rail, 0.0, kWoodLight);
    GenAddStop(rail, 1.0, 0x3A2414);
    cairo_set_source(cr, rail);
    cairo_fill(cr);
    cairo_pattern_destroy(rail);
    // Two small framed sketches hanging in the upper right corner, clear of the pad and the buttons.
    const double frames[2][4] = {{width - 300.0, 40, 110, 90}, {width - 164.0, 28, 120, 140}};
    // Each entry is x, y, width and height. On a wall 1024 wide they cover 724 to 834 and 860 to
    // 980, and the lower edge is at 168.
    for (const auto& f : frames)
    {
        cairo_rectangle(cr, f[0], f[1], f[2], f[3]);
        GenSoftShadow(cr, 3, 5, 5, 0.5);
        GenFillBrass(cr, f[1], f[3], -0.05);
        // The brass fill keeps its path. Without clearing it the paper colour would be filled over
        // the whole frame as well.
        cairo_new_path(cr);
        cairo_rectangle(cr, f[0] + 10, f[1] + 10, f[2] - 20, f[3] - 20);
        GenSetColour(cr, 0xEFE3C6);
        cairo_fill(cr);
        for (int s = 0; s < 9; ++s)
        {
            // The scribbles start at least 16 pixels inside the frame's outer edge, and only their
            // start is confined.
            cairo_move_to(cr, f[0] + 16 + random.Range(0, f[2] - 32), f[1] + 16 + random.Range(0, f[3] - 32));
            cairo_rel_curve_to(cr, random.Range(-10, 10), random.Range(-10, 10), random.Range(-20, 20),
                               random.Range(-5, 5), random.Range(-25, 25), random.Range(-12, 12));
            GenSetColour(cr, 0x5A4A3A, 0.45);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    cairo_pattern_t* light =
        cairo_pattern_create_radial(width * 0.25, height * 0.15, 20, width * 0.4, height * 0.4, width * 0.8);
    GenAddStop(light, 0.0, 0xFFE6B0, 0.3);
    GenAddStop(light, 1.0, 0xFFE6B0, 0.0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    GenVignette(cr, width, height, 0.38, 0.72, 0x0C0704, 0.65);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.03);
    return image;
}

// nx and ny are image pixels and mark the digit's centre. WriteHelp uses the same values to place
// the lit number, so the picture must not be shifted inside its canvas.
GenImage PaintHelpPicture(int width, int height, const char* number, double nx, double ny, double size, double angle,
                          GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    const double border = 14;
    cairo_rectangle(cr, 4, 4, width - 8, height - 8);
    GenSoftShadow(cr, 3, 5, 5, 0.5);
    GenFillBrass(cr, 4, height - 8, 0.0);
    // Drops the frame's outline, which the brass fill has kept; otherwise it would join the clip
    // below and the landscape would run over the frame.
    cairo_new_path(cr);
    double x0 = border, y0 = border, w = width - 2 * border, h = height - 2 * border;
    // The saved state is restored after the cottage, which lifts the clip again.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.6);
    GenAddStop(sky, 0.0, 0x6F8FB0);
    GenAddStop(sky, 1.0, 0xF2CF9A);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    const unsigned hills[3] = {0x9AA0AE, 0x7C8C70, 0x56704C};
    for (int layer = 0; layer < 3; ++layer)
    {
        // Bases at 0.42, 0.52 and 0.62 of the height with peaks of at most 0.1 keep each ridge in
        // its own band. Painted from far to near, a hill never hides the whole of the one behind
        // it.
        double base = y0 + h * (0.42 + 0.1 * layer);
        cairo_move_to(cr, x0, y0 + h);
        for (int i = 0; i <= 8; ++i)
            cairo_line_to(cr, x0 + w * i / 8.0, base - random.Range(0, h * 0.1));
        cairo_line_to(cr, x0 + w, y0 + h);
        cairo_close_path(cr);
        GenSetColour(cr, hills[layer]);
        cairo_fill(cr);
    }
    // Brush dabs over the near hill, so the number sits among strokes of its own tone.
    for (int i = 0; i < 160; ++i)
    {
        // The dabs fill the lower part from 0.55 down. The digit's centre, at (172 - 14) / 222 or
        // about 0.71 of the height, lies well within them.
        double dx = x0 + random.Range(0, w), dy = y0 + h * random.Range(0.55, 1.0);
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_rotate(cr, random.Range(-0.5, 0.5));
        cairo_scale(cr, random.Range(4, 11), random.Range(1.5, 3.5));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        GenSetColour(cr, GenShade(0x56704C, random.Range(-0.25, 0.25)), 0.6);
        cairo_fill(cr);
    }
    // A cottage with a red roof on the middle hill.
    double hx = x0 + w * 0.22, hy = y0 + h * 0.5;
    // Comes after the dabs, so none of them crosses the walls. The roof overhangs by 5 on each
    // side, and the door ends level with the wall's foot.
    cairo_rectangle(cr, hx, hy, 40, 26);
    GenSetColour(cr, 0xE8D8B8);
    cairo_fill(cr);
    cairo_move_to(cr, hx - 5, hy);
    cairo_line_to(cr, hx + 20, hy - 18);
    cairo_line_to(cr, hx + 45, hy);
    cairo_close_path(cr);
    GenSetColour(cr, 0xA8452E);
    cairo_fill(cr);
    cairo_rectangle(cr, hx + 16, hy + 10, 8, 16);
    GenSetColour(cr, 0x4A3020);
    cairo_fill(cr);
    cairo_restore(cr);
    // The hidden number: the hill's green, a little lighter, with a thin darker edge.
    cairo_save(cr);
    // Moving the origin to the digit's centre before turning makes it rotate about itself and stay
    // at the given place.
    cairo_translate(cr, nx, ny);
    cairo_rotate(cr, angle);
    // GenCentredText takes its fill as a pattern, so even a single colour is wrapped in one.
    cairo_pattern_t* fill = cairo_pattern_create_rgba(0x6C / 255.0, 0x88 / 255.0, 0x5E / 255.0, 1.0);
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", size, number, 0, 0, fill, 0x4A5E40, 1.0);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
    GenImage image = canvas.End();
    // The grain goes over digit and landscape together, which ties the two into one surface.
    GenAddNoise(image, random, 0.03);
    return image;
}

// Turns the digit about the middle of the image. Added centred to the atlas, it therefore lies on
// the hidden number when both share a position and an angle.
GenImage PaintLitNumber(int width, int height, const char* number, double size, double angle)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, angle);
    // Set up after the rotation, so the gold shading runs from top to bottom of the digit and
    // leans with it.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, -size / 2, 0, size / 2);
    GenAddStop(gold, 0.0, 0xFFF0B8);
    GenAddStop(gold, 0.5, 0xFFD54A);
    GenAddStop(gold, 1.0, 0xC08A20);
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", size, number, 0, 0, gold, kInk, 3.0);
    cairo_pattern_destroy(gold);
    return canvas.End();
}

GenImage PaintGlow(int size)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    // Fully clear up to the inner circle, brightest about halfway out and clear again at the rim.
    // The result is a halo around the digit and not a disc; for 140 pixels it peaks about 41 from
    // the centre.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, size * 0.12, c, c, size / 2.0);
    GenAddStop(glow, 0.0, 0xFFE9A0, 0.0);
    GenAddStop(glow, 0.45, 0xFFD54A, 0.75);
    GenAddStop(glow, 0.7, 0xFFD54A, 0.3);
    GenAddStop(glow, 1.0, 0xFFD54A, 0.0);
    cairo_arc(cr, c, c, size / 2.0, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.End();
}

// The point (tip, tip) must be where the bristles end, since the caller uses it as the image's
// anchor.
GenImage PaintPointerBrush(int size, int tip)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // Along the diagonal from the tip (top left) to the end of the handle (bottom right).
    cairo_translate(cr, tip, tip);
    // From here on x runs along the brush, starting at 0 on the tip, and y runs across it.
    cairo_rotate(cr, M_PI / 4);
    // The diagonal of the remaining square is 1.41 times its side; 1.35 stops the handle short of
    // the corner. For 120 and 6 this gives about 154.
    double length = (size - tip) * 1.35;
    cairo_save(cr);
    // In the turned axes this offset is almost straight down on screen, by about 5 pixels. The
    // restore afterwards returns to the brush's own line.
    cairo_translate(cr, 3, 4);
    GenRoundedRect(cr, 18, -5, length - 22, 10, 5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    // Handle, ferrule and bristles with a drop of teal paint.
    GenRoundedRect(cr, 30, -5, length - 34, 10, 5);
    cairo_pattern_t* handle = cairo_pattern_create_linear(0, -5, 0, 5);
    GenAddStop(handle, 0.0, 0xB0703A);
    GenAddStop(handle, 1.0, 0x5A3418);
    cairo_set_source(cr, handle);
    cairo_fill(cr);
    cairo_pattern_destroy(handle);
    // The ferrule covers 18 to 32 and overlaps the handle, which starts at 30, so no gap opens
    // between them.
    cairo_rectangle(cr, 18, -5.5, 14, 11);
    cairo_pattern_t* ferrule = cairo_pattern_create_linear(0, -5.5, 0, 5.5);
    GenAddStop(ferrule, 0.0, 0xF0F0F0);
    GenAddStop(ferrule, 1.0, 0x808890);
    cairo_set_source(cr, ferrule);
    cairo_fill(cr);
    cairo_pattern_destroy(ferrule);
    // The bristles reach 1 pixel onto the ferrule and come to a point at the origin, the anchor.
    cairo_move_to(cr, 19, -5);
    cairo_curve_to(cr, 10, -6, 4, -3, 0, 0);
    cairo_curve_to(cr, 4, 3, 10, 6, 19, 5);
    cairo_close_path(cr);
    GenSetColour(cr, 0x3A2616);
    cairo_fill(cr);
    // The paint covers the first 9 units of the bristles and shares their point, so the teal
    // reaches the very tip.
    cairo_move_to(cr, 9, -3);
    cairo_curve_to(cr, 5, -2, 2, -1, 0, 0);
    cairo_curve_to(cr, 2, 1, 5, 2, 9, 3);
    cairo_close_path(cr);
    GenSetColour(cr, kTeal);
    cairo_fill(cr);
    return canvas.End();
}
