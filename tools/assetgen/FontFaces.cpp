/*
 * Loads font files through FreeType and hands out each one either as a FreeType face or as a cairo
 * face built over it. Both getters go through Load, which keeps its results in a static map, so a
 * file is opened at most once. Nothing here frees a face, so the returned pointers stay usable
 * between calls.
 */
#include "tools/assetgen/FontFaces.h"

#include <map>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/assetgen/AssetGenerator.h"

namespace
{
struct LoadedFace
{
    FT_Face mFace;
    cairo_font_face_t* mCairo;
};

FT_Library Library()
{
    static FT_Library sLibrary = nullptr;
    static bool sTried = false;
    if (!sTried)
    {
        sTried = true;
        if (FT_Init_FreeType(&sLibrary) != 0)
        {
            GenLog("FreeType could not start");
            sLibrary = nullptr;
        }
    }
    return sLibrary;
}

// Failures are stored too, as an entry with a null face, so a missing font is tried and logged
// once. Returned pointers survive later insertions because std::map does not move its elements.
LoadedFace* Load(const char* file)
{
    static std::map<std::string, LoadedFace> sFaces;
    auto found = sFaces.find(file);
    if (found != sFaces.end())
        return found->second.mFace ? &found->second : nullptr;
    LoadedFace loaded = {nullptr, nullptr};
    FT_Library library = Library();
    std::string path = GenFontPath(file);
    if (library && FT_New_Face(library, path.c_str(), 0, &loaded.mFace) != 0)
    {
        GenLog("cannot load the font %s (package fonts-dejavu-core)", path.c_str());
        loaded.mFace = nullptr;
    }
    if (loaded.mFace)
        loaded.mCairo = cairo_ft_font_face_create_for_ft_face(loaded.mFace, 0);
    LoadedFace& stored = sFaces[file];
    stored = loaded;
    return stored.mFace ? &stored : nullptr;
}
} // namespace

std::string GenFontPath(const char* file)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

FT_Face GenFreeTypeFace(const char* file)
{
    LoadedFace* face = Load(file);
    return face ? face->mFace : nullptr;
}

cairo_font_face_t* GenCairoFace(const char* file)
{
    LoadedFace* face = Load(file);
    return face ? face->mCairo : nullptr;
}
