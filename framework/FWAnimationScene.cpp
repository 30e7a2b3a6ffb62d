/*
 * Runs a scene's own animators inside its update and loads them from the "animators" child once
 * the node part has been read. With a null element the worker gets null and adds no animators.
 */
#include "framework/FWAnimationScene.h"

#include "engine/core/OSXMLElement.h"

const char* FWAnimationScene::GetClassName() const
{
    return "FWAnimationScene";
}

FWAnimationScene::~FWAnimationScene() {}

bool FWAnimationScene::Save(IGStream* stream)
{
    return FWScene::Save(stream);
}

bool FWAnimationScene::Load(IGStream* stream)
{
    return FWScene::Load(stream);
}

bool FWAnimationScene::LoadFromXML(OSXMLElement* element)
{
    FWSceneObject::LoadFromXML(element);
    FWAnimationWorker::LoadFromXML(element ? element->FirstChildElement("animators") : nullptr);
    return true;
}

void FWAnimationScene::Update(float elapsedMs)
{
    FWAnimationWorker::Update(elapsedMs);
    FWSceneObject::Update(elapsedMs);
    UpdateTransform();
}
