/*
 * Runs a particle system described by XML. Load turns the element into value ranges and graphs,
 * InitParticle draws one particle's starting state from the ranges, and UpdateParticle moves the
 * particle and applies the graphs over its life. The starting point comes from the system's own
 * emitter or, without one, from a shared emitter. The graph arrays belong to this object and are
 * rebuilt on each Load, and their counts tell UpdateParticle whether there is anything to
 * interpolate.
 */
#include "particles/PRCustomParticles.h"

#include <math.h>
#include <string.h>

#include "engine/core/IGRandom.h"
#include "engine/core/IGVector.h"
#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"
#include "particles/PRBaseEmitter.h"
#include "particles/PRRandom.h"
#include "particles/PRRegistry.h"

namespace
{
// Passes null through, so lookups can be chained when a parent element is absent.
OSXMLElement* Child(OSXMLElement* element, const char* name)
{
    return element ? element->FirstChildElement(name) : nullptr;
}

IGVec2f Range(OSXMLElement* parent, const char* name)
{
    return FWGetPointAttribute(Child(parent, name), "range", 0.0f, 0.0f);
}

// The count sizes both the arrays and the loops over them, so it is held to 0..kMaxGraphPoints
// here.
int GraphCount(OSXMLElement* graph)
{
    int count = FWGetIntAttribute(graph, "count", 0);
    if (count < 0)
        return 0;
    return count > PRCustomParticles::kMaxGraphPoints ? PRCustomParticles::kMaxGraphPoints : count;
}

// Float to byte the way the colour rules write it: truncated toward zero, low 8 bits.
u8 ChannelByte(float value)
{
    // Written as a negated test so that NaN is caught too; converting such values to s32 would be
    // undefined. In range, 300.7 becomes 300 and then 300 - 256 = 44, while -1 becomes 255.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return (u8)(s32)value;
}

// Frame-animation numbers stay where a float holds every integer, so the frame a particle takes
// converts back to int exactly; texture frame indices are far below this.
constexpr int kMaxFrameAnimValue = 1 << 24;

float FrameAnimValue(OSXMLElement* element, const char* name)
{
    int value = FWGetIntAttribute(element, name, 0);
    if (value > kMaxFrameAnimValue)
        value = kMaxFrameAnimValue;
    if (value < -kMaxFrameAnimValue)
        value = -kMaxFrameAnimValue;
    return (float)value;
}

int TruncateToInt(float value)
{
    // Floats near this bound are 128 apart, so the largest value that passes is 2147483392, and
    // Load can add 1 to it without overflow. NaN fails the test and gives 0.
    if (!(value > -2147483648.0f && value < 2147483520.0f))
        return 0;
    return (int)value;
}
} // namespace

PRCustomParticles::PRCustomParticles()
    : mVelocityKind(0), mFrameFirst(1), mFrameEnd(1), mScaleGraphCount(0), mScaleGraphLife(nullptr),
      mScaleGraphValues(nullptr), mColorGraphCount(0), mColorGraphLife(nullptr), mColorGraphColors(nullptr),
      mFrameAnimStart(0), mFrameAnimEnd(0), mFrameAnimCount(0), mFrameAnimFps(0), mOwnEmitter(nullptr),
      mSharedEmitter(nullptr)
{
    IGVec2f zero = {0.0f, 0.0f};
    mLife = mScale = mAngle = mAngularVelocity = mAngularAcceleration = zero;
    mVelocityMin = mVelocityMax = mVelocityAngle = mVelocityLength = zero;
    mAccelerationAngle = mAccelerationLength = zero;
    mDamping = zero;
    memset(mColorLow, 0, sizeof(mColorLow));
    memset(mColorHigh, 0, sizeof(mColorHigh));
}

PRCustomParticles::~PRCustomParticles()
{
    FreeGraphs();
    // The shared emitter is not deleted here, so its lifetime is up to whoever set it.
    delete mOwnEmitter;
    mOwnEmitter = nullptr;
}

const char* PRCustomParticles::GetClassName() const
{
    return "PRCustomParticles";
}

