/*
 * Encodes a loop with extra music on both sides, then edits the tag frame so that a gapless
 * decoder trims the extra off. EncodeLoop sets the encoder up under a lock, feeds it the extended
 * input, flushes it and only then fetches the tag. FindLameExtension locates the fields to edit,
 * and TagCrc first confirms the layout and later seals the change. Failures are logged and give an
 * empty result.
 */
#include "tools/assetgen/audio/Mp3Writer.h"

#include <stdio.h>
#include <string.h>

#include <mutex>

#include <lame/lame.h>

#include "tools/assetgen/AssetGenerator.h"

namespace
{
// Offsets inside the LAME extension that follows the Xing/Info fields.
const int kLameDelayOffset = 21;
// The checksum covers the frame from its first byte up to this point and is stored here, high byte
// first.
const int kLameTagCrcOffset = 34;
const int kLameExtensionSize = 36;

// Where the LAME extension of a tag frame starts, or -1.
int FindLameExtension(const uint8_t* frame, int size)
{
    // Side information of varying size lies between the frame header and the tag, so the
    // identifier is searched for.
    for (int at = 4; at + 8 <= size && at < 64; at++)
    {
        if (memcmp(frame + at, "Info", 4) != 0 && memcmp(frame + at, "Xing", 4) != 0)
            continue;
        // Big-endian flags tell which optional fields are present. With all four set they take 4 +
        // 4 + 100 + 4 bytes, which puts the extension at at + 120.
        const uint32_t flags = ((uint32_t)frame[at + 4] << 24) | ((uint32_t)frame[at + 5] << 16) |
                               ((uint32_t)frame[at + 6] << 8) | frame[at + 7];
        int lame = at + 8;
        if (flags & 1)
            lame += 4;
        if (flags & 2)
            lame += 4;
        if (flags & 4)
            lame += 100;
        if (flags & 8)
            lame += 4;
        // Checking for the whole extension here lets EncodeLoop reach the delay and checksum bytes
        // without further bounds checks.
        if (lame + kLameExtensionSize > size || memcmp(frame + lame, "LAME", 4) != 0)
            return -1;
        return lame;
    }
    return -1;
}

// Closes the encoder as well as logging, so the caller must return without using it again.
void Fail(lame_global_flags* lame, const char* what)
{
    GenLog("mp3 encoder: %s", what);
    lame_close(lame);
}
} // namespace

uint16_t Mp3Writer::TagCrc(const uint8_t* data, int size)
{
    uint16_t crc = 0;
    for (int i = 0; i < size; i++)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return crc;
}

