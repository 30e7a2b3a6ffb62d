#pragma once

#include "engine/audio/IGAudioDecoder.h"

// WAV through SDL's loader: the file is decoded whole at Open, already in the device format.
class OSWavDecoder : public IGAudioDecoder
{
public:
    OSWavDecoder();
    ~OSWavDecoder() override;

    bool Open(const char* path) override;
    int Read(s16* frames, int maxFrames) override;
    bool Rewind() override;
    int GetRate() override;
    int GetChannels() override;

private:
    s16* mFrames;
    int mFrameCount;
    int mPosition;
};
