/*
 * Gathers the texture lists of a run and turns them into a C++ header and a JSON file that carry
 * the same ids. GenRecordTextureList stores a copy of each list in one shared vector, and the
 * registered step at the end calls GenWriteFrameTable to build both texts in a single pass.
 * Writing does not empty the vector; only GenClearFrameTable does, so without it a second write
 * would repeat the earlier lists.
 */
#include "tools/assetgen/FrameTable.h"

#include <ctype.h>
#include <stdio.h>

#include <algorithm>
#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/TextureList.h"

namespace
{
struct RecordedList
{
    std::string mPath;
    GenTextureList mList;
};

std::vector<RecordedList>& Recorded()
{
    // A static inside the function is built on first use, so the vector exists even if a caller
    // runs during static initialisation.
    static std::vector<RecordedList> sLists;
    return sLists;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Hex(unsigned value)
{
    char buffer[16];
    snprintf(buffer, sizeof(buffer), "0x%08X", value);
    return buffer;
}

bool WriteFrameTable(const GenContext& context)
{
    return GenWriteFrameTable(context);
}

// Last of all, so it sees every list of the run.
GenRegistration sFrameTable("frame_table", 1000000, WriteFrameTable);
} // namespace

std::string GenIdentifier(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += isalnum((unsigned char)c) ? c : '_';
    // The empty test comes first because out[0] is read next; an empty name becomes "n".
    if (out.empty() || isdigit((unsigned char)out[0]))
        out = "n" + out;
    // kAtlas and kPath are listed because each generated namespace already defines them, and a
    // frame of that name would clash.
    static const char* const kKeywords[] = {
        "auto",   "bool",   "break", "case", "char",  "class", "const", "default", "delete", "do",    "double",
        "else",   "enum",   "float", "for",  "if",    "int",   "long",  "new",     "return", "short", "static",
        "struct", "switch", "this",  "true", "false", "union", "void",  "while",   "kAtlas", "kPath"};
    for (const char* keyword : kKeywords)
        if (out == keyword)
            return out + "_";
    return out;
}

void GenRecordTextureList(const std::string& path, const GenTextureList& list)
{
    Recorded().push_back(RecordedList{path, list});
}

void GenClearFrameTable()
{
    Recorded().clear();
}

bool GenWriteFrameTable(const GenContext& context)
{
    // Sorting a copy leaves the recorded order alone. Lists with equal ids keep the order in which
    // they were recorded.
    std::vector<RecordedList> lists = Recorded();
    std::stable_sort(lists.begin(), lists.end(),
                     [](const RecordedList& a, const RecordedList& b) { return a.mList.mId < b.mList.mId; });

    std::string header =
        "#pragma once\n\n// Written by assetgen: atlas ids and frame ids ((atlas id << 16) | frame index).\n"
        "namespace AssetIds\n{\n";
    std::string json = "{\n  \"atlases\": [";
    for (size_t i = 0; i < lists.size(); ++i)
    {
        const GenTextureList& list = lists[i].mList;
        // Only the namespace falls back to the path; the JSON entry keeps the empty atlas name.
        std::string space = GenIdentifier(list.mAtlasName.empty() ? lists[i].mPath : list.mAtlasName);
        header += "namespace " + space + "\n{\n";
        header += "constexpr int kAtlas = " + std::to_string(list.mId) + ";\n";
        header += "constexpr const char* kPath = \"" + lists[i].mPath + "\";\n";
        json += std::string(i ? "," : "") + "\n    {\"name\": " + JsonString(list.mAtlasName) +
                ", \"id\": " + std::to_string(list.mId) + ", \"path\": " + JsonString(lists[i].mPath) +
                ", \"frames\": {";
        for (size_t f = 0; f < list.mFrames.size(); ++f)
        {
            // Atlas 3, frame 5 gives 0x00030005 in the header and 196613 in the JSON. A frame
            // index must stay below 65536 or it would run into the atlas bits.
            unsigned id = ((unsigned)list.mId << 16) | (unsigned)f;
            header += "constexpr int " + GenIdentifier(list.mFrames[f].mName) + " = " + Hex(id) + ";\n";
            json += std::string(f ? ", " : "") + JsonString(list.mFrames[f].mName) + ": " + std::to_string(id);
        }
        header += "} // namespace " + space + "\n";
        json += "}}";
    }
    header += "} // namespace AssetIds\n";
    json += "\n  ]\n}\n";
    return context.WriteText("generated/AssetIds.h", header) && context.WriteText("generated/asset_ids.json", json);
}
