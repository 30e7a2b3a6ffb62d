#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"

// The question before leaving the game: "btn_ok" quits the program, "btn_cancel" closes the question.
class GQuitWarningScene : public GGameScene
{
public:
    static FWBaseClass* Create();

    const char* GetClassName() const override;
    void OnLoadedFromXML() override;
    // The framework's touch routing first, then the button group; the framework's result is returned.
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;

    GButtonGroup mButtons;
};
