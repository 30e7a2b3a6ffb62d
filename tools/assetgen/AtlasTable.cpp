#include "tools/assetgen/AtlasTable.h"

#include <string.h>

#include "tools/assetgen/AssetGenerator.h"

// One line per atlas. Append new atlases with a fresh id; never reuse or renumber one.
// Ranges: 0x0010-0x00FF interface and shared sheets, 0x0100-0x01FF framework and effects,
// 0x0200-0x02FF gameplay, 0x1000-0x1FFF level pictures and masks.
static const std::vector<GenAtlasEntry> sAtlases = {
    {"ui_kit", 0x0010},
    {"digits0", 0x0011},
    {"menu_backdrop", 0x0020},
    {"menu_ui", 0x0021},
    {"splash_marrowick", 0x0022},
    {"splash_tol", 0x0023},
    {"level_choice_backdrop", 0x0024},
    {"online_screens", 0x0040},
    {"online_desk", 0x0041},
    {"particles_sparkle", 0x0100},
    {"framework_showcase", 0x0101},
    {"shell_loader", 0x0210},
    {"shell_loader_backdrop", 0x0211},
};

const std::vector<GenAtlasEntry>& GenAtlasTable()
{
    return sAtlases;
}

int GenAtlasId(const char* name)
{
    for (const GenAtlasEntry& entry : sAtlases)
        if (strcmp(entry.mName, name) == 0)
            return entry.mId;
    GenLog("atlas %s is not in the atlas table", name);
    return -1;
}

bool GenCheckAtlasTable()
{
    bool ok = true;
    for (size_t i = 0; i < sAtlases.size(); ++i)
    {
        const GenAtlasEntry& entry = sAtlases[i];
        if (entry.mId < 1 || entry.mId >= 0x8000 || entry.mId == kGenBannerAtlasId)
        {
            GenLog("atlas %s has the id 0x%X, outside 1..0x7FFF or the banner atlas's", entry.mName, entry.mId);
            ok = false;
        }
        for (size_t j = 0; j < i; ++j)
        {
            if (sAtlases[j].mId == entry.mId)
            {
                GenLog("atlases %s and %s share the id 0x%X", sAtlases[j].mName, entry.mName, entry.mId);
                ok = false;
            }
            if (strcmp(sAtlases[j].mName, entry.mName) == 0)
            {
                GenLog("atlas %s is listed twice", entry.mName);
                ok = false;
            }
        }
    }
    return ok;
}
