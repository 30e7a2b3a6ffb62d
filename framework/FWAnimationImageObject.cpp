/*
 * Joins an image object to an animation worker: XML loading fills the image part and then the
 * animators, while the stream calls go to the image part alone.
 */
#include "framework/FWAnimationImageObject.h"

#include "engine/core/OSXMLElement.h"

const char* FWAnimationImageObject::GetClassName() const
{
    return "FWAnimationImageObject";
}

FWAnimationImageObject::~FWAnimationImageObject() {}

bool FWAnimationImageObject::Save(IGStream* stream)
{
    return FWImageObject::Save(stream);
}

bool FWAnimationImageObject::Load(IGStream* stream)
{
    return FWImageObject::Load(stream);
}

bool FWAnimationImageObject::LoadFromXML(OSXMLElement* element)
{
    FWImageObject::LoadFromXML(element);
    FWAnimationWorker::LoadFromXML(element ? element->FirstChildElement("animators") : nullptr);
    return true;
}

void FWAnimationImageObject::Update(float elapsedMs)
{
    // The node part then already runs with the values set in this step.
    FWAnimationWorker::Update(elapsedMs);
    FWSceneObject::Update(elapsedMs);
}
