#pragma once

#include "engine/core/IGString.h"

// Text-entry fields laid over the game's picture. Every operation taking an id does nothing
// when no field has it. Positions and sizes are client pixels.
class IGTextInputs
{
public:
    virtual ~IGTextInputs();

    // Returns the new field's id (1, 2, ...). Alignment: 0 left, 1 centred, 2 right.
    virtual int CreateField(float x, float y, float width, float height, int fontHeight, int unused1, int alignment,
                            int unused2, int unused3) = 0;
    virtual void RemoveField(int id) = 0;
    // Valid until the field's next read; null when no field has the id.
    virtual const char* GetText(int id) = 0;
    virtual void SetText(int id, const IGString& text) = 0;
    // Channels 0..1.
    virtual void SetTextColor(int id, float r, float g, float b) = 0;
    virtual void MoveField(int id, float x, float y) = 0;
    // -1: no limit. Counted in bytes of the field's text.
    virtual void SetMaxLength(int id, int n) = 0;
    virtual void Reserved8(int a, int b) = 0;
    // Position of the id in the list, or the list's length when it is not there.
    virtual int IndexOfField(int id) = 0;
    virtual void FocusField(int id) = 0;
    virtual void SetOrientation(float angle) = 0;
    virtual bool Reserved12() = 0;
};
