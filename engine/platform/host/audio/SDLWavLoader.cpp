/*
 * Loads a WAV file into device-format frames in stages. The chunk lengths are checked against the
 * file size first, then SDL decodes the file, the samples are brought to signed 16-bit, and
 * SDLAudioConverter changes rate and channels. Each stage works from the buffer of the one before,
 * so the intermediate buffers are freed only at the end or on failure.
 */
#include "engine/platform/host/audio/SDLWavLoader.h"

#include <SDL.h>
#include <stdlib.h>
#include <string.h>

#include "engine/core/OSLog.h"
#include "engine/platform/host/audio/SDLAudioConverter.h"
#include "engine/platform/host/audio/SDLAudioDevice.h"

namespace
{
// Built byte by byte, so the result does not depend on the machine's byte order: 44 AC 00 00 gives
// 0xAC44.
Uint32 Little32(const Uint8* p)
{
    return (Uint32)p[0] | ((Uint32)p[1] << 8) | ((Uint32)p[2] << 16) | ((Uint32)p[3] << 24);
}

// SDL allocates what a chunk claims before reading it: every chunk up to and including "data"
// must fit in the file. Leaves the stream at its start.
bool ChunksFitTheFile(SDL_RWops* rw)
{
    Sint64 size = SDL_RWsize(rw);
    Uint8 header[12];
    if (size < 12 || SDL_RWread(rw, header, 1, 12) != 12)
    {
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        return true; // too short for a header of its own: SDL refuses it
    }
    Sint64 position = 12;
    while (position + 8 <= size)
    {
        Uint8 chunk[8];
        // A failed seek or read ends the walk without refusing the file; SDL's loader then
        // decides.
        if (SDL_RWseek(rw, position, RW_SEEK_SET) != position || SDL_RWread(rw, chunk, 1, 8) != 8)
            break;
        // Held in 64 bits, so even a claim of 0xFFFFFFFF stays positive and the sums below cannot
        // overflow.
        Sint64 length = Little32(chunk + 4);
        // In a 100-byte file a chunk at 36 has 100 - 36 - 8 = 56 bytes left for its content; a
        // claim of 57 is refused.
        if (length > size - position - 8)
        {
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            return false;
        }
        if (memcmp(chunk, "data", 4) == 0)
            break;
        // Chunks of odd length are followed by a pad byte: one at 12 with length 5 puts the next
        // at 26.
        position += 8 + length + (length & 1);
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    return true;
}
} // namespace

bool SDLWavLoader::Load(const char* path, s16** frames, int* frameCount)
{
    *frames = nullptr;
    *frameCount = 0;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw)
    {
        OSLog("cannot load wav [%s]: %s", path, SDL_GetError());
        return false;
    }
    if (!ChunksFitTheFile(rw))
    {
        OSLog("sound file too long [%s]", path);
        SDL_RWclose(rw);
        return false;
    }
    // The argument 1 makes SDL close rw on success and on failure, so it must not be closed again
    // below.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes))
    {
        OSLog("cannot load wav [%s]: %s", path, SDL_GetError());
        return false;
    }
    // First to signed 16-bit at the file's own rate and channels, then through the converter.
    SDL_AudioCVT cvt;
    // Rate and channels are the same on both sides, so only the sample format changes. 0 means the
    // data is already right and is used in place.
    int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (built < 0)
    {
        OSLog("cannot convert wav [%s]: %s", path, SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    Uint8* pcm = data;
    int pcmBytes = (int)bytes;
    Uint8* converted = nullptr;
    if (built > 0)
    {
        cvt.len = (int)bytes;
        // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of
        // 8-bit samples grow to 2000, the length len_cvt then reports.
        converted = static_cast<Uint8*>(SDL_malloc((size_t)cvt.len * (size_t)cvt.len_mult));
        if (!converted)
        {
            SDL_FreeWAV(data);
            return false;
        }
        SDL_memcpy(converted, data, bytes);
        cvt.buf = converted;
        if (SDL_ConvertAudio(&cvt) != 0)
        {
            OSLog("cannot convert wav [%s]: %s", path, SDL_GetError());
            SDL_free(converted);
            SDL_FreeWAV(data);
            return false;
        }
        pcm = converted;
        pcmBytes = cvt.len_cvt;
    }
    int sourceFrames = pcmBytes / (spec.channels * (int)sizeof(s16));
    bool ok = SDLAudioConverter::ConvertWhole(reinterpret_cast<const s16*>(pcm), sourceFrames, spec.freq, spec.channels,
                                              frames, frameCount);
    // Freed only now because pcm points into one of these two buffers; the caller's frames are a
    // separate allocation.
    if (converted)
        SDL_free(converted);
    SDL_FreeWAV(data);
    return ok;
}
