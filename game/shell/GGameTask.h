#pragma once

class GWindow;

// A deferred action queued on the game window; the window runs one per update, oldest first,
// and deletes it afterwards.
class GGameTask
{
public:
    virtual ~GGameTask() {}
    virtual void Execute(GWindow* window) = 0;
    // A new copy with the same fields; null when the allocation fails.
    virtual GGameTask* Clone() = 0;
};
