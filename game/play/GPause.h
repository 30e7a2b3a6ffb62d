#pragma once

#include "game/shell/GButtonScene.h"

// The pause screen over the frozen level: back to the level, main menu, options and help.
class GPause : public GButtonScene
{
public:
    static FWBaseClass* Create();

    const char* GetClassName() const override;
    void OnLoadedFromXML() override;
};
