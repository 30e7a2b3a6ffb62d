// Replays the seed corpus, and mutations derived from it by a fixed generator, through the parsers of
// the player-list record, the player files and the legacy record. A corpus file holds one target byte
// (0 record, 1 player file, 2 legacy record), one version byte (0 "1.0.0", 1 "1.0.1", 2 "1.0.2") and the data.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/OSLog.h"
#include "game/shell/GLocalScore.h"

namespace
{

typedef std::vector<unsigned char> Bytes;

// Installed as the log sink during the run, so that log output from thousands of deliberately
// broken inputs is dropped.
void Quiet(const char*, const char*) {}

// What a parser hands back must be a sane profile whatever the input.
void CheckUser(const SUserLocalScore& user)
{
    EXPECT_FALSE(user.name.IsEmpty());
    // A NaN volume fails here as well, because each comparison with NaN is false.
    EXPECT_GE(user.soundVolume, 0.0f);
    EXPECT_LE(user.soundVolume, 1.0f);
    EXPECT_GE(user.musicVolume, 0.0f);
    EXPECT_LE(user.musicVolume, 1.0f);
    EXPECT_LE(user.soundOff, 1);
    for (int k = 0; k < etTrophyCount; ++k)
        EXPECT_LE(user.trophies[k], 1);
}

// True when the input parsed.
bool RunOne(const Bytes& input)
{
    // Both header bytes must be present. An input of exactly two bytes goes on with an empty
    // payload of size 0.
    if (input.size() < 2)
        return false;
    // The byte is reduced modulo 3, so any value selects a version: 4 stands for "1.0.1" just as 1
    // does. The target byte is reduced the same way below.
    static const char* const kVersions[3] = {"1.0.0", "1.0.1", "1.0.2"};
    const IGString version(kVersions[input[1] % 3]);
    const u8* data = input.data() + 2;
    const int size = static_cast<int>(input.size() - 2);
    switch (input[0] % 3)
    {
    case 0:
    {
        SPlayerListRecord record;
        if (!GLocalScore::ParseRecord(data, size, version, record))
            return false;
        EXPECT_LE(record.checksums.Count(), GLocalScore::kMaxPlayers);
        // Ties the result to the input size: each value has to be backed by four bytes, so a
        // 10-byte payload may yield at most 2 values, whatever count the data claims.
        EXPECT_LE(record.opaqueValues.Count() * 4, size);
        return true;
    }
    case 1:
    {
        SUserLocalScore user;
        if (!GLocalScore::ParsePlayerFile(data, size, user))
            return false;
        CheckUser(user);
        // The same kind of bound with 200 bytes per completed level: 399 bytes allow one level,
        // 400 allow two.
        EXPECT_LE(user.CompletedLevelCount() * 200, size);
        return true;
    }
    default:
    {
        IGVector<SUserLocalScore> users;
        if (!GLocalScore::ParseLegacyRecord(data, size, version, users))
            return false;
        EXPECT_LE(users.Count(), GLocalScore::kMaxPlayers);
        for (int i = 0; i < users.Count(); ++i)
            CheckUser(users[i]);
        return true;
    }
    }
}

std::vector<Bytes> Corpus()
{
    std::vector<Bytes> seeds;
    DIR* dir = opendir(GAME_DATA_CORPUS);
    if (!dir)
        return seeds;
    while (dirent* entry = readdir(dir))
    {
        // Skips the directory's own "." and ".." entries along with hidden files.
        if (entry->d_name[0] == '.')
            continue;
        std::string path = std::string(GAME_DATA_CORPUS) + "/" + entry->d_name;
        FILE* file = fopen(path.c_str(), "rb");
        if (!file)
            continue;
        Bytes bytes;
        // Has to be an int: in a char, the data byte 0xFF could not be told from EOF.
        int c;
        while ((c = fgetc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        fclose(file);
        seeds.push_back(bytes);
    }
    closedir(dir);
    return seeds;
}

} // namespace

TEST(GameDataFuzz, SeedsAndTheirMutationsParseSafely)
{
    OSSetLogSink(Quiet);
    const std::vector<Bytes> seeds = Corpus();
    // Without enough seeds the loops below would check little or nothing and still pass.
    ASSERT_GE(seeds.size(), 5u) << "seed corpus missing in " << GAME_DATA_CORPUS;
    // The fixed start value makes the mutations repeatable for the same seeds in the same order,
    // as the state runs on from one seed to the next.
    unsigned state = 12345;
    auto next = [&state]()
    {
        // A linear congruential step that relies on unsigned wrap-around. Bits 16 to 30 are
        // returned, giving 0 to 32767, because the low bits of such a generator repeat after short
        // periods.
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (const Bytes& seed : seeds)
    {
        EXPECT_TRUE(RunOne(seed)) << "a seed does not parse";
        // Tries each proper prefix, from the bare header up to one byte short. The result is
        // ignored since a cut input may or may not parse, but the checks inside RunOne still
        // apply.
        for (size_t n = 2; n < seed.size(); ++n)
            RunOne(Bytes(seed.begin(), seed.begin() + n));
        for (size_t i = 2; i < seed.size(); ++i)
        {
            // Edge values of a byte: zero, the largest and smallest signed values, and all bits
            // set.
            for (unsigned char value : {0x00, 0x7F, 0x80, 0xFF})
            {
                Bytes mutated = seed;
                mutated[i] = value;
                RunOne(mutated);
            }
        }
        for (int round = 0; round < 2000; ++round)
        {
            Bytes mutated = seed;
            const int edits = 1 + next() % 4;
            // An erase can use up the payload. The size test then ends the edits, as the modulo
            // below would otherwise divide by zero.
            for (int e = 0; e < edits && mutated.size() > 2; ++e)
            {
                // Starting at 2 keeps the target and version bytes, so a mutation stays with the
                // parser its seed was made for.
                const size_t at = 2 + next() % (mutated.size() - 2);
                switch (next() % 3)
                {
                case 0: mutated[at] = static_cast<unsigned char>(next()); break;
                case 1: mutated.erase(mutated.begin() + at); break;
                default: mutated.insert(mutated.begin() + at, static_cast<unsigned char>(next())); break;
                }
            }
            RunOne(mutated);
        }
    }
    OSSetLogSink(nullptr);
}
