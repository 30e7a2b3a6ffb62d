#pragma once

#include "game/shell/GImageObject.h"

class GButtonHendler;

// An image with an up and a down frame and a click action; hit by its frame rectangle only.
class GButton : public GImageObject
{
public:
    static FWBaseClass* Create();

    GButton();
    const char* GetClassName() const override;
    // Deletes the handler, then the image object.
    ~GButton() override;
    // "frames"/"down" and "frames"/"up" (attribute "f"), then the scene-object loader.
    bool LoadFromXML(OSXMLElement* element) override;
    // Never hit when not touchable, not visible or disabled.
    bool HitTest(int x, int y) override;
    // The analytics event "iPad_ButtonTouch" (when the window has a reporter), then the handler.
    virtual void Click();

    // Replaces (and deletes) the current handler; takes ownership.
    void SetHandler(GButtonHendler* handler);

    int mUpFrame;
    int mDownFrame;
    GButtonHendler* mHandler; // owned; may be null
    bool mDisabled;
};
