// The interface kit "assets/resource_win/1024_ui_kit.rxm": plates and round brass buttons with up and
// down frames, the parchment panel, the darkness overlay, slider, toggles, check boxes and progress bar.
// Every frame's pivot is its centre except the progress fill, which grows from its left end.
#include <math.h>

#include <string>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/UiKit.h"

namespace
{
// A plate button: rounded parchment or brass with a darker rim, soft shadow and a top sheen.
GenImage PaintPlate(int width, int height, bool brass, bool down, GenRandom& random)
{
    // The canvas owns the cairo context, so cr must not be used once End has been called.
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    double lift = down ? 2.0 : 0.0;
    double shade = down ? -0.12 : 0.0;
    // The plate leaves room below for its shadow. At height 72 it covers y 3 to 65 when up and 5
    // to 67 when down, so a press moves it two pixels while the frame keeps its size.
    double x = 4, y = 3 + lift, w = width - 8, h = height - 10;
    GenRoundedRect(cr, x, y, w, h, 14);
    // The shadow goes first so that the plate covers its middle. The fill and the rim below reuse
    // this same path, so it has to survive the call. A pressed plate gets a closer, tighter shadow
    // and so seems to sit lower.
    GenSoftShadow(cr, 0, down ? 1.5 : 3.5, down ? 2.0 : 3.5, 0.55);
    if (brass)
        GenFillBrass(cr, y, h, shade);
    else
    {
        cairo_pattern_t* paper = cairo_pattern_create_linear(0, y, 0, y + h);
        GenAddStop(paper, 0.0, GenShade(kParchment, shade));
        GenAddStop(paper, 0.6, GenShade(kParchmentMid, shade));
        GenAddStop(paper, 1.0, GenShade(kParchmentDark, shade));
        cairo_set_source(cr, paper);
        cairo_fill_preserve(cr);
        // cairo_set_source holds its own reference, so this releases ours and the pattern stays
        // valid as the source.
        cairo_pattern_destroy(paper);
    }
    GenSetColour(cr, brass ? GenShade(kBrassDark, shade) : GenShade(kWood, shade));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    GenPlateSheen(cr, x, y, w, h, down);
    GenImage image = canvas.End();
    // The noise works on finished pixels, so it has to come after End. It takes numbers from the
    // shared generator, so changing it also changes the noise of frames painted later.
    GenAddNoise(image, random, 0.02);
    return image;
}

// A round brass button with an ink pictogram.
GenImage PaintRoundButton(int size, const std::string& icon, bool down, GenRandom& random)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double lift = down ? 2.0 : 0.0;
    // At size 84 the radius is 36 and the centre is at y 40, or 42 when down. The disc then ends
    // at y 76 or 78, which leaves the last rows for the shadow.
    double cx = size / 2.0, cy = size / 2.0 - 2 + lift, r = size / 2.0 - 6;
    GenBrassDisc(cr, cx, cy, r, down, true);
    // The icon follows the disc through cy, so both drop together on a press. Its ink is not
    // darkened.
    GenPaintPictogram(cr, icon, cx, cy, r * 0.8);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// A parchment sheet inside a wooden frame.
GenImage PaintPanel(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // Width of the wooden border in pixels. The bevel and the sheet are both derived from it, so
    // they move together when it changes.
    const double frame = 18;
    GenRoundedRect(cr, 4, 3, width - 8, height - 9, 12);
    GenSoftShadow(cr, 0, 3, 4, 0.6);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, height);
    GenAddStop(wood, 0.0, kWoodLight);
    GenAddStop(wood, 0.5, kWood);
    GenAddStop(wood, 1.0, kWoodDark);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    GenSetColour(cr, 0x3A2414);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The grain is drawn across the whole board, and the opaque sheet painted later hides it in
    // the middle. Drawing it after the sheet would streak the parchment.
    GenWoodGrain(cr, 4, 3, width - 8, height - 9, 2.5, random);
    // Bevel between frame and sheet.
    GenRoundedRect(cr, 4 + frame - 3, 3 + frame - 3, width - 8 - 2 * frame + 6, height - 9 - 2 * frame + 6, 6);
    // The bevel line runs three pixels outside the sheet. It is three pixels wide, so a thin strip
    // of wood stays visible between it and the parchment.
    GenSetColour(cr, 0x3A2414, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // For the 560 by 400 panel the sheet starts at (22, 21) and measures 516 by 355.
    double px = 4 + frame, py = 3 + frame, pw = width - 8 - 2 * frame, ph = height - 9 - 2 * frame;
    cairo_rectangle(cr, px, py, pw, ph);
    // The light spot sits a little above the middle. The outer radius is 516 * 0.7, about 361,
    // while a corner is about 313 from the centre, so even the corners stop short of the darkest
    // tone.
    cairo_pattern_t* paper =
        cairo_pattern_create_radial(px + pw / 2, py + ph * 0.4, 10, px + pw / 2, py + ph / 2, pw * 0.7);
    GenAddStop(paper, 0.0, 0xF7EDD3);
    GenAddStop(paper, 0.6, kParchment);
    GenAddStop(paper, 1.0, kParchmentDark);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    // A few faint fibres.
    for (int i = 0; i < 40; ++i)
    {
        // Start points are spread over the sheet, and each fibre is a short, nearly level line
        // relative to its start. Stroking them one by one lets crossing fibres darken each other.
        double fx = px + random.Range(0, pw), fy = py + random.Range(0, ph);
        cairo_move_to(cr, fx, fy);
        cairo_rel_line_to(cr, random.Range(-18, 18), random.Range(-3, 3));
        GenSetColour(cr, kParchmentDark, 0.25);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.02);
    return image;
}

// A flat square with no random input, so it does not disturb the noise of its neighbours. The loop
// steps by four bytes and sets just the alpha, to 128 of 255 or about half. The colour bytes stay
// as GenImage created them.
GenImage PaintDarkness(int size)
{
    GenImage image(size, size, 4);
    for (size_t i = 0; i < image.mPixels.size(); i += 4)
        image.mPixels[i + 3] = 128;
    return image;
}

// A brass switch: the lever left (off) or right (on, with a teal light).
GenImage PaintToggle(int width, int height, bool on, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenSwitchTrack(cr, width, height, on);
    // The knob has to match the track drawn by GenSwitchTrack, which starts at 3 and is height - 8
    // tall. At 104 by 52 the track is 44 tall, the knob radius is 19 and a gap of 3 is left around
    // it. The knob centre is x 79 when on and x 25 when off.
    double r = (height - 8) / 2.0 - 3;
    double kx = on ? width - 3 - 3 - r : 3 + 3 + r, ky = 3 + (height - 8) / 2.0;
    cairo_arc(cr, kx, ky, r, 0, 2 * M_PI);
    // GenBrassBoss fills and rims the arc just added, then leaves the path empty, so the mark
    // below starts without a stray line from the knob.
    GenBrassBoss(cr, kx, ky, r, 0.55, kBrassLight, 1.2);
    // The mark on the free side of the track: a bar for on, a ring for off.
    double mx = on ? 3 + 3 + r : width - 3 - 3 - r;
    if (on)
    {
        cairo_move_to(cr, mx, ky - r * 0.45);
        cairo_line_to(cr, mx, ky + r * 0.45);
        GenSetColour(cr, 0xE8F4F0, 0.9);
    }
    else
    {
        cairo_arc(cr, mx, ky, r * 0.4, 0, 2 * M_PI);
        GenSetColour(cr, kParchmentDark, 0.8);
    }
    // Strokes whichever mark was put on the path above, in the colour its branch chose.
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// A small canvas square; checked with a painted tick.
GenImage PaintCheck(int size, bool on, GenRandom& random)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 4, 3, size - 8, size - 9, 4);
    GenSoftShadow(cr, 0, 2, 2, 0.5);
    cairo_pattern_t* linen = cairo_pattern_create_linear(0, 3, 0, size - 6);
    GenAddStop(linen, 0.0, 0xF7EDD3);
    GenAddStop(linen, 1.0, kParchmentMid);
    cairo_set_source(cr, linen);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(linen);
    GenSetColour(cr, kWood);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Canvas weave.
    for (int i = 7; i < size - 7; i += 3)
    {
        cairo_move_to(cr, 6, i);
        cairo_line_to(cr, size - 6, i);
        cairo_move_to(cr, i, 5);
        cairo_line_to(cr, i, size - 8);
    }
    GenSetColour(cr, kParchmentDark, 0.25);
    cairo_set_line_width(cr, 0.6);
    // The whole weave is a single stroke, so crossings are no darker than the lines themselves.
    cairo_stroke(cr);
    if (on)
    {
        double s = size;
        // The tick is in fractions of the size. At 48 it starts near (12, 24), dips to about (21,
        // 35) and rises to about (40, 7). It comes after the weave so that the threads do not show
        // over the paint.
        cairo_move_to(cr, s * 0.24, s * 0.5);
        cairo_curve_to(cr, s * 0.32, s * 0.55, s * 0.38, s * 0.62, s * 0.43, s * 0.72);
        cairo_curve_to(cr, s * 0.52, s * 0.5, s * 0.64, s * 0.32, s * 0.84, s * 0.14);
        GenSetColour(cr, kTeal);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

// The brass tube of the progress bar, and the warm paint that fills it.
GenImage PaintProgressBack(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 3, 3, width - 6, height - 7, (height - 7) / 2.0);
    GenSoftShadow(cr, 0, 2, 2.5, 0.5);
    GenFillBrass(cr, 3, height - 7);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The dark channel inside the tube. At 440 by 40 it measures 420 by 21, so the 416 by 18 fill
    // frame fits inside with two pixels to spare at each end. Change the two sizes together.
    GenRoundedRect(cr, 10, 9, width - 20, height - 19, (height - 19) / 2.0);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 9, 0, height - 10);
    GenAddStop(glass, 0.0, 0x1E130B);
    GenAddStop(glass, 1.0, 0x3A2616);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    return canvas.End();
}

