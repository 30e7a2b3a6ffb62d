#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"

// The result of the level just played, over the frozen level: the values of the player's last
// result, the pack total, and the buttons menu, continue (next level) and top 25.
class GResult : public GGameScene
{
public:
    static FWBaseClass* Create();

    GResult();
    const char* GetClassName() const override;
    ~GResult() override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;

    GButtonGroup mButtons;
    FWSceneObject* mDarkness; // not owned
    FWSceneObject* mClock;    // not owned
    float mClockTimer;        // milliseconds
    s32 mClockFrame;

private:
    void SetText(const char* name, const char* text);
};
