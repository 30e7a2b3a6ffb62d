#pragma once

#include "framework/FWImageObject.h"
#include "game/shell/GObjectStrId.h"

// The game's image object: the framework's with the animation slots, hit only where the alpha
// mask of its frame's texture is opaque.
class GImageObject : public FWImageObject, public GObjectStrId
{
public:
    static FWBaseClass* Create();

    GImageObject();
    const char* GetClassName() const override;
    // Deletes the animations (listeners are not owned), then the image object.
    ~GImageObject() override;
    bool LoadFromXML(OSXMLElement* element) override;
    void Update(float elapsedMs) override;
    // Touchable, a frame, the point inside the frame and the mask pixel opaque; visibility is not asked.
    bool HitTest(int x, int y) override;

protected:
    // The touch point mapped into atlas pixels of the current frame; false when there is no frame or
    // the point lies outside the frame rectangle (edges included).
    bool MapToFrame(int x, int y, const IGImage** frame, float* atlasX, float* atlasY);

private:
    GImageObject(const GImageObject&) = delete;
    GImageObject& operator=(const GImageObject&) = delete;
};
