// The game shell's content: the start-up loading screen "1024_game_loader.sxm" and the level loading
// screen "1024_level_loader.sxm" (a painted studio backdrop, title lettering, a framed canvas and a
// brass progress tube whose paint fill grows from its left end).
#include <math.h>

#include <string>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/UiKit.h"
#include "tools/assetgen/framework/SceneWriter.h"

namespace
{
// The progress tube: outer size, and the inner channel the fill covers.
const int kTubeWidth = 600;
const int kTubeHeight = 52;
// PaintTube sizes its channel from these two values and WriteLoaderScene places the fill by the
// width, so the pictures keep fitting together. In a 600 wide tube the fill leaves (600 - 560) / 2
// = 20 pixels at either end.
const int kFillWidth = 560;
const int kFillHeight = 22;
const double kTubeX = 512; // centre of the tube on screen
const double kTubeY = 600;

// A studio wall of warm wood planks with a soft window light from the upper left and a vignette.
GenImage PaintBackdrop(int width, int height, GenRandom& random)
{
    // Painted back to front: planks, window light, shelf, pots, brushes, jar, vignette. The
    // generator is shared with the pictures painted later, so an extra draw here shifts the values
    // they receive.
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    const int planks = 9;
    double plankWidth = (double)width / planks;
    for (int i = 0; i < planks; ++i)
    {
        double x = i * plankWidth;
        unsigned tone = GenMix(kWoodDark, kWood, random.Range(0.15, 0.55));
        cairo_pattern_t* wood = cairo_pattern_create_linear(x, 0, x + plankWidth, 0);
        GenAddStop(wood, 0.0, GenShade(tone, -0.12));
        GenAddStop(wood, 0.5, tone);
        GenAddStop(wood, 1.0, GenShade(tone, -0.18));
        // One pixel wider than the plank: 1024 / 9 is about 113.8, so edges fall between pixels
        // and could leave a faint line. The next plank paints over the surplus.
        cairo_rectangle(cr, x, 0, plankWidth + 1, height);
        cairo_set_source(cr, wood);
        cairo_fill(cr);
        cairo_pattern_destroy(wood);
        // Grain: long wavy strokes in lighter and darker tones.
        for (int g = 0; g < 14; ++g)
        {
            double gx = x + random.Range(6, plankWidth - 6);
            double wave = random.Range(2, 7);
            double phase = random.Range(0, 6.28);
            // At 768 high the phase advances by 768 * 0.013, about 10 radians, so a grain stroke
            // swings a little over one and a half times on its way down.
            cairo_move_to(cr, gx, 0);
            for (int y = 0; y <= height; y += 24)
                cairo_line_to(cr, gx + wave * sin(phase + y * 0.013), y);
            bool light = random.Unit() < 0.5;
            GenSetColour(cr, light ? kWoodLight : GenShade(kWoodDark, -0.3), random.Range(0.08, 0.2));
            cairo_set_line_width(cr, random.Range(0.8, 2.2));
            cairo_stroke(cr);
        }
        // The seam between planks.
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, height);
        GenSetColour(cr, 0x24160C, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Window light falling across the wall.
    cairo_pattern_t* light =
        cairo_pattern_create_radial(width * 0.3, height * 0.25, 20, width * 0.45, height * 0.45, width * 0.75);
    // Alpha falls to zero at the outer circle. Cairo continues a gradient's last stop beyond its
    // end, so the rest of the wall stays untouched and the light shows no rim.
    GenAddStop(light, 0.0, 0xFFE2A8, 0.32);
    GenAddStop(light, 0.5, 0xF3C98B, 0.12);
    GenAddStop(light, 1.0, 0xF3C98B, 0.0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    // A shelf along the bottom with a few paint pots and brushes in a jar.
    double shelfY = height - 70;
    cairo_rectangle(cr, 0, shelfY, width, 18);
    cairo_pattern_t* shelf = cairo_pattern_create_linear(0, shelfY, 0, shelfY + 18);
    GenAddStop(shelf, 0.0, kWoodLight);
    GenAddStop(shelf, 1.0, kWoodDark);
    cairo_set_source(cr, shelf);
    cairo_fill(cr);
    cairo_pattern_destroy(shelf);
    cairo_rectangle(cr, 0, shelfY + 18, width, 10);
    GenSetColour(cr, 0x1E130B, 0.5);
    cairo_fill(cr);
    const unsigned pots[5] = {0x1F6F6A, 0xC0392B, 0xE2B84F, 0x3F8F3A, 0x2F4F8A};
    for (int i = 0; i < 5; ++i)
    {
        // The spacing keeps the pots apart at the worst draw: a rim ends at most 8 + 46 + 2 = 56
        // pixels after its pot's base position, and the next one starts at least 70 - 8 - 2 = 60
        // after it.
        double px = 90 + i * 70 + random.Range(-8, 8);
        double pw = random.Range(34, 46), ph = random.Range(30, 44);
        GenRoundedRect(cr, px, shelfY - ph, pw, ph, 5);
        GenSetColour(cr, GenShade(pots[i], -0.2));
        cairo_fill(cr);
        cairo_rectangle(cr, px - 2, shelfY - ph - 6, pw + 4, 8);
        GenSetColour(cr, GenShade(pots[i], 0.1));
        cairo_fill(cr);
        GenRoundedRect(cr, px + 4, shelfY - ph + 6, 6, ph - 12, 3);
        GenSetColour(cr, 0xFFFFFF, 0.15);
        cairo_fill(cr);
    }
    double jarX = width - 180;
    for (int b = 0; b < 5; ++b)
    {
        // The angle is measured from straight up, hence sin for x and minus cos for y, as y grows
        // downwards. The five brushes fan out from -0.35 to -0.35 + 4 * 0.17 = 0.33 radians.
        double angle = -0.35 + b * 0.17;
        double bx = jarX + 30, by = shelfY - 50;
        double tx = bx + sin(angle) * 150, ty = by - cos(angle) * 150;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, tx, ty);
        GenSetColour(cr, b % 2 ? 0x7A4A22 : 0x3A2616);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_arc(cr, tx, ty, 6, 0, 2 * M_PI);
        // Brush tips take the pot colours by index, so there can be no more brushes than entries
        // in pots.
        GenSetColour(cr, pots[b]);
        cairo_fill(cr);
    }
    // Painted after the brushes so that the translucent glass tints their lower ends, which start
    // 50 pixels above the shelf, inside the 70 pixel tall jar.
    GenRoundedRect(cr, jarX, shelfY - 70, 60, 70, 8);
    GenSetColour(cr, 0x9FB8B0, 0.55);
    cairo_fill(cr);
    // Vignette.
    GenVignette(cr, width, height, 0.35, 0.72, 0x0C0704, 0.7);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.035);
    return image;
}

// A small painting in a gilded frame: hills at dusk over a harbour, in loose strokes.
GenImage PaintCanvas(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    const double border = 22;
    GenRoundedRect(cr, 8, 10, width - 16, height - 16, 4);
    GenSoftShadow(cr, 4, 8, 6, 0.55);
    cairo_rectangle(cr, 8, 8, width - 16, height - 16);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, width, height);
    GenAddStop(gold, 0.0, 0xF3D98A);
    GenAddStop(gold, 0.35, kBrassLight);
    GenAddStop(gold, 0.7, kBrass);
    GenAddStop(gold, 1.0, kBrassDark);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 9, 9, width - 18, height - 18);
    cairo_stroke(cr);
    cairo_rectangle(cr, border - 2, border - 2, width - 2 * border + 4, height - 2 * border + 4);
    GenSetColour(cr, 0x5A3A22);
    cairo_stroke(cr);

    // The opening inside the frame; the painting is laid out in fractions of it. A 460 by 300
    // picture leaves 416 by 256 once the 22 pixel border is taken off each side.
    double x0 = border, y0 = border, w = width - 2 * border, h = height - 2 * border;
    cairo_save(cr);
    // The clip holds the painting inside the opening until the matching restore. Without it a
    // cloud, up to 60 pixels wide on either side of its centre, could spill over the gold frame.
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.7);
    GenAddStop(sky, 0.0, 0x4E6A8F);
    GenAddStop(sky, 0.55, 0xE8B07A);
    GenAddStop(sky, 1.0, 0xF6D7A0);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_arc(cr, x0 + w * 0.68, y0 + h * 0.5, h * 0.1, 0, 2 * M_PI);
    GenSetColour(cr, 0xFFEBC0, 0.95);
    cairo_fill(cr);
    // Clouds as soft horizontal dabs.
    for (int i = 0; i < 10; ++i)
    {
        double cx = x0 + random.Range(0, w), cy = y0 + random.Range(h * 0.08, h * 0.35);
        // A unit circle under a scaled matrix becomes an ellipse. Cairo stores the path points
        // already transformed, so the matrix can be restored before the fill without changing the
        // shape.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, random.Range(30, 60), random.Range(5, 10));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        GenSetColour(cr, 0xFBE3C4, 0.35);
        cairo_fill(cr);
    }
    const unsigned hills[3] = {0x8C94A8, 0x6B7F6A, 0x465C44};
    for (int layer = 0; layer < 3; ++layer)
    {
        // Ridges start from 0.5, 0.6 and 0.7 of the height and rise by at most a tenth, each layer
        // covering part of the one before. Water begins at 0.74, below the last base, so no sky
        // shows between hill and water.
        double base = y0 + h * (0.5 + 0.1 * layer);
        cairo_move_to(cr, x0, y0 + h);
        for (int i = 0; i <= 10; ++i)
            cairo_line_to(cr, x0 + w * i / 10.0, base - random.Range(0, h * 0.1));
        cairo_line_to(cr, x0 + w, y0 + h);
        cairo_close_path(cr);
        GenSetColour(cr, hills[layer]);
        cairo_fill(cr);
    }
    // Water with the sun's glitter, and two boats.
    double water = y0 + h * 0.74;
    // As tall as the whole opening although it starts lower down; the clip cuts off the excess.
    cairo_rectangle(cr, x0, water, w, h);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, water, 0, y0 + h);
    GenAddStop(sea, 0.0, 0x5D7A8C);
    GenAddStop(sea, 1.0, 0x2C4250);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    for (int i = 0; i < 26; ++i)
    {
        // Centred on the sun, which also sits at 0.68 of the width, so the two have to move
        // together. The lowest glint lies at 0.74 + 0.22 = 0.96 of the height, just inside the
        // opening.
        double gx = x0 + w * 0.68 + random.Range(-40, 40), gy = water + random.Range(4, h * 0.22);
        cairo_move_to(cr, gx - random.Range(4, 12), gy);
        cairo_line_to(cr, gx + random.Range(4, 12), gy);
        GenSetColour(cr, 0xFFE3A8, random.Range(0.3, 0.7));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (int b = 0; b < 2; ++b)
    {
        double bx = x0 + w * (0.22 + 0.3 * b), by = water + h * (0.08 + 0.05 * b);
        double s = 1.0 - 0.25 * b;
        cairo_move_to(cr, bx - 26 * s, by);
        cairo_line_to(cr, bx + 26 * s, by);
        cairo_line_to(cr, bx + 18 * s, by + 8 * s);
        cairo_line_to(cr, bx - 18 * s, by + 8 * s);
        cairo_close_path(cr);
        GenSetColour(cr, 0x3A2616);
        cairo_fill(cr);
        cairo_move_to(cr, bx, by - 2);
        cairo_line_to(cr, bx, by - 40 * s);
        cairo_line_to(cr, bx + 20 * s, by - 6);
        cairo_close_path(cr);
        GenSetColour(cr, 0xF1E3C2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.04);
    return image;
}

// Lettering: a serif line in gold over a dark outline with a soft shadow.
// The brass tube with end caps and a dark glass channel that the paint fills.
GenImage PaintTube(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // Half the height of the drawn body, which makes the ends full half-circles: (52 - 10) / 2 =
    // 21.
    double r = (height - 10) / 2.0;
    GenRoundedRect(cr, 4, 4, width - 8, height - 10, r);
    GenSoftShadow(cr, 0, 3, 3, 0.55);
    GenFillBrass(cr, 4, height - 10);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Rivets on the end caps.
    for (int side = 0; side < 2; ++side)
    {
        double cx = side ? width - 4 - r : 4 + r;
        cairo_arc(cr, cx, height / 2.0 - 3, 3.2, 0, 2 * M_PI);
        GenSetColour(cr, 0xFFF0C0);
        cairo_fill(cr);
    }
    // The channel is the fill's size plus 3 pixels all round. In the 600 by 52 tube it starts at x
    // 17 and y (52 - 6 - 22) / 2 - 3 = 9, so its middle is at y 23, three pixels above the
    // picture's middle of 26. fillY in WriteLoaderScene makes up for that difference.
    double cx0 = (width - kFillWidth) / 2.0 - 3, cy0 = (height - 6 - kFillHeight) / 2.0 - 3;
    GenRoundedRect(cr, cx0, cy0, kFillWidth + 6, kFillHeight + 6, (kFillHeight + 6) / 2.0);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, cy0, 0, cy0 + kFillHeight + 6);
    GenAddStop(glass, 0.0, 0x140C06);
    GenAddStop(glass, 1.0, 0x3A2616);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    GenSetColour(cr, 0x2A1A0E);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.End();
}

