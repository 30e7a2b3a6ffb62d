/*
 * Holds the libvorbisfile state between calls, so that each Read continues where the last one
 * stopped.
 */
#pragma once

#include "engine/audio/IGAudioDecoder.h"

// Declared here to keep the libvorbisfile headers out of this one.
struct OggVorbis_File;

// Ogg Vorbis through libvorbisfile, decoded as it is read.
class OSVorbisDecoder : public IGAudioDecoder
{
public:
    OSVorbisDecoder();
    ~OSVorbisDecoder() override;

    bool Open(const char* path) override;
    int Read(s16* frames, int maxFrames) override;
    bool Rewind() override;
    int GetRate() override;
    int GetChannels() override;

private:
    void Close();

    // Owned; null while no file is open.
    OggVorbis_File* mFile;
    int mRate;
    int mChannels;
};
