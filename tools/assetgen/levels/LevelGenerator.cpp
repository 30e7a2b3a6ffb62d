// The level generator: for each level of a pack the theme paints the picture, the placer paints the
// forty numbers, and this file writes the picture tiles, the mask atlas, the previews, the scene file
// and the manifest; then the pack file, the pack previews and a contact sheet.
#include "tools/assetgen/levels/LevelGenerator.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/ImageWriters.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/XmlWriter.h"
#include "tools/assetgen/framework/SceneWriter.h"
#include "tools/assetgen/levels/GameplayFrames.h"
#include "tools/assetgen/levels/LevelTheme.h"

namespace
{
// Ends in a slash because file names are appended to it directly. GenLevelFile returns paths
// without this prefix: it is added where a file is written and in the "file" attribute of a
// texture list, while the scene and pack files store the bare path.
const char* kFolder = "assets/resource_win/";
// Both preview sizes keep the 8:5 shape of the 2048 x 1280 picture (256 x 160 and 400 x 250), so
// GenScaleDown shrinks by the same factor both ways and nothing is stretched.
const int kPreviewW = 256, kPreviewH = 160;         // level previews, on a 256 x 256 page
const int kPackPreviewW = 400, kPackPreviewH = 250; // pack previews, on a 512 x 256 page

// Formats a number as XmlWriter does, for attributes that hold several values joined by commas and
// so cannot be passed to Set as one number.
std::string Num(double value)
{
    return XmlWriter::FormatNumber(value);
}

// Gives each level its own fixed seed, so a rerun paints the same picture. Five steps of 7919 come
// to 39595, less than one step of 104729, so no two levels of packs 0 to 5 share a seed. Changing
// a constant here changes the random choices of every level.
uint32_t LevelSeed(int pack, int level)
{
    return 0x1E7E1000u + (uint32_t)pack * 7919u + (uint32_t)level * 104729u;
}

// A texture list holding one frame whose "image" element carries its frame id too (the carousels read
// a preview's frame id from the list itself).
bool WriteSingleFrameList(const GenContext& context, const std::string& listRelative, const std::string& imageFile,
                          int atlasId, int pageW, int pageH, int frameW, int frameH, int pivotX, int pivotY,
                          const std::string& typeLoad = "")
{
    XmlWriter xml;
    xml.Open("texture_list");
    xml.Open("textures");
    xml.Open("texture");
    xml.Attr("id", atlasId);
    xml.Attr("count", 1);
    xml.Attr("w", pageW);
    xml.Attr("h", pageH);
    xml.Attr("file", imageFile);
    xml.Attr("pixel_format", "RGBA8888");
    // The attribute is left out altogether when no value is given, rather than written empty.
    if (!typeLoad.empty())
        xml.Attr("type_load", typeLoad);
    xml.Close();
    xml.Close();
    xml.Open("images");
    xml.Open("image");
    xml.Attr("id", GenFrameId(atlasId, 0));
    xml.Attr("name", "picture");
    // The frame starts at the page's top left, which is where OnPage puts a preview; the rest of
    // the page lies outside the frame.
    xml.Attr("x", 0);
    xml.Attr("y", 0);
    xml.Attr("w", frameW);
    xml.Attr("h", frameH);
    xml.Attr("px", pivotX);
    xml.Attr("py", pivotY);
    xml.Close();
    xml.Close();
    xml.Close();
    return context.WriteText(listRelative, xml.Result());
}

// Returns a four-channel image as it is, its alpha included; otherwise it copies the first three
// channels and makes every pixel opaque. The input must therefore have at least three channels.
GenImage ToRgba(const GenImage& image)
{
    if (image.mChannels == 4)
        return image;
    GenImage out(image.mWidth, image.mHeight, 4);
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
        {
            const uint8_t* s = image.Pixel(x, y);
            uint8_t* d = out.Pixel(x, y);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    return out;
}

// Copies row by row and keeps the channel count. The rectangle is not clipped, so it must lie
// wholly inside the image.
GenImage Crop(const GenImage& image, int x0, int y0, int w, int h)
{
    GenImage out(w, h, image.mChannels);
    for (int y = 0; y < h; ++y)
        std::copy(image.Pixel(x0, y0 + y), image.Pixel(x0, y0 + y) + (size_t)w * image.mChannels, out.Pixel(0, y));
    return out;
}

// Desaturated and darker, for locked previews.
GenImage Dimmed(const GenImage& image)
{
    GenImage out = image;
    for (int y = 0; y < out.mHeight; ++y)
        for (int x = 0; x < out.mWidth; ++x)
        {
            uint8_t* p = out.Pixel(x, y);
            // The brightness of the pixel, weighted by how strongly the eye responds to red, green
            // and blue. Three quarters of it is mixed with a quarter of the colour and the sum is
            // darkened to 55%: red 200, 0, 0 has brightness 59.8 and becomes 52, 24, 24. Alpha is
            // not touched.
            double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            for (int k = 0; k < 3; ++k)
                p[k] = (uint8_t)std::min(255.0, (p[k] * 0.25 + l * 0.75) * 0.55);
        }
    return out;
}

// Draws a padlock whose body is size wide; cx, cy is the point the parts are measured from, not
// the middle of the body. The body runs from 0.15 h above cy to 0.6 h below it: for size 54, h is
// about 42, so it spans about 6 up to 25 down. The shackle comes first so that the body covers its
// lower ends.
void DrawPadlock(cairo_t* cr, double cx, double cy, double size)
{
    double w = size, h = size * 0.78;
    // The shackle is stroked twice along the same arc, first dark and wide, then gold and
    // narrower, which leaves a dark edge of 0.025 of the size on either side. With y pointing
    // down, the arc from pi to 2 pi is the upper half of the circle.
    cairo_set_line_width(cr, size * 0.14);
    GenSetColour(cr, 0x3A2A14);
    cairo_arc(cr, cx, cy - h * 0.15, w * 0.3, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, size * 0.09);
    GenSetColour(cr, 0xD8B25A);
    cairo_arc(cr, cx, cy - h * 0.15, w * 0.3, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    GenRoundedRect(cr, cx - w / 2, cy - h * 0.15, w, h * 0.75, size * 0.1);
    // The rounded rectangle has to remain the current path through this call, because the fill and
    // the outline below use it again.
    GenSoftShadow(cr, 0, 2, 3, 0.5);
    // The gradient runs from the body's top edge to its bottom edge, the same -0.15 h and +0.6 h
    // as the rectangle, so the whole range of brass shows.
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, cy - h * 0.15, 0, cy + h * 0.6);
    GenAddStop(brass, 0.0, 0xF3D98A);
    GenAddStop(brass, 0.45, 0xB8892E);
    GenAddStop(brass, 1.0, 0x7A5A1C);
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    // Only this function's reference is dropped; the context keeps its own while the pattern is
    // its source.
    cairo_pattern_destroy(brass);
    GenSetColour(cr, 0x4A3414);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GenSetColour(cr, 0x2E2118);
    cairo_arc(cr, cx, cy + h * 0.15, size * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - size * 0.03, cy + h * 0.15, size * 0.06, size * 0.18);
    cairo_fill(cr);
}

// Draws a seal whose disc has radius r around cx, cy, with ribbon tails reaching 1.5 r below the
// centre. The caller must leave that room: on a 256 x 160 preview the seal sits at 222, 116 with r
// 20, so the tails end at 146 and the disc at 242 across, both inside the 4 pixel frame.
void DrawSeal(cairo_t* cr, double cx, double cy, double r)
{
    // Ribbon tails, then a scalloped gilded disc with a tick.
    GenSetColour(cr, 0x8C2A1E);
    // The side factor mirrors one tail into the other. The tails are filled before the disc so
    // that it hides their upper ends.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_move_to(cr, cx + side * r * 0.2, cy);
        cairo_line_to(cr, cx + side * r * 0.75, cy + r * 1.45);
        cairo_line_to(cr, cx + side * r * 0.45, cy + r * 1.25);
        cairo_line_to(cr, cx + side * r * 0.2, cy + r * 1.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Even steps lie at the full radius and odd ones at 0.9 of it, which makes 24 points around
    // the edge. Step 48 comes back to the angle of step 0 at the same radius, so the outline
    // closes without a visible seam.
    for (int i = 0; i <= 48; ++i)
    {
        double a = i * 2 * M_PI / 48;
        double rr = r * (i % 2 ? 0.9 : 1.0);
        if (i == 0)
            cairo_move_to(cr, cx + rr * cos(a), cy + rr * sin(a));
        else
            cairo_line_to(cr, cx + rr * cos(a), cy + rr * sin(a));
    }
    cairo_close_path(cr);
    GenSoftShadow(cr, 1, 2, 2.5, 0.5);
    // The inner circle is shifted up and to the left, which puts the highlight there and makes the
    // disc look raised.
    cairo_pattern_t* gold = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    GenAddStop(gold, 0.0, 0xFFF0B0);
    GenAddStop(gold, 0.5, 0xE2B84F);
    GenAddStop(gold, 1.0, 0x8A6420);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    GenSetColour(cr, 0x6A4A14);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The stroke before this cleared the path, so the inner ring starts afresh and no line joins
    // it to the scalloped edge. It is drawn with the 1.2 line width still in force.
    cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * M_PI);
    GenSetColour(cr, 0x7A5A1C, 0.8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    GenSetColour(cr, 0x5A3A12);
    cairo_move_to(cr, cx - r * 0.32, cy + r * 0.02);
    cairo_line_to(cr, cx - r * 0.08, cy + r * 0.28);
    cairo_line_to(cr, cx + r * 0.36, cy - r * 0.26);
    cairo_stroke(cr);
}

// The image on a page of pageW x pageH (top left), with an optional overlay painter.
GenImage OnPage(const GenImage& image, int pageW, int pageH)
{
    // The page begins black and opaque. A 256 x 160 preview on a 256 x 256 page leaves the lower
    // 96 rows black; the frame in the texture list keeps them out of use. The image goes through
    // ToRgba first so that it has the page's four channels.
    GenImage page(pageW, pageH, 4);
    std::fill(page.mPixels.begin(), page.mPixels.end(), 0);
    for (size_t i = 3; i < page.mPixels.size(); i += 4)
        page.mPixels[i] = 255;
    page.Blit(ToRgba(image), 0, 0);
    return page;
}

// Runs a drawing function over a copy of the image and returns the result; the input is left as it
// was. The painter is called before this returns, so a lambda may capture the caller's locals by
// reference.
template <typename Painter>
GenImage PaintOver(const GenImage& image, Painter painter)
{
    cairo_surface_t* surface = ToRgba(image).ToSurface();
    cairo_t* cr = cairo_create(surface);
    painter(cr);
    // The context is released before the pixels are read back, and the surface only after they
    // have been taken into the image.
    cairo_destroy(cr);
    GenImage out = GenImage::FromSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

// A thin gilded frame around a preview.
GenImage Framed(const GenImage& image, int border)
{
    return PaintOver(image,
                     [&](cairo_t* cr)
                     {
                         double w = image.mWidth, h = image.mHeight;
                         // Two nested rectangles under the even-odd rule fill only the band
                         // between them, so the picture in the middle stays untouched. For 256 x
                         // 160 and a border of 4 the hole is 248 x 152.
                         cairo_rectangle(cr, 0, 0, w, h);
                         cairo_rectangle(cr, border, border, w - 2 * border, h - 2 * border);
                         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                         cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, w, h);
                         GenAddStop(gold, 0.0, 0xF3D98A);
                         GenAddStop(gold, 0.4, 0xB8892E);
                         GenAddStop(gold, 0.7, 0xE2B84F);
                         GenAddStop(gold, 1.0, 0x7A5A1C);
                         cairo_set_source(cr, gold);
                         cairo_fill(cr);
                         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                         GenSetColour(cr, 0x5A3A22);
                         cairo_set_line_width(cr, 1.5);
                         // A stroke spreads half its width to each side, so the line is set 0.75
                         // outside the hole: with a border of 4 it covers 2.5 to 4 and never
                         // reaches the picture. The outer line below is set in by the same amount
                         // so that it is not cut off at the image edge.
                         cairo_rectangle(cr, border - 0.75, border - 0.75, w - 2 * border + 1.5, h - 2 * border + 1.5);
                         cairo_stroke(cr);
                         cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
                         cairo_stroke(cr);
                     });
}

// Writes one preview as a JPEG page with its texture list. A negative level means a preview of the
// pack itself, which changes both the atlas id and the file name. The image must be no larger than
// the page. If the JPEG fails, the list is not written.
bool WritePreview(const GenContext& context, int pack, int level, int kind, const GenImage& image, int pageW, int pageH,
                  const char* stem)
{
    int id = level < 0 ? GenPackAtlasId(pack, kind) : GenLevelAtlasId(pack, level, kind);
    std::string base = level < 0 ? GenLevelFile(pack, -1, stem) : GenLevelFile(pack, level, stem);
    std::string imageFile = std::string(kFolder) + base + ".jpg";
    GenImage page = OnPage(image, pageW, pageH);
    return GenWriteJpeg(context, imageFile, page, 90) &&
           WriteSingleFrameList(context, std::string(kFolder) + base + ".rxm", imageFile, id, pageW, pageH,
                                image.mWidth, image.mHeight, image.mWidth / 2, image.mHeight / 2);
}

// Makes the three states of a level's preview from one scaled picture, given without numbers. All
// three are attempted even if one fails, and the result is true only if all succeed.
bool WriteLevelPreviews(const GenContext& context, int pack, int level, const GenImage& picture)
{
    GenImage small = GenScaleDown(picture, kPreviewW, kPreviewH);
    GenImage normal = Framed(small, 4);
    // The picture is dimmed before it is framed, so the frame and the padlock keep their full
    // colour on a locked preview.
    GenImage locked = PaintOver(Framed(Dimmed(small), 4),
                                [](cairo_t* cr) { DrawPadlock(cr, kPreviewW / 2.0, kPreviewH / 2.0 - 4, 54); });
    GenImage completed = PaintOver(normal, [](cairo_t* cr) { DrawSeal(cr, kPreviewW - 34.0, kPreviewH - 44.0, 20); });
    bool ok = WritePreview(context, pack, level, kGenAtlasPreview, normal, 256, 256, "preview");
    ok &= WritePreview(context, pack, level, kGenAtlasPreviewLocked, locked, 256, 256, "preview_locked");
    ok &= WritePreview(context, pack, level, kGenAtlasPreviewCompleted, completed, 256, 256, "preview_completed");
    return ok;
}

// Builds a plain picture node for the scene. An empty strId leaves the attribute out, so the
// object has no name in the scene file.
GenSceneObject Image(const std::string& strId, int frameId, double x, double y, double z)
{
    GenSceneObject object;
    object.mType = "GImageObject";
    if (!strId.empty())
        object.Set("str_id", strId);
    object.Set("f", frameId).Point("p", x, y).Set("z", z);
    return object;
}

// Builds a button whose "frames" element holds the two looks; the object's own frame repeats the
// up one.
GenSceneObject Button(const std::string& strId, int up, int down, double x, double y, double z)
{
    GenSceneObject object;
    object.mType = "GButton";
    GenXmlNode frames("frames");
    frames.Add(GenXmlNode("up").Set("f", up));
    frames.Add(GenXmlNode("down").Set("f", down));
    object.mElements.push_back(frames);
    object.Set("str_id", strId).Set("f", up).Point("p", x, y).Set("z", z).Set("h", 1);
    return object;
}

// Describes the level as a tree of objects. Positions of children are relative to their parent, so
// whatever belongs to the picture hangs under the navigator and moves and scales with it, while
// the strip, timer and banners stand apart in screen coordinates. The numbers must be in the order
// in which their masks were added to the atlas.
bool WriteLevelScene(const GenContext& context, int pack, int level, const std::vector<GenPaintedNumber>& numbers)
{
    int gameplay = GenAtlasId("gameplay");
    int digits = GenAtlasId("digits0");
    int top = GenLevelAtlasId(pack, level, kGenAtlasPictureTop);
    int bottom = GenLevelAtlasId(pack, level, kGenAtlasPictureBottom);
    int masks = GenLevelAtlasId(pack, level, kGenAtlasMasks);
    auto frame = [&](int index) { return GenFrameId(gameplay, index); };

    GenSceneObject root;
    root.mType = "GSearchScene";
    root.Set("str_id", "search");
    GenXmlNode resources("scene_resource");
    for (const char* suffix : {"picture_top.rxm", "picture_bottom.rxm", "masks.rxm"})
        resources.Add(GenXmlNode("resources").Set("id", GenLevelFile(pack, level, suffix)));
    resources.Add(GenXmlNode("resources").Set("id", "1024_gameplay.rxm"));
    root.mElements.push_back(resources);
    // One less than the id of flying number 1, whose frame index is 49, so the value serves as a
    // base for numbers that count from 1.
    root.mElements.push_back(GenXmlNode("find_effect").Set("f", frame(kGenGameplayFlyingFirst) - 1));
    GenXmlNode params("params");
    params.Add(GenXmlNode("scale").Set("min", kGenScaleMin).Set("max", kGenScaleMax));
    params.Add(GenXmlNode("scene_size").Set("value", Num(kGenPictureWidth) + "," + Num(kGenPictureHeight)));
    params.Add(GenXmlNode("center_screen").Set("value", Num(kGenCentreX) + "," + Num(kGenCentreY)));
    params.Add(GenXmlNode("search_rect")
                   .Set("value", Num(kGenSearchRect[0]) + "," + Num(kGenSearchRect[1]) + "," + Num(kGenSearchRect[2]) +
                                     "," + Num(kGenSearchRect[3])));
    root.mElements.push_back(params);

    // Centred on a 1024 x 768 screen. The frame is an eighth of that in each direction, so scaling
    // by 8 fills the screen, and z -10 keeps it behind the picture.
    GenSceneObject backdrop = Image("backdrop", frame(kGenGameplayBackdrop), 512, 384, -10);
    backdrop.Point("s", kGenBackdropScale, kGenBackdropScale);

    // The picture: its origin is the picture's centre, so at the smallest zoom it sits at the centre
    // point of the layout; the tiles and number objects are placed from the picture's top left.
    GenSceneObject navigator;
    navigator.mType = "GImageObject";
    navigator.Set("str_id", "navigator").Point("p", kGenCentreX, kGenCentreY).Point("s", kGenScaleMin, kGenScaleMin);
    navigator.Set("z", 0);
    // The picture's top left seen from its centre, here -1024, -640. Both tile frames have their
    // pivot at 0, 0, so a tile's position is its top left corner.
    const double ox = -kGenPictureWidth / 2.0, oy = -kGenPictureHeight / 2.0;
    navigator.mChildren.push_back(Image("picture_top", GenFrameId(top, 0), ox, oy, 0));
    // The 1024 here is the height of the top tile and must stay equal to the split in
    // GenWriteLevel, or the tiles would overlap or leave a gap.
    navigator.mChildren.push_back(Image("picture_bottom", GenFrameId(bottom, 0), ox, oy + 1024, 0));
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        const GenPaintedNumber& number = numbers[i];
        GenSceneObject object;
        object.mType = "GSearchObject";
        // The name comes from the number itself but the frame from its place in the list, since
        // GenWriteLevel adds the masks in list order.
        object.Set("str_id", std::to_string(number.mNumber)).Set("f", GenFrameId(masks, (int)i));
        // The object is placed by its pivot, so the pivot is added to the corner of the mask's
        // box; the mask then falls exactly on the painted pixels. A box at 300, 200 with pivot 20,
        // 15 gives -1024 + 320 = -704 and -640 + 215 = -425.
        object.Point("p", ox + number.mBoxX + number.mPivotX, oy + number.mBoxY + number.mPivotY);
        object.Set("z", 1).Set("h", 1).Set("a", 0);
        navigator.mChildren.push_back(object);
    }

    // The heads-up strip along the bottom: pause at the left, two rows of twenty markers.
    GenSceneObject hud = Image("frame", frame(kGenGameplayBar), 512, 718, 10);
    hud.mChildren.push_back(Button("pause", frame(kGenGameplayPauseUp), frame(kGenGameplayPauseDown), -460, 0, 12));
    GenSceneObject hint = Button("btn_hint", frame(kGenGameplayHintUp), frame(kGenGameplayHintDown), -380, 0, 12);
    hint.Set("v", 0);
    hud.mChildren.push_back(hint);
    for (int n = 1; n <= kGenNumbersPerLevel; ++n)
    {
        // Numbers count from 1, so one is taken off before splitting into column and row. Number
        // 25 is in column 4 of row 1 and lands at -392 + 136 = -256, 20; number 40 lands at 254,
        // 20.
        int column = (n - 1) % 20, row = (n - 1) / 20;
        hud.mChildren.push_back(
            Image(std::to_string(n), frame(kGenGameplayMarkerFirst + n - 1), -392 + column * 34, -20 + row * 40, 11));
    }

    GenSceneObject timer;
    timer.mType = "GGameTimer";
    timer.mElements.push_back(GenXmlNode("frames").Add(GenXmlNode("start").Set("f", GenFrameId(digits, 0))));
    timer.Set("str_id", "timer").Set("f", GenFrameId(digits, 11)).Point("p", 900, 718).Set("z", 11);
    // Minutes, separator and seconds, spaced evenly about the timer's own position. The third part
    // takes digit frame 10 and the others start at frame 0.
    const char* parts[5] = {"m0", "m1", "p", "s0", "s1"};
    const double offsets[5] = {-63, -27, 0, 27, 63};
    for (int i = 0; i < 5; ++i)
        timer.mChildren.push_back(Image(parts[i], GenFrameId(digits, i == 2 ? 10 : 0), offsets[i], -3, 12));

    // The banners and the caption have the highest z values in the scene, so they lie over the
    // picture, the strip and the timer.
    GenSceneObject timesUp = Image("times_up", frame(kGenGameplayTimesUp), 512, 334, 20);
    timesUp.Set("a", 0);
    GenSceneObject complete = Image("level_complite", frame(kGenGameplayLevelComplete), 512, 334, 20);
    complete.Set("a", 0);
    GenSceneObject skip = Image("skip_", frame(kGenGameplaySkip), 512, 620, 21);
    skip.Set("v", 0);

    // The objects are copied into the list here, so any change to one of them has to be made
    // before this line.
    root.mChildren = {backdrop, navigator, hud, timer, timesUp, complete, skip};
    return GenWriteScene(context, std::string(kFolder) + GenLevelFile(pack, level, ".sxm"), root);
}

// Quotes a text and puts a backslash before quotes and backslashes. Other bytes pass unchanged, so
// UTF-8 names survive, but the text must hold no control characters such as line breaks.
std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Returns the colour with its quotes already on, so WriteManifest can put a bare null in its
// place. Bits above the lowest 24 are masked off, and short values are padded: 0x1A2B gives
// "#001A2B".
std::string Hex(unsigned rgb)
{
    char buffer[16];
    snprintf(buffer, sizeof(buffer), "\"#%06X\"", rgb & 0xFFFFFF);
    return buffer;
}

std::string Fixed(double value)
{
    char buffer[32];
    snprintf(buffer, sizeof(buffer), "%.1f", value);
    return buffer;
}

// The painted pixel deepest inside the number's shape (nearest its centre among equals): a tap there
// hits the number at any zoom, where the centre itself may fall in a counter or between two digits.
void TapPoint(const GenPaintedNumber& n, double* x, double* y)
{
    const GenImage& mask = n.mMask;
    // Unpainted pixels stay 0 and painted ones start at 1000, which has to exceed any real depth,
    // because the passes below only ever lower a value.
    std::vector<int> depth((size_t)mask.mWidth * mask.mHeight, 0);
    for (int j = 0; j < mask.mHeight; ++j)
        for (int i = 0; i < mask.mWidth; ++i)
            depth[(size_t)j * mask.mWidth + i] = mask.Pixel(i, j)[3] ? 1000 : 0;
    // Two chamfer passes give each painted pixel its distance to the nearest unpainted one.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < mask.mWidth * mask.mHeight; ++k)
        {
            // The first pass runs forward and looks left and up, the second runs backward and
            // looks right and down, so each pixel meets neighbours already settled in that pass.
            // In a fully painted 5 x 5 mask, pixel 3, 3 gets 4 from the first pass and 2 from the
            // second, and the centre ends at 3.
            int idx = pass == 0 ? k : mask.mWidth * mask.mHeight - 1 - k;
            int i = idx % mask.mWidth, j = idx / mask.mWidth;
            int& d = depth[idx];
            if (d == 0)
                continue;
            int step = pass == 0 ? -1 : 1;
            // A neighbour outside the mask counts as unpainted, so a painted pixel on the border
            // has depth 1. Distance is counted in horizontal and vertical steps.
            int a = (i + step >= 0 && i + step < mask.mWidth) ? depth[idx + step] : 0;
            int b = (j + step >= 0 && j + step < mask.mHeight) ? depth[idx + step * mask.mWidth] : 0;
            d = std::min(d, std::min(a, b) + 1);
        }
    // A tap at the smallest zoom lands on an even pixel at or one up and left of the aim, so pixels
    // whose left, upper and upper-left neighbours are painted too come first.
    auto painted = [&](int i, int j) { return i >= 0 && j >= 0 && mask.Pixel(i, j)[3] != 0; };
    // Starting below zero lets the first pixel win whatever its depth, so a mask with no painted
    // pixel still yields a point, the one nearest the centre.
    int best = -1;
    double bestDistance = 0;
    for (int j = 0; j < mask.mHeight; ++j)
        for (int i = 0; i < mask.mWidth; ++i)
        {
            bool block = painted(i, j) && painted(i - 1, j) && painted(i, j - 1) && painted(i - 1, j - 1);
            // The bonus outweighs any depth: a pixel of depth 1 with its block painted scores
            // 10001, while one without cannot pass 1000. Depth then decides among pixels of the
            // same kind.
            int d = depth[(size_t)j * mask.mWidth + i] + (block ? 10000 : 0);
            // Half a pixel is added to aim at the middle of the pixel instead of its corner.
            double px = n.mBoxX + i + 0.5, py = n.mBoxY + j + 0.5;
            double distance = (px - n.mCentreX) * (px - n.mCentreX) + (py - n.mCentreY) * (py - n.mCentreY);
            if (d > best || (d == best && distance < bestDistance))
            {
                best = d;
                bestDistance = distance;
                *x = px;
                *y = py;
            }
        }
}

// Writes a JSON record of what was painted and where, built by hand as text. numbers and
// masks.mFrames must run in step, since entry i of one is described with frame i of the other.
bool WriteManifest(const GenContext& context, int pack, int level, const GenLevelTheme& theme,
                   const std::vector<GenPaintedNumber>& numbers, const GenTextureList& masks)
{
    std::string out = "{\n";
    out += "  \"pack\": " + std::to_string(pack) + ",\n  \"level\": " + std::to_string(level) + ",\n";
    out += "  \"theme\": " + JsonString(theme.mKey) + ",\n  \"name\": " + JsonString(theme.mLevelNames[level]) + ",\n";
    out += "  \"picture\": {\"width\": " + std::to_string(kGenPictureWidth) +
           ", \"height\": " + std::to_string(kGenPictureHeight) + ", \"tiles\": [" +
           JsonString(std::string(kFolder) + GenLevelFile(pack, level, "picture_top.jpg")) + ", " +
           JsonString(std::string(kFolder) + GenLevelFile(pack, level, "picture_bottom.jpg")) + "]},\n";
    out += "  \"scene\": " + JsonString(std::string(kFolder) + GenLevelFile(pack, level, ".sxm")) + ",\n";
    out += "  \"masks\": " + JsonString(std::string(kFolder) + GenLevelFile(pack, level, "masks.rxm")) + ",\n";
    out += "  \"numbers\": [\n";
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        const GenPaintedNumber& n = numbers[i];
        const GenFrame& frame = masks.mFrames[i];
        // The number's centre is the fallback if TapPoint finds no pixel to choose.
        double tapX = n.mCentreX, tapY = n.mCentreY;
        TapPoint(n, &tapX, &tapY);
        out += "    {\"number\": " + std::to_string(n.mNumber) + ", \"centre\": [" + Fixed(n.mCentreX) + ", " +
               Fixed(n.mCentreY) + "], \"tap\": [" + Fixed(tapX) + ", " + Fixed(tapY) +
               "], \"height\": " + Fixed(n.mHeight) + ", \"rotation\": " + Fixed(n.mRotation) +
               ", \"face\": " + JsonString(n.mFace) + ",\n     \"fill\": " + Hex(n.mFill) +
               ", \"ring\": " + Hex(n.mRing) + ", \"outline\": " + (n.mOutlineWidth > 0 ? Hex(n.mOutline) : "null") +
               ", \"outline_width\": " + Fixed(n.mOutlineWidth) + ", \"luminance_shift\": " + Fixed(n.mLuminanceShift) +
               ", \"ring_deviation\": " + Fixed(n.mRingDeviation) + ",\n";
        out += "     \"box\": [" + std::to_string(n.mBoxX) + ", " + std::to_string(n.mBoxY) + ", " +
               std::to_string(n.mMask.mWidth) + ", " + std::to_string(n.mMask.mHeight) + "], \"mask_frame\": [" +
               std::to_string(frame.mX) + ", " + std::to_string(frame.mY) + ", " + std::to_string(frame.mWidth) + ", " +
               std::to_string(frame.mHeight) + ", " + std::to_string(frame.mPivotX) + ", " +
               std::to_string(frame.mPivotY) + "],\n     \"contours\": [";
        // Each contour is written as one flat list of values. The comma goes in front of every
        // item but the first, since JSON allows none after the last.
        for (size_t c = 0; c < n.mContours.size(); ++c)
        {
            out += c ? ", [" : "[";
            for (size_t k = 0; k < n.mContours[c].size(); ++k)
                out += (k ? "," : "") + Fixed(n.mContours[c][k]);
            out += "]";
        }
        out += "]}";
        out += i + 1 < numbers.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return context.WriteText(GenLevelManifestPath(pack, level), out);
}

void CircleNumber(cairo_t* cr, const GenPaintedNumber& number, double scale, double ox, double oy)
{
    // The radius follows the digit's height but never drops below 7, so small numbers can still be
    // found on the sheet. At a scale of 0.25 a height of 60 gives 12, while 30 would give 6 and is
    // raised to 7.
    cairo_arc(cr, ox + number.mCentreX * scale, oy + number.mCentreY * scale,
              std::max(7.0, number.mHeight * 0.8 * scale), 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1.0, 0.15, 0.1, 0.95);
    cairo_stroke(cr);
}

// Ten pictures in a 2 x 5 grid, each with four of its numbers circled.
bool WriteContactSheet(const GenContext& context, int pack, const GenLevelTheme& theme,
                       const std::vector<GenImage>& pictures, const std::vector<std::vector<GenPaintedNumber>>& numbers)
{
    const int cellW = 512, cellH = 320, gap = 12, label = 26;
    const int columns = 2, rows = 5;
    // A gap lies on both outer sides as well as between cells, hence one more gap than cells: 2 *
    // 512 + 3 * 12 = 1060 wide and 5 * 346 + 6 * 12 = 1802 high.
    int width = columns * cellW + (columns + 1) * gap;
    int height = rows * (cellH + label) + (rows + 1) * gap;
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenSetColour(cr, 0x2A2018);
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        // Cells fill row by row. Picture 3 is in column 1 of row 1, so its cell starts at 12 + 524
        // = 536 and 12 + 358 = 370, with the title above the picture.
        int cx = gap + (int)(i % columns) * (cellW + gap);
        int cy = gap + (int)(i / columns) * (cellH + label + gap);
        GenImage small = ToRgba(GenScaleDown(pictures[i], cellW, cellH));
        cairo_surface_t* surface = small.ToSurface();
        cairo_set_source_surface(cr, surface, cx, cy + label);
        cairo_paint(cr);
        cairo_surface_destroy(surface);
        double scale = (double)cellW / kGenPictureWidth;
        // Every tenth number is circled, so a list of forty gives the four at places 0, 10, 20 and
        // 30. The scale is that of the width, which fits the height too because the cell has the
        // picture's shape.
        for (size_t k = 0; k < numbers[i].size(); k += 10)
            CircleNumber(cr, numbers[i][k], scale, cx, cy + label);
        char title[160];
        // A title too long for the buffer is cut short by snprintf.
        snprintf(title, sizeof(title), "%d. %s", (int)i + 1, theme.mLevelNames[i]);
        cairo_pattern_t* ink = cairo_pattern_create_rgb(0.95, 0.89, 0.76);
        GenCentredText(cr, "DejaVuSans.ttf", 15, title, cx + cellW / 2.0, cy + label / 2.0, ink, 0, 0);
        cairo_pattern_destroy(ink);
    }
    GenImage sheet = canvas.End();
    return GenWritePng(context, "generated/contact/pack" + std::to_string(pack) + ".png", sheet);
}

// Lists the pack's ten levels with their scene and preview files. The names must match those used
// in GenWriteLevel and WritePreview, which is why both sides build them with GenLevelFile.
bool WritePackFile(const GenContext& context, int pack, const GenLevelTheme& theme)
{
    XmlWriter xml;
    xml.Open("levelpack");
    xml.Attr("name", theme.mPackName);
    xml.Attr("preview", GenLevelFile(pack, -1, "pack_preview.rxm"));
    xml.Attr("preview_block", GenLevelFile(pack, -1, "pack_preview_block.rxm"));
    for (int level = 0; level < 10; ++level)
    {
        xml.Open("level");
        xml.Attr("name", theme.mLevelNames[level]);
        xml.Attr("sxm", GenLevelFile(pack, level, ".sxm"));
        xml.Attr("preview", GenLevelFile(pack, level, "preview.rxm"));
        xml.Attr("preview_locked", GenLevelFile(pack, level, "preview_locked.rxm"));
        xml.Attr("preview_completed", GenLevelFile(pack, level, "preview_completed.rxm"));
        xml.Close();
    }
    xml.Close();
    return context.WriteText(std::string(kFolder) + "1024_levelpack" + std::to_string(pack) + ".conf", xml.Result());
}

bool WritePackPreviews(const GenContext& context, int pack, const GenLevelTheme& theme, const GenImage& cover)
{
    GenImage small = GenScaleDown(cover, kPackPreviewW, kPackPreviewH);
    // The title goes on after any dimming and before the frame: the letters stay bright on the
    // blocked preview, and the frame covers the outer edge of the dark strip.
    auto titled = [&](const GenImage& image)
    {
        return PaintOver(image,
                         [&](cairo_t* cr)
                         {
                             cairo_rectangle(cr, 0, kPackPreviewH - 46, kPackPreviewW, 46);
                             cairo_set_source_rgba(cr, 0.12, 0.08, 0.05, 0.55);
                             cairo_fill(cr);
                             cairo_pattern_t* ink = cairo_pattern_create_rgb(0.95, 0.89, 0.76);
                             GenCentredText(cr, "DejaVuSerif-Bold.ttf", 26, theme.mPackName, kPackPreviewW / 2.0,
                                            kPackPreviewH - 24.0, ink, 0x2E2118, 3);
                             cairo_pattern_destroy(ink);
                         });
    };
    GenImage normal = Framed(titled(small), 7);
    // The padlock is raised by 20 to stay clear of the title: with size 80 its body ends near y
    // 142, and the title strip starts at 204.
    GenImage blocked = PaintOver(Framed(titled(Dimmed(small)), 7), [](cairo_t* cr)
                                 { DrawPadlock(cr, kPackPreviewW / 2.0, kPackPreviewH / 2.0 - 20, 80); });
    bool ok = WritePreview(context, pack, -1, kGenAtlasPackPreview, normal, 512, 256, "pack_preview");
    ok &= WritePreview(context, pack, -1, kGenAtlasPackBlocked, blocked, 512, 256, "pack_preview_block");
    return ok;
}

bool WriteLevelPack(const GenContext& context, int pack)
{
    return GenWriteLevelPack(context, pack);
}

// The pack number is a template argument because a registered function receives only the context;
// each instance is a separate plain function that knows its pack.
template <int kPack>
bool GeneratePack(const GenContext& context)
{
    return WriteLevelPack(context, kPack);
}

// One generator per pack, run on request, so the build makes each pack in its own job.
GenRegistration sPack0("level_pack0", 400, GeneratePack<0>, true);
GenRegistration sPack1("level_pack1", 401, GeneratePack<1>, true);
GenRegistration sPack2("level_pack2", 402, GeneratePack<2>, true);
GenRegistration sPack3("level_pack3", 403, GeneratePack<3>, true);
GenRegistration sPack4("level_pack4", 404, GeneratePack<4>, true);
GenRegistration sPack5("level_pack5", 405, GeneratePack<5>, true);
} // namespace

