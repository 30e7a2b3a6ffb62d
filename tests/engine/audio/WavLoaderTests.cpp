/*
 * Builds WAV files in memory whose chunk sizes can contradict their real length, writes them to
 * the working folder and passes them to SDLWavLoader. Log lines are recorded on the way, because a
 * refusal is recognised by its message as well as by the result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/OSLog.h"
#include "engine/platform/host/audio/SDLWavLoader.h"

// WAV files whose chunks claim more than the file holds, through the loader that hands them to SDL.
namespace
{
std::vector<std::string>& Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void Record(const char*, const char* message)
{
    Lines().push_back(message);
}

// Lowest byte first, as RIFF stores its numbers: 0xC0000000 becomes 00 00 00 C0.
void Put32(std::vector<unsigned char>& bytes, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back((unsigned char)(value >> (8 * i)));
}

void PutId(std::vector<unsigned char>& bytes, const char* id)
{
    bytes.insert(bytes.end(), id, id + 4);
}

// RIFF/WAVE, 16-bit stereo PCM at 44100 Hz; the given chunk sizes are written as they are.
std::vector<unsigned char> Wav(unsigned riffSize, unsigned fmtSize, unsigned listSize, unsigned dataSize, int frames)
{
    std::vector<unsigned char> bytes;
    PutId(bytes, "RIFF");
    Put32(bytes, riffSize);
    PutId(bytes, "WAVE");
    PutId(bytes, "fmt ");
    Put32(bytes, fmtSize);
    const unsigned char fmt[16] = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0};
    // The body stays 16 bytes long whatever fmtSize claims.
    bytes.insert(bytes.end(), fmt, fmt + 16);
    // Size 0 leaves the chunk out. Otherwise only four bytes follow the size, however large it is.
    if (listSize)
    {
        PutId(bytes, "LIST");
        Put32(bytes, listSize);
        PutId(bytes, "INFO");
    }
    PutId(bytes, "data");
    Put32(bytes, dataSize);
    for (int i = 0; i < frames * 4; ++i)
        bytes.push_back((unsigned char)(i * 37));
    return bytes;
}

std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::string path = "test-wav-" + name;
    FILE* file = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return path;
}
} // namespace

TEST(WavLoader, ChunksClaimingMoreThanTheFileAreRefusedBeforeSDLReadsThem)
{
    // The headers take 44 bytes, and the RIFF size leaves out the first 8, hence 36 plus the data.
    // Ten frames are 40 bytes, so a claim of 41 is the smallest excess. The first oversized file
    // has 84 bytes before one more is added.
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool loads;
    } cases[] = {
        {"whole.wav", Wav(36 + 64, 16, 0, 64, 16), true},
        {"data-4gib.wav", Wav(0xFFFFFFF0u, 16, 0, 0xFFFFFFF0u, 10), false},
        {"data-3gib.wav", Wav(36 + 40, 16, 0, 0xC0000000u, 10), false},
        {"fmt-2gib.wav", Wav(36 + 40, 0x7FFFFFF0u, 0, 40, 10), false},
        {"list-2gib.wav", Wav(36 + 40, 16, 0x7FFFFFF0u, 40, 10), false},
        {"data-one-byte-over.wav", Wav(36 + 41, 16, 0, 41, 10), false},
    };
    // The 85-byte file: a data chunk claiming nearly 4 GB.
    cases[1].bytes.resize(85, 0);
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.bytes);
        // The recorded lines are shared by all cases, so each one starts by clearing them.
        Lines().clear();
        OSSetLogSink(Record);
        s16* frames = nullptr;
        int count = 0;
        bool loaded = SDLWavLoader::Load(path.c_str(), &frames, &count);
        OSSetLogSink(nullptr);
        EXPECT_EQ(loaded, c.loads);
        if (c.loads)
        {
            EXPECT_GT(count, 0);
        }
        else
        {
            // The count is asserted first because the next line reads element 0.
            ASSERT_EQ(Lines().size(), 1u);
            EXPECT_EQ(Lines()[0], "sound file too long [" + path + "]\n");
        }
        // free accepts null, so one call serves both outcomes.
        free(frames);
        remove(path.c_str());
    }
}