void PRCustomParticles::FreeGraphs()
{
    delete[] mScaleGraphLife;
    delete[] mScaleGraphValues;
    delete[] mColorGraphLife;
    delete[] mColorGraphColors;
    // Null pointers and zero counts let this run again, from Load or the destructor, and make
    // UpdateParticle skip the graphs.
    mScaleGraphLife = mScaleGraphValues = mColorGraphLife = nullptr;
    mColorGraphColors = nullptr;
    mScaleGraphCount = mColorGraphCount = 0;
}

bool PRCustomParticles::Load(OSXMLElement* element)
{
    PRSystem::Load(element);

    // Without an emitter child a previously loaded emitter is kept. With one, the old emitter is
    // always dropped, and if no new one is created InitParticle falls back to the shared emitter.
    OSXMLElement* emitter = Child(element, "emitter");
    if (emitter)
    {
        const char* type = FWGetAttribute(emitter, "type");
        delete mOwnEmitter;
        mOwnEmitter = type ? PRCreateEmitter(IGString(type)) : nullptr;
        if (mOwnEmitter)
            mOwnEmitter->Load(emitter);
    }

    OSXMLElement* init = Child(element, "init_params");
    mLife = Range(init, "life");
    mScale = Range(init, "scale");
    mAngle = Range(init, "rotate");
    mAngularVelocity = Range(init, "rotate_velocity");
    mAngularAcceleration = Range(init, "rotate_acceleration");

    IGVector<float> color;
    FWParseNumberList(FWGetAttribute(Child(init, "color"), "range"), color, 8);
    // The list holds the low colour's r, g, b, a and then the high colour's. Missing numbers
    // become 0, so a list of four leaves the high colour at transparent black.
    for (int i = 0; i < 4; ++i)
    {
        mColorLow[i] = i < color.mCount ? ChannelByte(color[i]) : 0;
        mColorHigh[i] = i + 4 < color.mCount ? ChannelByte(color[i + 4]) : 0;
    }

    PRVelocityRanges velocity;
    PRReadVelocity(Child(init, "velocity"), &velocity);
    mVelocityKind = velocity.kind;
    mVelocityMin = velocity.min;
    mVelocityMax = velocity.max;
    mVelocityAngle = velocity.angle;
    mVelocityLength = velocity.length;

    OSXMLElement* acceleration = Child(init, "acceleration");
    mAccelerationAngle = FWGetPointAttribute(acceleration, "range_angle", 0.0f, 0.0f);
    mAccelerationLength = FWGetPointAttribute(acceleration, "range_length", 0.0f, 0.0f);

    OSXMLElement* damping = Child(init, "velocity_dempf");
    // Damping multiplies the velocity on each update, so an absent element has to mean 1; 0 would
    // stop the particles.
    if (damping)
        mDamping = FWGetPointAttribute(damping, "range", 0.0f, 0.0f);
    else
        mDamping.x = mDamping.y = 1.0f;

    OSXMLElement* frame = Child(init, "frame");
    if (frame)
    {
        // The range in the XML includes its last frame, while mFrameEnd is exclusive: 2 and 5 are
        // stored as 2 and 6. Without the element the range is empty, which InitParticle turns into
        // frame 1.
        IGVec2f range = FWGetPointAttribute(frame, "range", 0.0f, 0.0f);
        mFrameFirst = TruncateToInt(range.x);
        int to = TruncateToInt(range.y);
        mFrameEnd = to < 2147483647 ? to + 1 : to;
    }
    else
        mFrameFirst = mFrameEnd = 1;

    // Freed before the graph elements are looked up, so a reload without them leaves no old graph
    // active.
    FreeGraphs();
    OSXMLElement* anim = Child(element, "anim_params");
    OSXMLElement* scaleGraph = Child(anim, "scale_graph");
    if (scaleGraph)
    {
        int count = GraphCount(scaleGraph);
        IGVector<float> life, keys;
        FWParseNumberList(FWGetAttribute(scaleGraph, "life_pr"), life, count);
        FWParseNumberList(FWGetAttribute(scaleGraph, "keys"), keys, count);
        mScaleGraphCount = count;
        mScaleGraphLife = new float[count > 0 ? count : 1]();
        mScaleGraphValues = new float[count > 0 ? count : 1]();
        // Lists shorter than count are padded with 0, so both arrays have a value for each index
        // below count.
        for (int i = 0; i < count; ++i)
        {
            mScaleGraphLife[i] = i < life.mCount ? life[i] : 0.0f;
            mScaleGraphValues[i] = i < keys.mCount ? keys[i] : 0.0f;
        }
    }
    OSXMLElement* colorGraph = Child(anim, "color_graph");
    if (colorGraph)
    {
        int count = GraphCount(colorGraph);
        IGVector<float> life, keys;
        FWParseNumberList(FWGetAttribute(colorGraph, "life_pr"), life, count);
        // Four channels per point: a count of 3 needs 12 numbers, and point 2 starts at index 8.
        FWParseNumberList(FWGetAttribute(colorGraph, "keys"), keys, count * 4);
        mColorGraphCount = count;
        mColorGraphLife = new float[count > 0 ? count : 1]();
        mColorGraphColors = new u8[count > 0 ? count * 4 : 4]();
        for (int i = 0; i < count; ++i)
            mColorGraphLife[i] = i < life.mCount ? life[i] : 0.0f;
        for (int i = 0; i < count * 4; ++i)
            mColorGraphColors[i] = i < keys.mCount ? ChannelByte(keys[i]) : 0;
    }
    OSXMLElement* frameAnim = Child(anim, "frame_amin");
    // A zero count turns frame animation off in InitParticle and UpdateParticle, so the other
    // frame fields need no reset.
    if (frameAnim)
    {
        mFrameAnimStart = FrameAnimValue(frameAnim, "sf");
        mFrameAnimCount = FrameAnimValue(frameAnim, "cf");
        mFrameAnimFps = (float)FWGetIntAttribute(frameAnim, "fps", 0);
        // The end is exclusive: start 4 with count 3 gives 7, so frames 4, 5 and 6 are shown.
        mFrameAnimEnd = mFrameAnimStart + mFrameAnimCount;
    }
    else
        mFrameAnimCount = 0.0f;
    return true;
}

