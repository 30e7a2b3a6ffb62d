#pragma once

#include "game/shell/GGameTask.h"

// Confirms the text of the name entry ("enter_name", looked up when the task runs; nothing
// happens when it has closed meanwhile).
class GOkButtonEnterNameTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
