#pragma once

// The key stepping shared by the keyframed animations: one step of `step` seconds per key pair.
// After a step has ended, moves `next` on to the following key (back to key 1 when looping past
// the last); false when the list is done. The step then runs from key next - 1 to key next.
inline bool GNextKey(int& next, int keyCount, bool loop)
{
    next += 1;
    if (next < keyCount)
        return true;
    if (loop && keyCount >= 2)
    {
        next = 1;
        return true;
    }
    return false;
}
