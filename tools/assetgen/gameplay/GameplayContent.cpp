// Gameplay content shared by every level: the gameplay atlas (heads-up strip, markers, pause and hint
// buttons, end banners, the skip caption, the flying numbers) and the result and pause screens with
// their own window atlas.
#include <math.h>
#include <stdio.h>

#include <string>

#include <cairo.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/UiKit.h"
#include "tools/assetgen/framework/SceneWriter.h"
#include "tools/assetgen/levels/GameplayFrames.h"

namespace
{

// Lays wavy horizontal strokes over the rectangle, with height, tone and opacity drawn at random.
// Using i as the phase keeps successive strokes from waving in step. Points are 32 pixels apart,
// so a width that is a multiple of 32, such as 1024, is covered right to its edge.
void Grain(cairo_t* cr, double x, double y, double w, double h, GenRandom& random, int lines)
{
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < lines; ++i)
    {
        double gy = y + random.Unit() * h;
        cairo_move_to(cr, x, gy);
        for (double gx = x; gx <= x + w; gx += 32)
            cairo_line_to(cr, gx, gy + sin(gx * 0.01 + i) * 2.0 + random.Range(-0.6, 0.6));
        GenSetColour(cr, random.Unit() < 0.5 ? 0x3A2414 : 0xC8966A, random.Range(0.15, 0.35));
        cairo_stroke(cr);
    }
}

// The wooden heads-up strip with a brass rail along its top edge and a sunken tray for the markers.
GenImage PaintBar(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, height);
    GenAddStop(wood, 0.0, 0xB98556);
    GenAddStop(wood, 0.45, 0x8A5A33);
    GenAddStop(wood, 1.0, 0x5A3A22);
    cairo_set_source(cr, wood);
    cairo_paint(cr);
    cairo_pattern_destroy(wood);
    Grain(cr, 0, 0, width, height, random, 70);
    // The rail is painted after the grain, so no grain stroke shows across the brass.
    cairo_rectangle(cr, 0, 0, width, 6);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, 0, 0, 6);
    GenAddStop(brass, 0.0, 0xF3D98A);
    GenAddStop(brass, 0.6, 0xB8892E);
    GenAddStop(brass, 1.0, 0x7A5A1C);
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    cairo_pattern_destroy(brass);
    // Tray behind the forty markers (x 102..786 of the strip).
    GenRoundedRect(cr, 100, 12, 690, height - 22, 10);
    GenSetColour(cr, 0x2E1C10, 0.55);
    cairo_fill_preserve(cr);
    GenSetColour(cr, 0xE2B84F, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.02);
    return image;
}

// A dark radial glow. Its outer radius of 0.7 widths reaches past the corners of a 4:3 picture,
// which lie 0.625 widths from the middle, so the tone keeps darkening all the way into the
// corners.
GenImage PaintBackdrop(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    cairo_pattern_t* back =
        cairo_pattern_create_radial(width / 2.0, height / 2.0, 4, width / 2.0, height / 2.0, width * 0.7);
    GenAddStop(back, 0.0, 0x4A3322);
    GenAddStop(back, 1.0, 0x1E140C);
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
    return canvas.End();
}

// A marker: a small canvas chip with its number in ink.
GenImage PaintMarker(int size, int number)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // A stroke is centred on its path, so the 1.5 inset leaves room for the outer half of the 1.5
    // wide border. The number scales with the chip: 30 * 0.55 gives a 16.5 font.
    GenRoundedRect(cr, 1.5, 1.5, size - 3, size - 3, 5);
    cairo_pattern_t* chip = cairo_pattern_create_linear(0, 0, 0, size);
    GenAddStop(chip, 0.0, 0xFBF3DC);
    GenAddStop(chip, 1.0, 0xD8C08E);
    cairo_set_source(cr, chip);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(chip);
    GenSetColour(cr, 0x7A5A1C);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    char text[8];
    snprintf(text, sizeof(text), "%d", number);
    GenSolidText(cr, "DejaVuSerif-Bold.ttf", size * 0.55, text, size / 2.0, size / 2.0, kInk);
    return canvas.End();
}

