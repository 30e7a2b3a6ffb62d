#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class FWSceneObject;
class GTextObject;

// Texts that rise and fade, reused once idle; the pool only grows.
struct SFloatingTextPool
{
    SFloatingTextPool() : mParent(nullptr) {}

    IGVector<GTextObject*> mTexts; // not owned: children of mParent
    FWSceneObject* mParent;        // new texts are attached here; null: the pool never grows
    IGString mFontName;            // looked up in the parent's scene's font manager
};
