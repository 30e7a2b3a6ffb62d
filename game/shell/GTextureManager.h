#pragma once

#include "engine/core/IGVector.h"
#include "engine/render/IGTextureManager.h"
#include "game/shell/SLinkMaskBits.h"

// The engine's texture manager plus one-bit alpha masks for the texture lists that ask for them
// with "type_load" ("m": mask only, no GL texture; "im": both). A mask lives exactly as long as its texture.
class GTextureManager : public IGTextureManager
{
public:
    struct SLinkMask
    {
        IGTexture* texture;  // the key; not owned
        SLinkMaskBits* mask; // owned; may be null
    };

    explicit GTextureManager(IGGraphics2D* graphics = nullptr);
    // Frees every mask, then the base deletes the textures.
    ~GTextureManager() override;

    IGTexture* LoadTextures(const char* path, IGTextureLoadCallback callback = nullptr,
                            void* context = nullptr) override;
    // Frees the texture's mask with it.
    void Remove(IGTexture** position) override;

    // The mask entry of a texture (first match), or null.
    SLinkMask* FindLinkMask(const IGTexture* texture);
    // The mask of a texture, or null when it has none.
    SLinkMaskBits* FindMask(const IGTexture* texture);
    // False outside the mask; otherwise the pixel's bit.
    static bool TestLinkMask(const SLinkMaskBits* mask, int x, int y);

    IGVector<SLinkMask> mMasks;

private:
    GTextureManager(const GTextureManager&) = delete;
    GTextureManager& operator=(const GTextureManager&) = delete;
    void RemoveMask(IGTexture* texture);
};