// Unlike the other painted parts this one has no margin and no shadow: the shape reaches the edges
// of the image, so the left edge of the frame is also the left end of the paint.
GenImage PaintProgressFill(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 0, 0, width, height, height / 2.0);
    cairo_pattern_t* paint = cairo_pattern_create_linear(0, 0, 0, height);
    GenAddStop(paint, 0.0, 0xFFD27A);
    GenAddStop(paint, 0.45, 0xE8902E);
    GenAddStop(paint, 1.0, 0xA8501A);
    cairo_set_source(cr, paint);
    cairo_fill(cr);
    cairo_pattern_destroy(paint);
    // The highlight is inset by the end radius, from x 9 to 407 at 416 by 18, so its round caps
    // stay within the curved ends.
    cairo_move_to(cr, height / 2.0, height * 0.3);
    cairo_line_to(cr, width - height / 2.0, height * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return canvas.End();
}

// Paints the frames one after another from a single generator and hands them to the atlas, which
// writes the list and the image together. The order of the calls matters: a frame that uses the
// generator, when added, removed or moved, changes the noise of those after it.
bool GenerateUiKit(const GenContext& context)
{
    GenRandom random = context.Random(0x51C17);
    AtlasBuilder atlas("ui_kit");
    atlas.AddCentred("button_parchment_up", PaintPlate(260, 72, false, false, random));
    atlas.AddCentred("button_parchment_down", PaintPlate(260, 72, false, true, random));
    atlas.AddCentred("button_brass_up", PaintPlate(260, 72, true, false, random));
    atlas.AddCentred("button_brass_down", PaintPlate(260, 72, true, true, random));
    const char* icons[] = {"pause", "play", "back", "next", "prev", "help", "options", "close"};
    // Each name is passed to GenPaintPictogram and also becomes part of two frame names, so a name
    // it does not know would give a blank button.
    for (const char* icon : icons)
    {
        atlas.AddCentred(std::string("round_") + icon + "_up", PaintRoundButton(84, icon, false, random));
        atlas.AddCentred(std::string("round_") + icon + "_down", PaintRoundButton(84, icon, true, random));
    }
    atlas.AddCentred("panel", PaintPanel(560, 400, random));
    atlas.AddCentred("darkness", PaintDarkness(32));
    atlas.AddCentred("slider_groove", GenPaintGroove(340, 30, 0, 10, 3.5, 0.02, random));
    atlas.AddCentred("slider_knob", GenPaintKnob(44, 4, 2.5, 4, 1.4));
    atlas.AddCentred("toggle_on", PaintToggle(104, 52, true, random));
    atlas.AddCentred("toggle_off", PaintToggle(104, 52, false, random));
    atlas.AddCentred("check_on", PaintCheck(48, true, random));
    atlas.AddCentred("check_off", PaintCheck(48, false, random));
    atlas.AddCentred("progress_back", PaintProgressBack(440, 40));
    // Kept in a variable because the pivot needs its height: 18 / 2 puts the pivot 9 pixels down,
    // at x 0.
    GenImage fill = PaintProgressFill(416, 18);
    atlas.Add("progress_fill", fill, 0, fill.mHeight / 2);
    return atlas.Write(context, "assets/resource_win/1024_ui_kit.rxm", "assets/resource_win/1024_ui_kit.png");
}