// A flying number: bright gold with a dark outline.
GenImage PaintFlying(int number)
{
    GenCanvas canvas(60, 46);
    cairo_t* cr = canvas.mCairo;
    char text[8];
    snprintf(text, sizeof(text), "%d", number);
    // The gradient runs in canvas coordinates from y 8 to 38, evenly around the text's middle at
    // 23, so the gold tones spread over the digits. The pattern is released only after
    // GenCentredText has painted with it.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 8, 0, 38);
    GenAddStop(gold, 0.0, 0xFFF3B0);
    GenAddStop(gold, 0.5, 0xFFD54A);
    GenAddStop(gold, 1.0, 0xC8902A);
    GenCentredText(cr, "DejaVuSans-Bold.ttf", 34, text, 30, 23, gold, 0x2E2118, 4);
    cairo_pattern_destroy(gold);
    return canvas.End();
}

// A ribbon plate with a serif title.
GenImage PaintBanner(const char* title, unsigned ribbon, GenRandom& random)
{
    const int width = 640, height = 170;
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // Tails.
    for (int side = -1; side <= 1; side += 2)
    {
        // side is -1, then 1, and mirrors the offsets. The point 26 out, between corners 46 out,
        // cuts the notch of the tail; the right tail ends at 590 + 46 = 636, inside the 640 wide
        // canvas.
        double x = width / 2.0 + side * 270;
        cairo_move_to(cr, x, 60);
        cairo_line_to(cr, x + side * 46, 60);
        cairo_line_to(cr, x + side * 26, 98);
        cairo_line_to(cr, x + side * 46, 136);
        cairo_line_to(cr, x, 136);
        cairo_close_path(cr);
        GenSetColour(cr, GenShade(ribbon, -0.3));
        cairo_fill(cr);
    }
    GenRoundedRect(cr, 60, 30, width - 120, 110, 14);
    GenSoftShadow(cr, 0, 4, 5, 0.55);
    cairo_pattern_t* cloth = cairo_pattern_create_linear(0, 30, 0, 140);
    GenAddStop(cloth, 0.0, GenShade(ribbon, 0.25));
    GenAddStop(cloth, 0.5, ribbon);
    GenAddStop(cloth, 1.0, GenShade(ribbon, -0.3));
    cairo_set_source(cr, cloth);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cloth);
    GenSetColour(cr, 0xE2B84F);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    GenRoundedRect(cr, 70, 40, width - 140, 90, 10);
    GenSetColour(cr, 0xF3D98A, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_t* text = cairo_pattern_create_linear(0, 50, 0, 120);
    GenAddStop(text, 0.0, 0xFFF6D8);
    GenAddStop(text, 1.0, 0xF1D9A0);
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", 58, title, width / 2.0, 86, text, 0x2E2118, 5);
    cairo_pattern_destroy(text);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.015);
    return image;
}

GenImage PaintCaption(const char* text, int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // Inset by 2 on every side, with half the remaining height as radius for round ends: 46 high
    // leaves 42, so the radius is 21.
    GenRoundedRect(cr, 2, 2, width - 4, height - 4, height / 2.0 - 2);
    GenSetColour(cr, 0x1E140C, 0.7);
    cairo_fill_preserve(cr);
    GenSetColour(cr, 0xE2B84F, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    GenSolidText(cr, "DejaVuSans-Bold.ttf", height * 0.45, text, width / 2.0, height / 2.0, kParchment);
    return canvas.End();
}

// A plate button with its label.
GenImage LabelledPlate(const char* label, bool brass, bool down, GenRandom& random)
{
    // The plate comes finished from GenPaintPlate, and the label is added through a temporary
    // cairo surface. On a pressed plate the text drops from y 30 to 32 to follow the press. The
    // context is destroyed before the surface is read back, and the surface only after that.
    GenImage plate = GenPaintPlate(240, 68, brass, down, random);
    cairo_surface_t* surface = plate.ToSurface();
    cairo_t* cr = cairo_create(surface);
    GenSolidText(cr, "DejaVuSans-Bold.ttf", 24, label, 120, 30 + (down ? 2 : 0), kInk);
    cairo_destroy(cr);
    GenImage out = GenImage::FromSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

// One frame of the busy spinner: a brush stroke turned by `step` sixteenths.
GenImage PaintSpinner(int size, int step)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i)
    {
        // i = 0 is the head of the stroke, 7 wide and opaque. Each later arc lags by 0.6 of a
        // sixteenth turn, 13.5 degrees, and is thinner and fainter, down to 2 wide at 0.25. An arc
        // spans 0.3 radians, about 17 degrees, so neighbours overlap into one stroke. Step 4 puts
        // the head at a quarter turn, and sixteen steps close the circle.
        double a = (step - i * 0.6) * 2 * M_PI / 16;
        cairo_set_line_width(cr, 7 - i);
        GenSetColour(cr, 0x1F6F6A, 1.0 - i * 0.15);
        cairo_arc(cr, c, c, size * 0.36, a - 0.3, a);
        cairo_stroke(cr);
    }
    return canvas.End();
}

