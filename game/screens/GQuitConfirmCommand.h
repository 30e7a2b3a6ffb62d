#pragma once

#include "game/shell/GButtonHendler.h"

// Asks the application to quit; the main loop ends the program in the same pass. Acts at once, not
// through a task, so tasks still queued are deleted with the game window unexecuted.
class GQuitConfirmCommand : public GButtonHendler
{
public:
    void OnClick() override;
};
