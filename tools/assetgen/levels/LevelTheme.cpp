/*
 * Keeps one theme pointer per pack, set by static registration objects; out-of-range packs are
 * ignored, and unregistered packs give null.
 */
#include "tools/assetgen/levels/LevelTheme.h"

namespace
{
const GenLevelTheme* sThemes[kGenLevelPackCount];
} // namespace

GenLevelThemeRegistration::GenLevelThemeRegistration(int pack, const GenLevelTheme& theme)
{
    if (pack >= 0 && pack < kGenLevelPackCount)
        sThemes[pack] = &theme;
}

const GenLevelTheme* GenFindLevelTheme(int pack)
{
    return pack >= 0 && pack < kGenLevelPackCount ? sThemes[pack] : nullptr;
}
