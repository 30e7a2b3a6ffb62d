#pragma once

#include "game/shell/GImageObject.h"

// The level clock: minutes and seconds as four digit images ("m0", "m1", "s0", "s1") and a
// separator ("p"), children found by string id. The digits 0..9 are consecutive frames from
// mFirstFrame.
class GGameTimer : public GImageObject
{
public:
    static FWBaseClass* Create();

    GGameTimer();
    const char* GetClassName() const override;
    ~GGameTimer() override;
    // The scene-object loader, then "frames" > "start" f, then the five children.
    bool LoadFromXML(OSXMLElement* element) override;

    // Whole minutes and seconds of t (truncated): 75.9 shows 01:15.
    void SetTime(float seconds);
    // Packed colour (red in the lowest byte); each corner keeps its own alpha.
    void SetColor(unsigned int color);

    s32 mFirstFrame;
    FWSceneObject* mM0; // not owned
    FWSceneObject* mM1;
    FWSceneObject* mS0;
    FWSceneObject* mS1;
    FWSceneObject* mP;
};