// The constructor runs during static initialisation and receives the generator, so no direct call
// to GenerateUiKit is needed here.
GenRegistration sUiKit("ui_kit", 120, GenerateUiKit);
} // namespace

// Fills the current path and keeps it, so the caller can stroke a rim afterwards. y and h should
// match the vertical extent of that path, because the bands are placed by them and the end colours
// continue beyond. A negative shade darkens all four bands alike.
void GenFillBrass(cairo_t* cr, double y, double h, double shade)
{
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, y, 0, y + h);
    GenAddStop(brass, 0.0, GenShade(0xF3D98A, shade));
    GenAddStop(brass, 0.35, GenShade(kBrassLight, shade));
    GenAddStop(brass, 0.7, GenShade(kBrass, shade));
    GenAddStop(brass, 1.0, GenShade(kBrassDark, shade));
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
}

// Draws wavy horizontal lines at random heights. Call it with no path pending, since an unfinished
// one would become part of the clip. The spacing sets the number of lines and not their distance:
// 391 / 2.5 gives 156 lines for the panel. It must be above zero because it is a divisor.
void GenWoodGrain(cairo_t* cr, double x, double y, double w, double h, double spacing, GenRandom& random)
{
    // A clip can only be shrunk, so the save and the restore at the end are what give the caller
    // the full canvas back.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i < (int)(h / spacing); ++i)
    {
        double gy = y + random.Range(0, h);
        cairo_move_to(cr, x, gy);
        double amplitude = random.Range(0.5, 2.5);
        // Points are 12 pixels apart, and one wave is about 314 pixels long. Adding i to the phase
        // keeps the lines from bending in step.
        for (double gx = x; gx <= x + w; gx += 12)
            cairo_line_to(cr, gx, gy + amplitude * sin(gx * 0.02 + i));
        GenSetColour(cr, random.Next() % 2 ? kWoodDark : kWoodLight, random.Range(0.15, 0.4));
        cairo_set_line_width(cr, random.Range(0.6, 1.6));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Wraps a plain colour in a pattern for GenCentredText. The colour is split into bytes and scaled,
// so 0xFF8000 becomes 1.0, about 0.5 and 0. The alpha goes into the fill pattern and is not
// applied to the outline here.
void GenSolidText(cairo_t* cr, const char* face, double size, const char* text, double cx, double cy, unsigned colour,
                  double alpha, unsigned outline, double stroke)
{
    cairo_pattern_t* fill = cairo_pattern_create_rgba(((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0,
                                                      (colour & 255) / 255.0, alpha);
    GenCentredText(cr, face, size, text, cx, cy, fill, outline, stroke);
    cairo_pattern_destroy(fill);
}

// Draws shadow, body, rim and optional inner ring, and leaves the path empty. Start with an empty
// path too, because cairo_arc joins a line from any current point.
void GenBrassDisc(cairo_t* cr, double cx, double cy, double r, bool down, bool ring)
{
    double shade = down ? -0.12 : 0.0;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    GenSoftShadow(cr, 0, down ? 1.5 : 3.5, down ? 2.0 : 3.5, 0.55);
    // The bright spot is offset up and to the left, as if lit from there. The outer radius is
    // slightly larger than the disc, so the edge does not quite reach the last colour and the rim
    // still stands out.
    cairo_pattern_t* brass = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05);
    GenAddStop(brass, 0.0, GenShade(0xFFF0B8, shade));
    GenAddStop(brass, 0.35, GenShade(kBrassLight, shade));
    GenAddStop(brass, 0.8, GenShade(kBrass, shade));
    GenAddStop(brass, 1.0, GenShade(kBrassDark, shade));
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    GenSetColour(cr, GenShade(kBrassDark, shade));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    if (ring)
    {
        // The ring is a fixed 4 pixels inside the edge whatever the radius, so it suits discs much
        // larger than that.
        cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
        GenSetColour(cr, GenShade(kBrassDark, shade), 0.55);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Draws an icon by name around (cx, cy), on a grid where r is ten units. An unknown name draws
// nothing and reports nothing. The ink colour and the round caps and joins stay set on the context
// afterwards.
void GenPaintPictogram(cairo_t* cr, const std::string& icon, double cx, double cy, double r)
{
    GenSetColour(cr, kInk);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double u = r / 10.0;
    if (icon == "pause")
    {
        GenRoundedRect(cr, cx - 4.2 * u, cy - 5 * u, 2.8 * u, 10 * u, 0.8 * u);
        GenRoundedRect(cr, cx + 1.4 * u, cy - 5 * u, 2.8 * u, 10 * u, 0.8 * u);
        cairo_fill(cr);
    }
    else if (icon == "play" || icon == "next" || icon == "prev")
    {
        // One shape serves three icons: dir mirrors it for "prev", and w makes "play" longer.
        // "play" is closed and filled, while the other two are stroked as open chevrons.
        double dir = icon == "prev" ? -1.0 : 1.0;
        double w = icon == "play" ? 5.5 : 4.5;
        cairo_move_to(cr, cx - dir * (w - 1.5) * u, cy - 5.2 * u);
        cairo_line_to(cr, cx + dir * (w + 0.5) * u, cy);
        cairo_line_to(cr, cx - dir * (w - 1.5) * u, cy + 5.2 * u);
        if (icon == "play")
        {
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        else
        {
            cairo_set_line_width(cr, 2.6 * u);
            cairo_stroke(cr);
        }
    }
    else if (icon == "back")
    {
        // A return arrow: a curved shaft ending in a head pointing left.
        cairo_set_line_width(cr, 2.2 * u);
        // Angles grow clockwise on screen because y points down, so this is the right half of a
        // circle from top to bottom. Its top is at 0.8 - 4.3 = -3.5 units, the same height as the
        // tip of the head below, and its bottom at 5.1 is where the straight tail starts.
        cairo_arc(cr, cx + 0.5 * u, cy + 0.8 * u, 4.3 * u, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, cx - 2.0 * u, cy + 5.1 * u);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 5.8 * u, cy - 3.5 * u);
        cairo_line_to(cr, cx - 0.8 * u, cy - 7.4 * u);
        cairo_line_to(cr, cx - 0.8 * u, cy + 0.4 * u);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    else if (icon == "close")
    {
        cairo_set_line_width(cr, 2.6 * u);
        cairo_move_to(cr, cx - 4 * u, cy - 4 * u);
        cairo_line_to(cr, cx + 4 * u, cy + 4 * u);
        cairo_move_to(cr, cx + 4 * u, cy - 4 * u);
        cairo_line_to(cr, cx - 4 * u, cy + 4 * u);
        cairo_stroke(cr);
    }
    else if (icon == "options")
    {
        // A gear: eight teeth round a ring.
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i)
        {
            // Sixteen steps of 22.5 degrees alternate between radius 6.2 for a tooth and 4.8 for a
            // gap. Both ends of a step use the same radius, so the sides of the teeth come from
            // the line joining one step to the next.
            double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
            double rr = (i % 2 == 0) ? 6.2 * u : 4.8 * u;
            if (i == 0)
                cairo_move_to(cr, cx + rr * cos(a0), cy + rr * sin(a0));
            else
                cairo_line_to(cr, cx + rr * cos(a0), cy + rr * sin(a0));
            cairo_line_to(cr, cx + rr * cos(a1), cy + rr * sin(a1));
        }
        cairo_close_path(cr);
        // Without a new sub-path the arc would be joined to the outline by a line.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, 2.1 * u, 2 * M_PI, 0);
        // Even-odd filling leaves the inner circle as a hole. The rule stays on the context, so it
        // is set back to the default for later fills.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    else if (icon == "help")
    {
        cairo_pattern_t* ink = cairo_pattern_create_rgb(0x2E / 255.0, 0x21 / 255.0, 0x18 / 255.0);
        GenCentredText(cr, "DejaVuSerif-Bold.ttf", 15 * u, "?", cx, cy, ink, 0, 0);
        cairo_pattern_destroy(ink);
    }
    else if (icon == "cup")
    {
        cairo_move_to(cr, cx - 6 * u, cy - 7 * u);
        cairo_line_to(cr, cx + 6 * u, cy - 7 * u);
        cairo_curve_to(cr, cx + 6 * u, cy + 1 * u, cx + 3 * u, cy + 3 * u, cx, cy + 3 * u);
        cairo_curve_to(cr, cx - 3 * u, cy + 3 * u, cx - 6 * u, cy + 1 * u, cx - 6 * u, cy - 7 * u);
        cairo_fill(cr);
        cairo_arc(cr, cx - 6 * u, cy - 3.5 * u, 3 * u, M_PI / 2, 3 * M_PI / 2);
        // The arc continues from the end of the left handle, so a straight line joins the two at
        // 6.5 units above the centre. It lies along the rim of the bowl in the same ink.
        cairo_arc(cr, cx + 6 * u, cy - 3.5 * u, 3 * u, -M_PI / 2, M_PI / 2);
        cairo_set_line_width(cr, 1.6 * u);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 1.2 * u, cy + 3 * u, 2.4 * u, 3 * u);
        cairo_rectangle(cr, cx - 4.5 * u, cy + 6 * u, 9 * u, 2.2 * u);
        cairo_fill(cr);
    }
    else if (icon == "gallery")
    {
        for (int i = 0; i < 4; ++i)
        {
            // i % 2 picks the column and i / 2 the row. Squares run from -7.5 to -1 and from 1 to
            // 7.5 units, and the 1.6 wide stroke leaves 0.4 of the gap between them open.
            double fx = cx + (i % 2 ? 1 : -7.5) * u, fy = cy + (i / 2 ? 1 : -7.5) * u;
            cairo_rectangle(cr, fx, fy, 6.5 * u, 6.5 * u);
        }
        cairo_set_line_width(cr, 1.6 * u);
        cairo_stroke(cr);
    }
    else if (icon == "share")
    {
        cairo_move_to(cr, cx - 7 * u, cy + 6 * u);
        cairo_curve_to(cr, cx - 6 * u, cy - 2 * u, cx - 1 * u, cy - 4 * u, cx + 4 * u, cy - 4 * u);
        cairo_set_line_width(cr, 2 * u);
        cairo_stroke(cr);
        // The shaft ends inside this head, at the middle of its length, so its round cap is
        // hidden.
        cairo_move_to(cr, cx + 1 * u, cy - 8 * u);
        cairo_line_to(cr, cx + 7 * u, cy - 4 * u);
        cairo_line_to(cr, cx + 1 * u, cy);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Strokes a line three pixels inside the plate. Its radius of 11 is the plate's 14 less those
// three, which keeps the corners parallel. The white fades out at half height, so the lower half
// gets no light, and a pressed plate gets half the strength.
void GenPlateSheen(cairo_t* cr, double x, double y, double w, double h, bool down)
{
    GenRoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 11);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, down ? 0.25 : 0.5);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(sheen);
}

// Works on the path the caller has already added and clears it with the final stroke. The centre
// and r just place the gradient, so they should agree with that path. midStop has to lie between 0
// and 1.
void GenBrassBoss(cairo_t* cr, double cx, double cy, double r, double midStop, unsigned mid, double rim)
{
    cairo_pattern_t* brass = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.5, 1, cx, cy, r);
    GenAddStop(brass, 0.0, 0xFFF0B8);
    GenAddStop(brass, midStop, mid);
    GenAddStop(brass, 1.0, kBrassDark);
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
}

// Darkens or tints towards the edges. The inner radius is a fraction of the height and the outer
// one of the width: at 800 by 600, 0.4 and 0.7 give 240 and 560. Inside the inner circle nothing
// changes.
void GenVignette(cairo_t* cr, int width, int height, double inner, double outer, unsigned colour, double strength)
{
    cairo_pattern_t* vignette = cairo_pattern_create_radial(width / 2.0, height / 2.0, height * inner, width / 2.0,
                                                            height / 2.0, width * outer);
    GenAddStop(vignette, 0.0, 0x000000, 0.0);
    GenAddStop(vignette, 1.0, colour, strength);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, vignette);
    cairo_fill(cr);
    cairo_pattern_destroy(vignette);
}

// The caller owns the returned pattern and must destroy it, as GenPaintLettering does. Above y0
// and below y1 the end colours continue.
cairo_pattern_t* GenGoldFill(double y0, double y1)
{
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    GenAddStop(fill, 0.0, 0xFFF0B8);
    GenAddStop(fill, 0.45, kBrassLight);
    GenAddStop(fill, 1.0, 0xA8741E);
    return fill;
}

GenImage GenPaintLettering(int width, int height, const char* text, const char* face, double size, bool gold,
                           double shadowDrop, double shadowAlpha, double paperStroke)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    cairo_save(cr);
    // The drop is applied by moving the origin, so it has to be undone before the real letters are
    // drawn or they would land on top of their shadow.
    cairo_translate(cr, 0, shadowDrop);
    cairo_pattern_t* shadow = cairo_pattern_create_rgba(0, 0, 0, shadowAlpha);
    GenCentredText(cr, face, size, text, width / 2.0, height / 2.0, shadow, 0x000000, size * 0.06);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);
    cairo_pattern_t* fill;
    if (gold)
        fill = GenGoldFill(height * 0.2, height * 0.8);
    else
    {
        fill = cairo_pattern_create_linear(0, height * 0.2, 0, height * 0.8);
        GenAddStop(fill, 0.0, kParchment);
        GenAddStop(fill, 1.0, kParchmentMid);
    }
    // Outline widths scale with the text: size 50 in gold gives 2 pixels. paperStroke is used for
    // the parchment style alone, and gold ignores it.
    GenCentredText(cr, face, size, text, width / 2.0, height / 2.0, fill, kInk,
                   gold ? size * 0.04 : size * paperStroke);
    cairo_pattern_destroy(fill);
    return canvas.End();
}

GenImage GenPaintGroove(int width, int height, double grain, double inset, double half, double noise, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 2, 2, width - 4, height - 4, (height - 4) / 2.0);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 2, 0, height - 2);
    GenAddStop(wood, 0.0, kWoodLight);
    GenAddStop(wood, 1.0, kWoodDark);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    GenSetColour(cr, 0x3A2414);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A grain or noise of zero skips that step and takes no numbers from the generator. The check
    // also protects GenWoodGrain, which divides by this value.
    if (grain > 0)
        GenWoodGrain(cr, 4, 4, width - 8, height - 8, grain, random);
    // half is half the channel's height and its corner radius too, so the ends are round. The
    // slider groove, 340 by 30 with inset 10 and half 3.5, gets a channel 320 long and 7 tall.
    GenRoundedRect(cr, inset, height / 2.0 - half, width - 2 * inset, 2 * half, half);
    cairo_pattern_t* channel = cairo_pattern_create_linear(0, height / 2.0 - half, 0, height / 2.0 + half);
    GenAddStop(channel, 0.0, 0x1E130B);
    GenAddStop(channel, 1.0, 0x4A3020);
    cairo_set_source(cr, channel);
    cairo_fill(cr);
    cairo_pattern_destroy(channel);
    GenImage image = canvas.End();
    if (noise > 0)
        GenAddNoise(image, random, noise);
    return image;
}

