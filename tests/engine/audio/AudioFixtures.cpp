/*
 * Generates sample data and writes it as WAV, Ogg Vorbis or MP3 files for audio tests. Samples are
 * interleaved 16-bit values, so the frame count is the vector's size divided by the channel count,
 * which must not be zero. The WAV writers assemble the whole file in memory with the little-endian
 * helpers, while the other two run the real encoders. Writers return false when the file cannot be
 * opened or closed properly; MakeTestFolder provides a place for the output.
 */
#include "AudioFixtures.h"

#include <lame/lame.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <vorbis/vorbisenc.h>

namespace
{
// Masking keeps the two's complement bits, so negative samples work: -2 becomes FE FF.
void Put16(std::vector<u8>& out, int value)
{
    out.push_back((u8)(value & 0xFF));
    out.push_back((u8)((value >> 8) & 0xFF));
}

void Put32(std::vector<u8>& out, u32 value)
{
    for (int i = 0; i < 4; i++)
        out.push_back((u8)((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<u8>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

bool WriteBytes(const std::string& path, const std::vector<u8>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, and its result counts because buffered data may fail
    // to reach the disk just then.
    return fclose(file) == 0 && ok;
}

const int kImaSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the 4-bit code. Small differences lower the step index by one, large ones raise it by
// up to 8; the sign bit makes no difference, so both halves are equal.
const int kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState
{
    int predictor;
    int index;
};

// Turns one sample into a 4-bit code, a sign and three magnitude bits, and updates the state as a
// decoder would. From predictor 0 and index 0 (step 7), sample 10 sets bits 4 and 2: the code is
// 6, the predictor becomes 10 and the index 6.
int EncodeIma(ImaState& state, int sample)
{
    int step = kImaSteps[state.index];
    int diff = sample - state.predictor;
    int code = 0;
    if (diff < 0)
    {
        code = 8;
        diff = -diff;
    }
    // The decoder adds this eighth of a step for every code, so it must be counted here too.
    int delta = step >> 3;
    if (diff >= step)
    {
        code |= 4;
        diff -= step;
        delta += step;
    }
    if (diff >= step >> 1)
    {
        code |= 2;
        diff -= step >> 1;
        delta += step >> 1;
    }
    if (diff >= step >> 2)
    {
        code |= 1;
        delta += step >> 2;
    }
    // Follows the decoded value instead of the sample, so the next difference corrects this one's
    // rounding error.
    state.predictor += (code & 8) ? -delta : delta;
    if (state.predictor > 32767)
        state.predictor = 32767;
    if (state.predictor < -32768)
        state.predictor = -32768;
    state.index += kImaIndex[code];
    if (state.index < 0)
        state.index = 0;
    // Keeps the index within the 89 entries of the step table.
    if (state.index > 88)
        state.index = 88;
    return code;
}
} // namespace

// Makes the same sine in all channels. Taking the frame modulo the period repeats the cycle
// exactly: period 4 and amplitude 1000 give 0, 1000, 0, -1000. The period must not be zero, and
// the amplitude must fit 16 bits.
std::vector<s16> MakeTone(int frames, int channels, int period, int amplitude)
{
    std::vector<s16> samples((size_t)frames * channels);
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++)
            samples[(size_t)i * channels + c] = (s16)lround(amplitude * sin(2.0 * M_PI * (i % period) / period));
    return samples;
}

std::vector<s16> MakeConstant(int frames, int channels, s16 value)
{
    return std::vector<s16>((size_t)frames * channels, value);
}

bool WriteWavPcm(const std::string& path, int rate, int channels, const std::vector<s16>& samples)
{
    std::vector<u8> out;
    u32 dataBytes = (u32)(samples.size() * 2);
    PutTag(out, "RIFF");
    // Bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's
    // header, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    // Format 1 is uncompressed PCM.
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, (u32)rate);
    Put32(out, (u32)(rate * channels * 2));
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (s16 s : samples)
        Put16(out, s);
    return WriteBytes(path, out);
}

bool WriteWavImaAdpcm(const std::string& path, int rate, int channels, const std::vector<s16>& samples)
{
    // One frame sits in the block header and 504 follow in 63 groups of 8. Per channel that is 4 +
    // 63 x 4 = 256 bytes, the block size used below.
    const int framesPerBlock = 505;
    const int blockAlign = 256 * channels;
    int frames = (int)(samples.size() / channels);
    // Rounded up: 1000 frames need 2 blocks, which hold 1010.
    int blocks = (frames + framesPerBlock - 1) / framesPerBlock;
    std::vector<u8> data;
    // A first step near the tone's slope, so the start is no slower to settle than the rest.
    std::vector<ImaState> states(channels, ImaState{0, 44});
    for (int b = 0; b < blocks; b++)
    {
        // Frames past the end read as silence and fill the last block.
        auto at = [&](int frame, int c) -> int { return frame < frames ? samples[(size_t)frame * channels + c] : 0; };
        int first = b * framesPerBlock;
        for (int c = 0; c < channels; c++)
        {
            // The step index runs on from the last block, as encoders do, so a block starts accurate.
            states[c].predictor = at(first, c);
            // The block header stores the first sample uncompressed, then the step index and a
            // zero byte, so decoding can start at any block.
            Put16(data, states[c].predictor);
            data.push_back((u8)states[c].index);
            data.push_back(0);
        }
        // After the header frame: groups of 8 frames per channel, 4 bytes per channel and group.
        for (int group = 0; group < (framesPerBlock - 1) / 8; group++)
        {
            for (int c = 0; c < channels; c++)
            {
                for (int k = 0; k < 8; k += 2)
                {
                    int f = first + 1 + group * 8 + k;
                    int low = EncodeIma(states[c], at(f, c));
                    int high = EncodeIma(states[c], at(f + 1, c));
                    // Two codes share a byte, the earlier frame in the low half.
                    data.push_back((u8)(low | (high << 4)));
                }
            }
        }
    }
    std::vector<u8> out;
    PutTag(out, "RIFF");
    // Sums "WAVE", the format chunk with its header, the fact chunk with its header, the data
    // header and the data.
    Put32(out, (u32)(4 + 8 + 20 + 8 + 4 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 20);
    Put16(out, 0x11);
    Put16(out, channels);
    Put32(out, (u32)rate);
    // Average bytes per second: 22050 Hz mono gives 22050 x 256 / 505 = 11177.
    Put32(out, (u32)(rate * blockAlign / framesPerBlock));
    Put16(out, blockAlign);
    Put16(out, 4);
    // Size of the format extension, which holds the frames per block.
    Put16(out, 2);
    Put16(out, framesPerBlock);
    PutTag(out, "fact");
    Put32(out, 4);
    // Includes the silence in the last block, so a reader may see more frames than were passed in.
    Put32(out, (u32)(blocks * framesPerBlock));
    PutTag(out, "data");
    Put32(out, (u32)data.size());
    out.insert(out.end(), data.begin(), data.end());
    return WriteBytes(path, out);
}

bool WriteOgg(const std::string& path, int rate, int channels, const std::vector<s16>& samples)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
    {
        fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing ends the page after the three headers, as Vorbis requires audio to start on a fresh
    // one.
    while (ogg_stream_flush(&stream, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    int frames = (int)(samples.size() / channels);
    const int chunk = 1024;
    // Runs once more after the last samples, because submitting 0 frames marks the end of the
    // stream: 2500 frames go in as 1024, 1024, 452 and 0.
    for (int done = 0;; done += chunk)
    {
        int n = frames - done < chunk ? frames - done : chunk;
        if (n < 0)
            n = 0;
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] = samples[(size_t)(done + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, n > 0 ? n : 0);
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                {
                    fwrite(page.header, 1, page.header_len, file);
                    fwrite(page.body, 1, page.body_len, file);
                }
            }
        }
        if (n <= 0)
            break;
    }
    // Writes packets still waiting for a page to fill.
    while (ogg_stream_flush(&stream, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    // The encoder state refers to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return fclose(file) == 0;
}

bool WriteMp3(const std::string& path, int rate, int channels, const std::vector<s16>& samples)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        return false;
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    // Without an ID3 tag the stream begins with the LAME tag frame, which is overwritten at offset
    // 0 below.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0)
    {
        lame_close(lame);
        return false;
    }
    int frames = (int)(samples.size() / channels);
    // LAME's worst case for one encode call is 1.25 bytes per frame plus 7200; twice that leaves
    // room for the flush.
    std::vector<unsigned char> out((size_t)(1.25 * frames + 7200) * 2);
    int written = 0;
    if (channels == 1)
        written =
            lame_encode_buffer(lame, const_cast<short*>(samples.data()), nullptr, frames, out.data(), (int)out.size());
    else
        written = lame_encode_buffer_interleaved(lame, const_cast<short*>(samples.data()), frames, out.data(),
                                                 (int)out.size());
    if (written < 0)
    {
        lame_close(lame);
        return false;
    }
    // Drains the frames still buffered in the encoder, appending them after the bytes already
    // written.
    int tail = lame_encode_flush(lame, out.data() + written, (int)out.size() - written);
    out.resize((size_t)(written + (tail > 0 ? tail : 0)));
    // The LAME tag frame carries the encoder delay and padding, for gapless decoding.
    std::vector<unsigned char> tag(4096);
    // Has to come after the flush, when the totals are known, and before the encoder is closed.
    size_t tagBytes = lame_get_lametag_frame(lame, tag.data(), tag.size());
    lame_close(lame);
    if (tagBytes > 0 && tagBytes <= out.size())
        memcpy(out.data(), tag.data(), tagBytes);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = fwrite(out.data(), 1, out.size(), file) == out.size();
    return fclose(file) == 0 && ok;
}

std::string MakeTestFolder(const std::string& name)
{
    // Results are ignored, as the folders may exist from an earlier run.
    mkdir("test-tmp", 0755);
    mkdir("test-tmp/audio", 0755);
    std::string leaf = name;
    // Slashes would create nested folders, so a name such as "Wav/Stereo" becomes "Wav_Stereo".
    for (char& c : leaf)
        if (c == '/')
            c = '_';
    std::string folder = "test-tmp/audio/" + leaf;
    mkdir(folder.c_str(), 0755);
    return folder;
}
