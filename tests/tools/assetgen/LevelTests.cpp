// Every generated level of every pack in the build, measured from its picture, scene file, mask atlas
// and manifest: the checks a player's eye would make (texture around each number, a visible but small
// colour step, varied faces, sizes and turns, spread, reach, no overlaps, masks on the paint).
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "GeneratedTree.h"
#include "engine/render/IGRawImage.h"
#include "game/shell/GLevelPacksData.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/levels/LevelGenerator.h"
#include "tools/assetgen/levels/LevelTheme.h"

namespace fs = std::filesystem;

namespace
{
// Three bytes per pixel in rows without padding. At does no range check, so callers keep x and y
// inside the picture.
struct Rgb
{
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;
    const uint8_t* At(int x, int y) const { return &mPixels[((size_t)y * mWidth + x) * 3]; }
    double Luma(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
};

// Pictures and masks are read with the engine's own decoder, as the game reads them.
bool DecodeImage(const std::string& path, Rgb* image, std::vector<uint8_t>* alpha = nullptr)
{
    IGRawImage* raw = OSLoadImage(path.c_str(), PF_RGBA8888);
    // The decoder may give an object without pixels, which still has to be freed; deleting null
    // does nothing.
    if (!raw || !raw->mPixels)
    {
        delete raw;
        return false;
    }
    image->mWidth = raw->mWidth;
    image->mHeight = raw->mHeight;
    image->mPixels.resize((size_t)raw->mWidth * raw->mHeight * 3);
    // Alpha goes to a separate plane with one byte per pixel, and only when the caller asks for
    // it.
    if (alpha)
        alpha->resize((size_t)raw->mWidth * raw->mHeight);
    for (size_t i = 0; i < (size_t)raw->mWidth * raw->mHeight; ++i)
    {
        for (int c = 0; c < 3; ++c)
            image->mPixels[i * 3 + c] = raw->mPixels[i * 4 + c];
        if (alpha)
            (*alpha)[i] = raw->mPixels[i * 4 + 3];
    }
    delete raw;
    return true;
}

// One hidden number as the manifest describes it. Contours are flat lists x, y, x, y in picture
// coordinates, and Rasterise must run before the painted fields mean anything.
struct Number
{
    int mValue = 0;
    double mTapX = 0, mTapY = 0;
    double mCx = 0, mCy = 0, mHeight = 0, mRotation = 0, mOutlineWidth = 0;
    std::string mFace;
    std::vector<std::vector<double>> mContours;
    // The painted pixels rasterised from the manifest's outline, on a box of the picture.
    int mX0 = 0, mY0 = 0, mW = 0, mH = 0;
    std::vector<uint8_t> mPainted;
    int mPaintedCount = 0;
    // Takes picture coordinates. A point outside the box counts as unpainted, so callers can probe
    // neighbours and mask pixels without clipping first.
    bool Painted(int x, int y) const
    {
        int u = x - mX0, v = y - mY0;
        return u >= 0 && v >= 0 && u < mW && v < mH && mPainted[(size_t)v * mW + u];
    }
};

// Draws the contours with cairo into a box just large enough for them, then turns the coverage
// into a yes or no per pixel. An outlined number is drawn twice, filled and stroked, and the two
// results are merged.
void Rasterise(Number& number)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& contour : number.mContours)
        for (size_t i = 0; i + 1 < contour.size(); i += 2)
        {
            x0 = std::min(x0, contour[i]);
            x1 = std::max(x1, contour[i]);
            y0 = std::min(y0, contour[i + 1]);
            y1 = std::max(y1, contour[i + 1]);
        }
    // The stroke reaches past the contour, so the box grows on each side. With contours from x
    // 100.4 to 130.2 and an outline 3 wide, pad is 5, mX0 is 95 and mW is 131 + 5 - 95 = 41.
    int pad = (int)ceil(number.mOutlineWidth) + 2;
    number.mX0 = (int)floor(x0) - pad;
    number.mY0 = (int)floor(y0) - pad;
    number.mW = (int)ceil(x1) + pad - number.mX0;
    number.mH = (int)ceil(y1) + pad - number.mY0;
    std::vector<uint8_t> coverage((size_t)number.mW * number.mH, 0);
    for (int pass = 0; pass < (number.mOutlineWidth > 0 ? 2 : 1); ++pass)
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, number.mW, number.mH);
        // Lets the contours be drawn in picture coordinates: with mX0 at 95, picture x 100 lands
        // on column 5 of the surface.
        cairo_surface_set_device_offset(surface, -number.mX0, -number.mY0);
        cairo_t* cr = cairo_create(surface);
        for (const auto& contour : number.mContours)
            for (size_t i = 0; i + 1 < contour.size(); i += 2)
            {
                if (i == 0)
                    cairo_move_to(cr, contour[i], contour[i + 1]);
                else
                    cairo_line_to(cr, contour[i], contour[i + 1]);
            }
        if (pass == 0)
            cairo_fill(cr);
        else
        {
            cairo_set_line_width(cr, number.mOutlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(surface);
        const uint8_t* data = cairo_image_surface_get_data(surface);
        // Cairo may pad its rows, so the stride can be larger than mW, while the coverage buffer
        // has no padding.
        int stride = cairo_image_surface_get_stride(surface);
        // Keeping the larger value joins fill and stroke without counting pixels twice where the
        // stroke covers the fill.
        for (int y = 0; y < number.mH; ++y)
            for (int x = 0; x < number.mW; ++x)
                coverage[(size_t)y * number.mW + x] =
                    std::max(coverage[(size_t)y * number.mW + x], data[(size_t)y * stride + x]);
        cairo_surface_destroy(surface);
    }
    number.mPainted.assign(coverage.size(), 0);
    number.mPaintedCount = 0;
    // A pixel counts as painted from about half coverage, which settles the soft edges of the
    // antialiased drawing.
    for (size_t i = 0; i < coverage.size(); ++i)
        if (coverage[i] >= 128)
        {
            number.mPainted[i] = 1;
            ++number.mPaintedCount;
        }
}

