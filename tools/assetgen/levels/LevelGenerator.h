#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "tools/assetgen/GenImage.h"

struct GenContext;
struct GenLevelTheme;

// Picture size of every level, in picture pixels.
const int kGenPictureWidth = 2048;
const int kGenPictureHeight = 1280;
const int kGenNumbersPerLevel = 40;

// The 1024 by 768 layout of a level: the picture's zoom limits and where it sits at the smallest zoom
// (its centre), and the screen rectangle in which clicks act.
const double kGenScaleMin = 0.5;
const double kGenScaleMax = 1.0;
const double kGenCentreX = 512.0;
const double kGenCentreY = 334.0;
const double kGenSearchRect[4] = {0.0, 0.0, 1024.0, 664.0};

// Atlas ids of a level's texture lists: 0x1000 + pack * 0x100 + level * 0x10 + kind; the pack's own
// previews use level slot 15.
enum GenLevelAtlasKind
{
    kGenAtlasPictureTop = 0,
    kGenAtlasPictureBottom = 1,
    kGenAtlasMasks = 2,
    kGenAtlasPreview = 3,
    kGenAtlasPreviewLocked = 4,
    kGenAtlasPreviewCompleted = 5,
    kGenAtlasPackPreview = 0xF0,
    kGenAtlasPackBlocked = 0xF1,
};
int GenLevelAtlasId(int pack, int level, int kind);
// The pack's covers: 0x1000 + pack * 0x100 + kind (kGenAtlasPackPreview or kGenAtlasPackBlocked).
int GenPackAtlasId(int pack, int kind);

// One painted number as the placer left it (picture coordinates, y down).
struct GenPaintedNumber
{
    int mNumber = 0;
    double mCentreX = 0, mCentreY = 0; // centre of the digits' ink box
    double mHeight = 0;                // ink height before rotation
    double mRotation = 0;              // degrees, clockwise on screen
    std::string mFace;                 // "DejaVu Serif Bold Oblique"
    unsigned mFill = 0;                // mean colour of the painted pixels, 0xRRGGBB
    unsigned mRing = 0;                // mean colour of the ring around it
    unsigned mOutline = 0;             // outline colour when mOutlineWidth > 0
    double mOutlineWidth = 0;
    double mLuminanceShift = 0;                 // painted mean minus ring mean, 0..255 scale
    double mRingDeviation = 0;                  // luminance standard deviation of the ring
    std::vector<std::vector<double>> mContours; // closed polygons x0,y0,x1,y1,... (nonzero fill)
    // The painted shape: pixels [mBoxX, mBoxX + mask width) x [mBoxY, ...) of the picture.
    int mBoxX = 0, mBoxY = 0;
    GenImage mMask;               // RGBA, white, alpha 255 on painted pixels
    int mPivotX = 0, mPivotY = 0; // the mask sprite's pivot (the number's centre, whole pixels)
};

// The ring of a painted shape: picture pixels within `RingRadius(height)` of its box and more than
// two pixels away from its painted pixels.
int GenRingRadius(double height);

// Paints the forty numbers over a painted picture (RGB, kGenPictureWidth x kGenPictureHeight).
// False (and a log line) when they cannot all be placed.
bool GenPlaceNumbers(GenImage& picture, uint32_t seed, std::vector<GenPaintedNumber>* numbers);

// Writes every file of one level (picture tiles, masks, previews, scene file, manifest; level 0 also
// the pack's covers). `picture` receives the painted picture with its numbers.
bool GenWriteLevel(const GenContext& context, int pack, int level, const GenLevelTheme& theme, GenImage* picture,
                   std::vector<GenPaintedNumber>* numbers);
// Writes a whole pack: ten levels, the pack file, its previews and the contact sheet. A pack whose
// theme is not registered is skipped (true).
bool GenWriteLevelPack(const GenContext& context, int pack);

// File names, relative to "assets/resource_win/".
std::string GenLevelFile(int pack, int level, const char* suffix);
std::string GenLevelManifestPath(int pack, int level);

// Box-filtered down-scale of an RGB or RGBA image.
GenImage GenScaleDown(const GenImage& image, int width, int height);
