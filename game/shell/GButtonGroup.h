#pragma once

#include "engine/core/IGVector.h"

class GButton;

// A scene's buttons in the order it added them (not owned) and the one under the current press.
struct GButtonGroup
{
    GButtonGroup() : mPressed(nullptr) {}

    IGVector<GButton*> mButtons;
    GButton* mPressed;
};

// Called first by a scene's touch handlers; positions in design units, truncated to whole units.
// Began: the first button hit is pressed (sound 1, down frame); true when one was.
bool ButtonsTouchBegan(GButtonGroup& group, float x, float y);
// Ended: a release on the pressed button clicks it (true); elsewhere the press is dropped.
bool ButtonsTouchEnded(GButtonGroup& group, float x, float y);
// Moved: leaving the pressed button drops the press; moving onto another never presses it.
void ButtonsTouchMoved(GButtonGroup& group, float x, float y);
