#pragma once

#include <mutex>

#include "engine/audio/FadeSoundInfo.h"
#include "engine/audio/IGSoundManager.h"
#include "engine/core/IGVector.h"

class IGSound;
struct OSSoundInfo;

// The sound manager over the sound library, with the sound list "assets/audio/audio.json".
// Every operation takes one recursive lock, always before the log's and the library's locks.
class OSSoundManager : public IGSoundManager
{
public:
    static IGSoundManager* Create();

    OSSoundManager();
    ~OSSoundManager() override;

    void LoadSound(int id) override;
    void UnloadSound(int id) override;
    int GetSoundCount() override;
    int GetSoundIdAt(int index) override;
    int playSound(int id, bool loop, int fade) override;
    void StopSound(int handle, int fade) override;
    void SetVolume(int handle, float volume) override;
    bool IsPlaying(int handle) override;
    void Pause(int handle, bool pause) override;
    bool IsPaused(int handle) override;
    bool Exists(int handle) override;
    void Update(int elapsed) override;
    void SetCategoryVolume(int category, float volume) override;
    float GetCategoryVolume(int category) override;

    // Whether the sound library engine was created (a sound device exists).
    bool HasEngine() const { return mEngineKey != nullptr; }

private:
    OSSoundManager(const OSSoundManager&);
    OSSoundManager& operator=(const OSSoundManager&);

    void LoadJSON();
    OSSoundInfo* FindInfo(int id);
    IGSound* FindSound(int handle);
    void DropFades(int handle);
    // Deletes the sound at index of the playing list and drops its fades and its sample reference.
    void RemoveAt(int index);
    void StopAndRemove(int handle);

    float mCategoryVolumes[kSoundCategoryCount];
    IGVector<OSSoundInfo*, 16> mSounds;
    int mNextHandle;
    IGVector<IGSound*, 16> mPlaying;
    int mCleanupClock;
    IGVector<FadeSoundInfo, 16> mFades;
    std::recursive_mutex mLock;
    u8* mEngineKey;
};
