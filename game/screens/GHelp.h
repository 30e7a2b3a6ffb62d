#pragma once

#include "game/shell/GAnimations.h"
#include "game/shell/GButtonScene.h"

// How to play, shown by a looping script of the scene's own objects ("animationas" in the scene
// file); "back" closes it.
class GHelp : public GButtonScene
{
public:
    static FWBaseClass* Create();

    GHelp();
    const char* GetClassName() const override;
    // The base scene load, then the script of the root's "animationas" child when there is one.
    bool LoadFromXML(OSXMLElement* element) override;
    void OnLoadedFromXML() override;
    // The frame that showed the screen is not animated: the script's clock starts with the second.
    void Update(float elapsedMs) override;

    GAnimations mScript; // targets are looked up under this scene
    bool mStarted;
};