std::vector<uint8_t> Mp3Writer::EncodeLoop(const std::vector<int16_t>& samples, int frames, int rate, int kbps)
{
    std::vector<uint8_t> out;
    // A loop shorter than the seam would make the copies below start before its first sample.
    if (frames < kSeamFrames || (int)samples.size() < frames * 2)
    {
        GenLog("mp3 loop of %d frames is too short", frames);
        return out;
    }
    // libmp3lame fills tables shared by all encoders while it sets one up; loops encode on several threads.
    static std::mutex sSetUp;
    // Held only through lame_init_params, so the encoding itself runs in parallel; an early return
    // releases it too.
    std::unique_lock<std::mutex> setUp(sSetUp);
    lame_global_flags* lame = lame_init();
    if (!lame)
    {
        GenLog("mp3 encoder: no memory");
        return out;
    }
    lame_set_in_samplerate(lame, rate);
    // Set explicitly so LAME does not pick another output rate; seam, delay and padding are then
    // counted at the same rate.
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 3);
    // Makes LAME reserve the first frame for the tag, which is copied in at the end.
    lame_set_bWriteVbrTag(lame, 1);
    // An ID3 tag in front would move that frame away from the start of the output.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0)
    {
        Fail(lame, "bad parameters");
        return out;
    }
    setUp.unlock();

    // The seam ahead, the loop, the seam after.
    std::vector<int16_t> input;
    input.reserve((size_t)(frames + 2 * kSeamFrames) * 2);
    // For a loop of 100000 frames, frames 98848 to 99999 go first and 0 to 1151 last, 102304 in
    // all.
    input.insert(input.end(), samples.begin() + (size_t)(frames - kSeamFrames) * 2,
                 samples.begin() + (size_t)frames * 2);
    input.insert(input.end(), samples.begin(), samples.begin() + (size_t)frames * 2);
    input.insert(input.end(), samples.begin(), samples.begin() + (size_t)kSeamFrames * 2);
    const int inputFrames = (int)(input.size() / 2);

    const int chunk = 8192;
    // LAME's worst case for a call, 1.25 bytes per frame plus 7200: here 17440 bytes.
    std::vector<uint8_t> buffer((size_t)(chunk * 5 / 4 + 7200));
    for (int done = 0; done < inputFrames; done += chunk)
    {
        const int count = inputFrames - done < chunk ? inputFrames - done : chunk;
        short* pcm = const_cast<short*>(reinterpret_cast<const short*>(input.data() + (size_t)done * 2));
        const int bytes = lame_encode_buffer_interleaved(lame, pcm, count, buffer.data(), (int)buffer.size());
        if (bytes < 0)
        {
            Fail(lame, "encoding failed");
            return std::vector<uint8_t>();
        }
        // The count can be zero while LAME is still collecting input.
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
    const int tail = lame_encode_flush(lame, buffer.data(), (int)buffer.size());
    if (tail < 0)
    {
        Fail(lame, "flush failed");
        return std::vector<uint8_t>();
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    uint8_t tag[2880];
    // Fetched after the flush, when the totals are final, and before lame_close frees the encoder.
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof(tag));
    lame_close(lame);
    const int lameAt = FindLameExtension(tag, (int)tagSize);
    if (tagSize == 0 || tagSize > sizeof(tag) || tagSize > out.size() || lameAt < 0)
    {
        GenLog("mp3 encoder gave no usable LAME tag");
        return std::vector<uint8_t>();
    }
    const int crcAt = lameAt + kLameTagCrcOffset;
    // A matching checksum shows that the offsets fit this tag before anything in it is changed.
    if (TagCrc(tag, crcAt) != (uint16_t)((tag[crcAt] << 8) | tag[crcAt + 1]))
    {
        GenLog("mp3 LAME tag checksum not understood");
        return std::vector<uint8_t>();
    }
    uint8_t* delays = tag + lameAt + kLameDelayOffset;
    // Two 12-bit values share three bytes: 24 03 E8 in hex is delay 576 and padding 1000. Widened
    // by 1152 each they become 1728 and 2152, stored as 6C 08 68.
    const int delay = (delays[0] << 4) | (delays[1] >> 4);
    const int padding = ((delays[1] & 0x0F) << 8) | delays[2];
    const int newDelay = delay + kSeamFrames;
    const int newPadding = padding + kSeamFrames;
    // Above 4095 a value no longer fits its 12 bits and would corrupt its neighbour.
    if (newDelay > 0xFFF || newPadding > 0xFFF)
    {
        GenLog("mp3 seam does not fit the tag (delay %d, padding %d)", newDelay, newPadding);
        return std::vector<uint8_t>();
    }
    delays[0] = (uint8_t)(newDelay >> 4);
    delays[1] = (uint8_t)(((newDelay & 0x0F) << 4) | (newPadding >> 8));
    delays[2] = (uint8_t)(newPadding & 0xFF);
    // The edited bytes lie inside the checksummed range, so the old value no longer holds.
    const uint16_t crc = TagCrc(tag, crcAt);
    tag[crcAt] = (uint8_t)(crc >> 8);
    tag[crcAt + 1] = (uint8_t)(crc & 0xFF);
    memcpy(out.data(), tag, tagSize);
    return out;
}
