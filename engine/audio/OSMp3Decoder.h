#pragma once

#include "engine/audio/IGAudioDecoder.h"

struct mpg123_handle_struct;

// MP3 through libmpg123, always as stereo, decoded as it is read.
class OSMp3Decoder : public IGAudioDecoder
{
public:
    OSMp3Decoder();
    ~OSMp3Decoder() override;

    bool Open(const char* path) override;
    int Read(s16* frames, int maxFrames) override;
    bool Rewind() override;
    int GetRate() override;
    int GetChannels() override;

private:
    void Close();

    mpg123_handle_struct* mHandle;
    int mRate;
};
