/*
 * Gives a text object its own animators, read after the text part. Save and Load reach the text
 * base only, so the animator list comes from XML and not from the stream.
 */
#include "framework/FWAnimationTextObject.h"

#include "engine/core/OSXMLElement.h"

const char* FWAnimationTextObject::GetClassName() const
{
    return "FWAnimationTextObject";
}

FWAnimationTextObject::~FWAnimationTextObject() {}

bool FWAnimationTextObject::Save(IGStream* stream)
{
    return FWTextObject::Save(stream);
}

bool FWAnimationTextObject::Load(IGStream* stream)
{
    return FWTextObject::Load(stream);
}

bool FWAnimationTextObject::LoadFromXML(OSXMLElement* element)
{
    FWTextObject::LoadFromXML(element);
    FWAnimationWorker::LoadFromXML(element ? element->FirstChildElement("animators") : nullptr);
    return true;
}

void FWAnimationTextObject::Update(float elapsedMs)
{
    // Property changes come before the node update that follows.
    FWAnimationWorker::Update(elapsedMs);
    FWSceneObject::Update(elapsedMs);
}
