#include "engine/platform/host/audio/SDLWavLoader.h"

#include <SDL.h>
#include <stdlib.h>

#include "engine/core/OSLog.h"
#include "engine/platform/host/audio/SDLAudioConverter.h"
#include "engine/platform/host/audio/SDLAudioDevice.h"

bool SDLWavLoader::Load(const char* path, s16** frames, int* frameCount)
{
    *frames = nullptr;
    *frameCount = 0;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path, &spec, &data, &bytes))
    {
        OSLog("cannot load wav [%s]: %s", path, SDL_GetError());
        return false;
    }
    // First to signed 16-bit at the file's own rate and channels, then through the converter.
    SDL_AudioCVT cvt;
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
    bool ok = SDLAudioConverter::ConvertWhole(reinterpret_cast<const s16*>(pcm), sourceFrames, spec.freq,
                                              spec.channels, frames, frameCount);
    if (converted)
        SDL_free(converted);
    SDL_FreeWAV(data);
    return ok;
}
