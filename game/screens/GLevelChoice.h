#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"

class GCoverFlow;
class GPagedCoverFlow;

// The level choice ("level_choice"): the current pack's levels on the paged carousel (the cover flow
// in the small layout), the pack's name, the page indicator and the back button. A tap on a
// playable level starts it through the level loader.
class GLevelChoice : public GGameScene
{
public:
    static FWBaseClass* Create();

    GLevelChoice();
    const char* GetClassName() const override;
    ~GLevelChoice() override;
    void OnLoadedFromXML() override;
    void Update(float dtMs) override;
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;
    void OnTap(float x, float y) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    void OnDragEnd(IGVector<SPosTime>* samples) override;

    void InitCarousel();
    // The first level without a result, or any level once the whole pack has results.
    bool IsLevelPlayable(int levelIndex);

    GButtonGroup mButtons;
    GCoverFlow* mLevelChoice;
    GPagedCoverFlow* mLevelChoiceHD;
    int mCompleted;
    FWSceneObject* mDarkness;
    FWSceneObject* mClock;
    float mClockTimer;
    int mClockBaseFrame;
    FWSceneObject* mPageIndicator;
    int mPageIndicatorBaseFrame;
    // Levels of the current pack counted toward completion (its level count, at most 10).
    int mLevelLimit;

private:
    GLevelChoice(const GLevelChoice&) = delete;
    GLevelChoice& operator=(const GLevelChoice&) = delete;
    void Play(int id, const char* logFormat);
};

// Closes the level choice, then shows the main menu.
class GToMainMenuFromLevelChoiceTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

// Closes the level choice, then shows the level loader of the current level of the current pack.
class GPlayTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
