/*
 * Tests the asset generator as a separate program, by its output files and its exit result. One
 * test compares two fresh runs, one looks through the tree the build already made, and one gives
 * it bad command lines. The first and last need no built assets, only the program.
 */
#include <gtest/gtest.h>

#include <string>

#include "GeneratedTree.h"

TEST(GeneratedTreeTests, TwoRunsWriteTheSameFilesByteForByte)
{
    TempFolder firstFolder("first"), secondFolder("second");
    const std::string& first = firstFolder.Path();
    const std::string& second = secondFolder.Path();
    ASSERT_FALSE(first.empty() || second.empty());
    // The runs get different output folders, so a path that leaks into a file shows up as a
    // difference too.
    ASSERT_TRUE(RunAssetgen({first}));
    ASSERT_TRUE(RunAssetgen({second}));
    std::vector<std::string> firstFiles = ListFiles(first);
    std::vector<std::string> secondFiles = ListFiles(second);
    // The lists must match before the loop, which takes names from the first run and opens them in
    // both.
    ASSERT_EQ(firstFiles, secondFiles);
    // Two empty trees would also be equal, so a least number of files is asked for.
    EXPECT_GT(firstFiles.size(), 20u);
    for (const std::string& file : firstFiles)
    {
        std::string a, b;
        ASSERT_TRUE(ReadWhole(first + "/" + file, &a)) << file;
        ASSERT_TRUE(ReadWhole(second + "/" + file, &b)) << file;
        // Compared as a plain bool so that a mismatch does not print whole binary files.
        EXPECT_TRUE(a == b) << file << " differs between runs";
        EXPECT_FALSE(a.empty()) << file << " is empty";
    }
    // The level packs are generated on request only (each by its own build job).
    for (const std::string& file : firstFiles)
        EXPECT_NE(file.rfind("assets/resource_win/levels/", 0), 0u) << file;
}

TEST(GeneratedTreeTests, WritesTheFilesTheGameLoadsAtStartUp)
{
    const std::string& tree = BuildTree();
    std::vector<std::string> files;
    // ListFiles gives paths relative to the folder it is passed, so the folder's name is put back
    // in front. A missing folder adds no files, and its expected names then fail below.
    for (const char* folder : {"assets", "generated"})
        for (const std::string& file : ListFiles(tree + "/" + folder))
            files.push_back(std::string(folder) + "/" + file);
    const char* expected[] = {
        "assets/fonts/15_name.fnt",       "assets/fonts/24_name_windows.fnt",
        "assets/fonts/28_text.fnt",       "assets/fonts/24_numbes_yellow.fnt",
        "assets/fonts/24_numbes_red.fnt", "assets/fonts/40_name.fnt",
        "assets/fonts/40_text.fnt",       "assets/fonts/48_name_windows.fnt",
        "assets/fonts/18_text.fnt",       "assets/resource_win/480_digits0.rxm",
        "assets/configs/game_config.xml", "generated/AssetIds.h",
        "generated/asset_ids.json",
    };
    for (const char* name : expected)
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

TEST(GeneratedTreeTests, RefusesUnknownOptionsAndMissingArguments)
{
    EXPECT_FALSE(RunAssetgen({}));
    EXPECT_FALSE(RunAssetgen({"--no-such-option"}));
    EXPECT_FALSE(RunAssetgen({"--host-images"}));
    // An output folder that cannot be made fails the run instead of writing elsewhere.
    EXPECT_FALSE(RunAssetgen({"/proc/assetgen_cannot_write_here"}));
    // A name that names no generator is an error, not an empty run.
    TempFolder folder("unknown");
    // The output folder is a fresh one, which leaves the generator's name as the reason to fail.
    EXPECT_FALSE(RunAssetgen({folder.Path(), "no_such_generator"}));
}
