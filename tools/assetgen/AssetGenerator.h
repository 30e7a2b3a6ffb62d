#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// Deterministic generator (the engine's own 15-bit LCG, seeded per use) so every run paints the same bytes.
class GenRandom
{
public:
    explicit GenRandom(uint32_t seed) : mState(seed) {}

    // 0..32767.
    int Next()
    {
        mState = mState * 214013u + 2531011u;
        return (int)((mState >> 16) & 0x7FFF);
    }
    // Uniform in [0, 1).
    double Unit() { return Next() / 32768.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi].
    int Int(int lo, int hi) { return hi <= lo ? lo : lo + Next() % (hi - lo + 1); }

private:
    uint32_t mState;
};

// What a generator gets: where to write and the shared file helpers. Paths given to the helpers are
// relative to the output root (for example "assets/fonts/28_text.fnt"); folders are made as needed.
struct GenContext
{
    std::string mRoot;

    std::string Path(const std::string& relative) const { return mRoot + "/" + relative; }
    GenRandom Random(uint32_t seed) const { return GenRandom(seed); }

    // Each logs "assetgen: ..." and returns false on failure.
    bool WriteBytes(const std::string& relative, const void* data, size_t size) const;
    bool WriteText(const std::string& relative, const std::string& text) const;
    // Creates the folder (and its parents) under the root.
    bool MakeFolder(const std::string& relative) const;
};

typedef bool (*GenFunction)(const GenContext& context);

// One static object per generator file registers it; main runs them by order, then name.
//   static GenRegistration sFonts("fonts", 100, GenerateFonts);
// Orders: 0-99 shared tables, 100-199 fonts and graphics, 200-299 framework, 300-399 audio, 400+ game content.
// A generator registered `onRequest` runs only when named (the level packs, each its own build job).
struct GenRegistration
{
    GenRegistration(const char* name, int order, GenFunction function, bool onRequest = false);
};

struct GenEntry
{
    const char* mName;
    int mOrder;
    GenFunction mFunction;
    bool mOnRequest;
};

// Every registered generator, sorted by order then name.
std::vector<GenEntry> GenRegisteredGenerators();

// Checks the atlas table, then runs every registered generator that is not on request (or only those
// named in `only`, when it is not empty) into context; false when any failed, or when a name in `only`
// names no generator. Safe to call more than once in one process.
bool GenRunAll(const GenContext& context, const std::vector<std::string>& only);

// Logs "assetgen: <message>" to stderr.
void GenLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
