#pragma once

#include "engine/core/IGVector.h"
#include "engine/platform/IGTextInputs.h"
#include "engine/platform/host/OSHostTypes.h"

class OSTextFieldWrapper;

// The text-entry service of the application's window. Fields live in a process-wide list too,
// so the window's message handling, which knows only a control, reaches them.
class OSTextInputs : public IGTextInputs
{
public:
    OSTextInputs(OSWindowHandle parent, OSModuleHandle module);
    ~OSTextInputs() override;

    int CreateField(float x, float y, float width, float height, int fontHeight, int unused1, int alignment,
                    int unused2, int unused3) override;
    void RemoveField(int id) override;
    const char* GetText(int id) override;
    void SetText(int id, const IGString& text) override;
    void SetTextColor(int id, float r, float g, float b) override;
    void MoveField(int id, float x, float y) override;
    void SetMaxLength(int id, int n) override;
    void Reserved8(int a, int b) override;
    int IndexOfField(int id) override;
    void FocusField(int id) override;
    void SetOrientation(float angle) override;
    bool Reserved12() override;
    virtual void SetBackgroundColor(int id, float r, float g, float b);

    // The field with the id, or null.
    OSTextFieldWrapper* FieldOf(int id);

    // A typed character for the focused field; false when no field has the focus.
    static bool HandleChar(u32 code);
    // Colour request of a control: true with the field's brush for a known control.
    static bool OnCtlColor(OSWPARAM dc, OSLPARAM control, OSLRESULT* brush);
    // The control a field answers colour requests for.
    static OSLPARAM ControlOf(const OSTextFieldWrapper* field);
    // Restarts the control ids at 300 (tests).
    static void ResetControlIds();

    int mLastId;
    IGVector<OSTextFieldWrapper*> mFields;
    IGVector<int> mIds;
    OSWindowHandle mParent;
    OSModuleHandle mModule;

private:
    OSTextFieldWrapper* CreateEditControl(int x, int y, int width, int height, int fontHeight, int alignment);
    void DestroyField(OSTextFieldWrapper* field);
};