// The scene's zoom and placement values. They stay zero when the scene lacks them, and Reach
// rejects a level whose zoom range or scene width is left that way.
struct Params
{
    double mScaleMin = 0, mScaleMax = 0, mSceneW = 0, mSceneH = 0, mCentreX = 0, mCentreY = 0;
    double mRect[4] = {0, 0, 0, 0};
};

// One sprite of the mask atlas: its rectangle there, and the pivot within it that is placed at the
// object's position.
struct MaskFrame
{
    int mX = 0, mY = 0, mW = 0, mH = 0, mPx = 0, mPy = 0;
};

// Everything the criteria measure for one level. LoadLevel fills it, and the criteria only read
// it.
struct Level
{
    int mPack = 0, mIndex = 0;
    std::string mName;
    Rgb mPicture;
    std::vector<Number> mNumbers;
    // Mutable because the criteria take a const Level, while the lookup helpers work with
    // non-const TinyXML elements.
    mutable TiXmlDocument mScene;
    Params mParams;
    std::string mLoadError;
    std::string Label() const { return "pack " + std::to_string(mPack) + " level " + std::to_string(mIndex); }
};

// A missing object, a missing key or a value of another type gives an empty string, so lookups can
// be chained without checks.
std::string Text(cJSON* object, const char* key)
{
    cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

// Like Text, but falls back to 0, so a missing key cannot be told from a real zero.
double Value(cJSON* object, const char* key)
{
    cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsNumber(item) ? item->valuedouble : 0.0;
}

// Reads "x,y" and accepts a null element. On failure x may already have been overwritten, so the
// outputs count only when the result is true.
bool ReadPoint(TiXmlElement* element, const char* attribute, double* x, double* y)
{
    const char* value = element ? element->Attribute(attribute) : nullptr;
    return value && sscanf(value, "%lf,%lf", x, y) == 2;
}

// Looks only at the direct children in the parent's objects element, and the first match wins. A
// null parent gives null, so nested lookups need no check in between.
TiXmlElement* Child(TiXmlElement* parent, const char* strId)
{
    TiXmlElement* objects = parent ? parent->FirstChildElement("objects") : nullptr;
    for (TiXmlElement* object = objects ? objects->FirstChildElement("object") : nullptr; object;
         object = object->NextSiblingElement("object"))
        if (object->Attribute("str_id") && strId == std::string(object->Attribute("str_id")))
            return object;
    return nullptr;
}

std::string Type(TiXmlElement* element)
{
    return element && element->Attribute("type") ? element->Attribute("type") : "";
}

// Returns false only when the manifest cannot be read or parsed. Later problems go into mLoadError
// with a true result, so the caller has to check both.
bool LoadLevel(const std::string& manifestPath, Level* level)
{
    std::string text;
    if (!ReadWhole(manifestPath, &text))
        return false;
    cJSON* root = cJSON_Parse(text.c_str());
    if (!root)
        return false;
    level->mPack = (int)Value(root, "pack");
    level->mIndex = (int)Value(root, "level");
    level->mName = Text(root, "name");
    cJSON* picture = cJSON_GetObjectItemCaseSensitive(root, "picture");
    cJSON* tiles = cJSON_GetObjectItemCaseSensitive(picture, "tiles");
    level->mPicture.mWidth = (int)Value(picture, "width");
    level->mPicture.mHeight = (int)Value(picture, "height");
    level->mPicture.mPixels.assign((size_t)level->mPicture.mWidth * level->mPicture.mHeight * 3, 0);
    // Tiles are stacked from the top, and y is the next free row. Tiles of 512, 512 and 256 rows
    // move it to 512, 1024 and 1280, which must then equal the picture's height.
    int y = 0;
    cJSON* tile = nullptr;
    cJSON_ArrayForEach(tile, tiles)
    {
        Rgb part;
        // Checked before the copy, since a wider or taller tile would be written past the
        // picture's buffer.
        if (!cJSON_IsString(tile) || !DecodeImage(BuildTree() + "/" + tile->valuestring, &part) ||
            part.mWidth != level->mPicture.mWidth || y + part.mHeight > level->mPicture.mHeight)
        {
            level->mLoadError = "picture tile missing or of the wrong size";
            break;
        }
        std::copy(part.mPixels.begin(), part.mPixels.end(),
                  level->mPicture.mPixels.begin() + (size_t)y * level->mPicture.mWidth * 3);
        y += part.mHeight;
    }
    // The first problem found keeps its message; a broken tile would otherwise also be reported as
    // a gap.
    if (level->mLoadError.empty() && y != level->mPicture.mHeight)
        level->mLoadError = "picture tiles do not fill the picture";
    cJSON* number = nullptr;
    cJSON_ArrayForEach(number, cJSON_GetObjectItemCaseSensitive(root, "numbers"))
    {
        Number n;
        n.mValue = (int)Value(number, "number");
        cJSON* centre = cJSON_GetObjectItemCaseSensitive(number, "centre");
        n.mCx = cJSON_GetArrayItem(centre, 0)->valuedouble;
        n.mCy = cJSON_GetArrayItem(centre, 1)->valuedouble;
        cJSON* tap = cJSON_GetObjectItemCaseSensitive(number, "tap");
        // Without a two-part tap array the tap point stays at 0, 0, and Masks then tests that
        // point.
        if (cJSON_GetArraySize(tap) == 2)
        {
            n.mTapX = cJSON_GetArrayItem(tap, 0)->valuedouble;
            n.mTapY = cJSON_GetArrayItem(tap, 1)->valuedouble;
        }
        n.mHeight = Value(number, "height");
        n.mRotation = Value(number, "rotation");
        n.mOutlineWidth = Value(number, "outline_width");
        n.mFace = Text(number, "face");
        cJSON* contour = nullptr;
        cJSON_ArrayForEach(contour, cJSON_GetObjectItemCaseSensitive(number, "contours"))
        {
            n.mContours.emplace_back();
            cJSON* coordinate = nullptr;
            cJSON_ArrayForEach(coordinate, contour) n.mContours.back().push_back(coordinate->valuedouble);
        }
        // Done before the push, so the copy in the list already carries its painted pixels.
        Rasterise(n);
        level->mNumbers.push_back(n);
    }
    // The path is copied into its own string before the JSON tree that owns the text is freed.
    std::string scene = BuildTree() + "/" + Text(root, "scene");
    cJSON_Delete(root);
    if (!level->mScene.LoadFile(scene.c_str()))
    {
        level->mLoadError = "scene file does not parse";
        return true;
    }
    TiXmlElement* params = level->mScene.RootElement()->FirstChildElement("params");
    Params& p = level->mParams;
    if (params)
    {
        TiXmlElement* scale = params->FirstChildElement("scale");
        if (scale)
        {
            scale->QueryDoubleAttribute("min", &p.mScaleMin);
            scale->QueryDoubleAttribute("max", &p.mScaleMax);
        }
        ReadPoint(params->FirstChildElement("scene_size"), "value", &p.mSceneW, &p.mSceneH);
        ReadPoint(params->FirstChildElement("center_screen"), "value", &p.mCentreX, &p.mCentreY);
        TiXmlElement* rect = params->FirstChildElement("search_rect");
        // The four values are left, top, width and height; Reach adds the last two to the first
        // two to get the far edges.
        if (rect && rect->Attribute("value"))
            sscanf(rect->Attribute("value"), "%lf,%lf,%lf,%lf", &p.mRect[0], &p.mRect[1], &p.mRect[2], &p.mRect[3]);
    }
    return true;
}

// The ring of a number: within the ring radius of its painted box, more than two pixels from its paint.
struct Ring
{
    // All zeros stands for a ring that could not be measured.
    double mMean = 0, mDeviation = 0, mPaintedMean = 0;
};

// Walks the number's box widened by the ring radius. Pixels in the paint feed one mean, pixels
// well clear of it feed the ring's mean and deviation, and the band in between is left out.
Ring MeasureRing(const Level& level, const Number& n)
{
    int r = GenRingRadius(n.mHeight);
    const Rgb& picture = level.mPicture;
    // Tests the 5 x 5 square around a pixel. This keeps the soft edge of the paint out of the
    // ring, where it would raise the deviation on a flat background.
    auto nearPaint = [&](int x, int y)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (n.Painted(x + dx, y + dy))
                    return true;
        return false;
    };
    double sum = 0, sum2 = 0, painted = 0;
    int count = 0, paintedCount = 0;
    // Clipped to the picture because Luma does no range check; a number near an edge simply gets a
    // smaller ring.
    for (int y = std::max(0, n.mY0 - r); y < std::min(picture.mHeight, n.mY0 + n.mH + r); ++y)
        for (int x = std::max(0, n.mX0 - r); x < std::min(picture.mWidth, n.mX0 + n.mW + r); ++x)
        {
            double l = picture.Luma(x, y);
            if (n.Painted(x, y))
            {
                painted += l;
                ++paintedCount;
            }
            // Painted pixels are near paint by definition, so they leave here too and never enter
            // the ring's sums.
            if (nearPaint(x, y))
                continue;
            sum += l;
            sum2 += l * l;
            ++count;
        }
    Ring ring;
    // Zeros fail both users of the ring: a deviation of 0 is below 12 and a step of 0 is below 6.
    if (count == 0 || paintedCount == 0)
        return ring;
    ring.mMean = sum / count;
    // Mean of the squares minus the square of the mean. Lumas 100 and 130 give 13450 - 13225 =
    // 225, so a deviation of 15. Rounding can push a flat ring just below zero, which sqrt would
    // turn into NaN.
    ring.mDeviation = sqrt(std::max(0.0, sum2 / count - ring.mMean * ring.mMean));
    ring.mPaintedMean = painted / paintedCount;
    return ring;
}

