#pragma once
#include "engine/core/IGVector.h"

class IGFont;
class IGTextureManager;

// Loads each font once and shares it; fonts live until the manager goes.
class IGFontManager
{
public:
    IGFontManager();
    virtual ~IGFontManager();

    // The font loaded under exactly this path (reference count + 1), else a new one.
    virtual IGFont* LoadFont(IGTextureManager* textures, const char* path);

    bool FindFont(const char* name, int& index) const;

    IGVector<IGFont*> mFonts; // owned
};
