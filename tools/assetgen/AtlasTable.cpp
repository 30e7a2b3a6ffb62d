#include "tools/assetgen/AtlasTable.h"

#include <string.h>

#include <string>
#include <utility>

#include "tools/assetgen/AssetGenerator.h"

// One line per atlas. Append new atlases with a fresh id; never reuse or renumber one.
// Ranges: 0x0010-0x00FF interface and shared sheets, 0x0100-0x01FF framework and effects,
// 0x0200-0x02FF gameplay, 0x1000-0x1FFF level pictures and masks.
static const std::vector<GenAtlasEntry> sListed = {
    {"ui_kit", 0x0010},
    {"digits0", 0x0011},
    {"menu_backdrop", 0x0020},
    {"menu_ui", 0x0021},
    {"splash_marrowick", 0x0022},
    {"splash_tol", 0x0023},
    {"level_choice_backdrop", 0x0024},
    {"player_screens", 0x0030},
    {"player_screens_backdrop", 0x0031},
    {"online_screens", 0x0040},
    {"online_desk", 0x0041},
    {"particles_sparkle", 0x0100},
    {"framework_showcase", 0x0101},
    {"gameplay", 0x0200},
    {"gameplay_windows", 0x0201},
    {"shell_loader", 0x0210},
    {"shell_loader_backdrop", 0x0211},
};

// The level atlases follow one rule: 0x1000 + pack * 0x100 + level * 0x10 + kind (levels/LevelGenerator.h).
static std::vector<GenAtlasEntry> BuildTable()
{
    static std::vector<std::string> sNames;
    static const char* const kKinds[6] = {"picture_top", "picture_bottom", "masks",
                                          "preview",     "preview_locked", "preview_completed"};
    std::vector<std::pair<std::string, int>> levels;
    for (int pack = 0; pack < 6; ++pack)
    {
        for (int level = 0; level < 10; ++level)
            for (int kind = 0; kind < 6; ++kind)
                levels.push_back({"level" + std::to_string(pack) + "_" + std::to_string(level) + "_" + kKinds[kind],
                                  0x1000 + pack * 0x100 + level * 0x10 + kind});
        levels.push_back({"pack" + std::to_string(pack) + "_preview", 0x1000 + pack * 0x100 + 0xF0});
        levels.push_back({"pack" + std::to_string(pack) + "_preview_block", 0x1000 + pack * 0x100 + 0xF1});
    }
    sNames.reserve(levels.size());
    std::vector<GenAtlasEntry> table = sListed;
    for (const auto& level : levels)
    {
        sNames.push_back(level.first);
        table.push_back(GenAtlasEntry{sNames.back().c_str(), level.second});
    }
    return table;
}

static const std::vector<GenAtlasEntry> sAtlases = BuildTable();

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
