#pragma once

#include <string>

#include "tools/assetgen/GenImage.h"

class GenRandom;

// The interface kit's painters, for atlases of their own that dress windows in the same style.
GenImage GenPaintPlate(int width, int height, bool brass, bool down, GenRandom& random);
// icon: "pause", "play", "back", "next", "prev", "help", "options", "close".
GenImage GenPaintRoundButton(int size, const std::string& icon, bool down, GenRandom& random);
GenImage GenPaintPanel(int width, int height, GenRandom& random);
GenImage GenPaintDarkness(int size);