// The common signature that lets the test run the checks from one table.
typedef std::function<std::string(const Level&)> Criterion;

// The arguments are doubles, so formats must use %f forms even for counts, as in "%.0f". Arguments
// the format does not name are ignored, and text beyond 255 characters is cut.
std::string Fmt(const char* format, double a, double b = 0, double c = 0)
{
    char buffer[256];
    snprintf(buffer, sizeof(buffer), format, a, b, c);
    return buffer;
}

// Each criterion answers "" when the level passes, else what failed.
std::string SceneObjects(const Level& level)
{
    // Checks from the root inwards. A missing element yields null from Child and "" from Type, so
    // it is reported as a failure and never dereferenced.
    TiXmlElement* root = level.mScene.RootElement();
    if (Type(root) != "GSearchScene" || !root->Attribute("str_id") ||
        std::string(root->Attribute("str_id")) != "search")
        return "the root is not the search scene";
    TiXmlElement* navigator = Child(root, "navigator");
    TiXmlElement* frame = Child(root, "frame");
    TiXmlElement* timer = Child(root, "timer");
    if (!navigator || !frame || Type(timer) != "GGameTimer")
        return "navigator, frame or timer missing";
    for (const char* part : {"m0", "m1", "p", "s0", "s1"})
        if (!Child(timer, part))
            return std::string("timer lacks ") + part;
    for (const char* name : {"times_up", "level_complite", "skip_"})
        if (Type(Child(root, name)) != "GImageObject")
            return std::string(name) + " is missing or not an image";
    if (Type(Child(frame, "pause")) != "GButton" || Type(Child(frame, "btn_hint")) != "GButton")
        return "the pause or hint button is missing";
    if (!root->FirstChildElement("find_effect") || !root->FirstChildElement("params"))
        return "find_effect or params missing";
    // Each number needs two objects with the same id: the touchable one in the navigator and its
    // marker in the frame.
    for (int n = 1; n <= 40; ++n)
    {
        TiXmlElement* object = Child(navigator, std::to_string(n).c_str());
        if (Type(object) != "GSearchObject" || !object->Attribute("h") || std::string(object->Attribute("h")) != "1")
            return "number object " + std::to_string(n) + " is missing or not touchable";
        if (!Child(frame, std::to_string(n).c_str()))
            return "marker " + std::to_string(n) + " is missing";
    }
    TiXmlElement* resources = root->FirstChildElement("scene_resource");
    // The lists must exist as files, not just be named in the scene.
    for (TiXmlElement* r = resources ? resources->FirstChildElement("resources") : nullptr; r;
         r = r->NextSiblingElement("resources"))
        if (!fs::exists(BuildTree() + "/assets/resource_win/" + r->Attribute("id")))
            return std::string("texture list ") + r->Attribute("id") + " is missing";
    return "";
}

