#pragma once

// Told by an animation slot when the animation it watches ends; not owned by the slot.
class GAnimEndListener
{
public:
    virtual ~GAnimEndListener() {}
    virtual void OnAnimEnd() = 0;
};
