#include "tools/assetgen/AtlasBuilder.h"

#include <string.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/ImageWriters.h"
#include "tools/assetgen/RectPacker.h"

AtlasBuilder::AtlasBuilder(const char* atlasName) : mAtlasName(atlasName) {}

int AtlasBuilder::Add(const std::string& name, const GenImage& image, int pivotX, int pivotY)
{
    Sprite sprite;
    sprite.mName = name;
    sprite.mImage = image;
    sprite.mPivotX = pivotX;
    sprite.mPivotY = pivotY;
    mSprites.push_back(sprite);
    return (int)mSprites.size() - 1;
}

int AtlasBuilder::AddCentred(const std::string& name, const GenImage& image)
{
    return Add(name, image, image.mWidth / 2, image.mHeight / 2);
}

bool AtlasBuilder::Write(const GenContext& context, const std::string& listPath, const std::string& imagePath,
                         const std::string& pixelFormat, const std::string& typeLoad)
{
    int id = GenAtlasId(mAtlasName.c_str());
    if (id < 0)
        return false;
    std::vector<GenPackRect> rects;
    for (const Sprite& sprite : mSprites)
        rects.push_back(GenPackRect{sprite.mImage.mWidth, sprite.mImage.mHeight, 0, 0});
    int width = 0, height = 0;
    if (!GenPackRects(rects, mPadding, mMaxSize, &width, &height))
    {
        GenLog("atlas %s does not fit", mAtlasName.c_str());
        return false;
    }

    mPage = GenImage(width, height, 4);
    mList = GenTextureList();
    mList.mAtlasName = mAtlasName;
    mList.mId = id;
    mList.mFile = imagePath;
    mList.mWidth = width;
    mList.mHeight = height;
    mList.mPixelFormat = pixelFormat;
    mList.mTypeLoad = typeLoad;
    int extrude = mPadding / 2;
    for (size_t i = 0; i < mSprites.size(); ++i)
    {
        const GenImage& image = mSprites[i].mImage;
        int x0 = rects[i].mX, y0 = rects[i].mY;
        // Sprite pixels plus `extrude` repeated border pixels on every side.
        for (int y = -extrude; y < image.mHeight + extrude; ++y)
        {
            int sy = y < 0 ? 0 : (y >= image.mHeight ? image.mHeight - 1 : y);
            int ty = y0 + y;
            if (ty < 0 || ty >= height || image.IsEmpty())
                continue;
            for (int x = -extrude; x < image.mWidth + extrude; ++x)
            {
                int sx = x < 0 ? 0 : (x >= image.mWidth ? image.mWidth - 1 : x);
                int tx = x0 + x;
                if (tx < 0 || tx >= width)
                    continue;
                memcpy(mPage.Pixel(tx, ty), image.Pixel(sx, sy), 4);
            }
        }
        mList.mFrames.push_back(
            GenFrame{mSprites[i].mName, x0, y0, image.mWidth, image.mHeight, mSprites[i].mPivotX, mSprites[i].mPivotY});
    }

    bool png = imagePath.size() >= 4 && imagePath.compare(imagePath.size() - 4, 4, ".png") == 0;
    bool written = png ? GenWritePng(context, imagePath, mPage) : GenWriteJpeg(context, imagePath, mPage);
    return written && GenWriteTextureList(context, listPath, mList);
}
