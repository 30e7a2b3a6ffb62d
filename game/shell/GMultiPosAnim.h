#pragma once

#include "game/shell/GMultiPointAnim.h"
#include "game/shell/GPosAnim.h"

// Position through a list of keys, through the target's SetPosition. Two keys at least.
class GMultiPosAnim : public GMultiPointAnim<GPosAnim>
{
public:
    using GMultiPointAnim<GPosAnim>::GMultiPointAnim;
};
