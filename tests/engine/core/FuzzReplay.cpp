#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Shared by the fuzz replays of several libraries: each build names its suite and corpus folder.
namespace fs = std::filesystem;

TEST(FUZZ_SUITE, SeedCorpusRunsCleanly)
{
    std::vector<fs::path> seeds;
    for (const fs::directory_entry& entry : fs::directory_iterator(FUZZ_CORPUS))
        if (entry.is_regular_file())
            seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_FALSE(seeds.empty());
    for (const fs::path& seed : seeds)
    {
        std::ifstream in(seed, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(seed.filename().string());
        EXPECT_EQ(0, LLVMFuzzerTestOneInput(bytes.data(), bytes.size()));
        // Every prefix too, and every cut near the end: the truncations a damaged file shows.
        for (size_t cut = 0; cut < bytes.size() && cut < 256; cut++)
            LLVMFuzzerTestOneInput(bytes.data(), cut);
        for (size_t back = 1; back < bytes.size() && back < 64; back++)
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size() - back);
    }
}
