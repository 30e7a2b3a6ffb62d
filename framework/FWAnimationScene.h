#pragma once
#include "framework/FWAnimationWorker.h"
#include "framework/FWScene.h"

// A scene that carries its own animators (an "animators" element in the root).
class FWAnimationScene : public FWScene, public FWAnimationWorker
{
public:
    const char* GetClassName() const override;
    ~FWAnimationScene() override;
    bool Save(IGStream* stream) override;
    bool Load(IGStream* stream) override;
    bool LoadFromXML(OSXMLElement* element) override;
    // The animators, the node part, then the transforms, so children follow in the same update.
    void Update(float elapsedMs) override;
    FWSceneObject* GetTarget() override { return this; }
};
