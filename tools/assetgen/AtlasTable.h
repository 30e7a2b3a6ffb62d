#pragma once

#include <vector>

// Every atlas (texture list) of the asset set with its id: frame ids are (id << 16) | frame index, so
// ids are unique, 1..0x7FFF, and never the banner atlas's 0x2002.
struct GenAtlasEntry
{
    const char* mName;
    int mId;
};

const std::vector<GenAtlasEntry>& GenAtlasTable();
// The id listed for name; -1 (and a log line) when the table has no such atlas.
int GenAtlasId(const char* name);
// Checks the rules above; logs each breach.
bool GenCheckAtlasTable();

const int kGenBannerAtlasId = 0x2002;