// Every added frame's index is compared with its agreed constant, so the order of these calls is
// fixed and a new frame needs a constant at the same place. After a mismatch the remaining frames
// are still added, but the atlas is not written.
bool GenerateGameplayAtlas(const GenContext& context)
{
    GenRandom random = context.Random(0x6A3E01);
    AtlasBuilder atlas("gameplay");
    int index = atlas.AddCentred("hud_bar", PaintBar(1024, 100, random));
    bool ok = index == kGenGameplayBar;
    ok &= atlas.AddCentred("backdrop", PaintBackdrop(1024 / kGenBackdropScale, 768 / kGenBackdropScale)) ==
          kGenGameplayBackdrop;
    ok &= atlas.AddCentred("pause_up", GenPaintRoundButton(72, "pause", false, random)) == kGenGameplayPauseUp;
    ok &= atlas.AddCentred("pause_down", GenPaintRoundButton(72, "pause", true, random)) == kGenGameplayPauseDown;
    ok &= atlas.AddCentred("hint_up", GenPaintRoundButton(72, "help", false, random)) == kGenGameplayHintUp;
    ok &= atlas.AddCentred("hint_down", GenPaintRoundButton(72, "help", true, random)) == kGenGameplayHintDown;
    ok &= atlas.AddCentred("times_up", PaintBanner("Time's up!", 0xA8322A, random)) == kGenGameplayTimesUp;
    ok &= atlas.AddCentred("level_complete", PaintBanner("Level complete!", 0x1F6F6A, random)) ==
          kGenGameplayLevelComplete;
    ok &= atlas.AddCentred("skip", PaintCaption("Click to skip", 300, 46)) == kGenGameplaySkip;
    // The forty markers form one unbroken run, so number n is frame kGenGameplayMarkerFirst + n -
    // 1: 1 is the first and 40 lies 39 further on. The flying numbers follow the same rule from
    // their own first frame.
    for (int n = 1; n <= 40; ++n)
        ok &= atlas.AddCentred("marker_" + std::to_string(n), PaintMarker(30, n)) == kGenGameplayMarkerFirst + n - 1;
    for (int n = 1; n <= 40; ++n)
        ok &= atlas.AddCentred("flying_" + std::to_string(n), PaintFlying(n)) == kGenGameplayFlyingFirst + n - 1;
    if (!ok)
    {
        GenLog("the gameplay atlas's frames are out of their agreed order");
        return false;
    }
    return atlas.Write(context, "assets/resource_win/1024_gameplay.rxm", "assets/resource_win/1024_gameplay.png");
}

// Frames of the window atlas.
enum WindowFrame
{
    // Values count up from 0 and must follow the order in which GenerateGameplayWindows adds the
    // frames, which it checks one by one.
    kDarkness,
    kResultPanel,
    kPausePanel,
    kButtonFirst, // up, down pairs of the labelled buttons below
};
// A label's position is the button number that WindowButton takes. kButtonCount has to match the
// list, since the painting loop and kSpinnerFirst depend on it: 3 + 2 * 6 = 15 is the first
// spinner frame.
const char* const kButtonLabels[] = {"Main menu", "Continue", "Top 25", "Resume", "Options", "Help"};
const int kButtonCount = 6;
const int kSpinnerFirst = kButtonFirst + 2 * kButtonCount;

// An empty strId leaves the attribute out, as for the fixed labels of the result table.
GenSceneObject Object(const char* type, const std::string& strId)
{
    GenSceneObject object;
    object.mType = type;
    if (!strId.empty())
        object.Set("str_id", strId);
    return object;
}

