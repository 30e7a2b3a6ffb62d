#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"

// A scene whose touches go to its buttons only: a press, drag and release act on mButtons.
class GButtonScene : public GGameScene
{
public:
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;

    GButtonGroup mButtons;
};
