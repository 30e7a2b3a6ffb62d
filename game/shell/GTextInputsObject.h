#pragma once

#include "game/shell/GImageObject.h"

class FWTextObject;

// A one-line text entry drawn with its children (second: the blinking cursor image, third: the text).
// While editing it takes digits, capital letters and Backspace, up to mMaxLength characters.
class GTextInputsObject : public GImageObject
{
public:
    static FWBaseClass* Create();

    GTextInputsObject();
    const char* GetClassName() const override;
    // The scene-object loader (its result), "cursor_time" (500 when missing) and the first three
    // children; with fewer than three the object stays unbound and never edits.
    bool LoadFromXML(OSXMLElement* element) override;
    // The children are not notified.
    void OnLoadedFromXML() override;
    void Update(float elapsedMs) override;
    // key: a Windows virtual-key code. False when not editing; true for every key while editing.
    virtual bool OnKeyDown(int key);

    // Places the cursor after the text and starts blinking and taking keys.
    void StartEditing();
    // Ends editing for good: later keys return false and change nothing; the cursor stops blinking
    // and is hidden.
    void StopEditing();

    FWSceneObject* mFirst;  // not owned
    FWSceneObject* mCursor; // not owned
    FWTextObject* mText;    // not owned
    bool mEditing;
    int mMaxLength;
    float mCursorTime;     // blink half-period, milliseconds
    float mBlinkCountdown; // milliseconds
    int mCursorFrame;

private:
    void PlaceCursor();
};