void PRCustomParticles::Update(float elapsedMs)
{
    PRSystem::Update(elapsedMs);
    // Emitters count in seconds, so 16 ms is passed as 0.016. A shared emitter is not advanced
    // here, nor is it reset in OnRestart.
    if (mOwnEmitter)
        mOwnEmitter->Update(elapsedMs * 0.001f);
}

void PRCustomParticles::OnRestart()
{
    if (mOwnEmitter)
        mOwnEmitter->Reset();
}

void PRCustomParticles::InitParticle(PRParticle* p)
{
    p->life = PRRandomBetween(mLife.x, mLife.y);
    p->scale = PRRandomBetween(mScale.x, mScale.y);

    PRBaseEmitter* emitter = mOwnEmitter ? mOwnEmitter : mSharedEmitter;
    // With no emitter at all, x and y keep the values the particle came with.
    if (emitter)
    {
        IGVec2f point = emitter->GetEmitPoint();
        p->x = point.x;
        p->y = point.y;
    }

    // One fraction serves all four channels, so the colour lies on the straight blend between low
    // and high: 0.25 between 0 and 200 gives 50. Separate draws would mix in unrelated hues.
    float r = PRRandomFraction();
    p->r = ChannelByte(mColorLow[0] * (1.0f - r) + mColorHigh[0] * r);
    p->g = ChannelByte(mColorLow[1] * (1.0f - r) + mColorHigh[1] * r);
    p->b = ChannelByte(mColorLow[2] * (1.0f - r) + mColorHigh[2] * r);
    p->a = ChannelByte(mColorLow[3] * (1.0f - r) + mColorHigh[3] * r);

    if (mVelocityKind == 1)
    {
        p->velocityX = PRRandomBetween(mVelocityMin.x, mVelocityMax.x);
        p->velocityY = PRRandomBetween(mVelocityMin.y, mVelocityMax.y);
    }
    else
    {
        float a = PRRandomBetween(mVelocityAngle.x, mVelocityAngle.y);
        float l = PRRandomBetween(mVelocityLength.x, mVelocityLength.y);
        p->velocityX = l * cosf(a);
        p->velocityY = l * sinf(a);
    }
    float a = PRRandomBetween(mAccelerationAngle.x, mAccelerationAngle.y);
    float l = PRRandomBetween(mAccelerationLength.x, mAccelerationLength.y);
    p->accelerationX = l * cosf(a);
    p->accelerationY = l * sinf(a);

    p->damping = PRRandomBetween(mDamping.x, mDamping.y);

    // An empty frame range (end not above first) has no remainder to take: the first frame.
    int frame = mFrameFirst;
    // Taken in 64 bits because the difference of two far-apart ints can overflow. For first 2 and
    // end 6 the span is 4, and a draw of 10 gives 2 + 10 % 4 = 4.
    long long span = (long long)mFrameEnd - (long long)mFrameFirst;
    if (span > 0)
        frame = (int)(mFrameFirst + IGRandom() % span);
    else
        IGRandom(); // keeps the draw sequence of later values the same
    // A frame outside the animated interval snaps to its start: with frames 4 to 6, a drawn 9
    // becomes 4.
    if (mFrameAnimCount != 0.0f && ((float)frame < mFrameAnimStart || (float)frame >= mFrameAnimEnd))
        frame = (int)mFrameAnimStart;
    // Kept as a float so that fractions of a frame can add up between updates.
    p->frame = (float)frame;

    p->angle = PRRandomBetween(mAngle.x, mAngle.y);
    // Cosine and sine are stored copies of the angle's, so code that changes the angle must
    // refresh both.
    p->cosine = cosf(p->angle);
    p->sine = sinf(p->angle);
    p->angularVelocity = PRRandomBetween(mAngularVelocity.x, mAngularVelocity.y);
    p->angularAcceleration = PRRandomBetween(mAngularAcceleration.x, mAngularAcceleration.y);
}

