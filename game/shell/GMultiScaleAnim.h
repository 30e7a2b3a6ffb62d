#pragma once

#include "game/shell/GMultiPointAnim.h"
#include "game/shell/GScaleAnim.h"

// Scale through a list of (x, y) keys. A list needs two keys at least.
class GMultiScaleAnim : public GMultiPointAnim<GScaleAnim>
{
public:
    using GMultiPointAnim<GScaleAnim>::GMultiPointAnim;
};