// A number on an even background would stand out, so the brightness around it has to vary. The
// first flat one ends the check.
std::string RingTexture(const Level& level)
{
    for (const Number& n : level.mNumbers)
    {
        Ring ring = MeasureRing(level, n);
        if (ring.mDeviation < 12.0)
            return Fmt("number %.0f sits on a flat spot (ring deviation %.1f < 12)", n.mValue, ring.mDeviation);
    }
    return "";
}

// The step is signed: paint at 120 on a ring at 100 gives 20 and counts as lighter. Its size must
// lie within 6 to 35, and the sign only decides which group it joins.
std::string LuminanceStep(const Level& level)
{
    int lighter = 0, darker = 0;
    for (const Number& n : level.mNumbers)
    {
        Ring ring = MeasureRing(level, n);
        double step = ring.mPaintedMean - ring.mMean;
        if (fabs(step) < 6.0 || fabs(step) > 35.0)
            return Fmt("number %.0f differs from its ring by %.1f (outside 6..35)", n.mValue, step);
        (step > 0 ? lighter : darker)++;
    }
    // Keeps a level from painting nearly all its numbers in one direction, which would give the
    // player a single cue to look for.
    if (lighter < 5 || darker < 5)
        return Fmt("%.0f lighter and %.0f darker numbers: both kinds should appear", lighter, darker);
    return "";
}

