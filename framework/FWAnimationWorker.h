#pragma once
#include "engine/core/IGVector.h"

class FWAnimator;
class FWSceneObject;
class IGStream;
class OSXMLElement;

typedef IGVector<FWAnimator*> FWAnimators;

// Gives an object a list of keyframe animators read from its "animators" element; owns them.
class FWAnimationWorker
{
public:
    virtual ~FWAnimationWorker();
    virtual bool Save(IGStream* stream);
    virtual bool Load(IGStream* stream);
    // Each "animator" child of a registered animator type, in order; a range animator needs an image
    // object as target and is skipped otherwise.
    virtual bool LoadFromXML(OSXMLElement* animators);
    virtual void Update(float elapsedMs);
    virtual FWSceneObject* GetTarget();

    FWAnimators mAnimators;
};
