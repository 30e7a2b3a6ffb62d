/*
 * Builds animators from XML through the class registry, binds them to the one object GetTarget
 * returns and steps them in file order. An entry that cannot be used is skipped and the rest still
 * load.
 */
#include "framework/FWAnimationWorker.h"

#include "engine/core/OSXMLElement.h"
#include "framework/FWAnimator.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWImageObject.h"
#include "framework/FWRangeAnimator.h"

FWAnimationWorker::~FWAnimationWorker()
{
    for (int i = 0; i < mAnimators.mCount; ++i)
        delete mAnimators.mElements[i];
    mAnimators.Clear();
}

bool FWAnimationWorker::Save(IGStream* /*stream*/)
{
    return true;
}

bool FWAnimationWorker::Load(IGStream* /*stream*/)
{
    return true;
}

bool FWAnimationWorker::LoadFromXML(OSXMLElement* animators)
{
    if (!animators)
        return true;
    for (OSXMLElement* element = animators->FirstChildElement("animator"); element;
         element = element->NextSiblingElement("animator"))
    {
        FWRegisterClassDef* def = FWFindClassDef(FWGetAttribute(element, "type"));
        if (!def || !def->create)
            continue;
        FWBaseClass* created = def->create();
        FWAnimator* animator = dynamic_cast<FWAnimator*>(created);
        if (!animator)
        {
            // The registry also holds classes that are not animators; such an object never enters
            // the list, so it is freed here.
            delete created;
            continue;
        }
        FWSceneObject* target = GetTarget();
        if (dynamic_cast<FWRangeAnimator*>(animator) && !dynamic_cast<FWImageObject*>(target))
        {
            delete animator;
            continue;
        }
        animator->LoadFromXML(element);
        // Bound only after loading, as the keys need no target to be read.
        animator->mTarget = target;
        mAnimators.PushBack(animator);
    }
    return true;
}

void FWAnimationWorker::Update(float elapsedMs)
{
    // Animators appended by a callback during this pass wait for the next update; the second test
    // ends the loop if the list shrinks.
    int count = mAnimators.mCount;
    for (int i = 0; i < count && i < mAnimators.mCount; ++i)
        mAnimators.mElements[i]->Update(elapsedMs);
}

FWSceneObject* FWAnimationWorker::GetTarget()
{
    return nullptr;
}
