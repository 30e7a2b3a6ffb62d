/*
 * Turns touches into presses and clicks for the buttons of one group. mPressed carries the state
 * between calls: a touch that begins on a button sets it, and moving off that button clears it. A
 * click needs the release to hit the button that is still pressed.
 */
#include "game/shell/GButtonGroup.h"

#include "engine/audio/IGSoundManager.h"
#include "framework/FWScene.h"
#include "game/shell/GButton.h"

namespace
{
// The first button (list order) hit at the point truncated to whole units, or null.
GButton* FirstHit(GButtonGroup& group, float x, float y)
{
    // The cast cuts toward zero, so 10.9 is tested as 10 and -0.5 as 0.
    int ix = (int)x;
    int iy = (int)y;
    int count = group.mButtons.mCount;
    for (int i = 0; i < count; ++i)
    {
        GButton* button = group.mButtons.mElements[i];
        if (button && button->HitTest(ix, iy))
            return button;
    }
    return nullptr;
}

void DropPress(GButtonGroup& group)
{
    // The up frame goes back first, while mPressed still tells which button to restore.
    if (group.mPressed)
        group.mPressed->SetFrame(group.mPressed->mUpFrame);
    group.mPressed = nullptr;
}
} // namespace

bool ButtonsTouchBegan(GButtonGroup& group, float x, float y)
{
    GButton* button = FirstHit(group, x, y);
    if (!button)
        return false;
    group.mPressed = button;
    // The scene's sound manager is the game window's, handed over in the scene context.
    if (button->mScene && button->mScene->mSound)
        button->mScene->mSound->playSound(1, false, 0);
    button->SetFrame(button->mDownFrame);
    return true;
}

void ButtonsTouchMoved(GButtonGroup& group, float x, float y)
{
    GButton* button = FirstHit(group, x, y);
    if (button && button == group.mPressed)
        return;
    // Sliding back onto the button does not press it again, because mPressed is now null and only
    // a new touch sets it.
    DropPress(group);
}

bool ButtonsTouchEnded(GButtonGroup& group, float x, float y)
{
    GButton* button = FirstHit(group, x, y);
    if (button && button == group.mPressed)
    {
        button->SetFrame(button->mUpFrame);
        // Cleared before Click, so the group holds no press while the handler runs.
        group.mPressed = nullptr;
        button->Click();
        return true;
    }
    if (button)
        return false;
    DropPress(group);
    return false;
}