// Warm paint with a glossy highlight and a few brush streaks; drawn from its left end.
GenImage PaintFill(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    GenRoundedRect(cr, 0, 0, width, height, height / 2.0);
    cairo_pattern_t* paint = cairo_pattern_create_linear(0, 0, 0, height);
    GenAddStop(paint, 0.0, 0xFFD98A);
    GenAddStop(paint, 0.45, 0xEA8F2C);
    GenAddStop(paint, 1.0, 0xA4441A);
    cairo_set_source(cr, paint);
    cairo_fill(cr);
    cairo_pattern_destroy(paint);
    for (int i = 0; i < 30; ++i)
    {
        // Streaks begin clear of the rounded ends: in a 560 by 22 fill x runs from 11 to 549.
        double x = random.Range(height / 2.0, width - height / 2.0);
        double y = random.Range(height * 0.3, height * 0.8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + random.Range(10, 40), y + random.Range(-1, 1));
        GenSetColour(cr, random.Unit() < 0.5 ? 0xFFE3A0 : 0x8A3A12, random.Range(0.15, 0.35));
        cairo_set_line_width(cr, random.Range(1, 2.5));
        cairo_stroke(cr);
    }
    cairo_move_to(cr, height / 2.0, height * 0.28);
    cairo_line_to(cr, width - height / 2.0, height * 0.28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return canvas.End();
}

// Carries frame indices and atlas ids from WriteLoaderAtlases, which sets all of them, to the two
// scenes. mBackdrop counts within mBackdropAtlas and the other frames within mAtlas, so an index
// means something only when packed with its own atlas id.
struct LoaderFrames
{
    int mBackdropAtlas, mBackdrop;
    int mAtlas, mGameTitle, mGameCaption, mLevelTitle, mLevelCaption, mCanvas, mTube, mFill;
};

bool WriteLoaderAtlases(const GenContext& context, LoaderFrames& frames)
{
    // Backdrop, canvas and fill draw from this one generator in that order, so reordering the
    // calls changes their random detail.
    GenRandom random = context.Random(0x10AD5C);
    AtlasBuilder backdrop("shell_loader_backdrop");
    // The backdrop is alone in its atlas, so there is no neighbour to keep a distance from. It
    // covers its whole area, which suits a JPEG without alpha, while the second atlas holds
    // cut-out shapes and goes into a PNG.
    backdrop.mPadding = 0;
    frames.mBackdrop = backdrop.Add("backdrop", PaintBackdrop(1024, 768, random), 0, 0);
    bool ok = backdrop.Write(context, "assets/resource_win/1024_loader_backdrop.rxm",
                             "assets/resource_win/1024_loader_backdrop.jpg");

    AtlasBuilder atlas("shell_loader");
    frames.mGameTitle =
        atlas.AddCentred("title", GenPaintLettering(720, 150, "Calvento", "DejaVuSerif-Bold.ttf", 108, true));
    frames.mGameCaption = atlas.AddCentred(
        "caption", GenPaintLettering(620, 56, "a painter's journey", "DejaVuSerif-Italic.ttf", 34, false));
    frames.mLevelTitle = atlas.AddCentred(
        "level_title", GenPaintLettering(900, 110, "Preparing the canvas", "DejaVuSerif-Bold.ttf", 60, true));
    frames.mLevelCaption = atlas.AddCentred(
        "level_caption", GenPaintLettering(620, 56, "mixing the paints", "DejaVuSerif-Italic.ttf", 30, false));
    frames.mCanvas = atlas.AddCentred("canvas", PaintCanvas(460, 300, random));
    frames.mTube = atlas.AddCentred("tube", PaintTube(kTubeWidth, kTubeHeight));
    // Kept in a variable because the pivot needs its height: x 0 and y 22 / 2 = 11, the middle of
    // the left end. Stretched about that point, the fill keeps its left end in place.
    GenImage fill = PaintFill(kFillWidth, kFillHeight, random);
    frames.mFill = atlas.Add("fill", fill, 0, fill.mHeight / 2);
    ok &= atlas.Write(context, "assets/resource_win/1024_loader.rxm", "assets/resource_win/1024_loader.png");
    frames.mBackdropAtlas = GenAtlasId("shell_loader_backdrop");
    frames.mAtlas = GenAtlasId("shell_loader");
    return ok;
}

GenSceneObject Image(const char* id, int frameId, double x, double y, double z)
{
    GenSceneObject object;
    object.mType = "FWImageObject";
    object.Set("str_id", id).Set("f", frameId).Point("p", x, y).Set("z", z);
    return object;
}

// Both loaders load their own two texture lists before their objects.
bool WriteLoaderScene(const GenContext& context, const std::string& relative, const char* rootClass, const char* name,
                      const LoaderFrames& frames, int title, int caption)
{
    GenSceneObject root;
    root.mType = rootClass;
    root.Set("str_id", name);
    int a = frames.mAtlas;
    // The fill's left end (its pivot) lies at the left end of the tube's channel.
    double fillLeft = kTubeX - kFillWidth / 2.0;
    // Three pixels up, to the middle of the channel. fillLeft comes to 512 - 280 = 232, which
    // agrees with the tube's left edge of 512 - 300 = 212 plus its 20 pixel margin.
    double fillY = kTubeY - 3;
    root.mChildren = {
        Image("backdrop", GenFrameId(frames.mBackdropAtlas, frames.mBackdrop), 0, 0, 0),
        Image("title", GenFrameId(a, title), 512, 118, 2),
        Image("caption", GenFrameId(a, caption), 512, 190, 2),
        Image("canvas", GenFrameId(a, frames.mCanvas), 512, 384, 1),
        Image("progress_frame", GenFrameId(a, frames.mTube), kTubeX, kTubeY, 3),
        Image("progress", GenFrameId(a, frames.mFill), fillLeft, fillY, 4),
    };
    // Taken as text and not written through GenWriteScene, because the resource block still has to
    // be spliced in.
    std::string xml = GenSceneXml(root);
    // The texture lists go first under the root, before its objects.
    size_t open = xml.find('>', xml.find("<scene"));
    // One test covers both searches: when "<scene" is missing, the outer search starts at npos and
    // fails as well. The scene is then not written.
    if (open == std::string::npos)
        return false;
    // These ids are the file names, without folder, that WriteLoaderAtlases writes, so renaming an
    // atlas there means changing it here.
    xml.insert(open + 1, "\n  <scene_resource>\n    <resources id=\"1024_loader_backdrop.rxm\"/>\n"
                         "    <resources id=\"1024_loader.rxm\"/>\n  </scene_resource>");
    return context.WriteText(relative, xml);
}

bool GenerateShellContent(const GenContext& context)
{
    // Holds no values until the atlases are built, so that call comes first. The &= steps still
    // run after a failure, and the result reports it.
    LoaderFrames frames;
    bool ok = WriteLoaderAtlases(context, frames);
    ok &= WriteLoaderScene(context, "assets/resource_win/1024_game_loader.sxm", "GGameLoader", "game_loader", frames,
                           frames.mGameTitle, frames.mGameCaption);
    ok &= WriteLoaderScene(context, "assets/resource_win/1024_level_loader.sxm", "GLevelLoader", "level_loader", frames,
                           frames.mLevelTitle, frames.mLevelCaption);
    return ok;
}

// Constructed during program start-up, this object hands the generator function over under the
// name "shell"; nothing else here calls it.
GenRegistration sShell("shell", 400, GenerateShellContent);
} // namespace
