#pragma once

#include <string>
#include <vector>

struct GenContext;

// One sprite frame: its rectangle in the atlas image and its pivot (local origin from its top left).
struct GenFrame
{
    std::string mName;
    int mX;
    int mY;
    int mWidth;
    int mHeight;
    int mPivotX;
    int mPivotY;
};

// A texture-list file: one texture (atlas id, image file, size, pixel format) and its frames in index order.
struct GenTextureList
{
    std::string mAtlasName;
    int mId = -1;
    std::string mFile;
    int mWidth = 0;
    int mHeight = 0;
    // "RGBA8888" (default), "RGBA4444", "A8", "PF_RGB565", "PF_RGB5A1".
    std::string mPixelFormat = "RGBA8888";
    // "" (drawn), "m" (hit mask only) or "im" (drawn and masked).
    std::string mTypeLoad;
    std::vector<GenFrame> mFrames;
};

std::string GenTextureListXml(const GenTextureList& list);
// Writes the list at `relative` and records its frames for the generated frame-id table.
bool GenWriteTextureList(const GenContext& context, const std::string& relative, const GenTextureList& list);
