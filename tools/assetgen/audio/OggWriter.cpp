/*
 * Encodes interleaved float samples into an Ogg Vorbis stream in memory. Samples enter the
 * analysis state, come out as blocks, become packets and are gathered into pages, which AppendPage
 * copies to the output. The three header packets go first, then the audio in chunks, then an empty
 * write that lets the encoder finish the stream.
 */
#include "tools/assetgen/audio/OggWriter.h"

#include "tools/assetgen/AssetGenerator.h"

#include <vorbis/vorbisenc.h>

namespace
{
// The page only points into the stream's own memory, which later calls on the stream may reuse, so
// its bytes are copied at once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

std::vector<uint8_t> OggWriter::Encode(const float* samples, int frames, int channels, int rate, float quality,
                                       int serial)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        GenLog("vorbis encoder refuses %d channels at %d Hz", channels, rate);
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis requires this order: identification, comments, codec setup.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers end on a page of their own, so audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const int chunk = 4096;
    int done = 0;
    bool ended = false;
    bool flushed = false;
    while (!ended)
    {
        // For 10000 frames the counts run 4096, 4096, 1808 and then 0, which leads to the closing
        // write.
        const int count = frames - done < chunk ? frames - done : chunk;
        if (count > 0)
        {
            // The encoder wants one array per channel, so the samples are split up: in stereo,
            // frame 5 of channel 1 comes from samples[11].
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int f = 0; f < count; f++)
                for (int c = 0; c < channels; c++)
                    buffer[c][f] = samples[(size_t)(done + f) * channels + c];
            vorbis_analysis_wrote(&dsp, count);
            done += count;
        }
        else if (!flushed)
        {
            // A count of zero declares the end of input, so the last blocks come out and the final
            // packet is marked as such.
            vorbis_analysis_wrote(&dsp, 0);
            flushed = true;
        }
        else
        {
            // Everything was handed in and no page ended the stream: stop rather than spin.
            break;
        }
        // Drained after each write, as one chunk may yield several blocks or none.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    AppendPage(out, page);
                    // The final packet's mark reaches its page, and that page ends the outer loop.
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }

    // Released in reverse order of setup; the info goes last because the analysis state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
