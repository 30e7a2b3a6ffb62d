/*
 * Runs a scripted help screen with a back button. Loading fills mScript from a child element,
 * OnLoadedFromXML gives the button its closing task, and Update advances the scene and then the
 * script.
 */
#include "game/screens/GHelp.h"

#include <new>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "game/screens/GGoToMainMenuFromHelp.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"

FWBaseClass* GHelp::Create()
{
    return new (std::nothrow) GHelp();
}

GHelp::GHelp() : mScript(this), mStarted(false) {}

const char* GHelp::GetClassName() const
{
    return "GHelp";
}

bool GHelp::LoadFromXML(OSXMLElement* element)
{
    if (!GGameScene::LoadFromXML(element))
        return false;
    // A scene without this child still loads; its script is just not filled.
    if (OSXMLElement* script = element ? element->FirstChildElement("animationas") : nullptr)
        GAnimations::Load(script, mScript);
    return true;
}

void GHelp::OnLoadedFromXML()
{
    GButton* back = dynamic_cast<GButton*>(FindChildByStrId(this, "back", 2));
    if (!back)
    {
        OSLog("GHelp - no button \"back\"");
        return;
    }
    back->SetHandler(new GButtonHendlerPushTask(mOwnerWindow, new GGoToMainMenuFromHelp()));
    mButtons.mButtons.PushBack(back);
}

void GHelp::Update(float elapsedMs)
{
    // The first frame is dropped whole, so its elapsed time moves neither scene nor script.
    if (!mStarted)
    {
        mStarted = true;
        return;
    }
    GGameScene::Update(elapsedMs);
    // The script takes seconds: 16 ms becomes 0.016.
    mScript.Update(elapsedMs * 0.001f);
}
