/*
 * Forwards touches to the matching button function with the scene's own group, leaving the touch
 * number unused.
 */
#include "game/shell/GButtonScene.h"

bool GButtonScene::OnTouchBegan(float x, float y, int)
{
    return ButtonsTouchBegan(mButtons, x, y);
}

bool GButtonScene::OnTouchEnded(float x, float y, int)
{
    return ButtonsTouchEnded(mButtons, x, y);
}

void GButtonScene::OnTouchMoved(float x, float y, int)
{
    ButtonsTouchMoved(mButtons, x, y);
}
