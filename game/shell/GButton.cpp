/*
 * Shows an image that can be clicked and runs an owned handler when it is. LoadFromXML reads the
 * up and down frame numbers, HitTest decides whether a point counts, and Click reports the touch
 * before calling the handler. The press itself is tracked outside, by the GButtonGroup functions,
 * which swap the frames and call Click.
 */
#include "game/shell/GButton.h"

#include <new>

#include "engine/core/OSXMLElement.h"
#include "engine/online/IGFlurryAPI.h"
#include "framework/FWAttributes.h"
#include "framework/FWScene.h"
#include "game/shell/GButtonHendler.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

FWBaseClass* GButton::Create()
{
    return new (std::nothrow) GButton();
}

GButton::GButton() : mUpFrame(0), mDownFrame(0), mHandler(nullptr), mDisabled(false) {}

const char* GButton::GetClassName() const
{
    return "GButton";
}

GButton::~GButton()
{
    delete mHandler;
    mHandler = nullptr;
}

bool GButton::LoadFromXML(OSXMLElement* element)
{
    OSXMLElement* frames = element ? element->FirstChildElement("frames") : nullptr;
    if (frames)
    {
        if (OSXMLElement* down = frames->FirstChildElement("down"))
            mDownFrame = FWParseInt(down->GetAttribute("f"));
        if (OSXMLElement* up = frames->FirstChildElement("up"))
            mUpFrame = FWParseInt(up->GetAttribute("f"));
    }
    return FWSceneObject::LoadFromXML(element);
}

bool GButton::HitTest(int x, int y)
{
    if (!mTouchable || !IsVisible() || mDisabled)
        return false;
    const IGImage* frame = nullptr;
    float ax = 0.0f, ay = 0.0f;
    // Only whether the point falls in the frame matters; the frame and mapped coordinates are
    // discarded.
    return MapToFrame(x, y, &frame, &ax, &ay);
}

void GButton::Click()
{
    // Without a GGameScene or a window the event is skipped, but the handler still runs.
    GGameScene* scene = dynamic_cast<GGameScene*>(mScene);
    GWindow* window = scene ? scene->GetMainWindow() : nullptr;
    if (window && window->mAnalytics)
        window->mAnalytics->LogEvent(IGString(window->IsLargeLayout() ? "iPad_" : "iPod_") + IGString("ButtonTouch"));
    if (mHandler)
        mHandler->OnClick();
}

void GButton::SetHandler(GButtonHendler* handler)
{
    // Deleting first would leave the button with a dangling pointer when it is given the handler
    // it already has.
    if (handler == mHandler)
        return;
    delete mHandler;
    mHandler = handler;
}
