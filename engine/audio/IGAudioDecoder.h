#pragma once

#include "engine/core/IGTypes.h"

// Reads a sound file block by block as interleaved signed 16-bit frames at the file's own rate.
class IGAudioDecoder
{
public:
    virtual ~IGAudioDecoder() {}

    virtual bool Open(const char* path) = 0;
    // Up to maxFrames frames; 0 at the end of the file, negative on a decoding error.
    virtual int Read(s16* frames, int maxFrames) = 0;
    // Back to the first frame, for loops.
    virtual bool Rewind() = 0;
    virtual int GetRate() = 0;
    virtual int GetChannels() = 0;

    // A decoder for the file's kind (WAV, Ogg Vorbis, MP3, told by its first bytes), opened; null with a log line.
    static IGAudioDecoder* OpenFile(const char* path);
};
