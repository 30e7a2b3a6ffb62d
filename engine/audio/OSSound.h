#pragma once

#include "engine/audio/IGSound.h"
#include "engine/core/IGTypes.h"

class OSSoundSample;

// An effect playing on one library channel of its in-memory sample.
class OSSound : public IGSound
{
public:
    // The channel is prepared, not yet audible; a failed (or missing) sample or no channel makes the sound invalid.
    OSSound(bool loop, void* engineKey, int handle, int soundId, OSSoundSample* sample, int category);
    ~OSSound() override;

    void Play() override;
    void Stop() override;
    void Pause(bool pause) override;
    bool IsPaused() override;
    bool IsLooped() override;
    bool IsPlaying() override;
    void SetVolume(float volume) override;
    float GetVolume() override;
    int GetCategory() override;
    void SetCategoryVolume(float volume) override;
    int GetHandle() override;
    int GetSoundId() override;

    bool IsInvalid() const { return mInvalid != 0; }

private:
    void ApplyVolume();

    int mChannel;
    int mSample;
    u8 mPaused;
    u8 mLoop;
    float mVolume;
    float mCategoryVolume;
    int mCategory;
    u8 mInvalid;
    int mHandle;
    int mSoundId;
    void* mEngineKey;
};
