/*
 * Turns a fixed table of sounds into encoded bytes and into a JSON list of their paths. Encode
 * chooses its route by format: MP3 entries are composed as tunes and encoded as loops, the others
 * are synthesised as effects and go to the WAV or Ogg writer. ListJson sorts entries into sections
 * by the same format test, so the format decides both how an entry is made and where it is listed.
 */
#include "tools/assetgen/audio/AudioCatalog.h"

#include <assert.h>

#include "tools/assetgen/audio/Mp3Writer.h"
#include "tools/assetgen/audio/MusicComposer.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/SoundEffects.h"
#include "tools/assetgen/audio/SynthInstruments.h"
#include "tools/assetgen/audio/WavWriter.h"

namespace
{
const int kMusicKbps = 128;
const float kEffectQuality = 0.5f;

// An entry's mSource is read as a tune number when its format is kMp3 and as an effect otherwise,
// so the two fields have to change together. At looks up by position while the list is keyed by
// mId; in this table the two agree.
const AudioCatalog::Entry kEntries[] = {
    {0, "assets/audio/warning.ogg", AudioCatalog::kOggVorbis, SoundEffects::kWarning},
    {1, "assets/audio/click.wav", AudioCatalog::kWavPcm, SoundEffects::kButtonClick},
    {2, "assets/audio/found_again.wav", AudioCatalog::kWavImaAdpcm, SoundEffects::kNumberFoundAgain},
    {3, "assets/audio/level_end.ogg", AudioCatalog::kOggVorbis, SoundEffects::kLevelEnd},
    {4, "assets/audio/found.wav", AudioCatalog::kWavPcm, SoundEffects::kNumberFound},
    {5, "assets/audio/miss.ogg", AudioCatalog::kOggVorbis, SoundEffects::kMiss},
    {6, "assets/audio/level1.mp3", AudioCatalog::kMp3, 1},
    {7, "assets/audio/level2.mp3", AudioCatalog::kMp3, 2},
    {8, "assets/audio/level3.mp3", AudioCatalog::kMp3, 3},
    {9, "assets/audio/level4.mp3", AudioCatalog::kMp3, 4},
    {10, "assets/audio/level5.mp3", AudioCatalog::kMp3, 5},
    {11, "assets/audio/level6.mp3", AudioCatalog::kMp3, 6},
    {12, "assets/audio/level7.mp3", AudioCatalog::kMp3, 7},
    {13, "assets/audio/menu.mp3", AudioCatalog::kMp3, MusicComposer::kMenuTune},
};
} // namespace

std::vector<uint8_t> AudioCatalog::Encode(const Entry& entry)
{
    const int rate = SynthInstruments::kRate;
    if (entry.mFormat == AudioCatalog::kMp3)
    {
        // EncodeLoop expects interleaved stereo, two values per frame.
        SynthBuffer tune = MusicComposer::Render(entry.mSource);
        return Mp3Writer::EncodeLoop(tune.ToPcm16(), tune.Frames(), rate, kMusicKbps);
    }
    SynthBuffer effect = SoundEffects::Render(entry.mSource);
    switch (entry.mFormat)
    {
    case AudioCatalog::kWavPcm: return WavWriter::EncodePcm16(effect.ToPcm16(), 1, rate);
    case AudioCatalog::kWavImaAdpcm: return WavWriter::EncodeImaAdpcm(effect.ToPcm16(), rate);
    // Vorbis takes the float samples directly, without the 16-bit conversion of the WAV formats.
    case AudioCatalog::kOggVorbis:
        // The sound id as the stream serial keeps the bytes the same from run to run.
        return OggWriter::Encode(effect.Data(), effect.Frames(), 1, rate, kEffectQuality, 0x5500 + entry.mId);
    // GenerateAudio treats empty bytes as a failed encode.
    default: return std::vector<uint8_t>();
    }
}

const char* const AudioCatalog::kListPath = "assets/audio/audio.json";

int AudioCatalog::Count()
{
    return (int)(sizeof(kEntries) / sizeof(kEntries[0]));
}

const AudioCatalog::Entry& AudioCatalog::At(int index)
{
    assert(index >= 0 && index < Count());
    return kEntries[index];
}

std::string AudioCatalog::ListJson()
{
    std::string json = "{\n";
    // Two passes over the same table, music first, keep table order within each section.
    for (int section = 0; section < 2; section++)
    {
        const bool music = section == 0;
        json += music ? "  \"music\": {\n" : "  \"sounds\": {\n";
        bool first = true;
        for (int i = 0; i < Count(); i++)
        {
            if ((kEntries[i].mFormat == kMp3) != music)
                continue;
            // The separator goes before each entry but the first, as JSON allows no trailing
            // comma.
            if (!first)
                json += ",\n";
            first = false;
            // Paths are written unescaped, so a path in the table must hold no quote or backslash.
            json += "    \"" + std::to_string(kEntries[i].mId) + "\": \"" + kEntries[i].mPath + "\"";
        }
        json += music ? "\n  },\n" : "\n  }\n";
    }
    json += "}\n";
    return json;
}