std::string Faces(const Level& level)
{
    std::set<std::string> faces;
    for (const Number& n : level.mNumbers)
        faces.insert(n.mFace);
    return faces.size() >= 4 ? "" : Fmt("only %.0f faces", (double)faces.size());
}

// Two conditions on the extremes: none may leave 26 to 112, and the smallest must be at most 36
// while the largest is at least 85.
std::string Heights(const Level& level)
{
    double lo = 1e9, hi = 0;
    for (const Number& n : level.mNumbers)
    {
        lo = std::min(lo, n.mHeight);
        hi = std::max(hi, n.mHeight);
    }
    if (lo < 26 || hi > 112)
        return Fmt("heights %.0f..%.0f leave 26..112", lo, hi);
    if (lo > 36 || hi < 85)
        return Fmt("heights %.0f..%.0f do not span small to large", lo, hi);
    return "";
}

std::string Rotations(const Level& level)
{
    int turned = 0;
    for (const Number& n : level.mNumbers)
    {
        // Limits the turn either way to 60 degrees; the same absolute value lets left and right
        // turns count alike below.
        if (fabs(n.mRotation) > 60.0)
            return Fmt("number %.0f is turned %.1f degrees", n.mValue, n.mRotation);
        turned += fabs(n.mRotation) >= 20.0;
    }
    return turned >= 8 ? "" : Fmt("only %.0f numbers turned by 20 degrees or more", turned);
}

// Splits the picture into three columns and two rows and counts the centres in each. In a 1200 x
// 800 picture a centre at 900, 500 gives column 2 and row 1, so cell 5.
std::string Sixths(const Level& level)
{
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (const Number& n : level.mNumbers)
    {
        // The min keeps a centre lying exactly on the right or bottom edge in the last cell
        // instead of one past the array.
        int sx = std::min(2, (int)(n.mCx * 3 / level.mPicture.mWidth));
        int sy = std::min(1, (int)(n.mCy * 2 / level.mPicture.mHeight));
        ++counts[sy * 3 + sx];
    }
    for (int s = 0; s < 6; ++s)
        if (counts[s] < 3)
            return Fmt("sixth %.0f holds %.0f numbers", s, counts[s]);
    return "";
}

// At the smallest zoom each number is on screen inside the search rectangle; at the largest zoom the
// picture can be moved (within its clamp box) so the whole number lies inside the search rectangle.
std::string Reach(const Level& level)
{
    const Params& p = level.mParams;
    if (p.mScaleMax <= p.mScaleMin || p.mSceneW <= 0)
        return "params missing";
    double w = level.mPicture.mWidth, h = level.mPicture.mHeight;
    // The scene size must match the picture, since the limits of movement below are computed from
    // it.
    if (w * p.mScaleMin > 1024 || h * p.mScaleMin > 768 || p.mSceneW != w || p.mSceneH != h)
        return "the smallest zoom does not show the whole picture";
    const double* r = p.mRect;
    for (const Number& n : level.mNumbers)
    {
        // The picture scales about its own centre, which sits at the centre point at the smallest
        // zoom, so offsets are taken from the middle of the picture.
        double sx = p.mCentreX + (n.mCx - w / 2) * p.mScaleMin, sy = p.mCentreY + (n.mCy - h / 2) * p.mScaleMin;
        if (sx < r[0] || sy < r[1] || sx > r[0] + r[2] || sy > r[1] + r[3])
            return Fmt("number %.0f is outside the search rectangle at the smallest zoom", n.mValue);
        double s = p.mScaleMax;
        // How far the picture's centre may move each way: half of what the zoom adds to its size.
        // A scene 2048 wide zoomed from 0.5 to 1 gives 512.
        double hx = (s - p.mScaleMin) * p.mSceneW / 2, hy = (s - p.mScaleMin) * p.mSceneH / 2;
        double left = (n.mX0 - w / 2) * s, right = (n.mX0 + n.mW - w / 2) * s;
        double top = (n.mY0 - h / 2) * s, bottom = (n.mY0 + n.mH - h / 2) * s;
        // The range of centre positions that meets both the clamp box and the rectangle. With that
        // scene, a centre at 512, a rectangle from 0 to 1024 and a number over x 0 to 100, left is
        // -1024 and both ends come out at 1024: one position is left, which is enough.
        double xLo = std::max(p.mCentreX - hx, r[0] - left), xHi = std::min(p.mCentreX + hx, r[0] + r[2] - right);
        double yLo = std::max(p.mCentreY - hy, r[1] - top), yHi = std::min(p.mCentreY + hy, r[1] + r[3] - bottom);
        if (xLo > xHi || yLo > yHi)
            return Fmt("number %.0f cannot be brought inside the search rectangle", n.mValue);
    }
    return "";
}

