// Cost of saving the player store (every player changed, so every player file and the database are
// written) against writing the same bytes to the same number of files with a plain temporary file,
// write, fsync and rename, measured side by side in the same iterations. "vs_raw" is the ratio;
// "file_syncs" counts the data syncs of one save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/IGPrefsDB.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "game/shell/GLocalScore.h"

namespace
{
// Set to 0 before each timed save and added to the total after it.
int sSyncs = 0;
// Answers false at every step, so it only counts. It is installed around the timed save alone.
bool CountSyncs(OSFileStep step, const char*)
{
    if (step == kFileStepSync)
        ++sSyncs;
    return false;
}
void Quiet(const char*, const char*) {}

// A file that cannot be opened gives an empty result, the same as an empty file.
std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    // An int, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes.push_back((unsigned char)c);
    fclose(file);
    return bytes;
}

bool RawWrite(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::string temp = path + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure, and the sync is then skipped.
    bool ok = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size() && fsync(fd) == 0;
    // close stands first in the expression, so the descriptor is closed even when the write has
    // failed.
    ok = close(fd) == 0 && ok;
    return ok && rename(temp.c_str(), path.c_str()) == 0;
}

void BM_StoreSave(benchmark::State& state)
{
    const int players = (int)state.range(0);
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/calvento-store-bench-XXXXXX";
    if (!mkdtemp(pattern))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    // A folder of their own keeps the raw copies from replacing the store's files, while both
    // sides write below the same temporary folder.
    const std::string rawFolder = folder + "/raw";
    mkdir(rawFolder.c_str(), 0755);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    OSSetLogSink(Quiet);

    const std::string prefsPath = folder + "/global_prefs.dat";
    IGPrefsDB prefs(kPrefsStoragePath, prefsPath.c_str());
    // A negative result means that the new database holds no global record yet, so one is made
    // before the store uses it.
    if (prefs.FindGlobalPrefs() < 0)
        prefs.ResetGlobalPrefs();
    GLocalScore store;
    store.SetPrefs(&prefs);
    store.SetFileFolder(folder.c_str());
    store.Load();
    for (int p = 0; p < players; ++p)
    {
        store.AddUser(IGString(("PLAYER" + std::to_string(p)).c_str()));
        // The user just added is taken to be the last in the list.
        SUserLocalScore& user = store.mUsers[store.mUsers.Count() - 1];
        // Thirty results for each player give the files some content before timing starts.
        for (int pack = 0; pack < 3; ++pack)
            for (int level = 0; level < 10; ++level)
            {
                SLevelResult result;
                result.digitsFound = 40;
                result.levelScore = 1000 + level;
                user.SetLevelScore(pack, level, result);
            }
    }
    store.SelectUser("PLAYER0");
    // This untimed save creates the files, so the timed ones replace existing files.
    store.Save();

    std::vector<std::string> files = {prefsPath};
    // Five players make six paths with the database. The names must match those the store writes,
    // or ReadBytes would return nothing for them.
    for (int p = 0; p < players; ++p)
        files.push_back(folder + "/global_prefs_" + std::to_string(p) + ".dat");

    double storeSeconds = 0, rawSeconds = 0;
    long syncs = 0, saves = 0;
    int round = 0;
    for (auto _ : state)
    {
        ++round;
        // The score rises with each round, so every player has something new to save: round 11
        // returns to level 1 with 2011 over the 2001 of round 1.
        for (int p = 0; p < store.mUsers.Count(); ++p)
        {
            SLevelResult result;
            result.digitsFound = 40;
            result.levelScore = 2000 + round;
            store.mUsers[p].SetLevelScore(9, round % 10, result);
        }
        sSyncs = 0;
        OSSetFileFaultHook(CountSyncs);
        auto start = std::chrono::steady_clock::now();
        bool saved = store.Save();
        auto middle = std::chrono::steady_clock::now();
        OSSetFileFaultHook(nullptr);
        if (!saved)
        {
            state.SkipWithError("save failed");
            break;
        }
        syncs += sSyncs;
        ++saves;

        // The same bytes through the plain sequence, one file each.
        std::vector<std::vector<unsigned char>> contents;
        // Read back after the save and outside both timed spans, so the raw side writes exactly
        // the bytes the store has just written.
        for (const std::string& path : files)
            contents.push_back(ReadBytes(path));
        auto rawStart = std::chrono::steady_clock::now();
        for (size_t i = 0; i < files.size(); ++i)
            RawWrite(rawFolder + "/" + std::to_string(i), contents[i]);
        auto end = std::chrono::steady_clock::now();
        // The library's own time for an iteration covers both sides and the reading between them.
        // The separate cost of each side is found only in these sums and the counters made from
        // them.
        storeSeconds += std::chrono::duration<double>(middle - start).count();
        rawSeconds += std::chrono::duration<double>(end - rawStart).count();
    }
    if (saves > 0)
    {
        // The mean over the successful saves, in microseconds.
        state.counters["store_us"] = storeSeconds / saves * 1e6;
        state.counters["raw_us"] = rawSeconds / saves * 1e6;
        state.counters["vs_raw"] = rawSeconds > 0 ? storeSeconds / rawSeconds : 0;
        state.counters["file_syncs"] = (double)syncs / saves;
    }
    OSSetLogSink(nullptr);
    std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0)
        fprintf(stderr, "cannot remove %s\n", folder.c_str());
}
BENCHMARK(BM_StoreSave)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
