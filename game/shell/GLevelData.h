#pragma once

#include "engine/core/IGString.h"

// One level of a pack; each path is empty or the asset folder followed by the file's attribute.
struct GLevelData
{
    IGString sxm;
    IGString preview;
    IGString previewLocked;
    IGString previewCompleted;
    IGString name;
};