// Records in each picture pixel which number painted it. Zero means free, so this relies on number
// values that are not zero.
std::string Overlaps(const Level& level)
{
    std::vector<int> owner((size_t)level.mPicture.mWidth * level.mPicture.mHeight, 0);
    for (const Number& n : level.mNumbers)
        for (int y = 0; y < n.mH; ++y)
            for (int x = 0; x < n.mW; ++x)
            {
                if (!n.mPainted[(size_t)y * n.mW + x])
                    continue;
                int px = n.mX0 + x, py = n.mY0 + y;
                if (px < 0 || py < 0 || px >= level.mPicture.mWidth || py >= level.mPicture.mHeight)
                    return Fmt("number %.0f leaves the picture", n.mValue);
                int& cell = owner[(size_t)py * level.mPicture.mWidth + px];
                // A number visits each of its pixels once, so a filled cell belongs to an earlier
                // number.
                if (cell)
                    return Fmt("numbers %.0f and %.0f overlap", cell, n.mValue);
                cell = n.mValue;
            }
    return "";
}

// Each number object's mask sprite, placed as the scene file places it, against the painted pixels.
std::string Masks(const Level& level)
{
    TiXmlElement* root = level.mScene.RootElement();
    TiXmlElement* navigator = Child(root, "navigator");
    TiXmlElement* top = Child(navigator, "picture_top");
    // The picture's own position is the origin: subtracting it from an object's position gives
    // picture pixels.
    double ox = 0, oy = 0;
    if (!ReadPoint(top, "p", &ox, &oy))
        return "the picture has no position";
    // The number objects' frames come from the mask list named in the scene's resources.
    std::string maskList;
    TiXmlElement* resources = root->FirstChildElement("scene_resource");
    // The mask list is recognised by type "m" on its first texture, not by its name. Should
    // several match, the last one is used.
    for (TiXmlElement* r = resources ? resources->FirstChildElement("resources") : nullptr; r;
         r = r->NextSiblingElement("resources"))
    {
        TiXmlDocument list((BuildTree() + "/assets/resource_win/" + r->Attribute("id")).c_str());
        if (!list.LoadFile())
            continue;
        TiXmlElement* texture = list.RootElement()->FirstChildElement("textures")->FirstChildElement("texture");
        if (texture->Attribute("type_load") && std::string(texture->Attribute("type_load")) == "m")
            maskList = r->Attribute("id");
    }
    if (maskList.empty())
        return "no mask-only texture list";
    // Loaded again because the document in the loop is gone after each pass. It parsed there, so
    // the result is not checked here.
    TiXmlDocument list((BuildTree() + "/assets/resource_win/" + maskList).c_str());
    list.LoadFile();
    TiXmlElement* texture = list.RootElement()->FirstChildElement("textures")->FirstChildElement("texture");
    int atlas = 0;
    texture->QueryIntAttribute("id", &atlas);
    Rgb maskImage;
    std::vector<uint8_t> alpha;
    if (!DecodeImage(BuildTree() + "/" + texture->Attribute("file"), &maskImage, &alpha))
        return "the mask image does not decode";
    // Any alpha above zero counts as mask. There is no range check, so coordinates must come from
    // inside a frame.
    auto opaque = [&](int x, int y) { return alpha[(size_t)y * maskImage.mWidth + x] != 0; };
    // The order in the file matters: a frame's position in this list is the index stored in the
    // low half of a frame id.
    std::vector<MaskFrame> frames;
    for (TiXmlElement* image = list.RootElement()->FirstChildElement("images")->FirstChildElement("image"); image;
         image = image->NextSiblingElement("image"))
    {
        MaskFrame f;
        image->QueryIntAttribute("x", &f.mX);
        image->QueryIntAttribute("y", &f.mY);
        image->QueryIntAttribute("w", &f.mW);
        image->QueryIntAttribute("h", &f.mH);
        image->QueryIntAttribute("px", &f.mPx);
        image->QueryIntAttribute("py", &f.mPy);
        frames.push_back(f);
    }
    for (const Number& n : level.mNumbers)
    {
        TiXmlElement* object = Child(navigator, std::to_string(n.mValue).c_str());
        double px = 0, py = 0;
        int frameId = 0;
        if (!object || !ReadPoint(object, "p", &px, &py) || object->QueryIntAttribute("f", &frameId) != TIXML_SUCCESS)
            return Fmt("number %.0f has no placed object", n.mValue);
        // A frame id holds the atlas id in the high 16 bits and the index in the low 16: atlas 7,
        // frame 3 is 458755. A turned object is refused because the comparison below reads the
        // mask unrotated.
        if ((frameId >> 16) != atlas || (frameId & 0xFFFF) >= (int)frames.size() ||
            (object->Attribute("r") && atof(object->Attribute("r")) != 0.0))
            return Fmt("number %.0f does not show an upright frame of the mask list", n.mValue);
        const MaskFrame& f = frames[frameId & 0xFFFF];
        // Top left of the sprite in picture pixels. An object at 350 with the picture at 100 and a
        // pivot of 12 starts at 238.
        int x0 = (int)lround(px - ox) - f.mPx, y0 = (int)lround(py - oy) - f.mPy;
        // The union starts with all painted pixels, so only mask pixels off the paint add to it.
        // With 1000 painted and 980 in the mask, 950 of them shared, it is 950 / 1030 = 0.92,
        // which passes.
        int both = 0, either = n.mPaintedCount;
        for (int y = 0; y < f.mH; ++y)
            for (int x = 0; x < f.mW; ++x)
            {
                if (!opaque(f.mX + x, f.mY + y))
                    continue;
                if (n.Painted(x0 + x, y0 + y))
                    ++both;
                else
                    ++either;
            }
        // An empty mask on an empty number gives 0 and so fails, without dividing by zero.
        double overlap = either ? (double)both / either : 0.0;
        if (overlap < 0.9)
            return Fmt("number %.0f: mask and paint overlap %.2f of their union", n.mValue, overlap);
        // The manifest's tap point hits the mask, also when a tap at the smallest zoom (two picture
        // pixels per unit) lands one pixel up or left of it.
        int tx = (int)floor(n.mTapX) - x0, ty = (int)floor(n.mTapY) - y0;
        // The two bits of d pick the offsets: 0 is the point itself, 1 one pixel left, 2 one up
        // and 3 both.
        for (int d = 0; d < 4; ++d)
        {
            int u = tx - (d & 1), v = ty - (d >> 1);
            // The frame's bounds come first, as a point outside could otherwise hit a neighbouring
            // sprite in the atlas.
            if (u < 0 || v < 0 || u >= f.mW || v >= f.mH || !opaque(f.mX + u, f.mY + v))
                return Fmt("number %.0f: its tap point (%.1f, %.1f) misses the mask", n.mValue, n.mTapX, n.mTapY);
        }
    }
    return "";
}

