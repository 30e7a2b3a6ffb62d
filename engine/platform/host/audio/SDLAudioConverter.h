#pragma once

#include "engine/core/IGTypes.h"

struct _SDL_AudioStream;

// Converts interleaved signed 16-bit frames of any rate and channel count to the device format
// (44.1 kHz stereo) block by block; its filter state runs on across blocks, so a loop stays seamless.
class SDLAudioConverter
{
public:
    SDLAudioConverter();
    ~SDLAudioConverter();

    bool Init(int rate, int channels);
    bool Put(const s16* frames, int frameCount);
    // Up to maxFrames device frames; 0 when more input is needed.
    int Get(s16* out, int maxFrames);
    // Makes the last input available to Get (end of the input); Get then ends after exactly the
    // converted length of everything put.
    void Flush();
    void Clear();

    // Converts a whole buffer into a new one (malloc; free); false and a log line on failure.
    static bool ConvertWhole(const s16* frames, int frameCount, int rate, int channels, s16** out, int* outFrames);

private:
    SDLAudioConverter(const SDLAudioConverter&);
    SDLAudioConverter& operator=(const SDLAudioConverter&);

    _SDL_AudioStream* mStream;
    int mChannels;
    int mRate;
    s64 mFramesIn;
    s64 mFramesOut;
    // Device frames Get may still return after Flush; -1 before it.
    s64 mFramesLeft;
};
