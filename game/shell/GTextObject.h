#pragma once

#include "framework/FWTextObject.h"
#include "game/shell/GObjectStrId.h"

struct SFloatingTextPool;

// The framework's text object with the animation slots; never hit.
class GTextObject : public FWTextObject, public GObjectStrId
{
public:
    static FWBaseClass* Create();

    GTextObject();
    const char* GetClassName() const override;
    // Deletes the animations, then the text object.
    ~GTextObject() override;
    bool LoadFromXML(OSXMLElement* element) override;
    void Update(float elapsedMs) override;

    // Shows text at (x, y), rising 100 units and fading out over 1.5 s, on the first idle text of the
    // pool, or on a new one attached to the pool's parent (none when the pool has no parent).
    static void ShowFloatingText(SFloatingTextPool& pool, const char* text, float x, float y);

    // Idle: neither an alpha nor a position animation runs.
    bool IsIdle() const { return !mAlphaAnim && !mPosAnim; }

private:
    GTextObject(const GTextObject&) = delete;
    GTextObject& operator=(const GTextObject&) = delete;
};
