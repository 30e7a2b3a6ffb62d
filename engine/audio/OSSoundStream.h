#pragma once

#include "engine/audio/IGSound.h"
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

// A music file streamed by the sound library from disk; it owns its library sample.
class OSSoundStream : public IGSound
{
public:
    // The channel is prepared, not yet audible; a file that cannot be streamed makes the stream invalid.
    OSSoundStream(int category, int handle, void* engineKey, int soundId, const IGString& fileName, bool loop);
    // Unloading the sample ends its channel.
    ~OSSoundStream() override;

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

    u8 mLoop;
    float mVolume;
    float mCategoryVolume;
    int mCategory;
    int mHandle;
    int mSoundId;
    int mSample;
    int mChannel;
    u8 mInvalid;
    void* mEngineKey;
};