GenSceneObject WindowButton(const std::string& strId, int atlas, int button, double x, double y)
{
    GenSceneObject object = Object("GButton", strId);
    // Frames lie in up, down pairs: button 3, "Resume", has 3 + 2 * 3 = 9 and 10. Adding 1 to the
    // packed id moves to the next frame because the frame index fills the low bits.
    int up = GenFrameId(atlas, kButtonFirst + 2 * button), down = up + 1;
    GenXmlNode frames("frames");
    frames.Add(GenXmlNode("up").Set("f", up));
    frames.Add(GenXmlNode("down").Set("f", down));
    object.mElements.push_back(frames);
    object.Set("f", up).Point("p", x, y).Set("z", 3).Set("h", 1);
    return object;
}

GenSceneObject Text(const std::string& strId, const char* font, const std::string& text, double x, double y, double w,
                    double h, const char* align, const char* colour)
{
    GenSceneObject object = Object("FWTextObject", strId);
    object.Point("p", x, y).Point("ts", w, h).Set("font", font).Set("txt", text).Set("ta", align);
    object.Set("c", colour).Set("z", 4);
    return object;
}

// The screen-wide dimming behind a window: the half-transparent darkness frame stretched over 1024 x 768.
GenSceneObject Dim(const std::string& strId, int atlas)
{
    GenSceneObject object = Object("GImageObject", strId);
    // The scale undoes the size of the darkness frame, painted 32 pixels square: 1024 / 32 = 32
    // across and 768 / 32 = 24 down. Another frame size means changing both divisors.
    object.Set("f", GenFrameId(atlas, kDarkness)).Point("p", 512, 384).Point("s", 1024 / 32.0, 768 / 32.0);
    object.Set("z", 0);
    return object;
}

GenSceneObject Resources()
{
    GenSceneObject root;
    // Placed in mElements because WriteObject writes those ahead of the objects, so the texture
    // list precedes the objects that use it. The type and attributes that callers set afterwards
    // still land in the root's start tag.
    root.mElements.push_back(
        GenXmlNode("scene_resource").Add(GenXmlNode("resources").Set("id", "1024_gameplay_windows.rxm")));
    return root;
}

bool WriteResultScene(const GenContext& context, int atlas)
{
    const char* ink = "255,46,33,24";
    // 255 comes first, then red, green and blue: 31, 111, 106 is 0x1F6F6A, the ribbon colour of
    // the "Level complete!" banner.
    const char* teal = "255,31,111,106";
    GenSceneObject root = Resources();
    root.mType = "GResult";
    root.Set("str_id", "result");
    GenSceneObject panel = Object("GImageObject", "window");
    panel.Set("f", GenFrameId(atlas, kResultPanel)).Point("p", 512, 372).Set("z", 1);
    root.mChildren.push_back(Dim("dim", atlas));
    root.mChildren.push_back(panel);
    // Bound by the result screen and hidden there; the dimming above stays.
    GenSceneObject darkness = Dim("darkness", atlas);
    darkness.Set("z", 0.5);
    root.mChildren.push_back(darkness);
    root.mChildren.push_back(
        Text("title", "assets/fonts/48_name_windows.fnt", "Results", 512, 150, 560, 60, "cc", ink));
    const char* labels[7] = {"Numbers found", "Time",        "Score",     "Time bonus",
                             "Speed bonus",   "Level score", "Pack total"};
    const char* values[7] = {"digits_numbers",     "digits_time",        "digits_score",      "digits_time_bonus",
                             "digits_speed_bonus", "digits_level_score", "digits_total_score"};
    for (int i = 0; i < 7; ++i)
    {
        // Rows are 44 apart, and the last two drop another 14 to stand apart as totals: row 4 is
        // at 222 + 176 = 398, row 5 at 222 + 220 + 14 = 456.
        double y = 222 + i * 44 + (i >= 5 ? 14 : 0);
        const char* font = i >= 5 ? "assets/fonts/40_text.fnt" : "assets/fonts/28_text.fnt";
        // labels and values pair up by index. Only the value gets an id, so it can be found by
        // name; it starts out as "0".
        root.mChildren.push_back(Text("", font, labels[i], 400, y, 300, 40, "lc", ink));
        root.mChildren.push_back(Text(values[i], font, "0", 640, y, 200, 40, "rc", i >= 5 ? teal : ink));
    }
    // The numbers 0, 1 and 2 pick entries of kButtonLabels. Centres 250 apart leave 10 pixels
    // between the 240 wide plates.
    root.mChildren.push_back(WindowButton("back_to_menu", atlas, 0, 262, 620));
    root.mChildren.push_back(WindowButton("continue", atlas, 1, 512, 620));
    root.mChildren.push_back(WindowButton("share_to_global", atlas, 2, 762, 620));
    GenSceneObject clock = Object("GImageObject", "clock");
    clock.Set("f", GenFrameId(atlas, kSpinnerFirst)).Point("p", 850, 130).Set("z", 5);
    root.mChildren.push_back(clock);
    return GenWriteScene(context, "assets/resource_win/1024_result.sxm", root);
}

