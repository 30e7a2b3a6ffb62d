/*
 * Gives game data tests an isolated place to run and the means to build and inspect stored bytes.
 * Before a test, the fixture creates a temporary folder and routes log lines and message boxes
 * into static lists; afterwards it removes the hooks and deletes the folder. Tests can place files
 * there, attach a store to the folder, and compare the resulting bytes or recorded messages. The
 * builders at the end produce byte sequences, level results and serialized profiles for use as
 * input or expected output.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/IGPrefsDB.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GMemoryStream.h"

typedef std::vector<unsigned char> Bytes;

// Records the category volumes the store sets.
class FakeSoundManager : public IGSoundManager
{
public:
    // Category and volume pairs in call order, repeats included.
    std::vector<std::pair<int, float>> mCalls;

    void LoadSound(int) override {}
    void UnloadSound(int) override {}
    int GetSoundCount() override { return 0; }
    int GetSoundIdAt(int) override { return -1; }
    int playSound(int, bool, int) override { return -1; }
    void StopSound(int, int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    void Pause(int, bool) override {}
    bool IsPaused(int) override { return false; }
    bool Exists(int) override { return false; }
    void Update(int) override {}
    void SetCategoryVolume(int category, float volume) override { mCalls.push_back({category, volume}); }
    float GetCategoryVolume(int) override { return 0.0f; }
};

// A fresh folder per test, a log and message-box recorder, and file helpers.
class GameDataTest : public ::testing::Test
{
protected:
    // The list is static because the log hook is a plain function with no fixture object to reach.
    // It therefore outlives a test, and SetUp has to empty it.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<std::string>& Boxes()
    {
        static std::vector<std::string> boxes;
        return boxes;
    }
    static void Sink(const char*, const char* message)
    {
        // Drops one trailing newline so that Logged can compare against the bare message text.
        std::string line(message);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        Log().push_back(line);
    }
    // Records "caption: text" and answers OK at once, so a test never waits for a click.
    static int Box(const char* text, const char* caption, int)
    {
        Boxes().push_back(std::string(caption) + ": " + text);
        return OS_IDOK;
    }

    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/calvento-gamedata-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mDir = pattern;
        Log().clear();
        Boxes().clear();
        OSSetLogSink(Sink);
        OSSetMessageBoxHook(Box);
    }
    void TearDown() override
    {
        // SetUp installs no fault hook, but a test may; clearing it here keeps simulated file
        // errors out of the next test.
        OSSetFileFaultHook(nullptr);
        OSSetLogSink(nullptr);
        OSSetMessageBoxHook(nullptr);
        std::string command = "rm -rf '" + mDir + "'";
        if (system(command.c_str()) != 0)
            ADD_FAILURE() << "cannot remove " << mDir;
    }

    std::string Path(const std::string& name) const { return mDir + "/" + name; }
    std::string PrefsPath() const { return Path("global_prefs.dat"); }
    std::string PlayerPath(int index) const { return Path("global_prefs_" + std::to_string(index) + ".dat"); }

    // A failed assertion here returns from this helper only, so the calling test carries on with
    // its next statement.
    static void WriteBytes(const std::string& path, const Bytes& bytes)
    {
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        // Empty input still creates the file, or truncates an existing one to zero length.
        if (!bytes.empty())
        {
            ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        }
        fclose(file);
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        WriteBytes(path, Bytes(text.begin(), text.end()));
    }
    // A file that cannot be opened and an empty file both give an empty result; use Exists to tell
    // a missing file apart.
    static Bytes ReadBytes(const std::string& path)
    {
        Bytes bytes;
        FILE* file = fopen(path.c_str(), "rb");
        if (!file)
            return bytes;
        // Must be an int: in a char, the byte 0xFF could be mistaken for EOF and end the read
        // early.
        int c;
        while ((c = fgetc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        fclose(file);
        return bytes;
    }
    static bool Exists(const std::string& path) { return OSFileExists(path.c_str()); }

    // Matches a whole recorded line, not a part of one.
    static bool Logged(const std::string& text)
    {
        for (const std::string& line : Log())
        {
            if (line == text)
                return true;
        }
        return false;
    }

    // A main database in the test folder with the "__global_prefs" user.
    IGPrefsDB* OpenPrefs()
    {
        // Allocated with new and not kept by the fixture, so the returned pointer is the caller's
        // only handle to it.
        IGPrefsDB* prefs = new IGPrefsDB(kPrefsStoragePath, PrefsPath().c_str());
        // A negative index means the user was not found; only then are the global prefs reset.
        if (prefs->FindGlobalPrefs() < 0)
            prefs->ResetGlobalPrefs();
        return prefs;
    }
    // Points the store at the test's folder, and passes a null sound manager unless the test
    // supplies one.
    void Attach(GLocalScore& store, IGPrefsDB* prefs, IGSoundManager* sound = nullptr)
    {
        store.SetPrefs(prefs);
        store.SetSoundManager(sound);
        store.SetFileFolder(mDir.c_str());
    }

    std::string mDir;
};

// Little-endian byte builder for hand-made stored forms.
class ByteWriter
{
public:
    Bytes mBytes;
    // Emits the lowest byte first: 0x01020304 is appended as 04 03 02 01. Like the other appenders
    // it returns the writer, so calls can be chained in field order.
    ByteWriter& U32(unsigned v)
    {
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    ByteWriter& U8(unsigned v)
    {
        mBytes.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    // Uses the layout of GMemoryStream strings, a four-byte count and then the characters without
    // a terminator.
    ByteWriter& Str(const std::string& s)
    {
        U32(static_cast<unsigned>(s.size()));
        mBytes.insert(mBytes.end(), s.begin(), s.end());
        return *this;
    }
    // Appends the bytes as they are, with no count in front.
    ByteWriter& Raw(const Bytes& b)
    {
        mBytes.insert(mBytes.end(), b.begin(), b.end());
        return *this;
    }
};

inline SLevelResult MakeResult(int levelScore, int digitsFound = 40)
{
    SLevelResult r;
    r.digitsFound = digitsFound;
    r.levelScore = levelScore;
    r.secondsSpent = 100;
    // Fills slots with 1, 2, 3 and so on, stopping at the array's capacity. With digitsFound 3,
    // the first three slots hold 1, 2 and 3, and later slots are not touched here.
    for (int i = 0; i < digitsFound && i < SLevelResult::kDigitCount; ++i)
        r.foundDigits[i] = i + 1;
    return r;
}

// A profile in its player-file form.
inline Bytes PlayerBytes(const SUserLocalScore& user)
{
    GMemoryStream stream;
    stream.InitWrite();
    user.Write(stream);
    // Copies only up to mPos, the end of what was written, and does so before the stream goes out
    // of scope.
    return Bytes(stream.mBuffer, stream.mBuffer + stream.mPos);
}
