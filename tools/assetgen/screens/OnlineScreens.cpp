// The top-25, more-games and share screens: "1024_top_25.sxm" (a tall ruled notepad with a ring
// binding whose 25 rows and title scroll on it, the player's own row on a brass plaque, a brush
// spinner of 16 frames), "1024_more_games.sxm" (the banner carousel in front of an empty gilded
// frame, arrows and the maker's button), "1024_share.sxm" (a parchment window with three buttons),
// their studio desk backdrop, and the local banner list with the maker's games and no images.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/UiKit.h"
#include "tools/assetgen/XmlWriter.h"
#include "tools/assetgen/framework/SceneWriter.h"

namespace
{

// The TrueType names go to the painting helpers, so their words become pixels in the atlas. The
// .fnt paths below go into the scenes as the "font" of text objects instead.
const char* const kSerifBold = "DejaVuSerif-Bold.ttf";
const char* const kSans = "DejaVuSans.ttf";
const char* const kSansBold = "DejaVuSans-Bold.ttf";

const char* const kRowFont = "assets/fonts/28_text.fnt";
const char* const kNameFont = "assets/fonts/24_name_windows.fnt";
const char* const kTitleFont = "assets/fonts/40_name.fnt";
const char* const kSmallFont = "assets/fonts/18_text.fnt";
// Ink on paper and brass: alpha, red, green, blue.
const char* const kInkColour = "255,46,33,24";
const char* const kFadedInk = "255,96,74,52";

// The notepad: its sheet, where the rows start and how far apart they are.
const int kPadWidth = 580;
// Taller than the 768 px screen, so the pad has to move to show every row. The last rule lies at
// 177 + 25 × 38 = 1127, which leaves 59 px of blank sheet below it.
const int kPadHeight = 1190;
const int kPadBinding = 64; // rings and strip above the sheet's top edge
// Row 0 fills the band from 177 to 215, half a row step either side of this centre.
const int kFirstRowY = 196; // centre of row 0, from the pad's top
// Used both for the painted rules and for the row texts, so a change here moves the two together.
const int kRowStep = 38;
const int kRowCount = 25;
// Where the pad's parent sits: at rest (y 277) the pad's top lies at 74.
const double kAnchorX = 512;
// With the pad at its lower border, y -290, its top lies at -493 and row 24 at 1108 - 493 = 615,
// clear above the plaque that starts at 692.
const double kAnchorY = -203;

// Banner size of the large layout (the banners manager's slot size).
const int kBannerWidth = 510;
// The empty frame is painted 60 px larger each way, 570 × 410. Its 26 px border leaves an opening
// of 518 × 358, so a full-size banner has 4 px of linen showing on each side.
const int kBannerHeight = 350;

// The studio desk seen from above: broad walnut boards with grain and knots, a lamp's warm pool
// of light, a few drops of paint, a vignette.
GenImage PaintDesk(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    const int boards = 6;
    double boardHeight = (double)height / boards;
    for (int i = 0; i < boards; ++i)
    {
        double y = i * boardHeight;
        unsigned tone = GenMix(kWoodDark, kWood, random.Range(0.2, 0.6));
        cairo_pattern_t* wood = cairo_pattern_create_linear(0, y, 0, y + boardHeight);
        GenAddStop(wood, 0.0, GenShade(tone, -0.15));
        GenAddStop(wood, 0.5, tone);
        GenAddStop(wood, 1.0, GenShade(tone, -0.2));
        // The extra pixel closes any gap when the board height is fractional, and the next board
        // paints over it. At 768 px the boards are exactly 128 px high.
        cairo_rectangle(cr, 0, y, width, boardHeight + 1);
        cairo_set_source(cr, wood);
        cairo_fill(cr);
        cairo_pattern_destroy(wood);
        for (int g = 0; g < 18; ++g)
        {
            double gy = y + random.Range(4, boardHeight - 4);
            double wave = random.Range(1.5, 5);
            double phase = random.Range(0, 6.28);
            cairo_move_to(cr, 0, gy);
            // One wave is about 698 px long (2π / 0.009), so straight pieces of 20 px still look
            // like a smooth curve.
            for (int x = 0; x <= width; x += 20)
                cairo_line_to(cr, x, gy + wave * sin(phase + x * 0.009));
            bool light = random.Unit() < 0.5;
            GenSetColour(cr, light ? kWoodLight : GenShade(kWoodDark, -0.35), random.Range(0.07, 0.18));
            cairo_set_line_width(cr, random.Range(0.8, 2.4));
            cairo_stroke(cr);
        }
        // A knot or two.
        for (int k = 0; k < 2; ++k)
        {
            double kx = random.Range(40, width - 40), ky = y + random.Range(20, boardHeight - 20);
            for (int r = 0; r < 4; ++r)
            {
                // The ring is traced in a stretched space, then the matrix is restored before the
                // stroke. The path stays an ellipse 3.2 times as wide as it is high, while the pen
                // keeps an even width.
                cairo_save(cr);
                cairo_translate(cr, kx, ky);
                cairo_scale(cr, 3.2, 1.0);
                cairo_arc(cr, 0, 0, 3 + r * 3.5, 0, 2 * M_PI);
                cairo_restore(cr);
                GenSetColour(cr, GenShade(kWoodDark, -0.4), 0.25 - r * 0.05);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
        // The seam is drawn on the board's own top edge after its fill and grain. On the bottom
        // edge, the next board's fill would cover half of it.
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, width, y + 0.5);
        GenSetColour(cr, 0x1E120A, 0.75);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Paint drops near the corners.
    const unsigned drops[4] = {kTeal, 0xC0392B, kBrassLight, 0x3F8F3A};
    for (int i = 0; i < 4; ++i)
    {
        // Odd drops go to the right side and even ones to the left; the first two lie low on the
        // desk and the last two high, which gives one per corner.
        double dx = i % 2 ? width - random.Range(40, 120) : random.Range(40, 120);
        double dy = i < 2 ? random.Range(560, 720) : random.Range(60, 200);
        cairo_arc(cr, dx, dy, random.Range(5, 11), 0, 2 * M_PI);
        GenSetColour(cr, drops[i], 0.55);
        cairo_fill(cr);
    }
    // The inner circle sits higher than the outer one (35% against 45% of the height), so the
    // light is brightest above the middle and trails off downward.
    cairo_pattern_t* lamp =
        cairo_pattern_create_radial(width * 0.5, height * 0.35, 30, width * 0.5, height * 0.45, width * 0.7);
    GenAddStop(lamp, 0.0, 0xFFE2A8, 0.28);
    GenAddStop(lamp, 0.6, 0xF3C98B, 0.08);
    GenAddStop(lamp, 1.0, 0xF3C98B, 0.0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, lamp);
    cairo_fill(cr);
    cairo_pattern_destroy(lamp);
    // The vignette comes after the lamp so that it darkens the lamp's outer light too. The noise
    // works on the finished image, so it has to wait for End().
    GenVignette(cr, width, height, 0.3, 0.7, 0x0A0604, 0.72);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.03);
    return image;
}

// The notepad: a cream sheet with ruled lines and a red margin, sheets stacked under it, a dark
// binding strip at the top with brass rings, the column heads printed in faded ink.
GenImage PaintNotepad(GenRandom& random)
{
    const int margin = 16; // room for the shadow
    // The margin is added on both sides but only once in height, at the bottom. The top gets none
    // because the pad's y is measured from the picture's first pixel row; the result is 612 ×
    // 1206.
    int width = kPadWidth + 2 * margin, height = kPadHeight + margin;
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // The sheet starts at 28.8, hidden behind the binding strip that reaches down to 52, and ends
    // at 1186, 4 px short of the pad height.
    double x0 = margin, y0 = kPadBinding * 0.45, w = kPadWidth, h = kPadHeight - y0 - 4;
    // Sheets under the top sheet, each a little offset.
    for (int s = 3; s >= 1; --s)
    {
        cairo_rectangle(cr, x0 + s * 2.5, y0 + s * 3, w, h);
        // Only the lowest sheet casts the shadow. It is drawn while the rectangle is still the
        // current path and before the fill, so the sheet covers the part of the shadow beneath
        // itself.
        if (s == 3)
            GenSoftShadow(cr, 3, 6, 8, 0.5);
        GenSetColour(cr, GenShade(kParchmentMid, -0.05 * s));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x0, y0, w, h);
    // The gradient runs across the sheet, so both edges look a little darker than the middle.
    cairo_pattern_t* paper = cairo_pattern_create_linear(x0, 0, x0 + w, 0);
    GenAddStop(paper, 0.0, 0xF6ECD2);
    GenAddStop(paper, 0.5, 0xFBF3DF);
    GenAddStop(paper, 1.0, 0xF1E3C2);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    // Age spots and fibres.
    for (int i = 0; i < 60; ++i)
    {
        cairo_arc(cr, x0 + random.Range(0, w), y0 + random.Range(0, h), random.Range(2, 9), 0, 2 * M_PI);
        GenSetColour(cr, kParchmentDark, random.Range(0.03, 0.08));
        cairo_fill(cr);
    }
    // Ruled lines under every row, the header line heavier, and the margin line.
    double rowTop = kFirstRowY - kRowStep / 2.0;
    // The loop includes kRowCount because 25 rows need 26 lines: row r lies between line r and
    // line r + 1.
    for (int r = 0; r <= kRowCount; ++r)
    {
        double ly = rowTop + r * kRowStep + 0.5;
        cairo_move_to(cr, x0 + 8, ly);
        cairo_line_to(cr, x0 + w - 8, ly);
        GenSetColour(cr, 0x6E8FA8, r == 0 ? 0.75 : 0.45);
        cairo_set_line_width(cr, r == 0 ? 2.0 : 1.1);
        cairo_stroke(cr);
    }
    // The red line falls between the columns: the row number boxes end 70 px from the sheet's left
    // edge and the name boxes start at 90.
    cairo_move_to(cr, x0 + 74.5, y0 + 40);
    cairo_line_to(cr, x0 + 74.5, y0 + h - 6);
    GenSetColour(cr, 0xB5493A, 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Column heads.
    double headY = rowTop - 20;
    // The heads lie at y 157, between the title text, which ends at 128, and the first rule at
    // 177. "Rank" is centred on 40, the same x as the row numbers in WriteTop25.
    GenSolidText(cr, kSerifBold, 17, "Rank", x0 + 40, headY, kInk, 0.7);
    GenSolidText(cr, kSerifBold, 17, "Player", x0 + 190, headY, kInk, 0.7);
    GenSolidText(cr, kSerifBold, 17, "Score", x0 + w - 80, headY, kInk, 0.7);
    // Binding strip and rings.
    GenRoundedRect(cr, x0 - 6, 4, w + 12, kPadBinding * 0.75, 8);
    GenSoftShadow(cr, 0, 4, 4, 0.5);
    cairo_pattern_t* leather = cairo_pattern_create_linear(0, 4, 0, 4 + kPadBinding * 0.75);
    GenAddStop(leather, 0.0, 0x6B4226);
    GenAddStop(leather, 0.5, 0x4A2C18);
    GenAddStop(leather, 1.0, 0x2E1A0E);
    cairo_set_source(cr, leather);
    cairo_fill(cr);
    cairo_pattern_destroy(leather);
    for (int i = 0; i < 12; ++i)
    {
        // Twelve rings make eleven gaps, hence the division by 11. The first ring stands 30 px
        // from the left edge and the last 30 px from the right, about 47 px apart.
        double rx = x0 + 30 + i * (w - 60) / 11.0;
        double ry = kPadBinding * 0.6;
        cairo_arc(cr, rx, ry + 8, 5, 0, 2 * M_PI);
        GenSetColour(cr, 0x1A0F08, 0.8);
        cairo_fill(cr);
        // As with the knots, the matrix is restored before the stroke so that the narrow ring gets
        // a wire of even thickness. The arc sweeps 252° and leaves its gap at the lower left, by
        // the hole.
        cairo_save(cr);
        cairo_translate(cr, rx, ry);
        cairo_scale(cr, 0.55, 1.0);
        cairo_arc(cr, 0, 0, 14, M_PI * 1.05, M_PI * 2.0 + M_PI * 0.45);
        cairo_restore(cr);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        GenSetColour(cr, kBrassDark);
        // The path is kept so that the thin bright stroke follows the same curve and reads as a
        // highlight on the dark wire.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.2);
        GenSetColour(cr, 0xF3D98A);
        cairo_stroke(cr);
    }
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.02);
    return image;
}

// A brass plaque with screws, for the own row and the screens' captions.
GenImage PaintPlaque(int width, int height)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // This one path serves the shadow, the brass fill and the outline in turn, so the first two
    // calls must leave it in place. The insets keep room for the shadow inside the picture.
    GenRoundedRect(cr, 6, 4, width - 12, height - 12, 10);
    GenSoftShadow(cr, 0, 4, 4, 0.55);
    GenFillBrass(cr, 4, height - 12, 0.0);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GenRoundedRect(cr, 14, 10, width - 28, height - 24, 6);
    GenSetColour(cr, 0xFFF0C0, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int side = 0; side < 2; ++side)
    {
        // The centre for both screws: 24 px in from the left end for side 0, and from the right
        // end for side 1.
        double cx = side ? width - 24 : 24, cy = (height - 8) / 2.0;
        cairo_arc(cr, cx, cy, 4.5, 0, 2 * M_PI);
        GenSetColour(cr, kBrassDark);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 3, cy - 3);
        cairo_line_to(cr, cx + 3, cy + 3);
        GenSetColour(cr, 0xFFF0C0, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    return canvas.End();
}

// A labelled plate button; "down" is one shade darker, 2 px lower, with a smaller shadow.
GenImage PaintLabelButton(int width, int height, const char* label, bool brass, bool down)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // Despite its name, the value is added to y, so it pushes the plate down. The picture size
    // stays the same in both states, so swapping the frames moves the plate and not the button's
    // place.
    double lift = down ? 2 : 0;
    // The corner radius follows the height: a 76 px button has a plate 62 px high and a radius of
    // about 26.
    GenRoundedRect(cr, 6, 4 + lift, width - 12, height - 14, (height - 14) / 2.4);
    GenSoftShadow(cr, 0, down ? 2 : 5, down ? 2 : 4, 0.55);
    double shade = down ? -0.12 : 0.0;
    if (brass)
    {
        // The brass shading starts at the plate's own top, so it has to move with the plate when
        // pressed.
        GenFillBrass(cr, 4 + lift, height - 14, shade);
    }
    else
    {
        cairo_pattern_t* paper = cairo_pattern_create_linear(0, 4 + lift, 0, height - 10 + lift);
        GenAddStop(paper, 0.0, GenShade(0xFBF3DF, shade));
        GenAddStop(paper, 1.0, GenShade(kParchmentMid, shade));
        cairo_set_source(cr, paper);
        // The fill must keep the path, because the outline below strokes it whichever branch ran.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(paper);
    }
    GenSetColour(cr, brass ? kBrassDark : GenShade(kParchmentDark, -0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GenSolidText(cr, kSansBold, height * 0.34, label, width / 2.0, (height - 10) / 2.0 + lift, kInk);
    return canvas.End();
}

// One frame of the busy spinner: a brass disc with a brush stroke turned by step × 22.5°.
GenImage PaintSpinner(int size, int step)
{
    GenCanvas canvas(size, size);
    cairo_t* cr = canvas.mCairo;
    double c = size / 2.0;
    cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
    GenSoftShadow(cr, 0, 2, 2, 0.5);
    GenFillBrass(cr, 4, size - 8, 0.0);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Sixteen steps make one full turn, so step 16 would repeat step 0 and the frames can loop
    // without a jump. Positive angles turn clockwise here because y points down.
    double angle = step * M_PI / 8.0;
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // The disc is painted before the rotation, so its shading stays still from frame to frame and
    // only the brush and its trail turn.
    cairo_rotate(cr, angle);
    // The trailing stroke of paint, fading behind the brush.
    for (int t = 0; t < 6; ++t)
    {
        // Each piece spans 0.22 radians further back against the turn. Six of them make a tail of
        // about 76°, going from 0.9 to 0.2 in opacity and from 5.5 to 2.5 px in width.
        cairo_arc(cr, 0, 0, c * 0.52, -M_PI / 2 - (t + 1) * 0.22, -M_PI / 2 - t * 0.22);
        GenSetColour(cr, kTeal, 0.9 - t * 0.14);
        cairo_set_line_width(cr, 5.5 - t * 0.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The brush: handle toward the centre, tip on the circle.
    cairo_move_to(cr, 0, -c * 0.1);
    cairo_line_to(cr, 0, -c * 0.42);
    GenSetColour(cr, 0x5A3A22);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The tip lies at the same radius as the trail, 0.52 of the half size, and is drawn last so
    // that it covers the trail's round end.
    cairo_arc(cr, 0, -c * 0.52, 4.2, 0, 2 * M_PI);
    GenSetColour(cr, kTeal);
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.End();
}

// An empty gilded frame with a bare linen canvas: where the banners stand.
GenImage PaintEmptyFrame(int width, int height, GenRandom& random)
{
    GenCanvas canvas(width, height);
    cairo_t* cr = canvas.mCairo;
    // The gold starts 10 px in from the picture's edge, so the visible moulding is 16 px wide; the
    // 10 px around it are for the shadow.
    const double border = 26;
    cairo_rectangle(cr, 10, 10, width - 20, height - 20);
    GenSoftShadow(cr, 4, 8, 8, 0.55);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, width, height);
    GenAddStop(gold, 0.0, 0xF3D98A);
    GenAddStop(gold, 0.35, kBrassLight);
    GenAddStop(gold, 0.7, kBrass);
    GenAddStop(gold, 1.0, kBrassDark);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_rectangle(cr, 12, 12, width - 24, height - 24);
    GenSetColour(cr, kBrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    double x0 = border, y0 = border, w = width - 2 * border, h = height - 2 * border;
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_pattern_t* linen = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    GenAddStop(linen, 0.0, 0xEFE4CC);
    GenAddStop(linen, 1.0, 0xDCCBA6);
    cairo_set_source(cr, linen);
    cairo_fill(cr);
    cairo_pattern_destroy(linen);
    // Canvas weave.
    for (double y = y0; y < y0 + h; y += 3)
    {
        cairo_move_to(cr, x0, y + 0.5);
        cairo_line_to(cr, x0 + w, y + 0.5);
    }
    GenSetColour(cr, 0x8C7A58, 0.08);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The vertical threads are a second stroke that reuses the line width of 1 set above. Where
    // the two translucent strokes cross they add up, which gives the woven look.
    for (double x = x0; x < x0 + w; x += 3)
    {
        cairo_move_to(cr, x + 0.5, y0);
        cairo_line_to(cr, x + 0.5, y0 + h);
    }
    GenSetColour(cr, 0x8C7A58, 0.06);
    cairo_stroke(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    GenSetColour(cr, 0x5A3A22, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A faint pencil sketch of an easel and palette, waiting for paint.
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    GenSetColour(cr, 0x6A5A44, 0.28);
    cairo_set_line_width(cr, 2);
    cairo_save(cr);
    cairo_scale(cr, 1.4, 1.0);
    cairo_arc(cr, 0, 0, 48, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i)
    {
        // The angles run from -2.4 to -0.6 radians, which spreads the five small circles along the
        // upper edge of the palette.
        double a = -2.4 + i * 0.45;
        cairo_arc(cr, cos(a) * 44, sin(a) * 26, 7, 0, 2 * M_PI);
        // Each circle is stroked before the next is begun. Stroking clears the path; otherwise
        // cairo would join one arc to the next with a straight line.
        cairo_stroke(cr);
    }
    cairo_arc(cr, 30, 14, 9, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_restore(cr);
    GenImage image = canvas.End();
    GenAddNoise(image, random, 0.03);
    return image;
}

// Serif lettering in gold over a dark outline with a soft shadow.
struct Frames
{
    // These are the numbers returned as each picture is added to its atlas. WriteAtlases fills
    // them in, and the scene writers then receive the struct as const.
    int mDesk = 0;
    int mNotepad = 0, mPlaque = 0, mSpinner = 0, mLocal = 0, mGlobal = 0;
    int mTolUp = 0, mTolDown = 0, mFacebookUp = 0, mFacebookDown = 0, mMailUp = 0, mMailDown = 0;
    int mEmptyFrame = 0, mMoreTitle = 0, mTopTitle = 0, mTopTitle2 = 0;
    // From the interface kit.
    int mBackUp = 8, mBackDown = 9, mNextUp = 10, mNextDown = 11, mPrevUp = 12, mPrevDown = 13;
    // The preset kit numbers are fallbacks: each one stands when the kit's list cannot be opened
    // or does not contain the name. They have to follow the kit's frame order to be of use.
    int mCloseUp = 18, mCloseDown = 19, mPanel = 20, mDarkness = 21;
    // Atlas ids are kept apart from the frame numbers; GenFrameId joins the two where a scene
    // refers to a picture.
    int mDeskAtlas = 0, mAtlas = 0, mKitAtlas = 0;
};

// Frame indices of the interface kit, read from its written list (names in frame order).
void ReadKitFrames(const GenContext& context, Frames& frames)
{
    // The kit's list is read from disk, so it must have been written before this runs to have any
    // effect.
    std::ifstream file(context.Path("assets/resource_win/1024_ui_kit.rxm"));
    if (!file)
        return;
    std::stringstream text;
    text << file.rdbuf();
    std::string list = text.str();
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = list.find("<image name=\"", at)) != std::string::npos)
    {
        // 13 is the length of the text just found, so this steps to the first letter of the name.
        // Changing the search text means changing this number too.
        at += 13;
        size_t end = list.find('"', at);
        names.push_back(list.substr(at, end - at));
    }
    // A name's position in the list is its frame number. The first match wins if a name occurs
    // twice, and an unknown name returns the fallback, which is the field's present value.
    auto index = [&](const char* name, int fallback)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return (int)i;
        return fallback;
    };
    frames.mBackUp = index("round_back_up", frames.mBackUp);
    frames.mBackDown = index("round_back_down", frames.mBackDown);
    frames.mNextUp = index("round_next_up", frames.mNextUp);
    frames.mNextDown = index("round_next_down", frames.mNextDown);
    frames.mPrevUp = index("round_prev_up", frames.mPrevUp);
    frames.mPrevDown = index("round_prev_down", frames.mPrevDown);
    frames.mCloseUp = index("round_close_up", frames.mCloseUp);
    frames.mCloseDown = index("round_close_down", frames.mCloseDown);
    frames.mPanel = index("panel", frames.mPanel);
    frames.mDarkness = index("darkness", frames.mDarkness);
}

bool WriteAtlases(const GenContext& context, Frames& frames)
{
    // One generator serves the desk, the notepad and the empty frame in turn. An extra draw in an
    // earlier painter therefore changes the look of the later ones.
    GenRandom random = context.Random(0x70925);
    AtlasBuilder desk("online_desk");
    // The desk is alone in its atlas, so there is no neighbour to keep at a distance. It is opaque
    // from edge to edge and can be stored as JPEG, which has no alpha, while the other pictures
    // need PNG.
    desk.mPadding = 0;
    // The pivot is the top left corner, which is why the scenes place the backdrop at 0,0.
    frames.mDesk = desk.Add("desk", PaintDesk(1024, 768, random), 0, 0);
    bool ok =
        desk.Write(context, "assets/resource_win/1024_online_desk.rxm", "assets/resource_win/1024_online_desk.jpg");

    AtlasBuilder atlas("online_screens");
    GenImage pad = PaintNotepad(random);
    // Pivot at the middle of the binding's top edge, so the pad's y is its top.
    frames.mNotepad = atlas.Add("notepad", pad, pad.mWidth / 2, 0);
    frames.mPlaque = atlas.AddCentred("plaque", PaintPlaque(620, 64));
    for (int i = 0; i < 16; ++i)
    {
        // Only the number of clock_0 is kept, because the scene refers to the spinner by its first
        // frame.
        int frame = atlas.AddCentred("clock_" + std::to_string(i), PaintSpinner(72, i));
        if (i == 0)
            frames.mSpinner = frame;
    }
    frames.mLocal = atlas.AddCentred("local", PaintLabelButton(150, 52, "Local", false, false));
    frames.mGlobal = atlas.AddCentred("global", PaintLabelButton(150, 52, "Global", false, false));
    // The up and down pictures of a button share one size, so their centred pivots agree.
    frames.mTolUp = atlas.AddCentred("tol_up", PaintLabelButton(340, 76, "Tolvane games", true, false));
    frames.mTolDown = atlas.AddCentred("tol_down", PaintLabelButton(340, 76, "Tolvane games", true, true));
    frames.mFacebookUp = atlas.AddCentred("facebook_up", PaintLabelButton(320, 76, "Post to Facebook", true, false));
    frames.mFacebookDown = atlas.AddCentred("facebook_down", PaintLabelButton(320, 76, "Post to Facebook", true, true));
    frames.mMailUp = atlas.AddCentred("mail_up", PaintLabelButton(320, 76, "Send by e-mail", false, false));
    frames.mMailDown = atlas.AddCentred("mail_down", PaintLabelButton(320, 76, "Send by e-mail", false, true));
    frames.mEmptyFrame =
        atlas.AddCentred("banner_frame", PaintEmptyFrame(kBannerWidth + 60, kBannerHeight + 60, random));
    frames.mMoreTitle =
        atlas.AddCentred("more_title", GenPaintLettering(820, 110, "More games from Tolvane", kSerifBold, 46, true));
    frames.mTopTitle = atlas.AddCentred("top_title", GenPaintLettering(200, 150, "Top", kSerifBold, 50, true));
    frames.mTopTitle2 = atlas.AddCentred("top_title_25", GenPaintLettering(200, 110, "25", kSerifBold, 76, true));
    // The &= operator does not short-circuit, so this atlas is written even if the desk failed,
    // and the failure still reaches the caller.
    ok &= atlas.Write(context, "assets/resource_win/1024_online_screens.rxm",
                      "assets/resource_win/1024_online_screens.png");
    // The ids are derived from names, so these strings must match those given to the two builders
    // above and the name of the kit's atlas.
    frames.mDeskAtlas = GenAtlasId("online_desk");
    frames.mAtlas = GenAtlasId("online_screens");
    frames.mKitAtlas = GenAtlasId("ui_kit");
    ReadKitFrames(context, frames);
    return ok;
}

// The base of every scene object here: Image, Button and TextObject add their own attributes to
// the node it returns. An empty id leaves out "str_id" altogether.
GenXmlNode Object(const char* type, const std::string& id, double x, double y, double z)
{
    GenXmlNode object("object");
    object.Set("type", type);
    if (!id.empty())
        object.Set("str_id", id);
    std::ostringstream point;
    point << XmlWriter::FormatNumber(x) << "," << XmlWriter::FormatNumber(y);
    object.Set("p", point.str()).Set("z", z);
    return object;
}

// frameId is the combined value from GenFrameId, not the bare number held in Frames.
GenXmlNode Image(const std::string& id, int frameId, double x, double y, double z)
{
    return Object("GImageObject", id, x, y, z).Set("f", frameId);
}

// The up frame is written twice, once as the object's own picture and once as the state in the
// frames list.
GenXmlNode Button(const std::string& id, int up, int down, double x, double y, double z)
{
    GenXmlNode button = Object("GButton", id, x, y, z).Set("f", up).Set("h", 1);
    GenXmlNode framesNode("frames");
    framesNode.Add(GenXmlNode("up").Set("f", up)).Add(GenXmlNode("down").Set("f", down));
    button.Add(framesNode);
    return button;
}

// The callers pass the middle of the box as x and y and its full size as w and h: a 340 px wide
// name box that starts at 90 is given x = 90 + 170. Empty text writes no "txt" at all.
GenXmlNode TextObject(const std::string& id, double x, double y, double z, int w, int h, const char* font,
                      const std::string& text, const char* align, const char* colour)
{
    GenXmlNode object = Object("GTextObject", id, x, y, z);
    object.Set("ts", std::to_string(w) + "," + std::to_string(h)).Set("font", font).Set("ta", align).Set("c", colour);
    if (!text.empty())
        object.Set("txt", text);
    return object;
}

// Wraps the nodes in one "objects" element, in the order given. The same wrapper serves a scene's
// top level and the children of a single object.
GenXmlNode Children(std::vector<GenXmlNode> children)
{
    GenXmlNode objects("objects");
    for (const GenXmlNode& child : children)
        objects.Add(child);
    return objects;
}

// The lists are given by file name alone, although the atlases are written to assets/resource_win.
GenXmlNode Resources(const std::vector<const char*>& lists)
{
    GenXmlNode resources("scene_resource");
    for (const char* list : lists)
        resources.Add(GenXmlNode("resources").Set("id", list));
    return resources;
}

GenXmlNode Setting(const char* name, const std::string& value)
{
    return GenXmlNode(name).Set("value", value);
}

// A full-screen dimming layer from the kit's small darkness square.
GenXmlNode Darkness(const Frames& frames, bool visible, double z)
{
    GenXmlNode darkness = Image("darkness", GenFrameId(frames.mKitAtlas, frames.mDarkness), 512, 384, z);
    // To cover the 1024 × 768 screen at this scale, the square must measure at least 1024 / 34 =
    // 30.1 px by 768 / 26 = 29.5 px.
    darkness.Set("s", "34,26");
    // Only the hidden state is written; a visible layer carries no "v" attribute.
    if (!visible)
        darkness.Set("v", 0);
    return darkness;
}

bool WriteTop25(const GenContext& context, const Frames& frames)
{
    GenXmlNode scene("scene");
    scene.Set("type", "GTop25").Set("str_id", "top_25");
    scene.Add(Resources({"1024_online_desk.rxm", "1024_online_screens.rxm", "1024_ui_kit.rxm"}));
    GenXmlNode settings("notepad_settings");
    // The height 277 in these settings is also the pad's own y below, and kAnchorY is chosen to
    // suit it. Change them together or the pad's resting place shifts.
    settings.Add(Setting("height", "300"))
        .Add(Setting("top_border", "277"))
        .Add(Setting("bottom_border", "-290"))
        .Add(Setting("right_apper_pos", "1000,277"))
        .Add(Setting("left_apper_pos", "-1000,277"))
        .Add(Setting("start_pos", "0,277"))
        .Add(Setting("distance_to_horizontal_moving", "100"));
    scene.Add(settings);

    int a = frames.mAtlas, k = frames.mKitAtlas;
    // Row texts sit on the pad: x from the pad's centre, y from its top.
    std::vector<GenXmlNode> padChildren;
    // The notepad's pivot is the middle of its picture, 306 px in, or 16 px of margin plus half of
    // 580. The sheet's left edge is therefore at -290.
    double left = -kPadWidth / 2.0;
    padChildren.push_back(TextObject("title", 0, 104, 12, 520, 48, kNameFont, "", "cc", kInkColour));
    for (int i = 0; i < kRowCount; ++i)
    {
        // The same sum as the painted rules use: row 3 is centred at 196 + 114 = 310, between the
        // lines at 291 and 329.
        double y = kFirstRowY + i * kRowStep;
        // The ids count from 0 but the printed rank from 1, so dig0 shows "1". Only the ranks have
        // text here; the name and score objects are written empty.
        padChildren.push_back(TextObject("dig" + std::to_string(i), left + 40, y, 12, 60, 34, kRowFont,
                                         std::to_string(i + 1), "ct", kFadedInk));
        padChildren.push_back(
            TextObject("text" + std::to_string(i), left + 90 + 170, y, 12, 340, 34, kRowFont, "", "lt", kInkColour));
        padChildren.push_back(TextObject("score" + std::to_string(i), kPadWidth / 2.0 - 20 - 80, y, 12, 160, 34,
                                         kRowFont, "", "rt", kInkColour));
    }
    GenXmlNode pad = Image("notepad_top25", GenFrameId(a, frames.mNotepad), 0, 277, 10);
    pad.Add(Children(padChildren));
    // The row texts are children of the pad and the pad is a child of this holder, so moving the
    // pad carries all 25 rows along while the holder stays put.
    GenXmlNode anchor = Object("FWSceneObject", "notepad_holder", kAnchorX, kAnchorY, 10);
    anchor.Add(Children({pad}));

    // The plaque hangs on the scene and not on the pad, so it stays in place while the rows
    // scroll. Its z of 30 puts it in front of the pad's 10.
    GenXmlNode self = Image("self_score", GenFrameId(a, frames.mPlaque), 512, 724, 30);
    // The plate covers rows 4 to 56 of the 64 px picture, so its middle is 2 px above the
    // picture's centre; the texts sit at -2 to match.
    self.Add(Children({
        TextObject("dig_self", -240, -2, 31, 60, 34, kRowFont, "", "ct", kInkColour),
        TextObject("text_self", -40, -2, 31, 300, 34, kRowFont, "", "lt", kInkColour),
        TextObject("score_self", 200, -2, 31, 140, 34, kRowFont, "", "rt", kInkColour),
    }));

    // The two labels share one position and both start hidden, so showing them together would put
    // one on top of the other.
    GenXmlNode local = Image("go_to_local_top", GenFrameId(a, frames.mLocal), 900, 160, 30);
    local.Set("v", 0);
    GenXmlNode global = Image("go_to_global_top", GenFrameId(a, frames.mGlobal), 900, 160, 30);
    global.Set("v", 0);
    scene.Add(Children({
        Image("backdrop", GenFrameId(frames.mDeskAtlas, frames.mDesk), 0, 0, 0),
        Image("top_title", GenFrameId(a, frames.mTopTitle), 916, 120, 5),
        Image("top_title_25", GenFrameId(a, frames.mTopTitle2), 916, 190, 5),
        anchor,
        self,
        local,
        global,
        Image("clock", GenFrameId(a, frames.mSpinner), 916, 300, 40),
        Darkness(frames, false, 50),
        Button("back", GenFrameId(k, frames.mBackUp), GenFrameId(k, frames.mBackDown), 74, 74, 60),
    }));
    return GenWriteXml(context, "assets/resource_win/1024_top_25.sxm", scene);
}

// Five slots: the centre banner at full size, its neighbours smaller and turned, the outer two
// faint; covers beyond them wait invisibly at either side.
GenXmlNode Cover(const char* name, double x, double scale, int alpha, double z, double dl, double dr, double dx,
                 bool face)
{
    // The name becomes the element's own tag, which tells the five "cover" slots from "cover_left"
    // and "cover_right".
    GenXmlNode cover(name);
    std::ostringstream p, s;
    p << XmlWriter::FormatNumber(x) << ",0";
    s << XmlWriter::FormatNumber(scale) << "," << XmlWriter::FormatNumber(scale);
    cover.Set("p", p.str()).Set("s", s.str()).Set("z", z).Set("a", alpha).Set("dl", dl).Set("dr", dr).Set("dx", dx);
    // Only the centre slot gets this attribute; for the others it is left out, not written as 0.
    if (face)
        cover.Set("face", 1);
    return cover;
}

bool WriteMoreGames(const GenContext& context, const Frames& frames)
{
    GenXmlNode scene("scene");
    scene.Set("type", "GMoreGames").Set("str_id", "more_games");
    scene.Add(Resources({"1024_online_desk.rxm", "1024_online_screens.rxm", "1024_ui_kit.rxm"}));
    int a = frames.mAtlas, k = frames.mKitAtlas;

    // The flow has the same centre as the empty frame, 512,400, so the middle cover at 0,0 and
    // full scale lands in the frame's opening.
    GenXmlNode banners = Object("GBannerFlow", "banners", 512, 400, 20);
    banners.Set("size", "1000,420");
    GenXmlNode covers("covers");
    // The slots mirror each other: x changes sign and dl and dr swap, while scale, alpha and z
    // match. A change on one side needs the same change on the other. The centre has the highest
    // z, 24, so it overlaps its neighbours.
    covers.Add(Cover("cover", -430, 0.34, 110, 21, 0.86, 1.0, 0.7, false))
        .Add(Cover("cover", -300, 0.52, 200, 22, 0.9, 1.0, 0.8, false))
        .Add(Cover("cover", 0, 1.0, 255, 24, 1.0, 1.0, 1.0, true))
        .Add(Cover("cover", 300, 0.52, 200, 22, 1.0, 0.9, 0.8, false))
        .Add(Cover("cover", 430, 0.34, 110, 21, 1.0, 0.86, 0.7, false))
        .Add(Cover("cover_left", -520, 0.2, 0, 20, 0.8, 1.0, 0.6, false))
        .Add(Cover("cover_right", 520, 0.2, 0, 20, 1.0, 0.8, 0.6, false));
    banners.Add(covers);

    // The note lies over the frame at z 11 but under the banners at 20. A full-size centre banner
    // covers x 257 to 767 and y 225 to 575, which hides the note completely; with no banner drawn
    // it can be read.
    scene.Add(Children({
        Image("backdrop", GenFrameId(frames.mDeskAtlas, frames.mDesk), 0, 0, 0),
        Image("title", GenFrameId(a, frames.mMoreTitle), 512, 92, 5),
        Image("banner_frame", GenFrameId(a, frames.mEmptyFrame), 512, 400, 10),
        TextObject("empty_note", 512, 520, 11, 440, 30, kSmallFont, "New games will hang here soon.", "cc", kFadedInk),
        banners,
        Button("move_left", GenFrameId(k, frames.mPrevUp), GenFrameId(k, frames.mPrevDown), 96, 400, 40),
        Button("move_right", GenFrameId(k, frames.mNextUp), GenFrameId(k, frames.mNextDown), 928, 400, 40),
        Button("tol", GenFrameId(a, frames.mTolUp), GenFrameId(a, frames.mTolDown), 512, 680, 40),
        Button("back", GenFrameId(k, frames.mBackUp), GenFrameId(k, frames.mBackDown), 74, 74, 60),
    }));
    return GenWriteXml(context, "assets/resource_win/1024_more_games.sxm", scene);
}

bool WriteShare(const GenContext& context, const Frames& frames)
{
    GenXmlNode scene("scene");
    scene.Set("type", "GShareScene").Set("str_id", "share");
    // The desk atlas is not listed because no object here uses it; the visible darkness layer is
    // the bottom of this scene.
    scene.Add(Resources({"1024_online_screens.rxm", "1024_ui_kit.rxm"}));
    int a = frames.mAtlas, k = frames.mKitAtlas;
    // The two buttons are 90 px apart and 76 px high, which leaves 14 px between their pictures.
    scene.Add(Children({
        Darkness(frames, true, 0),
        Image("panel", GenFrameId(k, frames.mPanel), 512, 384, 10),
        TextObject("share_title", 512, 250, 12, 480, 56, kTitleFont, "Share Calvento", "cc", kInkColour),
        TextObject("share_note", 512, 300, 12, 460, 30, kSmallFont, "Tell your friends about the game.", "cc",
                   kFadedInk),
        Button("facebook", GenFrameId(a, frames.mFacebookUp), GenFrameId(a, frames.mFacebookDown), 512, 380, 20),
        Button("mail", GenFrameId(a, frames.mMailUp), GenFrameId(a, frames.mMailDown), 512, 470, 20),
        Button("close", GenFrameId(k, frames.mCloseUp), GenFrameId(k, frames.mCloseDown), 772, 206, 30),
    }));
    return GenWriteXml(context, "assets/resource_win/1024_share.sxm", scene);
}

// The maker's games with original names; the cache holds no image of any, so a fresh install
// lists them but shows no banner.
bool WriteBannerList(const GenContext& context)
{
    // These strings are pasted into the XML as they stand, so an ampersand or a less-than sign in
    // a new entry must be written as an entity. An apostrophe is fine in element text.
    struct Game
    {
        const char* id;
        const char* name;
        const char* banner;
        const char* slug;
    };
    static const Game kGames[] = {
        {"11", "Lanterns of Vessary", "tol_lanterns", "lanterns-of-vessary"},
        {"12", "The Clockmaker's Garden", "tol_clockgarden", "clockmakers-garden"},
        {"13", "Saltwind Harbour", "tol_saltwind", "saltwind-harbour"},
        {"14", "Mirefield Mysteries", "tol_mirefield", "mirefield-mysteries"},
        {"15", "Ember and Quill", "tol_emberquill", "ember-and-quill"},
        {"16", "Paper Comets", "tol_papercomets", "paper-comets"},
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<banners>\n  <games>\n";
    for (const Game& game : kGames)
    {
        xml += "    <game>\n";
        xml += std::string("      <game-id>") + game.id + "</game-id>\n";
        xml += std::string("      <game-name>") + game.name + "</game-name>\n";
        xml += std::string("      <banner-id>") + game.banner + "</banner-id>\n";
        xml += "      <urls>\n";
        // Every game gets two url entries that differ only in the platform id; the address is the
        // same in both.
        for (const char* platform : {"3", "2"})
            xml += std::string("        <url><platform-id>") + platform +
                   "</platform-id><url>https://games.tolvane.example/" + game.slug + "</url></url>\n";
        xml += "      </urls>\n    </game>\n";
    }
    xml += "  </games>\n</banners>\n";
    return context.WriteText("assets/banners/1024_banners.xml", xml);
}

bool GenerateOnlineScreens(const GenContext& context)
{
    Frames frames;
    // The atlases must come first, since this call fills in the frame numbers that the three
    // scenes write out. The scene writers only read them, so their own order does not matter.
    bool ok = WriteAtlases(context, frames);
    // Every step runs even after a failure. The result is true only if all five succeeded, so a
    // false return can still leave some files written.
    ok &= WriteTop25(context, frames);
    ok &= WriteMoreGames(context, frames);
    ok &= WriteShare(context, frames);
    ok &= WriteBannerList(context);
    return ok;
}

// The constructor of this static object hands over the name and the function at program start-up,
// so nothing in this file calls GenerateOnlineScreens directly.
GenRegistration sOnlineScreens("online_screens", 440, GenerateOnlineScreens);
} // namespace
