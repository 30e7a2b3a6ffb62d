#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GLoadSampleResource.h"

class FWImageObject;

// The start-up loading scene ("game_loader"): a progress bar filling in one step per preload
// item over 2 s of update time; each step's end loads the next item. When the bar is full it queues
// the end-of-load task (and the name entry when there is no player).
class GGameLoader : public GGameScene
{
public:
    static FWBaseClass* Create();

    GGameLoader();
    const char* GetClassName() const override;
    ~GGameLoader() override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;

    // Copies the items and starts the bar.
    void SetLoadList(const IGVector<GLoadSampleResource>& items);
    // dt in seconds; a frame longer than 0.1 s counts as 0.01 s.
    void AdvanceProgress(float dt);
    void LoadStep();
    void Finish();

    FWSceneObject* mProgress; // "progress"; not owned
    IGVector<IGVec2f> mCheckpoints;
    IGVector<GLoadSampleResource> mItems;
    int mCheckpoint;
    IGVec2f mFrom, mTo;
    float mStepTime; // seconds
    float mElapsed;  // seconds
    bool mLoading;
    int mNextItem;

private:
    void SetBarRange(float from, float to);
};