void PRCustomParticles::UpdateParticle(PRParticle* p, float dt)
{
    p->x += p->velocityX * dt;
    p->y += p->velocityY * dt;
    p->velocityX += p->accelerationX * dt;
    p->velocityY += p->accelerationY * dt;
    // Damping applies once per call whatever dt is: without acceleration, a factor of 0.9 takes
    // speed 10 to 8.1 in two calls.
    p->velocityX *= p->damping;
    p->velocityY *= p->damping;

    p->angle += p->angularVelocity * dt;
    p->angularVelocity += p->angularAcceleration * dt;
    p->cosine = cosf(p->angle);
    p->sine = sinf(p->angle);

    // Age as a percentage of life: age 0.5 of life 2 gives 0.5 / 0.02 = 25. A zero life gives
    // infinity or NaN, which lies in no finite segment, so the graphs then change nothing.
    float percent = p->age / (p->life * 0.01f);
    // A segment needs two points; with fewer, the scale drawn in InitParticle stays.
    if (mScaleGraphCount >= 2)
    {
        for (int i = 0; i + 1 < mScaleGraphCount; ++i)
        {
            float from = mScaleGraphLife[i];
            float to = mScaleGraphLife[i + 1];
            // The half-open test passes only when to is above from, so the division below cannot
            // be by zero. Outside all segments the last scale remains. With points 0 and 50 and
            // values 1 and 3, 25 percent gives t = 0.5 and scale 2.
            if (from <= percent && percent < to)
            {
                float t = (percent - from) / (to - from);
                p->scale = mScaleGraphValues[i] * (1.0f - t) + mScaleGraphValues[i + 1] * t;
                break;
            }
        }
    }
    if (mColorGraphCount >= 2)
    {
        for (int i = 0; i + 1 < mColorGraphCount; ++i)
        {
            float from = mColorGraphLife[i];
            float to = mColorGraphLife[i + 1];
            // Where segments overlap, the first match wins because of the break. Before the first
            // point the particle keeps its drawn colour.
            if (from <= percent && percent < to)
            {
                float t = (percent - from) / (to - from);
                const u8* a = &mColorGraphColors[4 * i];
                const u8* b = &mColorGraphColors[4 * (i + 1)];
                p->r = ChannelByte(a[0] * (1.0f - t) + b[0] * t);
                p->g = ChannelByte(a[1] * (1.0f - t) + b[1] * t);
                p->b = ChannelByte(a[2] * (1.0f - t) + b[2] * t);
                p->a = ChannelByte(a[3] * (1.0f - t) + b[3] * t);
                break;
            }
        }
    }
    if (mFrameAnimCount != 0.0f)
    {
        p->frame += mFrameAnimFps * dt;
        // Wrapping drops the overshoot: with start 4 and end 7, 6.9 + 0.2 returns to 4 and not
        // 4.1.
        if (p->frame >= mFrameAnimEnd)
            p->frame = mFrameAnimStart;
    }
}