// A missing folder gives an empty list, which the test's minimum count then reports.
std::vector<std::string> Manifests()
{
    std::vector<std::string> paths;
    std::string folder = BuildTree() + "/generated/levels";
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                paths.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes levels run and failures appear in the same
    // order each time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Averages equal blocks down to 64 x 40. Rows and columns that do not fill a block are dropped: at
// 1500 rows a block is 37 high and the last 20 are unused. The picture must be at least 64 x 40,
// or the blocks would be empty.
std::vector<uint8_t> Thumbnail(const Rgb& picture)
{
    std::vector<uint8_t> small(64 * 40 * 3);
    int bw = picture.mWidth / 64, bh = picture.mHeight / 40;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c)
            {
                double sum = 0;
                for (int v = 0; v < bh; ++v)
                    for (int u = 0; u < bw; ++u)
                        sum += picture.At(x * bw + u, y * bh + v)[c];
                small[(y * 64 + x) * 3 + c] = (uint8_t)(sum / (bw * bh));
            }
    return small;
}
} // namespace

TEST(GeneratedLevelTests, EveryLevelPassesTheMeasuredChecks)
{
    // The names here only label failures. Each entry is independent, so the order does not affect
    // the results.
    const std::vector<std::pair<const char*, Criterion>> criteria = {
        {"scene objects", SceneObjects},
        {"ring texture", RingTexture},
        {"luminance step", LuminanceStep},
        {"faces", Faces},
        {"heights", Heights},
        {"rotations", Rotations},
        {"sixths", Sixths},
        {"reach", Reach},
        {"overlaps", Overlaps},
        {"masks", Masks},
    };
    std::vector<std::string> manifests = Manifests();
    // Pack 0's theme is part of this tree, so at least its ten levels are there.
    ASSERT_GE(manifests.size(), 10u);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> thumbnails;
    for (const std::string& path : manifests)
    {
        Level level;
        ASSERT_TRUE(LoadLevel(path, &level)) << path;
        SCOPED_TRACE(level.Label());
        // Fatal, because the criteria would dereference a scene that did not load or measure a
        // half-filled picture.
        ASSERT_TRUE(level.mLoadError.empty()) << level.mLoadError;
        ASSERT_EQ(level.mNumbers.size(), 40u);
        for (const auto& criterion : criteria)
        {
            // Failures are only recorded here, so one run reports all failing checks of all
            // levels.
            std::string failure = criterion.second(level);
            EXPECT_TRUE(failure.empty()) << level.Label() << ", " << criterion.first << ": " << failure;
        }
        // Only the small copy is kept; the full picture is released with the level at the end of
        // each pass.
        thumbnails.push_back({level.Label(), Thumbnail(level.mPicture)});
    }
    // No two pictures alike: scaled to 64 x 40 they differ by at least 12 per channel on average.
    for (size_t i = 0; i < thumbnails.size(); ++i)
        for (size_t j = 0; j < i; ++j)
        {
            // Sums over 64 x 40 x 3 = 7680 values, so a pair needs a total difference of at least
            // 92160 to pass.
            double sum = 0;
            for (size_t k = 0; k < thumbnails[i].second.size(); ++k)
                sum += abs((int)thumbnails[i].second[k] - (int)thumbnails[j].second[k]);
            double mean = sum / thumbnails[i].second.size();
            EXPECT_GE(mean, 12.0) << thumbnails[i].first << " and " << thumbnails[j].first << " look alike";
        }
}