bool WritePauseScene(const GenContext& context, int atlas)
{
    GenSceneObject root = Resources();
    root.mType = "GPause";
    root.Set("str_id", "pause");
    root.mChildren.push_back(Dim("darkness", atlas));
    GenSceneObject panel = Object("GImageObject", "window");
    panel.Set("f", GenFrameId(atlas, kPausePanel)).Point("p", 512, 384).Set("z", 1);
    root.mChildren.push_back(panel);
    root.mChildren.push_back(
        Text("title", "assets/fonts/48_name_windows.fnt", "Paused", 512, 220, 400, 60, "cc", "255,46,33,24"));
    // Centres 84 apart leave 16 pixels between the 68 high plates. The last button uses number 0
    // again, the same "Main menu" plate as on the result screen.
    root.mChildren.push_back(WindowButton("back", atlas, 3, 512, 310));
    root.mChildren.push_back(WindowButton("option", atlas, 4, 512, 394));
    root.mChildren.push_back(WindowButton("help", atlas, 5, 512, 478));
    root.mChildren.push_back(WindowButton("to_main_menu", atlas, 0, 512, 562));
    return GenWriteScene(context, "assets/resource_win/1024_pause.sxm", root);
}

// Paints the window atlas in WindowFrame order, then writes the two scenes that refer to it. A
// frame out of order returns before anything is written, since the scenes would show the wrong
// pictures. A failed write does not stop the later ones but makes the result false.
bool GenerateGameplayWindows(const GenContext& context)
{
    GenRandom random = context.Random(0x6A3E02);
    AtlasBuilder atlas("gameplay_windows");
    bool ok = atlas.AddCentred("darkness", GenPaintDarkness(32)) == kDarkness;
    ok &= atlas.AddCentred("result_panel", GenPaintPanel(800, 600, random)) == kResultPanel;
    ok &= atlas.AddCentred("pause_panel", GenPaintPanel(420, 500, random)) == kPausePanel;
    for (int i = 0; i < kButtonCount; ++i)
    {
        // Numbers 1 and 3 are "Continue" and "Resume", the buttons that carry the game on; they
        // alone get the brass plate.
        bool brass = i == 1 || i == 3;
        std::string name = std::string("button_") + std::to_string(i);
        ok &= atlas.AddCentred(name + "_up", LabelledPlate(kButtonLabels[i], brass, false, random)) ==
              kButtonFirst + 2 * i;
        ok &= atlas.AddCentred(name + "_down", LabelledPlate(kButtonLabels[i], brass, true, random)) ==
              kButtonFirst + 2 * i + 1;
    }
    for (int step = 0; step < 16; ++step)
        ok &= atlas.AddCentred("clock_" + std::to_string(step), PaintSpinner(48, step)) == kSpinnerFirst + step;
    if (!ok)
        return false;
    ok &= atlas.Write(context, "assets/resource_win/1024_gameplay_windows.rxm",
                      "assets/resource_win/1024_gameplay_windows.png");
    int id = GenAtlasId("gameplay_windows");
    ok &= WriteResultScene(context, id);
    ok &= WritePauseScene(context, id);
    return ok;
}

bool GenerateGameplay(const GenContext& context)
{
    // The windows are generated even if the atlas fails; the result is true only when both
    // succeed.
    bool ok = GenerateGameplayAtlas(context);
    ok &= GenerateGameplayWindows(context);
    return ok;
}

// Hands GenerateGameplay over at program start-up under the name "gameplay", in the same way as
// the shell content.
GenRegistration sGameplay("gameplay", 410, GenerateGameplay);
} // namespace
