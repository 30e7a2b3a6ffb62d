#pragma once

#include <string>

#include "tools/assetgen/GenImage.h"

class GenRandom;

// Painters of the player list, name entry, options, help and quit warning screens. Colours follow the
// studio palette: wood, parchment, brass, ink and the teal of active things.

// A parchment sheet in a wooden frame with brass corner studs.
GenImage PaintScreenWindow(int width, int height, GenRandom& random);
// A labelled plate button; the down frame is a shade darker and 2 px lower.
GenImage PaintLabelPlate(int width, int height, const char* label, bool brass, bool down, GenRandom& random);
// A round brass button with a return arrow.
GenImage PaintBackRound(int size, bool down, GenRandom& random);
// A tall paper pad with ruled lines and a wire binding along its top.
GenImage PaintNotepad(int width, int height, int rows, double firstRow, double rowHeight, GenRandom& random);
// A small brass plaque with a serif digit.
GenImage PaintDigitChip(int size, int digit, GenRandom& random);
// A teal brush stroke under the current player's name.
GenImage PaintUnderline(int width, int height, GenRandom& random);
// The sunken parchment field of the name entry, and its ink cursor bar.
GenImage PaintField(int width, int height, GenRandom& random);
GenImage PaintInkBar(int width, int height);
// A quill lying on the left end of the field.
GenImage PaintQuill(int width, int height);
// A brass switch, lever left (off) or right (on, with a teal light).
GenImage PaintSwitch(int width, int height, bool on, GenRandom& random);
// Ink pictograms on a parchment disc: "music", "sound", "brush", "screen".
GenImage PaintBadge(int size, const std::string& icon);
// The painted wall behind the player list.
GenImage PaintStudioWall(int width, int height, GenRandom& random);
// The help picture: a small harbour painting with the digits of `number` hidden at (nx, ny), and
// the same digits lit (gold with a dark outline) for when they are found.
GenImage PaintHelpPicture(int width, int height, const char* number, double nx, double ny, double size, double angle,
                          GenRandom& random);
GenImage PaintLitNumber(int width, int height, const char* number, double size, double angle);
// A soft golden glow ring.
GenImage PaintGlow(int size);
// A paintbrush pointing up and to the left; its tip is the sprite's top-left corner plus (tip, tip).
GenImage PaintPointerBrush(int size, int tip);
