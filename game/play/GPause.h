#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"

// The pause screen over the frozen level: back to the level, main menu, options and help.
class GPause : public GGameScene
{
public:
    static FWBaseClass* Create();

    const char* GetClassName() const override;
    void OnLoadedFromXML() override;
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;

    GButtonGroup mButtons;
};
