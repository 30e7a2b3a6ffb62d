#pragma once
#include "engine/core/IGTypes.h"

class IGStream;
struct IGImage;

enum
{
    IG_RS_TRANSLATE = 0x01,
    IG_RS_SCALE = 0x02,
    IG_RS_ROTATE_X = 0x04,
    IG_RS_ROTATE_Y = 0x08,
    IG_RS_ROTATE_Z = 0x10,
    IG_RS_COLORS = 0x20,
    IG_RS_TEXTURED = 0x40,
};

enum
{
    IG_RS_KIND_CUSTOM = 4, // the owner writes corners and texture coordinates
    IG_RS_KIND_FRAME = 5,  // corners and texture coordinates follow the image
};

// One drawable quad. Plain record, copied and streamed by value.
struct IGRenderState
{
    enum
    {
        kStreamSize = 189
    };

    float mX, mY, mZ;
    float mScaleX, mScaleY;
    float mRotationX, mRotationY, mRotationZ;
    u32 mColors[4];        // per corner, 0xAABBGGRR
    const IGImage* mImage; // not owned; null for none
    float mCorners[8];     // 0 bottom left, 1 bottom right, 2 top left, 3 top right
    float mTexCoords[8];
    float mMatrix[16]; // column-major model-view
    s32 mKind;
    u32 mFlags;
    s32 mBlendMode;
    u8 mChanged;

    void Init();
    void SetImage(const IGImage* image);
    // The 189-byte little-endian form; the image pointer is not written and Load keeps it.
    bool Save(IGStream* stream) const;
    bool Load(IGStream* stream);
};
