#pragma once

#include "engine/core/IGString.h"

// One timed entry of a GAnimations script: fires once per cycle, mDelay seconds after the cycle starts.
struct SDescAnim
{
    SDescAnim() : mDelay(0.0f), mCountdown(0.0f) {}
    virtual ~SDescAnim() {}

    IGString mObject; // string id of the target
    IGString mType;   // the "type" text as read
    float mDelay;     // seconds
    float mCountdown; // seconds
};
