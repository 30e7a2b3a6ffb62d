#pragma once
#include "framework/IGVec2f.h"

class OSXMLElement;

// Where particles start: a moving origin plus the emitter's own pattern. Times in seconds.
class PRBaseEmitter
{
public:
    PRBaseEmitter();
    virtual ~PRBaseEmitter();
    // Reads the "velocity" and "acceleration" children; always true.
    virtual bool Load(OSXMLElement* element);
    virtual IGVec2f GetEmitPoint() = 0;
    // Back to (0, 0) with a fresh random velocity and acceleration.
    virtual void Reset();
    virtual void Update(float seconds);
    virtual const char* GetClassName() const = 0;

    float mX, mY;
    float mVelocityX, mVelocityY;
    float mAccelerationX, mAccelerationY;
    int mVelocityKind; // 0 angle and length, 1 minimum and maximum
    float mVelocityMinX, mVelocityMinY, mVelocityMaxX, mVelocityMaxY;
    float mVelocityAngleFrom, mVelocityAngleTo, mVelocityLengthFrom, mVelocityLengthTo;
    float mAccelerationAngleFrom, mAccelerationAngleTo, mAccelerationLengthFrom, mAccelerationLengthTo;
};

// Velocity ranges of an element with "kind" ("minmax" or angle), shared with the particle systems.
struct PRVelocityRanges
{
    int kind;
    IGVec2f min, max, angle, length;
};
void PRReadVelocity(OSXMLElement* velocity, PRVelocityRanges* ranges);
