/*
 * Turns a texture list into XML and writes it once its contents pass the checks.
 * GenWriteTextureList refuses a bad atlas id, clashing frame names and frames outside the image,
 * logging the reason before anything is written. It then builds the text with GenTextureListXml,
 * which checks nothing itself.
 */
#include "tools/assetgen/TextureList.h"

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FrameTable.h"
#include "tools/assetgen/XmlWriter.h"

std::string GenTextureListXml(const GenTextureList& list)
{
    XmlWriter xml;
    xml.Open("texture_list");
    xml.Open("textures");
    xml.Open("texture");
    xml.Attr("id", list.mId);
    xml.Attr("count", (int)list.mFrames.size());
    xml.Attr("w", list.mWidth);
    xml.Attr("h", list.mHeight);
    xml.Attr("file", list.mFile);
    xml.Attr("pixel_format", list.mPixelFormat);
    if (!list.mTypeLoad.empty())
        xml.Attr("type_load", list.mTypeLoad);
    xml.Close();
    xml.Close();
    xml.Open("images");
    // Frames are written in vector order, so reordering mFrames changes the index of each frame.
    for (const GenFrame& frame : list.mFrames)
    {
        xml.Open("image");
        xml.Attr("name", frame.mName);
        xml.Attr("x", frame.mX);
        xml.Attr("y", frame.mY);
        xml.Attr("w", frame.mWidth);
        xml.Attr("h", frame.mHeight);
        xml.Attr("px", frame.mPivotX);
        xml.Attr("py", frame.mPivotY);
        xml.Close();
    }
    xml.Close();
    xml.Close();
    return xml.Result();
}

bool GenWriteTextureList(const GenContext& context, const std::string& relative, const GenTextureList& list)
{
    // Accepted ids run from 1 to 32767, so a list whose mId was left at its default of -1 is
    // refused.
    if (list.mId < 1 || list.mId >= 0x8000)
    {
        GenLog("texture list %s has no valid atlas id", relative.c_str());
        return false;
    }
    for (size_t i = 0; i < list.mFrames.size(); ++i)
    {
        const GenFrame& frame = list.mFrames[i];
        for (size_t j = 0; j < i; ++j)
        {
            // Frame names become constants of the frame-id table.
            if (GenIdentifier(list.mFrames[j].mName) == GenIdentifier(frame.mName))
            {
                GenLog("frames %d and %d of %s share the name %s", (int)j, (int)i, relative.c_str(),
                       frame.mName.c_str());
                return false;
            }
        }
        // A frame may touch the right or bottom edge: x 48 with width 16 passes in a 64 wide
        // image, x 49 does not.
        if (frame.mX < 0 || frame.mY < 0 || frame.mX + frame.mWidth > list.mWidth ||
            frame.mY + frame.mHeight > list.mHeight)
        {
            GenLog("frame %s of %s lies outside its %dx%d image", frame.mName.c_str(), relative.c_str(), list.mWidth,
                   list.mHeight);
            return false;
        }
    }
    if (!context.WriteText(relative, GenTextureListXml(list)))
        return false;
    // Recorded last, so a list that failed to write adds no frames to the table.
    GenRecordTextureList(relative, list);
    return true;
}