// Gives pack, level and kind a hexadecimal digit each: pack 2, level 3, kind 4 is 0x1234. Level
// and kind must stay below 16, or ids would run into those of the next level or pack.
int GenLevelAtlasId(int pack, int level, int kind)
{
    return 0x1000 + pack * 0x100 + level * 0x10 + kind;
}

// These ids share the range of the pack's level 0, so a pack kind must not have the same value as
// a level kind.
int GenPackAtlasId(int pack, int kind)
{
    return 0x1000 + pack * 0x100 + kind;
}

// A suffix that begins with a dot is an extension and is joined directly, as in level3.sxm; any
// other gets an underscore, as in level3_masks.rxm. A negative level names a file of the pack
// itself, such as levels/pack2/pack_preview.rxm.
std::string GenLevelFile(int pack, int level, const char* suffix)
{
    std::string base = "levels/pack" + std::to_string(pack) + "/";
    if (level < 0)
        return base + suffix;
    return base + "level" + std::to_string(level) + (suffix[0] == '.' ? "" : "_") + suffix;
}

std::string GenLevelManifestPath(int pack, int level)
{
    return "generated/levels/pack" + std::to_string(pack) + "_level" + std::to_string(level) + ".json";
}

// Averages the block of source pixels that each output pixel covers, channel by channel. It
// handles at most four channels, the size of sum, and the target width and height must be above
// zero.
GenImage GenScaleDown(const GenImage& image, int width, int height)
{
    GenImage out(width, height, image.mChannels);
    double sx = (double)image.mWidth / width, sy = (double)image.mHeight / height;
    for (int y = 0; y < height; ++y)
    {
        // A block ends where the next begins, so no source row is skipped or counted twice when
        // shrinking. With 2048 to 400 the step is 5.12, and blocks are 5 or 6 pixels wide. The max
        // keeps at least one row when the sizes are nearly equal.
        int y0 = (int)(y * sy), y1 = std::max(y0 + 1, (int)((y + 1) * sy));
        for (int x = 0; x < width; ++x)
        {
            int x0 = (int)(x * sx), x1 = std::max(x0 + 1, (int)((x + 1) * sx));
            double sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1 && v < image.mHeight; ++v)
                for (int u = x0; u < x1 && u < image.mWidth; ++u)
                {
                    const uint8_t* p = image.Pixel(u, v);
                    for (int c = 0; c < image.mChannels; ++c)
                        sum[c] += p[c];
                }
            // Counts the pixels really summed, after clipping at the image edge, so blocks there
            // are not darkened.
            double count = (double)(std::min(y1, image.mHeight) - y0) * (std::min(x1, image.mWidth) - x0);
            uint8_t* d = out.Pixel(x, y);
            for (int c = 0; c < image.mChannels; ++c)
                d[c] = (uint8_t)std::min(255.0, floor(sum[c] / count + 0.5));
        }
    }
    return out;
}

