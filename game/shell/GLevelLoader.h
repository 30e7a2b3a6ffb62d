#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GLoadSampleResource.h"

struct GLevelData;

// The loading scene before a level ("level_loader"): loads the texture lists the level's scene
// file names, one per segment of a bar that fills in about 2 s, then queues the level.
class GLevelLoader : public GGameScene
{
public:
    static FWBaseClass* Create();

    GLevelLoader();
    const char* GetClassName() const override;
    // Gives back the references its loads took (the level scene holds its own by then).
    ~GLevelLoader() override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;

    // Builds the load list from the level's scene file and starts the bar.
    void Prepare(const GLevelData& level);
    // s in seconds; a step longer than 0.1 s counts as 0.01 s.
    void LoadStep(float s);

    FWSceneObject* mProgress; // "progress"; not owned
    IGVector<IGVec2f> mCheckpoints;
    IGVector<GLoadSampleResource> mItems;
    int mSegment;
    IGVec2f mFrom, mTo;
    float mSegmentTime; // seconds
    float mElapsed;     // seconds
    bool mPrepared;
    int mNextItem;
    // The texture lists this loader loaded, one reference each, given back by the destructor.
    IGVector<IGTexture*> mLoaderTextures;

private:
    void LoadItem();
};
