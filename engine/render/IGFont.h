#pragma once
#include "engine/core/IGMap.h"
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/render/IGCharDef.h"
#include "engine/render/IGTextLayout.h"

class IGGraphics2D;
class IGTexture;
class IGTextureManager;
class IGWString;

// One bitmap font: the glyphs of a .fnt file and its page texture.
class IGFont
{
public:
    // Parses path (a missing file gives no glyphs) and builds the page texture.
    IGFont(const char* path, IGTextureManager* textures);
    // Releases the page texture through the texture manager.
    virtual ~IGFont();

    // Glyph values are clamped to this magnitude, so that sums on them stay in range.
    static const int kMaxGlyphValue = 1 << 20;
    // Further "char" lines are ignored.
    static const int kMaxGlyphs = 65536;

    // Parses .fnt text; lines with missing pieces are skipped.
    void Parse(const char* text);

    // Width of the text as one line; tags take no room.
    int GetTextWidth(const IGWString& text);
    // Tallest glyph extent (yoffset + height) of the text, spaces excluded.
    int GetTextHeight(const IGWString& text);
    // position: top left of the box; colour 0xAABBGGRR (alpha unused, alpha applies);
    // box -1: no wrapping/alignment; hAlign 'l'/'r'/centre; vAlign 't'/'b'/centre.
    void DrawText(IGGraphics2D* graphics, const IGWString& text, const float position[2], u8 alpha, u32 colour,
                  int boxWidth, int boxHeight, char hAlign, char vAlign);

    // Glyph lookup that adds an empty glyph for a missing character.
    IGCharDef& GetChar(int code) { return mChars[code]; }

    s32 mRefCount;
    s32 mCommonHeight;
    IGMap<int, IGCharDef> mChars;
    IGString mPageFile; // as written in the file
    IGString mName;     // the path it was loaded from
    IGTexture* mPageTexture;
    float mScale;
    IGTextureManager* mTextureManager; // not owned
    bool mFlipped;

    IGTextLayout mLayout; // scratch of DrawText, reused between calls
};
