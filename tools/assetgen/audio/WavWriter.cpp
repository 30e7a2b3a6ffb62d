/*
 * Serialises samples into complete WAVE files, writing every field byte by byte in little-endian
 * order so the result doesn't depend on the host. All sizes are computed before the first byte, so
 * the headers are never patched afterwards. The ADPCM path encodes by running the decoder's own
 * step, ApplyNibble, on every candidate code and carrying on from the decoded value instead of the
 * true sample, so errors don't pile up within a block.
 */
#include "tools/assetgen/audio/WavWriter.h"

#include <assert.h>
#include <stdlib.h>

namespace
{
// Indexed by the whole nibble, so the second half repeats the first for the sign bit. Small codes
// shrink the step by one place, large ones grow it by up to eight.
const int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
const int kStepTable[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                            25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                            88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                            307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                            1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                            3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                            12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

void Put16(std::vector<uint8_t>& out, int value)
{
    // Negative samples come out as two's complement: -2 is written as FE FF.
    out.push_back((uint8_t)(value & 0xFF));
    out.push_back((uint8_t)((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)tag[i]);
}

// The decoder's step for one nibble; the encoder runs the same so both stay in lock-step.
int ApplyNibble(int predictor, int& index, int nibble)
{
    const int step = kStepTable[index];
    // An eighth of the step is added even for code 0. At index 0 the step is 7, so code 7 moves by
    // 0 + 7 + 3 + 1 = 11 and lifts the index to 8, where the step is 16.
    int delta = step >> 3;
    if (nibble & 4)
        delta += step;
    if (nibble & 2)
        delta += step >> 1;
    if (nibble & 1)
        delta += step >> 2;
    if (nibble & 8)
        delta = -delta;
    int sample = predictor + delta;
    sample = sample > 32767 ? 32767 : (sample < -32768 ? -32768 : sample);
    index += kIndexTable[nibble];
    // 88 is the last entry of the step table.
    index = index < 0 ? 0 : (index > 88 ? 88 : index);
    return sample;
}
} // namespace

std::vector<uint8_t> WavWriter::EncodePcm16(const std::vector<int16_t>& samples, int channels, int rate)
{
    assert(channels == 1 || channels == 2);
    const uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: 4 for the form type, 24 for the format chunk and 8 for
    // the data header, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, (uint32_t)rate);
    Put32(out, (uint32_t)(rate * channels * 2));
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, s);
    return out;
}

std::vector<uint8_t> WavWriter::EncodeImaAdpcm(const std::vector<int16_t>& samples, int rate)
{
    const size_t count = samples.size();
    // Rounds up, so 1018 samples take two blocks and no samples take none.
    const size_t blocks = (count + kAdpcmSamplesPerBlock - 1) / kAdpcmSamplesPerBlock;
    const uint32_t dataBytes = (uint32_t)(blocks * kAdpcmBlockAlign);
    std::vector<uint8_t> out;
    out.reserve(60 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 4 + (8 + 20) + (8 + 4) + (8 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The 16 plain format bytes plus a 2-byte extension size and the 2-byte samples per block.
    Put32(out, 20);
    Put16(out, 0x11);
    Put16(out, 1);
    Put32(out, (uint32_t)rate);
    // Average bytes per second, rounded down: 44100 gives 22201.
    Put32(out, (uint32_t)((long)rate * kAdpcmBlockAlign / kAdpcmSamplesPerBlock));
    Put16(out, kAdpcmBlockAlign);
    Put16(out, 4);
    Put16(out, 2);
    Put16(out, kAdpcmSamplesPerBlock);
    PutTag(out, "fact");
    Put32(out, 4);
    Put32(out, (uint32_t)count);
    PutTag(out, "data");
    Put32(out, dataBytes);

    // The step index carries over from block to block, while the predictor restarts from an exact
    // sample in each header.
    int index = 0;
    for (size_t b = 0; b < blocks; b++)
    {
        const size_t first = b * kAdpcmSamplesPerBlock;
        auto at = [&](size_t i) { return count == 0 ? 0 : (int)samples[i < count ? i : count - 1]; };
        int predictor = at(first);
        Put16(out, predictor);
        out.push_back((uint8_t)index);
        out.push_back(0);
        uint8_t packed = 0;
        for (int i = 1; i < kAdpcmSamplesPerBlock; i++)
        {
            const int target = at(first + (size_t)i);
            // Every nibble is tried: the one that lands nearest also keeps the step size honest.
            int best = 0;
            int bestError = 1 << 30;
            for (int nibble = 0; nibble < 16; nibble++)
            {
                // A copy, so that trying a code leaves the real index alone until the winner is
                // applied below.
                int probeIndex = index;
                const int error = abs(ApplyNibble(predictor, probeIndex, nibble) - target);
                // On a tie the lowest code wins, which keeps the output repeatable.
                if (error < bestError)
                {
                    bestError = error;
                    best = nibble;
                }
            }
            predictor = ApplyNibble(predictor, index, best);
            // Odd samples fill the low half of a byte and even ones the high half: 3 then 10 gives
            // A3. The loop ends on 1016, an even number, so no half byte is left over.
            if (i & 1)
                packed = (uint8_t)best;
            else
                out.push_back((uint8_t)(packed | (best << 4)));
        }
    }
    return out;
}
