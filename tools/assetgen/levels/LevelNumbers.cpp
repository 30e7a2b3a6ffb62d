// The number placer: forty numbers painted into a level picture, each on a textured spot, in a colour a
// small luminance step away from its surroundings, spread over a grid of cells so every part of the
// picture holds some, and never touching another.
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FontFaces.h"
#include "tools/assetgen/levels/LevelGenerator.h"

namespace
{
// One drawable style: a font file plus the slant and width that NumberPath applies to its outline.
// Several styles share a file, so mName, not mFile, is what identifies the style in the finished
// GenPaintedNumber.
struct Face
{
    const char* mFile;
    const char* mName;
    // With 0.21 and a number 100 pixels high, the top edge moves 10.5 right and the bottom edge
    // 10.5 left, because heights are taken from the ink centre.
    double mSkew;     // x shift per unit of height upward (synthetic oblique)
    double mCondense; // horizontal scale (synthetic condensed)
};

// Debian's core DejaVu faces with oblique and condensed variants drawn through the text matrix.
const Face kFaces[] = {
    {"DejaVuSans.ttf", "DejaVu Sans", 0.0, 1.0},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans Bold", 0.0, 1.0},
    {"DejaVuSans.ttf", "DejaVu Sans Oblique", 0.21, 1.0},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans Bold Oblique", 0.21, 1.0},
    {"DejaVuSans.ttf", "DejaVu Sans Condensed", 0.0, 0.8},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans Condensed Bold", 0.0, 0.8},
    {"DejaVuSerif.ttf", "DejaVu Serif", 0.0, 1.0},
    {"DejaVuSerif-Bold.ttf", "DejaVu Serif Bold", 0.0, 1.0},
    {"DejaVuSerif.ttf", "DejaVu Serif Italic", 0.2, 1.0},
    {"DejaVuSerif-Bold.ttf", "DejaVu Serif Bold Italic", 0.2, 1.0},
    {"DejaVuSansMono.ttf", "DejaVu Sans Mono", 0.0, 1.0},
    {"DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono Bold", 0.0, 1.0},
    {"DejaVuSansMono.ttf", "DejaVu Sans Mono Oblique", 0.2, 1.0},
    {"DejaVuSerif-Bold.ttf", "DejaVu Serif Condensed Bold", 0.0, 0.82},
};
// Follows the table, so a new row joins the deck in GenPlaceNumbers without further changes.
const int kFaceCount = sizeof(kFaces) / sizeof(kFaces[0]);

const int kEdgeMargin = 36;            // picture pixels kept free along the edges
const int kGap = 4;                    // free pixels between two numbers
const double kMinRingDeviation = 15.0; // placement demands more than the measured checks (JPEG smooths)
// The accepted size of the luminance step between number and ring. Try aims inside these limits,
// so small misses still pass: 12 to 21 for numbers up to 60 high, 12 to 15 above that.
const double kMinShift = 10.0, kMaxShift = 25.0;

// Rec. 601 weights on the first three bytes, giving 0..255. Composite, PaintedMean and Try repeat
// the same weights on doubles; they must stay equal, since their results are compared with ring
// means measured here.
inline double Luma(const uint8_t* p)
{
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Rounds to nearest, clamps and packs as 0xRRGGBB: (127.5, 300, -4) becomes 0x80FF00.
unsigned Rgb(double r, double g, double b)
{
    auto c = [](double v) { return (unsigned)std::min(255.0, std::max(0.0, floor(v + 0.5))); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// A candidate's shape: its outline path in picture coordinates and its coverage on a local box.
struct Shape
{
    std::vector<std::vector<double>> mContours;
    // The box in picture pixels. The coverage arrays below are row by row over it, so picture
    // pixel (px, py) is index (py - mY0) * mW + (px - mX0).
    int mX0 = 0, mY0 = 0, mW = 0, mH = 0;
    std::vector<uint8_t> mFill;    // fill coverage 0..255
    std::vector<uint8_t> mStroke;  // outline coverage 0..255 (empty without outline)
    // This yes-or-no mask, not the soft coverage, decides overlap, the ring, the mean colour and
    // the mask image.
    std::vector<uint8_t> mPainted; // 1 where max(fill, stroke) >= 128
    int mPaintedCount = 0;
};

// The outline is taken once at a fixed size with an identity matrix (so every number of a face shares
// one scaled font) and then moved, turned, slanted and scaled point by point.
cairo_path_t* NumberPath(cairo_t* cr, const Face& face, const char* text, double cx, double cy, double height,
                         double rotation)
{
    // A face that cannot be loaded yields null, which BuildShape turns into a failed attempt.
    // Otherwise the caller owns the returned path and must destroy it.
    cairo_font_face_t* font = GenCairoFace(face.mFile);
    if (!font)
        return nullptr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text, &ink);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    // The flat copy has its curves already broken into lines, so later code meets only move, line
    // and close elements. It must be copied before the context's path is cleared on the next line.
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    cairo_restore(cr);

    // Scales by the real ink height of these digits, not the font size, so `height` means visible
    // pixels: ink 73 high at size 100 and a height of 50 give k = 0.685. The lower bound of 1
    // prevents a division by zero for text without ink.
    double k = height / std::max(1.0, ink.height);
    // The ink centre becomes the origin, so slanting and turning leave it in place and it lands
    // exactly on (cx, cy).
    double icx = ink.x_bearing + ink.width / 2.0, icy = ink.y_bearing + ink.height / 2.0;
    double a = rotation * M_PI / 180.0, ca = cos(a), sa = sin(a);
    // Each element is a header followed by its points, and header.length counts both. A close
    // element has length 1, so the inner loop passes over it.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        for (int j = 1; j < path->data[i].header.length; ++j)
        {
            cairo_path_data_t& point = path->data[i + j];
            double x = (point.point.x - icx) * k, y = (point.point.y - icy) * k;
            // Slant (the top leans right) and condense, then rotate clockwise on screen.
            double sx = face.mCondense * x - face.mSkew * y, sy = y;
            // With y pointing down, this matrix turns clockwise for positive angles: at 90 degrees
            // a point to the right of the centre ends up below it.
            point.point.x = cx + ca * sx - sa * sy;
            point.point.y = cy + sa * sx + ca * sy;
        }
    return path;
}

// Turns one candidate into contours, box and masks without touching the picture, so a rejected
// attempt costs nothing but time. On false the contents of `shape` must not be used.
bool BuildShape(cairo_t* measure, const Face& face, const char* text, double cx, double cy, double height,
                double rotation, double outline, Shape* shape)
{
    cairo_path_t* path = NumberPath(measure, face, text, cx, cy, height, rotation);
    if (!path)
        return false;
    shape->mContours.clear();
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    {
        const cairo_path_data_t& data = path->data[i];
        if (data.header.type == CAIRO_PATH_MOVE_TO)
            shape->mContours.emplace_back();
        if (data.header.type == CAIRO_PATH_MOVE_TO || data.header.type == CAIRO_PATH_LINE_TO)
        {
            double x = path->data[i + 1].point.x, y = path->data[i + 1].point.y;
            if (shape->mContours.empty())
                shape->mContours.emplace_back();
            shape->mContours.back().push_back(x);
            shape->mContours.back().push_back(y);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // Still at the starting values, so the path held no points and there is no box to build.
    if (x1 < x0)
    {
        cairo_path_destroy(path);
        return false;
    }
    // A stroke reaches half its width beyond the contour, so this pad leaves at least two pixels
    // around everything painted. NearShape needs that room to grow within the box. Without an
    // outline, x from 100.3 to 140.6 gives mX0 = 98 and mW = 45.
    int pad = (int)ceil(outline) + 2;
    shape->mX0 = (int)floor(x0) - pad;
    shape->mY0 = (int)floor(y0) - pad;
    shape->mW = (int)ceil(x1) + pad - shape->mX0;
    shape->mH = (int)ceil(y1) + pad - shape->mY0;

    // Rasterises the same path into its own 8-bit alpha surface, once for the fill and once for
    // the outline, so Composite can blend the two separately.
    auto render = [&](bool stroke, std::vector<uint8_t>* out)
    {
        int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, shape->mW);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, shape->mW, shape->mH);
        // Lets the path keep its picture coordinates while drawing into a surface whose first
        // pixel is (mX0, mY0).
        cairo_surface_set_device_offset(surface, -shape->mX0, -shape->mY0);
        cairo_t* cr = cairo_create(surface);
        cairo_append_path(cr, path);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        if (stroke)
        {
            // The line is centred on the contour, so half its width lies inside the digits, where
            // Composite later covers it with the fill.
            cairo_set_line_width(cr, outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        else
            cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const uint8_t* data = cairo_image_surface_get_data(surface);
        out->assign((size_t)shape->mW * shape->mH, 0);
        // Cairo may pad its rows, so the stride can exceed mW; copying row by row drops the
        // padding.
        for (int y = 0; y < shape->mH; ++y)
            std::copy(data + (size_t)y * stride, data + (size_t)y * stride + shape->mW,
                      out->begin() + (size_t)y * shape->mW);
        cairo_surface_destroy(surface);
    };
    render(false, &shape->mFill);
    if (outline > 0)
        render(true, &shape->mStroke);
    else
        shape->mStroke.clear();
    shape->mPainted.assign(shape->mFill.size(), 0);
    shape->mPaintedCount = 0;
    for (size_t i = 0; i < shape->mFill.size(); ++i)
    {
        int c = shape->mFill[i];
        if (!shape->mStroke.empty())
            c = std::max(c, (int)shape->mStroke[i]);
        if (c >= 128)
        {
            shape->mPainted[i] = 1;
            ++shape->mPaintedCount;
        }
    }
    cairo_path_destroy(path);
    // Success promises at least one painted pixel. Try and PaintedMean divide by that count and
    // depend on it.
    return shape->mPaintedCount > 0;
}

// Luminance mean and deviation, and mean colour, of a ring. When mCount is 0 the other values are
// just zeros, so test it first.
struct RingStats
{
    double mMean = 0, mDeviation = 0;
    double mR = 0, mG = 0, mB = 0;
    int mCount = 0;
};

// Pixels near the painted shape (within two pixels) are left out of the ring.
std::vector<uint8_t> NearShape(const Shape& shape)
{
    // Grows the painted mask by a 5 by 5 square, so soft edges and the pixels right beside the
    // digits do not distort the ring's statistics.
    std::vector<uint8_t> near(shape.mPainted.size(), 0);
    for (int y = 0; y < shape.mH; ++y)
        for (int x = 0; x < shape.mW; ++x)
        {
            if (!shape.mPainted[(size_t)y * shape.mW + x])
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    int u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < shape.mW && v < shape.mH)
                        near[(size_t)v * shape.mW + u] = 1;
                }
        }
    return near;
}

// Measures the picture as it is now, before this number is painted but with earlier numbers in it.
// The ring is a rectangle, the box grown by the radius and cut at the picture's edges, and it
// includes open spots inside the box such as the holes of digits.
RingStats MeasureRing(const GenImage& picture, const Shape& shape, double height)
{
    std::vector<uint8_t> near = NearShape(shape);
    int r = GenRingRadius(height);
    int x0 = std::max(0, shape.mX0 - r), y0 = std::max(0, shape.mY0 - r);
    int x1 = std::min(picture.mWidth, shape.mX0 + shape.mW + r);
    int y1 = std::min(picture.mHeight, shape.mY0 + shape.mH + r);
    double sum = 0, sum2 = 0, sr = 0, sg = 0, sb = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            int u = x - shape.mX0, v = y - shape.mY0;
            // Pixels outside the box have no entry in `near` and always count as ring.
            if (u >= 0 && v >= 0 && u < shape.mW && v < shape.mH && near[(size_t)v * shape.mW + u])
                continue;
            const uint8_t* p = picture.Pixel(x, y);
            double l = Luma(p);
            sum += l;
            sum2 += l * l;
            sr += p[0];
            sg += p[1];
            sb += p[2];
            ++count;
        }
    RingStats stats;
    if (count == 0)
        return stats;
    stats.mCount = count;
    stats.mMean = sum / count;
    // Deviation from one pass, as the mean of squares minus the squared mean. On a flat area
    // rounding can make that slightly negative, hence the clamp before the root.
    stats.mDeviation = sqrt(std::max(0.0, sum2 / count - stats.mMean * stats.mMean));
    stats.mR = sr / count;
    stats.mG = sg / count;
    stats.mB = sb / count;
    return stats;
}

// The recipe for colouring one number. Try works it out, PaintedMean previews it and Apply carries
// it out, both through Composite, so preview and result agree apart from grain and rounding.
struct Paint
{
    double mShift = 0;     // added to every channel of the fill
    double mFlatten = 0.5; // how far the fill moves toward the mean colour beneath it
    // Mean colour of the pixels about to be covered, red, green, blue in 0..255, taken before
    // painting.
    double mUnder[3] = {0, 0, 0};
    double mOutline[3] = {0, 0, 0};
};

// The colour of one pixel after painting.
void Composite(const uint8_t* src, const Shape& shape, size_t i, const Paint& paint, double out[3])
{
    double c[3] = {(double)src[0], (double)src[1], (double)src[2]};
    // The outline goes on first and the fill over it, so only the outer part of the line stays
    // visible.
    if (!shape.mStroke.empty())
    {
        double a = shape.mStroke[i] / 255.0;
        for (int k = 0; k < 3; ++k)
            c[k] = c[k] * (1 - a) + paint.mOutline[k] * a;
    }
    // The fill keeps each pixel's own hue and moves its lightness toward the mean beneath, shifted: the
    // number reads as a lighter or darker glaze over the paint.
    double a = shape.mFill[i] / 255.0;
    double l = Luma(src);
    double under = 0.299 * paint.mUnder[0] + 0.587 * paint.mUnder[1] + 0.114 * paint.mUnder[2];
    // The same lift goes to all three channels, which keeps their differences. For l = 100, under
    // = 120, flatten 0.5 and shift -15 it is 50 + 60 - 15 - 100 = -5.
    double lift = l * (1 - paint.mFlatten) + under * paint.mFlatten + paint.mShift - l;
    for (int k = 0; k < 3; ++k)
    {
        // Clamping makes very bright or dark pixels move less than the lift asks, one reason why
        // Try measures the outcome instead of trusting the shift.
        double fill = std::min(255.0, std::max(0.0, src[k] + lift));
        c[k] = c[k] * (1 - a) + fill * a;
    }
    for (int k = 0; k < 3; ++k)
        out[k] = c[k];
}

// Mean luminance and colour of the painted pixels after painting.
double PaintedMean(const GenImage& picture, const Shape& shape, const Paint& paint, unsigned* colour)
{
    // A dry run that leaves the picture alone, so Try can repeat it with different shifts. It
    // reads pixels without bounds checks and needs a shape that has passed Free.
    double sum = 0, rgb[3] = {0, 0, 0};
    int count = 0;
    for (int y = 0; y < shape.mH; ++y)
        for (int x = 0; x < shape.mW; ++x)
        {
            size_t i = (size_t)y * shape.mW + x;
            if (!shape.mPainted[i])
                continue;
            double c[3];
            Composite(picture.Pixel(shape.mX0 + x, shape.mY0 + y), shape, i, paint, c);
            sum += 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            for (int k = 0; k < 3; ++k)
                rgb[k] += c[k];
            ++count;
        }
    if (colour)
        *colour = Rgb(rgb[0] / count, rgb[1] / count, rgb[2] / count);
    return sum / std::max(1, count);
}

// Paints the number; the fill gets the same fine grain as the canvas around it so it does not read
// as a smooth sticker.
void Apply(GenImage& picture, const Shape& shape, const Paint& paint)
{
    for (int y = 0; y < shape.mH; ++y)
        for (int x = 0; x < shape.mW; ++x)
        {
            size_t i = (size_t)y * shape.mW + x;
            // Includes edge pixels below the mask's threshold of 128, so the number blends in
            // softly and changes slightly more pixels than mPainted marks.
            bool touched = shape.mFill[i] > 0 || (!shape.mStroke.empty() && shape.mStroke[i] > 0);
            if (!touched)
                continue;
            int px = shape.mX0 + x, py = shape.mY0 + y;
            uint8_t* p = picture.Pixel(px, py);
            double c[3];
            Composite(p, shape, i, paint, c);
            // Grain comes from a hash of the pixel's position, not from the random stream, so it
            // is repeatable and painting does not disturb later draws.
            uint32_t hash = (uint32_t)px * 73856093u ^ (uint32_t)py * 19349663u;
            hash ^= hash >> 13;
            hash *= 0x5BD1E995u;
            hash ^= hash >> 15;
            // The low four bits give -7.5 to 7.5, hence at most 6.75 levels either way, centred on
            // zero to leave the mean about where it was. Scaling by fill coverage keeps grain off
            // pixels that hold only outline.
            double grain = ((int)(hash & 15) - 7.5) * 0.9 * shape.mFill[i] / 255.0;
            for (int k = 0; k < 3; ++k)
                p[k] = (uint8_t)std::min(255.0, std::max(0.0, floor(c[k] + grain + 0.5)));
        }
}

// Working state for filling one picture: the picture itself, the random stream, the map of
// occupied pixels and a Cairo context for outlines. It refers to the picture, which must outlive
// it, and it releases raw Cairo handles on destruction, so it must not be copied.
struct Placer
{
    GenImage& mPicture;
    GenRandom mRandom;
    std::vector<uint8_t> mTaken; // 1 where a placed number (with its gap) lies
    cairo_surface_t* mMeasureSurface;
    cairo_t* mMeasure;
    // Totals over all numbers tried so far, not just the current one. Attempts where BuildShape
    // fails are not counted.
    int mRejects[3] = {0, 0, 0}; // taken or off the edge, flat ring, colour out of reach

    Placer(GenImage& picture, uint32_t seed)
        : mPicture(picture), mRandom(seed), mTaken((size_t)picture.mWidth * picture.mHeight, 0)
    {
        // Nothing is drawn here; the tiny surface exists because Cairo needs a context to produce
        // text outlines.
        mMeasureSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
        mMeasure = cairo_create(mMeasureSurface);
    }
    ~Placer()
    {
        cairo_destroy(mMeasure);
        cairo_surface_destroy(mMeasureSurface);
    }

    // The margin test covers the whole padded box and must come first: it keeps the index into
    // mTaken in range, and the later pixel loops in Try, PaintedMean and Apply rely on it too.
    bool Free(const Shape& shape) const
    {
        if (shape.mX0 < kEdgeMargin || shape.mY0 < kEdgeMargin ||
            shape.mX0 + shape.mW > mPicture.mWidth - kEdgeMargin ||
            shape.mY0 + shape.mH > mPicture.mHeight - kEdgeMargin)
            return false;
        // Compares painted pixels rather than boxes, so the boxes of two slanted neighbours may
        // overlap.
        for (int y = 0; y < shape.mH; ++y)
            for (int x = 0; x < shape.mW; ++x)
                if (shape.mPainted[(size_t)y * shape.mW + x] &&
                    mTaken[(size_t)(shape.mY0 + y) * mPicture.mWidth + shape.mX0 + x])
                    return false;
        return true;
    }

    // Only the placed number is grown by the gap, while Free tests the bare candidate. A pixel
    // four away is therefore blocked and one five away is allowed, which leaves the four free
    // pixels of kGap.
    void Take(const Shape& shape)
    {
        for (int y = 0; y < shape.mH; ++y)
            for (int x = 0; x < shape.mW; ++x)
            {
                if (!shape.mPainted[(size_t)y * shape.mW + x])
                    continue;
                for (int dy = -kGap; dy <= kGap; ++dy)
                    for (int dx = -kGap; dx <= kGap; ++dx)
                    {
                        int u = shape.mX0 + x + dx, v = shape.mY0 + y + dy;
                        if (u >= 0 && v >= 0 && u < mPicture.mWidth && v < mPicture.mHeight)
                            mTaken[(size_t)v * mPicture.mWidth + u] = 1;
                    }
            }
    }

    // One attempt at number `value` centred near (cx, cy); fills `out` and paints it on success.
    bool Try(int value, double cx, double cy, double height, double rotation, int faceIndex, double minDeviation,
             GenPaintedNumber* out)
    {
        // Tests run from placement to ring to colour, and neither the picture nor `out` changes
        // until all have passed, so a failed attempt leaves only used random draws and a reject
        // count.
        const Face& face = kFaces[faceIndex];
        char text[8];
        snprintf(text, sizeof(text), "%d", value);
        bool outlined = mRandom.Unit() < 0.3;
        // The upper limit grows with height: 1.7 pixels at height 28, and 2.4 from height 56 on.
        double outline = outlined ? mRandom.Range(1.2, std::min(2.4, 1.0 + height / 40.0)) : 0.0;
        Shape shape;
        if (!BuildShape(mMeasure, face, text, cx, cy, height, rotation, outline, &shape))
            return false;
        if (!Free(shape))
        {
            ++mRejects[0];
            return false;
        }
        RingStats ring = MeasureRing(mPicture, shape, height);
        if (ring.mCount == 0 || ring.mDeviation < minDeviation)
        {
            ++mRejects[1];
            return false;
        }

        Paint paint;
        double under[3] = {0, 0, 0};
        int count = 0;
        for (int y = 0; y < shape.mH; ++y)
            for (int x = 0; x < shape.mW; ++x)
                if (shape.mPainted[(size_t)y * shape.mW + x])
                {
                    const uint8_t* p = mPicture.Pixel(shape.mX0 + x, shape.mY0 + y);
                    for (int k = 0; k < 3; ++k)
                        under[k] += p[k];
                    ++count;
                }
        for (int k = 0; k < 3; ++k)
            paint.mUnder[k] = under[k] / count;
        paint.mFlatten = mRandom.Range(0.3, 0.6);
        double sign = mRandom.Unit() < 0.5 ? -1.0 : 1.0;
        // Near white or black there is little room to go further before channels clamp, so the
        // direction is forced back toward the middle.
        if (ring.mMean > 200)
            sign = -1.0;
        else if (ring.mMean < 45)
            sign = 1.0;
        // Large numbers are seen from afar: they take the gentler steps.
        double target = sign * mRandom.Range(kMinShift + 2, height > 60 ? kMinShift + 5 : kMaxShift - 4);
        if (outlined)
        {
            double dark = mRandom.Range(18, 30);
            paint.mOutline[0] = std::max(0.0, ring.mR - dark);
            paint.mOutline[1] = std::max(0.0, ring.mG - dark);
            paint.mOutline[2] = std::max(0.0, ring.mB - dark);
        }
        double underLuma = 0.299 * paint.mUnder[0] + 0.587 * paint.mUnder[1] + 0.114 * paint.mUnder[2];
        // First guess. Flattening keeps the mean beneath, so full coverage would end at under plus
        // shift: ring 120, target 15 and under 110 give a shift of 25.
        paint.mShift = ring.mMean + target - underLuma;
        double achieved = 0;
        // The outline, soft edges and clamping pull the mean off the guess, so each round adds the
        // remaining error to the shift.
        for (int step = 0; step < 4; ++step)
        {
            achieved = PaintedMean(mPicture, shape, paint, nullptr) - ring.mMean;
            paint.mShift += target - achieved;
        }
        // Measured again because the last round changed the shift after its measurement.
        achieved = PaintedMean(mPicture, shape, paint, nullptr) - ring.mMean;
        // Rejects a spot that needs too strong a shift, a step outside the accepted limits, or a
        // number that came out on the wrong side of its ring.
        if (fabs(paint.mShift) > 70 || fabs(achieved) < kMinShift || fabs(achieved) > kMaxShift || achieved * sign < 0)
        {
            ++mRejects[2];
            return false;
        }

        unsigned fillColour = 0;
        // Must run before Apply: it composites over the bare picture, and afterwards it would
        // count the paint twice.
        PaintedMean(mPicture, shape, paint, &fillColour);
        Apply(mPicture, shape, paint);
        // Marks the pixels so that later calls to Free keep away from this number.
        Take(shape);

        out->mNumber = value;
        out->mCentreX = cx;
        out->mCentreY = cy;
        out->mHeight = height;
        out->mRotation = rotation;
        out->mFace = face.mName;
        out->mFill = fillColour;
        out->mRing = Rgb(ring.mR, ring.mG, ring.mB);
        out->mOutline = outlined ? Rgb(paint.mOutline[0], paint.mOutline[1], paint.mOutline[2]) : 0;
        out->mOutlineWidth = outline;
        out->mLuminanceShift = achieved;
        out->mRingDeviation = ring.mDeviation;
        out->mContours = shape.mContours;
        out->mBoxX = shape.mX0;
        out->mBoxY = shape.mY0;
        out->mMask = GenImage(shape.mW, shape.mH, 4);
        for (int y = 0; y < shape.mH; ++y)
            for (int x = 0; x < shape.mW; ++x)
            {
                uint8_t* p = out->mMask.Pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = shape.mPainted[(size_t)y * shape.mW + x] ? 255 : 0;
            }
        // The centre relative to the box, rounded and held inside the mask: cx = 500.6 with mX0 =
        // 470 gives 31.
        out->mPivotX = std::min(shape.mW - 1, std::max(0, (int)floor(cx + 0.5) - shape.mX0));
        out->mPivotY = std::min(shape.mH - 1, std::max(0, (int)floor(cy + 0.5) - shape.mY0));
        return true;
    }
};

// Three draws in ten are kept nearly upright. The wider range contains the narrow one, so a small
// turn can come from either branch.
double PickRotation(GenRandom& random)
{
    double u = random.Unit();
    if (u < 0.3)
        return random.Range(-12, 12);
    return random.Range(-60, 60);
}
} // namespace

// Half the height, rounded, so 60 gives 30. The minimum of 10 matters only below height 19,
// smaller than the placer ever asks for.
int GenRingRadius(double height)
{
    return std::max(10, (int)floor(height * 0.5 + 0.5));
}

// Paints as it goes, so on false the picture may already carry some numbers and the list may be
// partly or wholly filled. A new try needs an unpainted picture.
bool GenPlaceNumbers(GenImage& picture, uint32_t seed, std::vector<GenPaintedNumber>* numbers)
{
    numbers->clear();
    Placer placer(picture, seed);
    // The same stream Try draws from, so adding or removing a draw anywhere changes every later
    // placement for a given seed.
    GenRandom& random = placer.mRandom;

    // One number per cell of an 8 by 5 grid, the values shuffled over the cells.
    const int columns = 8, rows = 5;
    std::vector<int> values;
    for (int n = 1; n <= kGenNumbersPerLevel; ++n)
        values.push_back(n);
    // Fisher-Yates shuffle. There must be as many values as grid cells, 8 * 5 = 40, because the
    // loop below takes values[cell].
    for (int i = (int)values.size() - 1; i > 0; --i)
        std::swap(values[i], values[random.Int(0, i)]);
    // Faces are dealt from a shuffled deck so every level shows most of them.
    std::vector<int> deck;
    // Deals every face once before any repeats and reshuffles when the deck is empty. Retries that
    // change face also use up cards.
    auto nextFace = [&]()
    {
        if (deck.empty())
        {
            for (int f = 0; f < kFaceCount; ++f)
                deck.push_back(f);
            for (int i = (int)deck.size() - 1; i > 0; --i)
                std::swap(deck[i], deck[random.Int(0, i)]);
        }
        int f = deck.back();
        deck.pop_back();
        return f;
    };

    // For the standard picture a cell is 247 by 241.6 pixels: (2048 - 72) / 8 and (1280 - 72) / 5.
    double cellW = (double)(picture.mWidth - 2 * kEdgeMargin) / columns;
    double cellH = (double)(picture.mHeight - 2 * kEdgeMargin) / rows;
    for (int cell = 0; cell < columns * rows; ++cell)
    {
        int value = values[cell];
        int column = cell % columns, row = cell / columns;
        // Sizes from small to large; the first cells make sure both ends of the range appear.
        double height;
        // Cells 0, 13, 26 and 39 are small and 6, 19 and 32 large, which scatters both over rows
        // and columns. Elsewhere the power of 1.3 favours smaller sizes: a draw of 0.5 gives about
        // 58, not 65.
        if (cell % 13 == 0)
            height = random.Range(28, 34);
        else if (cell % 13 == 6)
            height = random.Range(92, 108);
        else
            height = 28 + 74 * pow(random.Unit(), 1.3);
        int face = nextFace();
        GenPaintedNumber placed;
        bool done = false;
        // Demands loosen in stages. A number of height 100 needs deviation 20; from attempt 150 it
        // is 75 high and needs 17.5, from 250 it is 55 high and needs 15.5, and from 300 it needs
        // 13.5. Height never drops below 28.
        for (int attempt = 0; attempt < 400 && !done; ++attempt)
        {
            // Later attempts shrink the number and search the whole picture.
            double h = attempt < 150 ? height : std::max(28.0, height * (attempt < 250 ? 0.75 : 0.55));
            // Large numbers need busier surroundings than small ones.
            double deviation =
                attempt < 300 ? kMinRingDeviation + std::max(0.0, h - 50) * 0.1 : kMinRingDeviation - 1.5;
            double cx, cy;
            if (attempt < 250)
            {
                // Only the centre is tied to the cell; the digits may reach into a neighbouring
                // cell, and Free settles any conflict.
                cx = kEdgeMargin + (column + random.Unit()) * cellW;
                cy = kEdgeMargin + (row + random.Unit()) * cellH;
            }
            else
            {
                cx = random.Range(kEdgeMargin + 60, picture.mWidth - kEdgeMargin - 60);
                cy = random.Range(kEdgeMargin + 60, picture.mHeight - kEdgeMargin - 60);
            }
            // Another face has a different outline, which may fit where the previous one kept
            // failing.
            if (attempt > 0 && attempt % 40 == 0)
                face = nextFace();
            done = placer.Try(value, cx, cy, h, PickRotation(random), face, deviation, &placed);
        }
        // One number without a spot fails the whole picture; there is no backtracking to move
        // earlier ones.
        if (!done)
        {
            GenLog("number %d found no textured free spot (rejected: %d taken, %d flat, %d colour)", value,
                   placer.mRejects[0], placer.mRejects[1], placer.mRejects[2]);
            return false;
        }
        numbers->push_back(placed);
    }
    // Cells were filled in shuffled order; after sorting, number n sits at index n - 1.
    std::sort(numbers->begin(), numbers->end(),
              [](const GenPaintedNumber& a, const GenPaintedNumber& b) { return a.mNumber < b.mNumber; });

    // Every sixth of the picture (three columns, two rows) must hold at least three.
    int sixths[6] = {0, 0, 0, 0, 0, 0};
    for (const GenPaintedNumber& number : *numbers)
    {
        // A centre at x = 1400 gives 2.05, the right third. The limits keep a centre on the far
        // edge from indexing past the array.
        int sx = std::min(2, (int)(number.mCentreX * 3 / picture.mWidth));
        int sy = std::min(1, (int)(number.mCentreY * 2 / picture.mHeight));
        ++sixths[sy * 3 + sx];
    }
    // The grid alone normally spreads the numbers, but attempts from 250 on may leave their cell,
    // so the final spread is counted.
    for (int s = 0; s < 6; ++s)
        if (sixths[s] < 3)
        {
            GenLog("sixth %d of the picture holds only %d numbers", s, sixths[s]);
            return false;
        }
    return true;
}