GenImage GenPaintKnob(int size, double margin, double spread, double gripGap, double gripWidth)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0, r = size / 2.0 - margin;
    // The body sits one pixel above the middle, leaving more room for the shadow. At size 44 with
    // margin 4 the radius is 18, and the body covers y 3 to 39.
    cairo_arc(cr, c, c - 1, r, 0, 2 * M_PI);
    GenSoftShadow(cr, 0, 2.5, spread, 0.6);
    GenBrassBoss(cr, c, c, r, 0.5, kBrass, 1.5);
    // Grip lines.
    for (int i = -1; i <= 1; ++i)
    {
        // The lines reach further up than down, which centres them near the raised body instead of
        // the image. In the 44 pixel knob they stand at x 18, 22 and 26.
        cairo_move_to(cr, c + i * gripGap, c - r * 0.45);
        cairo_line_to(cr, c + i * gripGap, c + r * 0.35);
    }
    GenSetColour(cr, kBrassDark, 0.8);
    cairo_set_line_width(cr, gripWidth);
    cairo_stroke(cr);
    return canvas.End();
}

// Draws into the caller's canvas and leaves the path empty for the knob. At 104 by 52 the track is
// 98 by 44 with round ends, and five rows are left below it for the shadow. Changing these margins
// means changing the knob position in PaintToggle.
void GenSwitchTrack(cairo_t* cr, int width, int height, bool on)
{
    GenRoundedRect(cr, 3, 3, width - 6, height - 8, (height - 8) / 2.0);
    GenSoftShadow(cr, 0, 2.5, 2.5, 0.5);
    cairo_pattern_t* track = cairo_pattern_create_linear(0, 3, 0, height - 5);
    GenAddStop(track, 0.0, on ? 0x134A46 : 0x2A1A10);
    GenAddStop(track, 1.0, on ? kTeal : 0x5A3A22);
    cairo_set_source(cr, track);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(track);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The painters above have internal linkage, so this and the wrappers below are how other sources
// reach them. The caller supplies the generator, and its state decides the noise.
GenImage GenPaintPlate(int width, int height, bool brass, bool down, GenRandom& random)
{
    return PaintPlate(width, height, brass, down, random);
}

GenImage GenPaintRoundButton(int size, const std::string& icon, bool down, GenRandom& random)
{
    return PaintRoundButton(size, icon, down, random);
}

GenImage GenPaintPanel(int width, int height, GenRandom& random)
{
    return PaintPanel(width, height, random);
}

// Takes no generator, since the result depends on the size alone.
GenImage GenPaintDarkness(int size)
{
    return PaintDarkness(size);
}