// Paints one level and writes all its files. On success picture holds the image with its numbers
// and numbers describes them; the caller needs both for the contact sheet.
bool GenWriteLevel(const GenContext& context, int pack, int level, const GenLevelTheme& theme, GenImage* picture,
                   std::vector<GenPaintedNumber>* numbers)
{
    uint32_t seed = LevelSeed(pack, level);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGenPictureWidth, kGenPictureHeight);
    cairo_t* cr = cairo_create(surface);
    // A grey ground gives a defined colour to any spot the theme leaves bare.
    GenSetColour(cr, 0x808080);
    cairo_paint(cr);
    theme.mPaint(cr, kGenPictureWidth, kGenPictureHeight, level, seed);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    *picture = GenImage::FromSurface(surface);
    cairo_surface_destroy(surface);
    // Alpha is every fourth byte starting at the third index; the picture is made fully opaque
    // before it is copied or numbered.
    for (size_t i = 3; i < picture->mPixels.size(); i += 4)
        picture->mPixels[i] = 255;

    // Previews show the place without its numbers, so a thumbnail gives none away.
    GenImage unnumbered = *picture;
    // A placement that runs out of spots starts again with other random choices (still deterministic).
    bool placed = false;
    // Up to four tries, each from the unnumbered picture so that digits painted by a failed try do
    // not remain. The seed depends only on the level and the try.
    for (uint32_t attempt = 0; attempt < 4 && !placed; ++attempt)
    {
        *picture = unnumbered;
        placed = GenPlaceNumbers(*picture, (seed ^ 0x9E3779B9u) + attempt * 0x1000193u, numbers);
    }
    // Giving up here comes before the first file is written, so a failed level leaves no half-made
    // set from this run.
    if (!placed)
    {
        GenLog("pack %d level %d: the numbers could not be placed", pack, level);
        return false;
    }

    bool ok = true;
    const std::string folder = kFolder;
    // The picture in two power-of-two tiles: 2048 x 1024 above, 2048 x 256 below.
    const int split = 1024;
    GenImage top = Crop(*picture, 0, 0, kGenPictureWidth, split);
    GenImage bottom = Crop(*picture, 0, split, kGenPictureWidth, kGenPictureHeight - split);
    std::string topFile = folder + GenLevelFile(pack, level, "picture_top.jpg");
    std::string bottomFile = folder + GenLevelFile(pack, level, "picture_bottom.jpg");
    ok &= GenWriteJpeg(context, topFile, top, 92);
    ok &= GenWriteJpeg(context, bottomFile, bottom, 92);
    ok &= WriteSingleFrameList(context, folder + GenLevelFile(pack, level, "picture_top.rxm"), topFile,
                               GenLevelAtlasId(pack, level, kGenAtlasPictureTop), top.mWidth, top.mHeight, top.mWidth,
                               top.mHeight, 0, 0);
    ok &= WriteSingleFrameList(context, folder + GenLevelFile(pack, level, "picture_bottom.rxm"), bottomFile,
                               GenLevelAtlasId(pack, level, kGenAtlasPictureBottom), bottom.mWidth, bottom.mHeight,
                               bottom.mWidth, bottom.mHeight, 0, 0);

    // The masks: each number's painted pixels, frame i for number i + 1, pivot at its centre.
    std::string atlasName = "level" + std::to_string(pack) + "_" + std::to_string(level) + "_masks";
    AtlasBuilder masks(atlasName.c_str());
    masks.mPadding = 2;
    // The order of adding fixes the frame index, and both the scene and the manifest rely on frame
    // i belonging to entry i of numbers.
    for (const GenPaintedNumber& number : *numbers)
        masks.Add("n" + std::to_string(number.mNumber), number.mMask, number.mPivotX, number.mPivotY);
    ok &= masks.Write(context, folder + GenLevelFile(pack, level, "masks.rxm"),
                      folder + GenLevelFile(pack, level, "masks.png"), "RGBA8888", "m");

    ok &= WriteLevelPreviews(context, pack, level, unnumbered);
    // The first level's picture, also without numbers, serves as the cover of the whole pack.
    if (level == 0)
        ok &= WritePackPreviews(context, pack, theme, unnumbered);
    ok &= WriteLevelScene(context, pack, level, *numbers);
    ok &= WriteManifest(context, pack, level, theme, *numbers, masks.List());
    return ok;
}

bool GenWriteLevelPack(const GenContext& context, int pack)
{
    const GenLevelTheme* theme = GenFindLevelTheme(pack);
    // A pack without a theme counts as success, so a build that asks for it does not fail.
    if (!theme)
    {
        GenLog("level pack %d has no theme yet; skipped", pack);
        return true;
    }
    // All ten pictures are held until the contact sheet is drawn, about 10 MB each at 2048 x 1280
    // with four channels.
    std::vector<GenImage> pictures(10);
    std::vector<std::vector<GenPaintedNumber>> numbers(10);
    bool ok = true;
    // The call stands on the right of &=, so it runs even after an earlier level has failed and
    // one run reports every level that could not be placed.
    for (int level = 0; level < 10; ++level)
        ok &= GenWriteLevel(context, pack, level, *theme, &pictures[level], &numbers[level]);
    // The pack file names every level's files, so it is written only when all of them were made.
    if (!ok)
        return false;
    ok &= WritePackFile(context, pack, *theme);
    ok &= WriteContactSheet(context, pack, *theme, pictures, numbers);
    return ok;
}
