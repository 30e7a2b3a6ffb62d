#pragma once

#include <string>

#include "engine/core/IGTypes.h"

// Double clicks the way the desktop counts them: a second press within the double-click time
// of the first and inside a 4 by 4 pixel rectangle around it (2 pixels each way). A third
// press starts over, so a triple click is one double click and one press.
class OSDoubleClickTracker
{
public:
    enum
    {
        kTimeMs = 500,
        kHalfWidth = 2,
        kHalfHeight = 2
    };

    OSDoubleClickTracker() { Reset(); }
    // A left-button press of window at (x, y) at time now (ms); true when it is a double click.
    bool Press(const void* window, u32 now, int x, int y);
    // Forgets the last press (another button, or the window went).
    void Reset();

private:
    const void* mWindow;
    bool mArmed;
    u32 mTime;
    int mX;
    int mY;
};

// The text broken into lines of at most width characters at spaces (a word longer than a line
// is broken inside); existing line breaks stay. Characters are UTF-8 code points. For boxes that
// do not wrap their text themselves.
std::string OSWrapMessageText(const char* text, int width);
