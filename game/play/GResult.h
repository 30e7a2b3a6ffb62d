#pragma once

#include "game/shell/GButtonScene.h"

// The result of the level just played, over the frozen level: the values of the player's last
// result, the pack total, and the buttons menu, continue (next level) and top 25.
class GResult : public GButtonScene
{
public:
    static FWBaseClass* Create();

    GResult();
    const char* GetClassName() const override;
    ~GResult() override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;

    FWSceneObject* mDarkness; // not owned
    FWSceneObject* mClock;    // not owned
    float mClockTimer;        // milliseconds
    s32 mClockFrame;

private:
    void SetText(const char* name, const char* text);
};
