#pragma once

#include <stdint.h>

#include <vector>

// Float sample frames (interleaved when stereo) that sounds are mixed into. A looped buffer wraps every
// write and every filter around its end, so its last frame flows into its first; a one-shot buffer drops
// what falls outside.
class SynthBuffer
{
public:
    SynthBuffer(int frames, int channels, bool loop);

    int Frames() const { return mFrames; }
    int Channels() const { return mChannels; }
    bool IsLoop() const { return mLoop; }
    const float* Data() const { return mSamples.data(); }

    // Mixes into one channel; a mono buffer takes every channel's value.
    void Add(long frame, int channel, float value);
    // Equal-power pan: -1 left, 0 centre, 1 right (a mono buffer ignores the pan).
    void AddPanned(long frame, float value, float pan);

    // Feedback echo; on a looped buffer it reaches its steady state so the tail of the end sounds at the start.
    void Echo(int delayFrames, float feedback, float wet);
    // One-pole low pass per channel.
    void LowPass(float cutoffHz, int rate);

    // Fades the last `frames` out (a one-shot whose echo would be cut).
    void FadeOut(int frames);

    float Peak() const;
    void Scale(float gain);
    // Scales the whole buffer so its peak is `peak` (of full scale 1.0); silence stays silent.
    void NormalizePeak(float peak);

    // Rounded, clamped 16-bit samples in the same interleaving.
    std::vector<int16_t> ToPcm16() const;

private:
    long Wrap(long frame) const;

    int mFrames;
    int mChannels;
    bool mLoop;
    std::vector<float> mSamples;
    // The gains of the last pan asked for, as voices pan one note at a time.
    float mPan;
    float mGainLeft;
    float mGainRight;
};