// Writes the same level into two separate roots and compares the trees byte for byte, which
// catches output that depends on time, addresses, unseeded randomness or the folder's path.
TEST(GeneratedLevelTests, OneLevelTwiceGivesTheSameBytes)
{
    const GenLevelTheme* theme = GenFindLevelTheme(0);
    ASSERT_NE(theme, nullptr);
    TempFolder first("level_a"), second("level_b");
    std::string folders[2] = {first.Path(), second.Path()};
    for (const std::string& folder : folders)
    {
        ASSERT_FALSE(folder.empty());
        // A new context for each run, so nothing held in it can carry over from the first to the
        // second.
        GenContext context;
        context.mRoot = folder;
        GenImage picture;
        std::vector<GenPaintedNumber> numbers;
        ASSERT_TRUE(GenWriteLevel(context, 0, 3, *theme, &picture, &numbers));
    }
    std::vector<std::string> files = ListFiles(folders[0]);
    // With equal file lists, walking the first folder's list covers the second folder as well.
    ASSERT_EQ(files, ListFiles(folders[1]));
    EXPECT_GE(files.size(), 14u);
    for (const std::string& file : files)
    {
        std::string a, b;
        ASSERT_TRUE(ReadWhole(folders[0] + "/" + file, &a));
        ASSERT_TRUE(ReadWhole(folders[1] + "/" + file, &b));
        // Compared as a bool so that a mismatch prints the file name and not the binary contents.
        EXPECT_TRUE(a == b) << file << " differs between runs";
    }
    for (const std::string& folder : folders)
        fs::remove_all(folder);
}

// Loads the built packs through the game's own catalogue class and compares names and counts with
// the themes, then follows the paths it returns to files on disk.
TEST(GeneratedLevelTests, TheCatalogueReadsEveryGeneratedPack)
{
    GLevelPacksData catalogue;
    catalogue.LoadPacksFrom((BuildTree() + "/assets/resource_win/").c_str(), "1024_");
    int expected = 0;
    for (int pack = 0; pack < kGenLevelPackCount; ++pack)
        expected += GenFindLevelTheme(pack) != nullptr;
    EXPECT_EQ(expected, kGenLevelPackCount) << "every pack has its theme";
    // Fatal, since the loop below relies on the catalogue holding the generated packs.
    ASSERT_EQ(catalogue.mPacks.Count(), expected);
    for (int i = 0; i < catalogue.mPacks.Count(); ++i)
    {
        GLevelPackData& pack = catalogue.mPacks[i];
        // Looked up by the pack's own id, so the catalogue may list packs in any order.
        const GenLevelTheme* theme = GenFindLevelTheme(pack.packId);
        ASSERT_NE(theme, nullptr) << pack.packId;
        EXPECT_STREQ(pack.name.CStr(), theme->mPackName);
        ASSERT_EQ(pack.levels.Count(), 10);
        std::vector<std::string> files = {pack.preview.CStr(), pack.previewBlock.CStr()};
        for (int l = 0; l < 10; ++l)
        {
            GLevelData& level = pack.levels[l];
            EXPECT_STREQ(level.name.CStr(), theme->mLevelNames[l]);
            for (const IGString* path : {&level.sxm, &level.preview, &level.previewLocked, &level.previewCompleted})
                files.push_back(path->CStr());
        }
        for (const std::string& file : files)
        {
            EXPECT_TRUE(fs::exists(file)) << file;
            // Only .rxm files are opened as lists; for the others it is enough that they exist.
            // The length test comes first because substr would throw on a shorter name.
            if (file.size() < 4 || file.substr(file.size() - 4) != ".rxm")
                continue;
            // A preview list names its frame id on its first image: the list's atlas id, frame 0.
            TiXmlDocument list(file.c_str());
            ASSERT_TRUE(list.LoadFile()) << file;
            // The defaults differ on purpose in effect: if both attributes are missing, -2 does
            // not equal -1 shifted by 16 bits, so the check fails.
            int atlas = -1, frame = -2;
            list.RootElement()
                ->FirstChildElement("textures")
                ->FirstChildElement("texture")
                ->QueryIntAttribute("id", &atlas);
            list.RootElement()->FirstChildElement("images")->FirstChildElement("image")->QueryIntAttribute("id",
                                                                                                           &frame);
            // Frame 0 leaves the low 16 bits empty, so atlas 7 expects 458752.
            EXPECT_EQ(frame, atlas << 16) << file;
        }
    }
}
