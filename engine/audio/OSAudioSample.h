#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

// A sample of the sound library: a whole effect decoded to the device format, or the path of a stream.
class OSAudioSample
{
public:
    OSAudioSample(int handle);
    ~OSAudioSample();

    // In memory: decodes the whole file now. Streamed: checks that the file opens for decoding.
    bool Load(const char* path, bool inMemory);

    int mHandle;
    IGString mPath;
    bool mInMemory;
    // Interleaved device frames (malloc; free); null for a stream.
    s16* mFrames;
    int mFrameCount;

private:
    OSAudioSample(const OSAudioSample&);
    OSAudioSample& operator=(const OSAudioSample&);
};
