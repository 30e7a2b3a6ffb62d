#pragma once

#include <string>
#include <vector>

#include "engine/audio/IGSoundManager.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"

// What the recording scenes and tasks were told, in order ("menu tap 10 20", "task A", ...).
extern std::vector<std::string> gShellEvents;

// A game scene that records the input and life-cycle calls it gets, under its own name.
class RecordingScene : public GGameScene
{
public:
    explicit RecordingScene(const char* name);
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;
    void OnTap(float x, float y) override;
    void OnDoubleTap(float x, float y) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    void OnDragEnd(IGVector<SPosTime>* samples) override;
    void OnRemove() override;
    void OnFullscreenChanged(bool on) override;
};

// Records "task <label>" when it runs; clones carry the label.
class RecordingTask : public GGameTask
{
public:
    explicit RecordingTask(const std::string& label) : mLabel(label) {}
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new RecordingTask(mLabel); }
    std::string mLabel;
};

// Counts the updates and records the category volumes; plays nothing.
class RecordingSoundManager : public IGSoundManager
{
public:
    void LoadSound(int id) override { mLoaded.push_back(id); }
    void UnloadSound(int) override {}
    int GetSoundCount() override { return 0; }
    int GetSoundIdAt(int) override { return -1; }
    int playSound(int id, bool, int) override
    {
        mPlayed.push_back(id);
        return mNextHandle++;
    }
    void StopSound(int handle, int) override { mStopped.push_back(handle); }
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    void Pause(int, bool) override {}
    bool IsPaused(int) override { return false; }
    bool Exists(int) override { return false; }
    void Update(int elapsed) override { mUpdates.push_back(elapsed); }
    void SetCategoryVolume(int category, float volume) override { mVolumes[category] = volume; }
    float GetCategoryVolume(int category) override { return mVolumes[category]; }

    std::vector<int> mUpdates, mLoaded, mPlayed, mStopped;
    float mVolumes[2] = {0.5f, 0.5f};
    int mNextHandle = 100;
};
