#pragma once

class GButton;
class GGameScene;
class GGameTask;
struct GButtonGroup;

// Finds the button `name` in the scene (down to `depth`), makes a click queue a clone of `task` on
// the scene's window and adds it to the group. Takes ownership of task (deleted when there is no
// such button). Returns the button, or null.
GButton* GBindPushButton(GGameScene* scene, GButtonGroup& group, const char* name, int depth, GGameTask* task);
