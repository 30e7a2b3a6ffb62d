#pragma once

#include <stdint.h>

#include <cairo.h>

// A level pack's theme: the names a player sees and the painter of its ten pictures. The level
// generator places and paints the forty numbers over what the painter leaves, so a painter only
// paints the place itself, with detail everywhere (numbers hide only in textured paint).
struct GenLevelTheme
{
    const char* mKey;            // file-name stem, lower case ASCII: "harbour"
    const char* mPackName;       // shown in the menus: "Harbour"
    const char* mLevelNames[10]; // shown in the level choice: "Morning Quay", ...
    // Paints level `level` (0..9) on an opaque `width` by `height` canvas (cr starts with an
    // identity matrix and an empty path). The same (level, seed) always paints the same pixels.
    void (*mPaint)(cairo_t* cr, int width, int height, int level, uint32_t seed);
};

// One static object per theme file registers that pack's theme:
//   static GenLevelThemeRegistration sHarbour(0, kHarbourTheme);
struct GenLevelThemeRegistration
{
    GenLevelThemeRegistration(int pack, const GenLevelTheme& theme);
};

// The theme registered for pack `pack` (0..5), or null.
const GenLevelTheme* GenFindLevelTheme(int pack);
// The number of level packs the game ships.
const int kGenLevelPackCount = 6;
