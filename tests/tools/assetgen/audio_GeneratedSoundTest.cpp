// Checks the generated sound files as a player would read them: decoded length, level, the music's seam.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include "tools/assetgen/audio/AudioCatalog.h"
#include "tools/assetgen/audio/MusicComposer.h"
#include "tools/assetgen/audio/SoundEffects.h"

namespace
{
// The rate every decoded file must have, also used to turn seconds into frames in the length
// limits.
const int kRate = 44100;

// A file that can't be opened gives the same empty result as an empty one, so callers test for
// emptiness or let the decoder reject it.
std::vector<uint8_t> ReadAll(const char* path)
{
    std::vector<uint8_t> bytes;
    FILE* file = fopen(path, "rb");
    if (!file)
        return bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    fclose(file);
    return bytes;
}

uint32_t Le32(const uint8_t* p)
{
    // The top byte is widened to unsigned before its shift, because 128 or more shifted by 24
    // doesn't fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

int Le16(const uint8_t* p)
{
    // The result runs from 0 to 65535. Callers that want a signed sample cast it to int16_t, which
    // turns 0xFFFF into -1.
    return p[0] | (p[1] << 8);
}

// A decoded file: interleaved samples in -1..1.
struct Decoded
{
    int mRate = 0;
    int mChannels = 0;
    std::vector<float> mSamples;
    // A frame is one sample for each channel, so 8 stereo samples make 4 frames. The test for zero
    // channels covers a sound that was never decoded.
    long Frames() const { return mChannels ? (long)mSamples.size() / mChannels : 0; }
    float Peak() const
    {
        float peak = 0.0f;
        for (float s : mSamples)
            peak = fmaxf(peak, fabsf(s));
        return peak;
    }
};

// IMA ADPCM as the Multimedia Registration describes it, written apart from the encoder.
void DecodeIma(const uint8_t* block, int blockAlign, int samplesPerBlock, std::vector<float>& out)
{
    // How far to move along the step table, chosen by the low three bits of a code: small
    // differences shrink the step slowly, large ones raise it fast.
    static const int kIndex[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    static const int kSteps[89] = {
        7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
        31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
        130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
        544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
        2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
        9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    // A block opens with a full 16-bit sample and a step index. That sample is output as it
    // stands, so each block can be decoded without the one before it.
    int value = (int16_t)Le16(block);
    int index = block[2];
    // Guards the table lookups below. In a helper, ASSERT returns only from the helper itself,
    // though the test is still marked as failed.
    ASSERT_LE(index, 88);
    out.push_back(value / 32768.0f);
    // After the header sample each byte holds two codes, low half first: samples 1 and 2 both come
    // from byte 4, samples 3 and 4 from byte 5.
    for (int i = 1; i < samplesPerBlock && 4 + (i - 1) / 2 < blockAlign; i++)
    {
        const uint8_t byte = block[4 + (i - 1) / 2];
        const int nibble = (i % 2 == 1) ? (byte & 15) : (byte >> 4);
        // Adds an eighth of the step, then the whole, half and quarter step for bits 2, 1 and 0.
        // With step 7 and code 5 that is 0 + 7 + 1 = 8, and the index then rises by 4, making the
        // next step 11. Each part is shifted down separately, because rounding only the sum would
        // give other values.
        int diff = kSteps[index] >> 3;
        for (int bit = 2; bit >= 0; bit--)
            if (nibble & (1 << bit))
                diff += kSteps[index] >> (2 - bit);
        // Bit 3 is the sign and plays no part in the size of the difference.
        value += (nibble & 8) ? -diff : diff;
        value = value < -32768 ? -32768 : (value > 32767 ? 32767 : value);
        index += kIndex[nibble & 7];
        // Keeps the index within the table's 89 entries. The decoder must clamp both here and for
        // the value above, as the running state carries into every later sample of the block.
        index = index < 0 ? 0 : (index > 88 ? 88 : index);
        out.push_back(value / 32768.0f);
    }
}

// Reads PCM16 or mono IMA ADPCM, trimmed to the "fact" length when there is one.
bool DecodeWav(const std::vector<uint8_t>& bytes, Decoded& out, int* formatTag)
{
    if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) != 0 || memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size counts everything after its own first 8 bytes, so a truncated file or one with
    // stray bytes at the end is refused.
    if (Le32(bytes.data() + 4) != bytes.size() - 8)
        return false;
    int tag = 0, bits = 0, blockAlign = 0, samplesPerBlock = 0;
    long factFrames = -1;
    size_t at = 12;
    // Walks the chunks in file order. The format chunk must come before the data, since the data
    // branch relies on the tag, channel count and block size already read.
    while (at + 8 <= bytes.size())
    {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = Le32(chunk + 4);
        if (at + 8 + size > bytes.size())
            return false;
        const uint8_t* body = chunk + 8;
        if (memcmp(chunk, "fmt ", 4) == 0)
        {
            tag = Le16(body);
            out.mChannels = Le16(body + 2);
            out.mRate = (int)Le32(body + 4);
            blockAlign = Le16(body + 12);
            bits = Le16(body + 14);
            // Samples per block sits in the extra bytes after the 16 common ones, and is read only
            // when the chunk is long enough and says that it has them.
            if (tag == 0x11 && size >= 20 && Le16(body + 16) >= 2)
                samplesPerBlock = Le16(body + 18);
        }
        else if (memcmp(chunk, "fact", 4) == 0 && size >= 4)
        {
            factFrames = Le32(body);
        }
        else if (memcmp(chunk, "data", 4) == 0)
        {
            if (tag == 1 && bits == 16)
            {
                for (uint32_t i = 0; i + 1 < size; i += 2)
                    out.mSamples.push_back((int16_t)Le16(body + i) / 32768.0f);
            }
            else if (tag == 0x11 && bits == 4 && out.mChannels == 1 && blockAlign > 4 &&
                     samplesPerBlock == (blockAlign - 4) * 2 + 1)
            {
                // Steps in whole blocks, so an incomplete one at the end is not decoded.
                for (uint32_t b = 0; b + blockAlign <= size; b += blockAlign)
                    DecodeIma(body + b, blockAlign, samplesPerBlock, out.mSamples);
            }
            else
            {
                return false;
            }
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one pad byte that its
        // size doesn't count, giving a move of 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // ADPCM comes in whole blocks, so the last one usually decodes to more samples than the sound
    // has. The fact length cuts that tail off and never lengthens the result.
    if (factFrames >= 0 && factFrames < out.Frames())
        out.mSamples.resize((size_t)factFrames * out.mChannels);
    *formatTag = tag;
    // A file without a format chunk leaves the channel count at zero and so fails here.
    return out.mChannels > 0;
}

bool DecodeOgg(const char* path, Decoded& out, long* declaredFrames)
{
    OggVorbis_File file;
    if (ov_fopen(path, &file) != 0)
        return false;
    vorbis_info* info = ov_info(&file, -1);
    out.mRate = (int)info->rate;
    out.mChannels = info->channels;
    *declaredFrames = (long)ov_pcm_total(&file, -1);
    char buffer[8192];
    int section = 0;
    long got;
    // Asks for little-endian signed 16-bit samples. The return value is a byte count, zero at the
    // end and negative on an error, so the loop ends for both and the final return tells them
    // apart.
    while ((got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &section)) > 0)
        for (long i = 0; i + 1 < got; i += 2)
            out.mSamples.push_back((int16_t)((uint8_t)buffer[i] | ((uint8_t)buffer[i + 1] << 8)) / 32768.0f);
    // Also closes the file that ov_fopen opened.
    ov_clear(&file);
    return got == 0;
}

// Decodes with gapless trimming, as the game's stream does.
bool DecodeMp3(const char* path, Decoded& out)
{
    mpg123_init();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle)
        return false;
    // Gapless trimming is set before the file is opened, so that it holds from the first frame
    // decoded.
    mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clears the accepted output formats and allows just one rate and sample type, because the
    // loop below reads the buffer as int16_t.
    mpg123_format_none(handle);
    mpg123_format(handle, kRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    bool ok = mpg123_open(handle, path) == MPG123_OK;
    long rate = 0;
    int encoding = 0;
    ok = ok && mpg123_getformat(handle, &rate, &out.mChannels, &encoding) == MPG123_OK;
    out.mRate = (int)rate;
    int16_t buffer[8192];
    while (ok)
    {
        size_t done = 0;
        const int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer), sizeof(buffer), &done);
        // Samples are taken before the result is looked at, because a call that reports the end or
        // a new format may still have delivered some. The count is in bytes, two for each sample.
        for (size_t i = 0; i < done / 2; i++)
            out.mSamples.push_back(buffer[i] / 32768.0f);
        if (result == MPG123_DONE)
            break;
        // A new format is a notice, not a failure, so decoding carries on.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            ok = false;
    }
    // Reached on success and failure alike once the handle exists, since the steps above record
    // trouble in ok instead of returning.
    mpg123_close(handle);
    mpg123_delete(handle);
    return ok;
}

float Rms(const std::vector<float>& samples)
{
    // Summed in double because a tune has millions of samples, and small squares would be lost in
    // a large float total.
    double sum = 0.0;
    for (float s : samples)
        sum += (double)s * s;
    return samples.empty() ? 0.0f : (float)sqrt(sum / samples.size());
}
} // namespace

TEST(GeneratedSoundList, ListsEffectsUnderSoundsAndMusicUnderMusic)
{
    std::vector<uint8_t> text = ReadAll(AudioCatalog::kListPath);
    ASSERT_FALSE(text.empty()) << "run the asset generator first";
    // cJSON_Parse reads a C string, and the bytes from the file have no terminator of their own.
    text.push_back(0);
    cJSON* root = cJSON_Parse(reinterpret_cast<const char*>(text.data()));
    ASSERT_NE(root, nullptr);
    std::set<int> seen;
    for (const char* section : {"music", "sounds"})
    {
        const cJSON* object = cJSON_GetObjectItemCaseSensitive(root, section);
        ASSERT_TRUE(cJSON_IsObject(object)) << section;
        for (const cJSON* item = object->child; item; item = item->next)
        {
            const int id = atoi(item->string);
            // Turning the number back into text shows that the key is a plain integer: "07" would
            // come back as "7", and "6x" as "6".
            ASSERT_EQ(std::to_string(id), item->string);
            ASSERT_TRUE(cJSON_IsString(item)) << id;
            const std::string path = item->valuestring;
            // With no dot in the path, rfind gives npos and adding 1 wraps to 0, so the whole path
            // is compared and fails as an extension.
            const std::string extension = path.substr(path.rfind('.') + 1);
            if (strcmp(section, "music") == 0)
            {
                EXPECT_TRUE(id >= 6 && id <= 13) << id;
                EXPECT_EQ(extension, "mp3") << path;
            }
            else
            {
                EXPECT_TRUE(id >= 0 && id <= 5) << id;
                EXPECT_TRUE(extension == "wav" || extension == "ogg") << path;
            }
            EXPECT_EQ(path.rfind("assets/audio/", 0), 0u) << path;
            EXPECT_FALSE(ReadAll(path.c_str()).empty()) << path;
            // One set serves both sections, so an id can't appear twice anywhere in the list.
            EXPECT_TRUE(seen.insert(id).second) << "duplicate id " << id;
        }
    }
    cJSON_Delete(root);
    // Six effect ids from 0 to 5 and eight music ids from 6 to 13 make 14. With the range checks
    // above, this means that none is absent.
    EXPECT_EQ(seen.size(), 14u);
}

TEST(GeneratedSoundEffects, DecodeToTheirLengthSoftlyInBothFormats)
{
    std::set<int> formats;
    for (int i = 0; i < AudioCatalog::Count(); i++)
    {
        const AudioCatalog::Entry& entry = AudioCatalog::At(i);
        if (entry.mFormat == AudioCatalog::kMp3)
            continue;
        SCOPED_TRACE(entry.mPath);
        Decoded sound;
        if (entry.mFormat == AudioCatalog::kOggVorbis)
        {
            long declared = -1;
            ASSERT_TRUE(DecodeOgg(entry.mPath, sound, &declared));
            // The length stated by the Ogg file is checked apart from the decoded one below,
            // because a player may rely on either.
            EXPECT_EQ(declared, SoundEffects::Frames(entry.mSource));
        }
        else
        {
            int tag = 0;
            ASSERT_TRUE(DecodeWav(ReadAll(entry.mPath), sound, &tag));
            // The tag in the file must agree with the catalogue: 0x11 is IMA ADPCM and 1 is plain
            // PCM.
            EXPECT_EQ(tag, entry.mFormat == AudioCatalog::kWavImaAdpcm ? 0x11 : 1);
        }
        formats.insert(entry.mFormat);
        EXPECT_EQ(sound.mRate, kRate);
        EXPECT_EQ(sound.mChannels, 1);
        // An exact match, so padding from a codec's block size must have been trimmed away.
        EXPECT_EQ(sound.Frames(), SoundEffects::Frames(entry.mSource));
        // Short, soft, audible, and silent at the very end so a one-shot never stops on a click.
        EXPECT_LT(sound.Frames(), 2 * kRate);
        EXPECT_GT(sound.Peak(), 0.2f);
        EXPECT_LT(sound.Peak(), 0.7f);
        EXPECT_LT(fabsf(sound.mSamples.back()), 0.01f);
    }
    // Guards the loop itself: if the catalogue dropped a format, its branch above would go
    // untested without any failure.
    EXPECT_EQ(formats.size(), 3u) << "PCM WAV, IMA ADPCM WAV and Ogg Vorbis all in use";
}

TEST(GeneratedSoundEffects, AdpcmDecodesCloseToTheSynthesisedSound)
{
    for (int i = 0; i < AudioCatalog::Count(); i++)
    {
        const AudioCatalog::Entry& entry = AudioCatalog::At(i);
        if (entry.mFormat != AudioCatalog::kWavImaAdpcm)
            continue;
        Decoded sound;
        int tag = 0;
        ASSERT_TRUE(DecodeWav(ReadAll(entry.mPath), sound, &tag));
        // The effect is rendered again from its source, giving the samples as they were before
        // ADPCM coding.
        const std::vector<int16_t> original = SoundEffects::Render(entry.mSource).ToPcm16();
        // Must stop on a mismatch, as the loop below uses one index for both vectors.
        ASSERT_EQ(sound.mSamples.size(), original.size());
        std::vector<float> error(original.size());
        std::vector<float> signal(original.size());
        for (size_t s = 0; s < original.size(); s++)
        {
            signal[s] = original[s] / 32768.0f;
            error[s] = sound.mSamples[s] - signal[s];
        }
        // At least 20 dB signal to coding noise.
        EXPECT_LT(Rms(error), 0.1f * Rms(signal)) << entry.mPath;
    }
}

TEST(GeneratedSounds, SameSourcesGiveTheSameBytes)
{
    // Every effect and one tune (each tune takes a second to make).
    bool tuneDone = false;
    for (int i = 0; i < AudioCatalog::Count(); i++)
    {
        const AudioCatalog::Entry& entry = AudioCatalog::At(i);
        if (entry.mFormat == AudioCatalog::kMp3 && tuneDone)
            continue;
        // Set once the first tune comes up, so later MP3 entries are skipped while effects after
        // it are still encoded.
        tuneDone = tuneDone || entry.mFormat == AudioCatalog::kMp3;
        const std::vector<uint8_t> again = AudioCatalog::Encode(entry);
        EXPECT_FALSE(again.empty()) << entry.mPath;
        // Compares a fresh encoding with the file on disk, so this also fails when the files were
        // made from older sources.
        EXPECT_TRUE(again == ReadAll(entry.mPath)) << entry.mPath;
    }
    EXPECT_TRUE(tuneDone);
}

TEST(GeneratedMusic, LoopsDecodeGaplessQuietAndWithoutASeam)
{
    for (int i = 0; i < AudioCatalog::Count(); i++)
    {
        const AudioCatalog::Entry& entry = AudioCatalog::At(i);
        if (entry.mFormat != AudioCatalog::kMp3)
            continue;
        SCOPED_TRACE(entry.mPath);
        Decoded tune;
        ASSERT_TRUE(DecodeMp3(entry.mPath, tune));
        // The seam check below steps through the samples two at a time, so anything but stereo has
        // to stop here.
        ASSERT_EQ(tune.mChannels, 2);
        EXPECT_EQ(tune.mRate, kRate);
        // Gapless decoding gives back exactly the loop: no encoder delay or padding left to play.
        ASSERT_EQ(tune.Frames(), MusicComposer::LoopFrames(entry.mSource));
        EXPECT_GE(tune.Frames(), 20L * kRate);
        EXPECT_LE(tune.Frames(), 40L * kRate);
        EXPECT_LT(tune.Peak(), 0.5f);
        EXPECT_GT(Rms(tune.mSamples), 0.02f);

        // Across the seam neither the step from frame to frame nor its change (a click's mark) stands out
        // from what the music itself does.
        const long frames = tune.Frames();
        // Wraps around the loop: frame -1 reads the last frame and frame number frames reads the
        // first. Adding the length before the remainder keeps a negative index from staying
        // negative.
        auto sample = [&](long frame, int c) { return tune.mSamples[(size_t)((frame + frames) % frames) * 2 + c]; };
        float seamStep = 0.0f, seamBend = 0.0f, largestStep = 0.0f, largestBend = 0.0f;
        for (long f = 0; f < frames; f++)
        {
            for (int c = 0; c < 2; c++)
            {
                const float step = fabsf(sample(f + 1, c) - sample(f, c));
                // The second difference is zero on a straight slope such as 0.1, 0.2, 0.3, but 0.6
                // at the top of a spike 0, 0.3, 0. A click shows up here even when the step alone
                // looks ordinary.
                const float bend = fabsf(sample(f + 1, c) - 2.0f * sample(f, c) + sample(f - 1, c));
                // These are the two frames whose neighbours lie across the join. Their values are
                // kept apart, so that a bad seam can't raise the very maximum it is measured
                // against.
                const bool seam = f == 0 || f == frames - 1;
                (seam ? seamStep : largestStep) = fmaxf(seam ? seamStep : largestStep, step);
                (seam ? seamBend : largestBend) = fmaxf(seam ? seamBend : largestBend, bend);
            }
        }
        EXPECT_LT(seamStep, 0.02f);
        // The fixed limit above catches a large jump in a loud tune; this relative one catches a
        // jump that would stand out in a smooth tune.
        EXPECT_LT(seamStep, 0.5f * largestStep);
        EXPECT_LE(seamBend, largestBend);
    }
}
