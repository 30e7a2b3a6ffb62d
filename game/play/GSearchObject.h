#pragma once

#include "game/shell/GImageObject.h"

// The hit area of one hidden number: invisible (the number is painted into the picture), hit
// through the alpha mask of its frame. Found once, never back.
class GSearchObject : public GImageObject
{
public:
    static FWBaseClass* Create();

    GSearchObject();
    const char* GetClassName() const override;

    bool found;
};
