#pragma once
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"

class IGFont;
class IGGraphics2D;
struct IGImage;
class IGRawImage;
class IGRestoreListener;
class IGTexture;
class OSXMLElement;

// Called with each decoded list image before its upload (the image may be null).
typedef void (*IGTextureLoadCallback)(void* context, IGRawImage* image);

// Owns every texture; shares texture lists by name with reference counts. The operations
// are virtual in this order because the game's manager replaces some of them.
class IGTextureManager
{
public:
    explicit IGTextureManager(IGGraphics2D* graphics = nullptr);
    virtual ~IGTextureManager();

    virtual IGTexture* CreateFromImage(IGRawImage* image);
    virtual IGTexture* LoadTextures(const char* path, IGTextureLoadCallback callback = nullptr,
                                    void* context = nullptr);
    virtual IGTexture* CreateEmpty(int width, int height, IGRestoreListener* listener);
    virtual void ReloadTexture(IGTexture* texture);
    virtual IGTexture* CreateRenderTarget(int width, int height, IGRestoreListener* listener);
    virtual void RecreateEmpty(IGTexture* texture);
    virtual IGTexture* LoadFontTexture(IGFont* font);
    virtual void ReleaseByName(const char* name);
    virtual void Release(IGTexture* texture);
    virtual void UnloadAll();
    virtual void ReloadAll(int unused);
    virtual void Remove(IGTexture** position);

    // First texture with exactly this name (empty names never match).
    bool FindByName(const char* name, int& index) const;
    // Position of a texture in mTextures, or null.
    IGTexture** FindPosition(IGTexture* texture);
    // First texture whose atlas id is the signed upper half of frameId; its frame (frameId & 0xFFFF) when that
    // frame exists and is not empty, else null.
    IGImage* FindAtlasFrame(u32 frameId);

    void SetGraphics(IGGraphics2D* graphics) { mGraphics = graphics; }
    IGGraphics2D* GetGraphics() const { return mGraphics; }
    int GetTextureCount() const { return mTextures.mCount; }

    // Texture-list helpers shared with derived loaders.
    // "RGBA4444", "A8", "PF_RGB565", "PF_RGB5A1" (exact); anything else gives fallback.
    static int PixelFormatFromName(const char* name, int fallback = 0);
    // Fills texture->mFrames (already sized) from the "image" children of images, against
    // the texture's mWidth x mHeight.
    static void ReadFrames(IGTexture* texture, OSXMLElement* images);

    IGGraphics2D* mGraphics;        // not owned
    IGVector<IGTexture*> mTextures; // owned
    s32 mDefaultPixelFormat;

protected:
    // Appends a new texture record and returns it.
    IGTexture* Append();
    // Deletes the GL objects of a texture through the renderer.
    void DeleteGLObjects(IGTexture* texture);
};
