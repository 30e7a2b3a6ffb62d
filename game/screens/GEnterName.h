#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGWString.h"
#include "game/shell/GButtonScene.h"

class GTextInputsObject;
class IGTextInputs;

// The modal name entry: mode 1 creates a player ("PLAYER" to start with), mode 2 renames the current
// one. Enter or "btn_ok" confirms; the name is committed in the first update with a confirmed text
// that is not blank, and the screen then closes itself.
class GEnterName : public GButtonScene
{
public:
    enum
    {
        kModeCreate = 1,
        kModeRename = 2
    };

    static FWBaseClass* Create();

    GEnterName();
    const char* GetClassName() const override;
    // The base scene load, then the child "input" (may be missing: nothing can then be typed).
    bool LoadFromXML(OSXMLElement* element) override;
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;
    // Enter confirms; every key, Enter too, goes on to the input. False without an input.
    bool OnKeyDown(int key) override;
    // The window's screen opener hands the mode over as the scene parameter.
    void SetParam(int value) override;
    // Takes a native field's text as the initial text when one is attached at that angle (never on
    // this platform).
    virtual void CloseTextField(float angle);

    // Called once right after loading: stores the mode, starts editing, chooses the initial text.
    void SetMode(int mode);
    void Confirm() { mConfirmed = true; }

    // The name a text stands for: UTF-8, leading and trailing blanks removed, at most maxChars
    // characters (whole characters, never a cut sequence); empty when the text is blank.
    static IGString NameFromText(const IGWString& text, int maxChars);
    static IGString NameFromText(const IGString& utf8, int maxChars);

    int mMode;
    IGTextInputs* mTextInputs; // not owned; never set on this platform
    int mFieldId;              // -1 when no native field is attached
    bool mFirstUpdateDone;
    IGString mInitialText;
    GTextInputsObject* mInput; // not owned; null when the scene has no "input"
    bool mConfirmed;

private:
    // Creates or renames, saves, refreshes the screens below, stops editing and queues the closing.
    void Commit(const IGString& name);
    void RefreshScreensBelow();
};
