#pragma once

#include "engine/core/IGVector.h"
#include "engine/platform/host/OSHostTypes.h"

// The primary display's modes: the desktop mode found at start, the mode in force, and every
// raw mode the display reports (duplicates kept).
class OSDisplayManager
{
public:
    OSDisplayManager();
    virtual ~OSDisplayManager();

    virtual void EnumerateModes();
    // A temporary full-screen change to the mode; false when it fails.
    virtual bool ChangeMode(OSDisplayMode mode);
    virtual bool HasMode(OSDisplayMode mode);
    // Position in the list, or the list's length when it is not there.
    virtual int FindMode(OSDisplayMode mode);

    IGVector<OSDisplayMode> mModes;
    OSDisplayMode mDesktop;
    OSDisplayMode mCurrent;
};

bool operator==(const OSDisplayMode& a, const OSDisplayMode& b);
