// The framework's content: the hint effect that points out a missed number (a ring of warm sparkles
// that follows its object) with its particle files and texture, and a showcase scene for the tests
// (a framed picture, a title in a game font, an animated medallion with two animators, and a number
// chip that carries the hint effect).
#include <math.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/framework/SceneWriter.h"

namespace
{
// Neighbouring points are 15 degrees apart, about 11.5 units at this radius.
const int kRingPoints = 24;
const double kRingRadius = 44.0;

// A bright core with four thin rays, warm white; additive drawing turns it into light.
GenImage PaintSparkle(int size)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // Used as both centre and radius, so the glow reaches zero alpha at the middle of each edge.
    // The corners lie beyond the radius and take the last stop, which is transparent as well.
    double c = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    GenAddStop(glow, 0.0, 0xFFFFFF, 1.0);
    GenAddStop(glow, 0.25, 0xFFF1C8, 0.8);
    GenAddStop(glow, 0.6, 0xFFD27A, 0.25);
    GenAddStop(glow, 1.0, 0xFFB84F, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this only gives up ours. Every pattern
    // created in these painters needs a matching destroy.
    cairo_pattern_destroy(glow);
    // Each pass fills one long diamond through the centre, so two passes a quarter turn apart make
    // four rays. They are widest in the middle, nearly 4 pixels at size 32, and taper to points at
    // the edges.
    for (int ray = 0; ray < 2; ++ray)
    {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, ray * M_PI / 2);
        cairo_move_to(cr, -c, 0);
        cairo_line_to(cr, 0, -size * 0.06);
        cairo_line_to(cr, c, 0);
        cairo_line_to(cr, 0, size * 0.06);
        cairo_close_path(cr);
        GenSetColour(cr, 0xFFF6DC, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return canvas.End();
}

GenImage PaintSoftDot(int size)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    // Starts below full strength and fades evenly, with no core or rays, so enlarged copies blend
    // into a soft haze.
    GenAddStop(glow, 0.0, 0xFFE3A0, 0.9);
    GenAddStop(glow, 0.5, 0xE2B84F, 0.35);
    GenAddStop(glow, 1.0, 0xB8892E, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    return canvas.End();
}

// A small landscape at dusk in a gilded frame.
GenImage PaintPicture(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    const double border = 14;
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, width, height);
    GenAddStop(gold, 0.0, 0xE2B84F);
    GenAddStop(gold, 0.5, 0xB8892E);
    GenAddStop(gold, 1.0, 0x7A5A1C);
    // The gold covers the whole image and the landscape is painted over its middle; the frame is
    // simply what stays visible.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    GenSetColour(cr, 0x5A3A22);
    cairo_set_line_width(cr, 2);
    // The path runs one pixel outside the picture and the line is two wide, so the dark edge ends
    // exactly where the picture begins.
    cairo_rectangle(cr, border - 1, border - 1, width - 2 * border + 2, height - 2 * border + 2);
    cairo_stroke(cr);

    double x0 = border, y0 = border, w = width - 2 * border, h = height - 2 * border;
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    // Keeps the landscape off the frame; the matching restore below lifts the clip again.
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    GenAddStop(sky, 0.0, 0x6F8FB3);
    GenAddStop(sky, 0.5, 0xF3C98B);
    GenAddStop(sky, 1.0, 0xE9A46A);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Drawn after the sky and before the hills, so the first ridge hides its lower part.
    cairo_arc(cr, x0 + w * 0.7, y0 + h * 0.5, h * 0.12, 0, 2 * M_PI);
    GenSetColour(cr, 0xFFE8B0, 0.95);
    cairo_fill(cr);
    const unsigned hills[3] = {0x9AA6B0, 0x6E8B5A, 0x4F6B45};
    for (int layer = 0; layer < 3; ++layer)
    {
        // The ridges go from far to near, each lower than the last and covering it. With a height
        // of 200, h is 172 and the base lines lie about 95, 119 and 143 below y0.
        double base = y0 + h * (0.55 + 0.14 * layer);
        cairo_move_to(cr, x0, y0 + h);
        for (int i = 0; i <= 8; ++i)
            cairo_line_to(cr, x0 + w * i / 8.0, base - random.Range(0, h * 0.12));
        cairo_line_to(cr, x0 + w, y0 + h);
        cairo_close_path(cr);
        GenSetColour(cr, hills[layer]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    GenImage image = canvas.End();
    // Noise is applied to the finished image, so the grain covers frame and landscape alike.
    GenAddNoise(image, random, 0.03);
    return image;
}

// A brass medallion with a palette emblem.
GenImage PaintMedallion(int size)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    // The two pixels of margin leave room for the rim, whose line reaches one pixel outside this
    // circle.
    cairo_arc(cr, c, c, c - 2, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the centre, which puts the highlight there as if
    // lit from that side.
    cairo_pattern_t* brass = cairo_pattern_create_radial(c * 0.7, c * 0.7, 1, c, c, c);
    GenAddStop(brass, 0.0, 0xF3D98A);
    GenAddStop(brass, 0.6, 0xB8892E);
    GenAddStop(brass, 1.0, 0x7A5A1C);
    cairo_set_source(cr, brass);
    // Preserving the path lets the rim be stroked along the same circle. The stroke then clears
    // it, so the next arc starts fresh instead of being joined to this one by a line.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    GenSetColour(cr, 0x5A3A22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Palette: an ink outline with paint dabs around the rim; the thumb hole shows the rotation.
    cairo_arc(cr, c, c, c * 0.55, 0, 2 * M_PI);
    GenSetColour(cr, 0xF1E3C2);
    cairo_fill(cr);
    // Placed off centre on purpose: a hole in the middle would look the same at every angle.
    cairo_arc(cr, c + c * 0.25, c + c * 0.2, c * 0.12, 0, 2 * M_PI);
    GenSetColour(cr, 0x7A5A1C);
    cairo_fill(cr);
    const unsigned dabs[4] = {0x1F6F6A, 0xC0392B, 0x3F8F3A, 0x2E2118};
    for (int i = 0; i < 4; ++i)
    {
        // Starts at -162 degrees and steps by about 26. The y axis points down, so the dabs run
        // from the left over to the top. At size 80 their centres are about 6 pixels apart and
        // each is 8 wide, so a later dab slightly covers the one before.
        double a = -M_PI * 0.9 + i * 0.45;
        cairo_arc(cr, c + cos(a) * c * 0.35, c + sin(a) * c * 0.35, c * 0.1, 0, 2 * M_PI);
        GenSetColour(cr, dabs[i]);
        cairo_fill(cr);
    }
    return canvas.End();
}

// A canvas chip with a painted number, like the markers of the heads-up bar.
GenImage PaintChip(int size, const char* number)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    // The inset of 3 keeps the 2.5 wide outline, half of which falls outside the path, within the
    // image.
    GenRoundedRect(cr, 3, 3, size - 6, size - 6, 8);
    GenSetColour(cr, 0xF1E3C2);
    cairo_fill_preserve(cr);
    GenSetColour(cr, 0x8A5A33);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Cairo takes colour parts from 0 to 1, hence the division by 255. The pattern is still ours
    // after the text is drawn and is released below.
    cairo_pattern_t* ink = cairo_pattern_create_rgb(0x2E / 255.0, 0x21 / 255.0, 0x18 / 255.0);
    GenCentredText(cr, "DejaVuSerif-Bold.ttf", size * 0.6, number, size / 2.0, size / 2.0, ink, 0, 0);
    cairo_pattern_destroy(ink);
    return canvas.End();
}

GenXmlNode Range(const char* name, const std::string& range)
{
    // Wraps a value range in a node with a single attribute, the form most start parameters of the
    // particle files take.
    return GenXmlNode(name).Set("range", range);
}

std::string RingPoints()
{
    std::string text;
    for (int i = 0; i < kRingPoints; ++i)
    {
        double a = 2 * M_PI * i / kRingPoints;
        char point[64];
        // Points are separated by spaces and their coordinates by a comma: the text starts with
        // 44.00,0.00 42.50,11.39. The separator goes in front of every point but the first, so
        // none trails at the end.
        snprintf(point, sizeof(point), "%s%.2f,%.2f", i ? " " : "", kRingRadius * cos(a), kRingRadius * sin(a));
        text += point;
    }
    return text;
}

bool GenerateParticles(const GenContext& context)
{
    AtlasBuilder atlas("particles_sparkle");
    // The particle files below refer to these images by frame number, 0 for the ring and 1 for the
    // glow, so check them when adding or reordering images here.
    atlas.AddCentred("sparkle", PaintSparkle(32));
    atlas.AddCentred("soft_dot", PaintSoftDot(32));
    bool ok = atlas.Write(context, "assets/particles/sparkle.xml", "assets/particles/sparkle.png");

    // The ring: sparkles born in turn on a circle, drifting a little, growing then fading.
    GenXmlNode ring("particles");
    ring.Set("type", "PRCustomParticles").Set("need_cache_in_manager", 1).Set("birthrate", 36).Set("count", 48);
    ring.Set("link_type", "full").Set("emission", "true").Set("lifetime", "infinite").Set("emitted", "not limiting");
    ring.Set("blendmode", "ADDITIVE");
    ring.Add(GenXmlNode("texture").Set("file", "assets/particles/sparkle.xml"));
    ring.Add(GenXmlNode("emitter").Set("type", "PRPointEmitter").Set("random", 0).Set("pos", RingPoints()));
    GenXmlNode init("init_params");
    init.Add(Range("life", "0.7,1.1"));
    init.Add(Range("scale", "0.6,1.1"));
    // A quarter turn is enough for a random start, because the four-rayed sparkle looks the same
    // after every 90 degrees.
    init.Add(Range("rotate", "0,1.57"));
    init.Add(Range("rotate_velocity", "-1.5,1.5"));
    // Two colours in one list, four numbers each with alpha last.
    init.Add(Range("color", "255,196,96,230, 255,244,200,255"));
    // Angles are in radians: 0 to 6.283 is a full circle, so sparkles drift every way, while the
    // acceleration below has equal ends and so a single direction.
    init.Add(GenXmlNode("velocity").Set("kind", "angle").Set("range_angle", "0,6.283").Set("range_length", "4,14"));
    init.Add(GenXmlNode("acceleration").Set("range_angle", "-1.571,-1.571").Set("range_length", "0,8"));
    init.Add(Range("velocity_dempf", "0.98,0.995"));
    init.Add(Range("frame", "0,0"));
    ring.Add(init);
    GenXmlNode anim("anim_params");
    // `count` must match the number of entries in both lists. The sparkle starts at 0.3, reaches
    // full size at 30 of 100 and shrinks to 0.1.
    anim.Add(GenXmlNode("scale_graph").Set("count", 3).Set("life_pr", "0,30,100").Set("keys", "0.3,1,0.1"));
    // Alpha goes from 0 to 255 and back to 0, so a sparkle neither pops in nor vanishes abruptly.
    anim.Add(GenXmlNode("color_graph")
                 .Set("count", 3)
                 .Set("life_pr", "0,25,100")
                 .Set("keys", "255,210,120,0 255,236,180,255 255,170,70,0"));
    ring.Add(anim);
    // `&=` still makes the call after an earlier failure, so every file is attempted and one
    // failure is enough to return false.
    ok &= GenWriteXml(context, "assets/particles/hint_sparkles.xml", ring);

    // A slow warm glow under the ring.
    GenXmlNode glow("particles");
    glow.Set("type", "PRCustomParticles").Set("need_cache_in_manager", 1).Set("birthrate", 5).Set("count", 8);
    glow.Set("link_type", "full").Set("blendmode", "ADDITIVE");
    glow.Add(GenXmlNode("texture").Set("file", "assets/particles/sparkle.xml"));
    // A small square around the origin, well inside the ring of radius 44.
    glow.Add(GenXmlNode("emitter").Set("type", "PRRectEmitter").Set("rect", "-8,-8,8,8"));
    GenXmlNode glowInit("init_params");
    glowInit.Add(Range("life", "1.4,1.8"));
    glowInit.Add(Range("scale", "2.2,2.6"));
    glowInit.Add(Range("color", "255,200,110,90, 255,220,150,120"));
    glowInit.Add(Range("frame", "1,1"));
    glow.Add(glowInit);
    GenXmlNode glowAnim("anim_params");
    // Alpha peaks at only 60 halfway through, which keeps the large additive dots from washing out
    // the sparkles.
    glowAnim.Add(GenXmlNode("color_graph")
                     .Set("count", 3)
                     .Set("life_pr", "0,50,100")
                     .Set("keys", "255,200,110,0 255,214,140,60 255,200,110,0"));
    glow.Add(glowAnim);
    ok &= GenWriteXml(context, "assets/particles/hint_glow.xml", glow);

    GenXmlNode effect("effect");
    effect.Set("need_cache_in_manager", 1);
    // The parts are named by file name alone, without the folder, unlike the texture references
    // above. Renaming either particle file means changing it here too.
    effect.Add(GenXmlNode("effect").Set("name", "hint_glow.xml"));
    effect.Add(GenXmlNode("effect").Set("name", "hint_sparkles.xml"));
    ok &= GenWriteXml(context, "assets/particles/hint_effect.xml", effect);
    return ok;
}

bool GenerateShowcase(const GenContext& context)
{
    // A fixed seed drives both the hills and the grain of the picture.
    GenRandom random = context.Random(0xF5CE7E);
    AtlasBuilder atlas("framework_showcase");
    int picture = atlas.AddCentred("picture", PaintPicture(280, 200, random));
    int medallion = atlas.AddCentred("medallion", PaintMedallion(80));
    int chip = atlas.AddCentred("chip_7", PaintChip(56, "7"));
    bool ok = atlas.Write(context, "assets/framework/showcase.xml", "assets/framework/showcase.png");
    // Must be given the same name as the builder above, since GenFrameId joins this id with the
    // frame numbers that AddCentred returned.
    int id = GenAtlasId("framework_showcase");

    GenSceneObject root;
    root.mType = "FWScene";
    root.Set("str_id", "showcase");

    GenSceneObject image;
    image.mType = "FWImageObject";
    image.Set("str_id", "picture").Set("f", GenFrameId(id, picture)).Point("p", 300, 360).Set("z", 1);

    GenSceneObject title;
    title.mType = "FWTextObject";
    title.Set("str_id", "title").Point("p", 300, 150).Point("ts", 520, 64).Set("font", "assets/fonts/40_name.fnt");
    // Alpha comes first in this colour, unlike in the particle files: the last three numbers are
    // F1E3C2, the cream used on the chip and the palette.
    title.Set("txt", "Calvento").Set("ta", "cc").Set("c", "255,241,227,194").Set("z", 2);

    GenSceneObject animated;
    animated.mType = "FWAnimationImageObject";
    animated.Set("str_id", "medallion").Set("f", GenFrameId(id, medallion)).Point("p", 760, 330).Set("z", 1);
    // The key ends a full turn from where it starts, so the loop repeats without a visible jump.
    animated.mAnimators.push_back(
        {"FWRotateAnimator", {{"id", "1"}, {"k_e", "4000"}, {"loop", "1"}, {"key", "0,360"}}});
    // Three pairs of scale values, growing to 1.15 and returning to 1; equal first and last pairs
    // keep this loop smooth as well.
    animated.mAnimators.push_back(
        {"FWScaleAnimator", {{"id", "2"}, {"k_e", "600"}, {"loop", "1"}, {"key", "1,1,1.15,1.15,1,1"}}});

    GenSceneObject anchor;
    anchor.mType = "FWImageObject";
    anchor.Set("str_id", "effect_anchor").Set("f", GenFrameId(id, chip)).Point("p", 760, 590).Set("z", 3);

    // The list copies the objects, so they must be complete by now, animators included. Later
    // changes to `image` or `animated` would not reach the scene.
    root.mChildren = {image, title, animated, anchor};
    ok &= GenWriteScene(context, "assets/framework/showcase.sxm", root);
    return ok;
}

bool GenerateFrameworkContent(const GenContext& context)
{
    // The showcase is generated even when the particles fail, so one run attempts both sets of
    // files.
    bool ok = GenerateParticles(context);
    ok &= GenerateShowcase(context);
    return ok;
}

// Constructed before main runs, as a static object. It hands over the function by pointer, and
// nothing else here calls it.
GenRegistration sFramework("framework", 200, GenerateFrameworkContent);
} // namespace
