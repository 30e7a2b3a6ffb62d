#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "engine/render/IGImage.h"

class IGRestoreListener;

// One GL texture with its sprite frames. Owned by IGTextureManager.
class IGTexture
{
public:
    IGTexture();
    // Frees the frames and the name; the GL object is the manager's to delete.
    virtual ~IGTexture();

    // Frame by index; null when out of range or empty (not drawable).
    IGImage* GetFrame(int index);
    int GetFrameCount() const { return mFrames.mCount; }

    IGString mName; // list path, font page path, or empty
    s32 mRefCount;
    s32 mAtlasId;        // -1 when none
    s32 mWidth, mHeight; // size the frames' texture coordinates use
    u32 mGLName;         // 0 when none
    IGVector<IGImage> mFrames;
    s32 mRenderTarget;                   // -1 when none
    IGRestoreListener* mRestoreListener; // not owned
};
