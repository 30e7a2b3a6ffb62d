#pragma once

#include <string>

struct GenContext;
struct GenTextureList;

// The frames of every texture list written in this run, by atlas and frame name, for the generated
// "generated/AssetIds.h" (C++ constants) and "generated/asset_ids.json".
void GenRecordTextureList(const std::string& path, const GenTextureList& list);
void GenClearFrameTable();
bool GenWriteFrameTable(const GenContext& context);

// "button-up 2" -> "button_up_2"; a leading digit gets "n" in front ("0" -> "n0"); a C++ keyword or
// one of the table's own names gets "_" behind ("switch" -> "switch_").
std::string GenIdentifier(const std::string& name);
