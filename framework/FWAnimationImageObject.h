#pragma once
#include "framework/FWAnimationWorker.h"
#include "framework/FWImageObject.h"

// An image object that carries its own animators (its "animators" element).
class FWAnimationImageObject : public FWImageObject, public FWAnimationWorker
{
public:
    const char* GetClassName() const override;
    ~FWAnimationImageObject() override;
    bool Save(IGStream* stream) override;
    bool Load(IGStream* stream) override;
    bool LoadFromXML(OSXMLElement* element) override;
    // The animators first, then the node part (children, effect).
    void Update(float elapsedMs) override;
    FWSceneObject* GetTarget() override { return this; }
};
