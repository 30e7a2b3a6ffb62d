#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

class FWSceneObject;
class IGGraphics2D;
class IGTexture;
class IGTextureManager;
class OSXMLElement;

struct PRParticle
{
    bool alive;
    float age;  // seconds
    float life; // seconds
    float scale;
    float frame; // index into the texture's frames
    float angle; // radians
    float angularVelocity;
    float angularAcceleration;
    float cosine, sine;
    float damping;
    float x, y;
    float velocityX, velocityY;
    float accelerationX, accelerationY;
    u8 r, g, b, a;
};

enum
{
    kPRStateNotStarted = 0,
    kPRStateEmitting = 1,
    kPRStateNotEmitting = 2,
    kPRStateStopping = 3,
    kPRStateFinished = 4,
};

enum
{
    kPRLinkNone = 0,
    kPRLinkEmitter = 1,
    kPRLinkFull = 2,
};

// A fixed pool of particles emitted at a birth rate and drawn in one indexed call. Update takes
// milliseconds; everything inside works in seconds. All systems share one vertex and one index buffer.
class PRSystem
{
public:
    // Largest pool: 6 indices per particle must fit the draw's 16-bit count.
    static constexpr int kMaxParticles = 10922;

    PRSystem();
    // Frees the pool, releases the texture; the last system alive frees the shared buffers.
    virtual ~PRSystem();
    virtual bool Load(OSXMLElement* element);
    virtual void Draw(IGGraphics2D* graphics);
    virtual void Update(float elapsedMs);
    virtual void SetPosition(float x, float y);
    virtual void Restart();
    virtual void Resume();
    virtual void StopEmission();
    virtual void OnRestart();
    virtual void InitParticle(PRParticle* particle);
    virtual void UpdateParticle(PRParticle* particle, float seconds);
    virtual bool IsEmissionOver();

    // Pool of exactly count fresh slots when count exceeds the capacity (count clamped to kMaxParticles).
    void SetPoolSize(int count);
    // Size of the shared buffers, in particles; 0 while no system is alive.
    static int GetSharedBufferCapacity();

    IGString mName;
    int mInitialState;
    float mBirthRate;
    int mPoolSize;
    int mEmittedCount;
    int mEmittedLimit;
    int mState;
    int mLiveCount;
    int mBlendMode;
    float mX, mY;
    int mLinkType;
    float mElapsed;
    float mLifetime;
    IGTexture* mTexture;
    int mPoolCapacity;
    PRParticle* mPool;
    float mEmissionTime;
    float mCurrentBirthRate;
    bool mCacheFlag;
    IGTextureManager* mTextureManager; // not owned; set before Load
    FWSceneObject* mParent;            // not owned
};
