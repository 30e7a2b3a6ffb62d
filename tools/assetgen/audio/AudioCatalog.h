#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// Every generated sound file with its sound id, and the sound list that names them.
class AudioCatalog
{
public:
    enum Format
    {
        kWavPcm,
        kWavImaAdpcm,
        kOggVorbis,
        kMp3
    };

    struct Entry
    {
        int mId;
        const char* mPath; // relative to the working folder, as the sound list gives it
        Format mFormat;
        int mSource; // the SoundEffects effect, or the MusicComposer tune for music
    };

    static const char* const kListPath;

    static int Count();
    static const Entry& At(int index);
    // The file's bytes: synthesised and encoded, the same on every run. Empty on an encoder error.
    static std::vector<uint8_t> Encode(const Entry& entry);
    // The sound list: music entries under "music", effects under "sounds", keyed by decimal id.
    static std::string ListJson();
};
