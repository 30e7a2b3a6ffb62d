/*
 * Keeps one font per path and counts its users; the texture managers passed in must outlive this
 * object, because deleting a font releases its page texture through them.
 */
#include "engine/render/IGFontManager.h"

#include "engine/render/IGFont.h"

#include <string.h>

IGFontManager::IGFontManager() {}

IGFontManager::~IGFontManager()
{
    for (int i = 0; i < mFonts.mCount; ++i)
        delete mFonts.mElements[i];
    mFonts.Clear();
}

IGFont* IGFontManager::LoadFont(IGTextureManager* textures, const char* path)
{
    int index = 0;
    // A null path never matches, so it makes a new font on each call.
    if (FindFont(path, index))
    {
        mFonts.mElements[index]->mRefCount++;
        return mFonts.mElements[index];
    }
    IGFont* font = new IGFont(path, textures);
    font->mRefCount = 1;
    if (!mFonts.PushBack(font))
    {
        delete font;
        return nullptr;
    }
    return font;
}

bool IGFontManager::FindFont(const char* name, int& index) const
{
    if (!name)
        return false;
    for (int i = 0; i < mFonts.mCount; ++i)
        if (strcmp(mFonts.mElements[i]->mName.CStr(), name) == 0)
        {
            index = i;
            return true;
        }
    return false;
}
