/*
 * Turns raw input and text into desktop conventions: one part pairs mouse presses into double
 * clicks, the other wraps UTF-8 text for message boxes. The tracker remembers a single press
 * between calls; the wrapping keeps no state.
 */
#include "engine/platform/host/OSHostInput.h"

#include <cstdlib>
#include <cstring>

bool OSDoubleClickTracker::Press(const void* window, u32 now, int x, int y)
{
    // Unsigned subtraction survives the clock wrapping: a press at 0xFFFFFFF0 and one at 0x10 are
    // 32 ms apart.
    bool doubleClick = mArmed && window == mWindow && now - mTime <= static_cast<u32>(kTimeMs) &&
                       abs(x - mX) <= kHalfWidth && abs(y - mY) <= kHalfHeight;
    if (doubleClick)
    {
        Reset();
        return true;
    }
    // A press that is too late, too far away or in another window becomes the new first press.
    mWindow = window;
    mArmed = true;
    mTime = now;
    mX = x;
    mY = y;
    return false;
}

void OSDoubleClickTracker::Reset()
{
    mWindow = nullptr;
    mArmed = false;
    mTime = 0;
    mX = 0;
    mY = 0;
}

namespace
{
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::string OSWrapMessageText(const char* text, int width)
{
    std::string out;
    if (!text)
        return out;
    if (width < 1)
        return text;
    std::string line;                     // the current line, not yet written out
    int lineLength = 0;                   // its length in code points
    size_t lastSpace = std::string::npos; // byte position of its last space
    int afterSpace = 0;                   // code points after that space
    for (const char* p = text; *p; p++)
    {
        if (*p == '\n')
        {
            out += line;
            out += '\n';
            line.clear();
            lineLength = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // Only a character's first byte can trigger a break or be counted, so a multi-byte
        // character is never split.
        bool starts = !IsContinuation(*p);
        if (starts && lineLength == width)
        {
            if (*p == ' ')
            {
                // The break falls on a space: the space goes, the line ends here.
                out += line;
                out += '\n';
                line.clear();
                lineLength = 0;
                lastSpace = std::string::npos;
                continue;
            }
            // Breaks at the last space and carries the rest over. With width 5, "ab cde f" reaches
            // 'e' with "ab cd" in the line: "ab" is written, "cd" stays with length 2, and the
            // result is "ab" and "cde f".
            if (lastSpace != std::string::npos)
            {
                out.append(line, 0, lastSpace);
                out += '\n';
                line.erase(0, lastSpace + 1);
                lineLength = afterSpace;
            }
            else
            {
                out += line;
                out += '\n';
                line.clear();
                lineLength = 0;
            }
            // What was carried over came after the last space, so the new line has no space yet.
            lastSpace = std::string::npos;
        }
        if (starts && *p == ' ')
        {
            lastSpace = line.size();
            afterSpace = 0;
        }
        else if (starts)
        {
            afterSpace++;
        }
        line += *p;
        if (starts)
            lineLength++;
    }
    out += line;
    return out;
}
