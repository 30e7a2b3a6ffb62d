#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/GenImage.h"
#include "tools/assetgen/TextureList.h"

struct GenContext;

// Collects sprites, packs them onto one power-of-two page and writes the page image with its texture
// list. Frame indices follow the order of Add; each sprite's edge pixels are repeated into the gap around
// it so filtering at its border never picks up a neighbour.
class AtlasBuilder
{
public:
    // atlasName must be listed in AtlasTable.cpp.
    explicit AtlasBuilder(const char* atlasName);

    // Returns the frame index. The pivot is measured from the sprite's top left.
    int Add(const std::string& name, const GenImage& image, int pivotX, int pivotY);
    int AddCentred(const std::string& name, const GenImage& image);

    // Writes <imagePath> (PNG when it ends in ".png", else JPEG) and <listPath>; the list names imagePath.
    bool Write(const GenContext& context, const std::string& listPath, const std::string& imagePath,
               const std::string& pixelFormat = "RGBA8888", const std::string& typeLoad = "");

    // After Write: the list as written.
    const GenTextureList& List() const { return mList; }
    // After Write: the page image.
    const GenImage& Page() const { return mPage; }

    int mPadding = 2;
    int mMaxSize = 2048;

private:
    struct Sprite
    {
        std::string mName;
        GenImage mImage;
        int mPivotX;
        int mPivotY;
    };

    std::string mAtlasName;
    std::vector<Sprite> mSprites;
    GenTextureList mList;
    GenImage mPage;
};
