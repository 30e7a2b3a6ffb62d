/*
 * Moves an emission origin along a randomly chosen course. Load only fills the ranges from XML and
 * Reset draws the actual velocity and acceleration from them, so a newly loaded emitter stands
 * still until Reset has run. Update then advances the origin until the next Reset. The velocity
 * parser is a free function because PRCustomParticles reads the same element form.
 */
#include "particles/PRBaseEmitter.h"

#include <math.h>
#include <string.h>

#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"
#include "particles/PRRandom.h"

void PRReadVelocity(OSXMLElement* velocity, PRVelocityRanges* ranges)
{
    IGVec2f zero = {0.0f, 0.0f};
    ranges->kind = 0;
    // All ranges are zeroed before parsing, so a null element gives zero velocity and the form
    // that is not read never holds stray values.
    ranges->min = ranges->max = ranges->angle = ranges->length = zero;
    if (!velocity)
        return;
    const char* kind = velocity->GetAttribute("kind");
    if (kind && strcmp(kind, "minmax") == 0)
    {
        ranges->kind = 1;
        ranges->min = FWGetPointAttribute(velocity, "min", 0.0f, 0.0f);
        ranges->max = FWGetPointAttribute(velocity, "max", 0.0f, 0.0f);
        return;
    }
    ranges->angle = FWGetPointAttribute(velocity, "range_angle", 0.0f, 0.0f);
    ranges->length = FWGetPointAttribute(velocity, "range_length", 0.0f, 0.0f);
}

PRBaseEmitter::PRBaseEmitter()
    : mX(0), mY(0), mVelocityX(0), mVelocityY(0), mAccelerationX(0), mAccelerationY(0), mVelocityKind(0),
      mVelocityMinX(0), mVelocityMinY(0), mVelocityMaxX(0), mVelocityMaxY(0), mVelocityAngleFrom(0),
      mVelocityAngleTo(0), mVelocityLengthFrom(0), mVelocityLengthTo(0), mAccelerationAngleFrom(0),
      mAccelerationAngleTo(0), mAccelerationLengthFrom(0), mAccelerationLengthTo(0)
{
}

PRBaseEmitter::~PRBaseEmitter() {}

bool PRBaseEmitter::Load(OSXMLElement* element)
{
    PRVelocityRanges velocity;
    PRReadVelocity(element ? element->FirstChildElement("velocity") : nullptr, &velocity);
    mVelocityKind = velocity.kind;
    mVelocityMinX = velocity.min.x;
    mVelocityMinY = velocity.min.y;
    mVelocityMaxX = velocity.max.x;
    mVelocityMaxY = velocity.max.y;
    mVelocityAngleFrom = velocity.angle.x;
    mVelocityAngleTo = velocity.angle.y;
    mVelocityLengthFrom = velocity.length.x;
    mVelocityLengthTo = velocity.length.y;

    OSXMLElement* acceleration = element ? element->FirstChildElement("acceleration") : nullptr;
    IGVec2f angle = FWGetPointAttribute(acceleration, "range_angle", 0.0f, 0.0f);
    IGVec2f length = FWGetPointAttribute(acceleration, "range_length", 0.0f, 0.0f);
    mAccelerationAngleFrom = angle.x;
    mAccelerationAngleTo = angle.y;
    mAccelerationLengthFrom = length.x;
    mAccelerationLengthTo = length.y;
    return true;
}

void PRBaseEmitter::Reset()
{
    mX = mY = 0.0f;
    // Kind 1 draws each axis on its own, so velocities fill a rectangle. Otherwise an angle in
    // radians and a length are drawn: length 10 at angle 0 gives (10, 0).
    if (mVelocityKind == 1)
    {
        mVelocityX = PRRandomBetween(mVelocityMinX, mVelocityMaxX);
        mVelocityY = PRRandomBetween(mVelocityMinY, mVelocityMaxY);
    }
    else
    {
        float a = PRRandomBetween(mVelocityAngleFrom, mVelocityAngleTo);
        float l = PRRandomBetween(mVelocityLengthFrom, mVelocityLengthTo);
        mVelocityX = l * cosf(a);
        mVelocityY = l * sinf(a);
    }
    // Acceleration has only the angle and length form, whatever the velocity kind is.
    float a = PRRandomBetween(mAccelerationAngleFrom, mAccelerationAngleTo);
    float l = PRRandomBetween(mAccelerationLengthFrom, mAccelerationLengthTo);
    mAccelerationX = l * cosf(a);
    mAccelerationY = l * sinf(a);
}

void PRBaseEmitter::Update(float seconds)
{
    // The position moves by the old velocity before that velocity changes: speed 10 with
    // acceleration 4 over 0.5 s moves 5 and leaves speed 12. Swapping the steps would alter every
    // path.
    mX += mVelocityX * seconds;
    mY += mVelocityY * seconds;
    mVelocityX += mAccelerationX * seconds;
    mVelocityY += mAccelerationY * seconds;
}
