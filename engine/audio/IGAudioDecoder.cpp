/*
 * Chooses a decoder by a file's first four bytes and hands it over opened; whatever is neither
 * RIFF nor OggS is tried as MP3, so only that decoder's Open can reject it.
 */
#include "engine/audio/IGAudioDecoder.h"

#include <stdio.h>
#include <string.h>

#include "engine/audio/OSMp3Decoder.h"
#include "engine/audio/OSVorbisDecoder.h"
#include "engine/audio/OSWavDecoder.h"
#include "engine/core/OSLog.h"

IGAudioDecoder* IGAudioDecoder::OpenFile(const char* path)
{
    if (!path || !path[0])
        return nullptr;
    FILE* file = fopen(path, "rb");
    if (!file)
    {
        OSLog("cannot open sound file [%s]", path);
        return nullptr;
    }
    char magic[4] = {0, 0, 0, 0};
    size_t got = fread(magic, 1, sizeof(magic), file);
    // Closed before the decoder is given the path to open for itself.
    fclose(file);
    if (got < sizeof(magic))
    {
        OSLog("sound file too short [%s]", path);
        return nullptr;
    }
    IGAudioDecoder* decoder = nullptr;
    if (memcmp(magic, "RIFF", 4) == 0)
        decoder = new OSWavDecoder();
    else if (memcmp(magic, "OggS", 4) == 0)
        decoder = new OSVorbisDecoder();
    else
        decoder = new OSMp3Decoder();
    if (!decoder->Open(path))
    {
        delete decoder;
        return nullptr;
    }
    // The caller owns the decoder and must delete it.
    return decoder;
}
