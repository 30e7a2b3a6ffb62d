#pragma once
#include "framework/FWSceneObject.h"

class IGTextureManager;

// The frame of a frame id (signed atlas id in the high 16 bits, frame index in the low 16), or null
// when no texture has that atlas or the frame does not exist or is empty.
IGImage* FWFindAtlasFrame(int frameId, IGTextureManager* textures);

// A scene object that shows one sprite frame, optionally only a horizontal part of it.
class FWImageObject : public FWSceneObject
{
public:
    const char* GetClassName() const override;
    ~FWImageObject() override;
    void SetImage(const IGImage* image) override;
    void SetFrame(int frameId) override;
    // Both ends clamped to 0..1; (0, 1) is the whole frame.
    void SetRange(float from, float to);
};
