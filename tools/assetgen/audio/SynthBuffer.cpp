/*
 * Accumulates voices as floats, processes the finished mix in place and converts it to 16-bit
 * samples at the end. Writes are additive and go through Wrap, which decides whether a frame
 * outside the buffer is folded back or dropped. Filters work on whatever has been mixed so far, so
 * notes must be added before Echo or LowPass, and a peak set by NormalizePeak holds only until the
 * next change.
 */
#include "tools/assetgen/audio/SynthBuffer.h"

#include <assert.h>
#include <math.h>

SynthBuffer::SynthBuffer(int frames, int channels, bool loop)
    : mFrames(frames), mChannels(channels), mLoop(loop), mSamples((size_t)frames * channels, 0.0f), mPan(0.0f),
      mGainLeft(1.0f), mGainRight(1.0f)
{
    assert(frames > 0 && (channels == 1 || channels == 2));
}

long SynthBuffer::Wrap(long frame) const
{
    if (frame >= 0 && frame < mFrames)
        return frame;
    if (!mLoop)
        return -1;
    long wrapped = frame % mFrames;
    // The remainder keeps the sign of the frame, so negative positions need one more length: with
    // 100 frames, -1 becomes 99 and 250 becomes 50.
    return wrapped < 0 ? wrapped + mFrames : wrapped;
}

void SynthBuffer::Add(long frame, int channel, float value)
{
    long at = Wrap(frame);
    if (at < 0)
        return;
    if (mChannels == 1)
        mSamples[(size_t)at] += value;
    else
        mSamples[(size_t)at * 2 + (channel & 1)] += value;
}

void SynthBuffer::AddPanned(long frame, float value, float pan)
{
    long at = Wrap(frame);
    if (at < 0)
        return;
    if (mChannels == 1)
    {
        mSamples[(size_t)at] += value;
        return;
    }
    // The gains are worked out again only when the pan changes. The constructor's pan 0 with gains
    // of 1 already matches this formula; pan -1 gives about 1.414 left and 0 right.
    if (pan != mPan)
    {
        // Equal power keeps a centred voice as loud as a mono one (both gains 1/sqrt2 times sqrt2).
        const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
        mPan = pan;
        mGainLeft = cosf(angle) * 1.41421356f;
        mGainRight = sinf(angle) * 1.41421356f;
    }
    mSamples[(size_t)at * 2] += value * mGainLeft;
    mSamples[(size_t)at * 2 + 1] += value * mGainRight;
}

void SynthBuffer::Echo(int delayFrames, float feedback, float wet)
{
    assert(delayFrames > 0 && feedback >= 0.0f && feedback < 1.0f);
    const size_t count = mSamples.size();
    const size_t delay = (size_t)delayFrames * mChannels;
    std::vector<float> echo(count, 0.0f);
    // A loop runs the comb over several turns so the feedback has died down where the seam would show.
    int turns = 1;
    if (mLoop)
    {
        turns = 2;
        float left = feedback;
        // Stops once the feedback left over is negligible, or at 16 turns. A feedback of 0.3 takes
        // 11 turns.
        while (left > 1e-5f && turns < 16)
        {
            left *= feedback;
            turns++;
        }
    }
    for (int turn = 0; turn < turns; turn++)
    {
        for (size_t i = 0; i < count; i++)
        {
            float past = 0.0f;
            if (i >= delay)
                past = mSamples[i - delay] + feedback * echo[i - delay];
            else if (mLoop && delay <= count)
                past = mSamples[i + count - delay] + feedback * echo[i + count - delay];
            echo[i] = past;
        }
    }
    // The dry samples stay untouched until now because every turn of the comb reads them.
    for (size_t i = 0; i < count; i++)
        mSamples[i] += wet * echo[i];
}

void SynthBuffer::LowPass(float cutoffHz, int rate)
{
    // The share of the gap to the input closed in each frame: 900 Hz at 44100 gives about 0.12.
    const float k = 1.0f - expf(-2.0f * 3.14159265f * cutoffHz / (float)rate);
    for (int c = 0; c < mChannels; c++)
    {
        float state = 0.0f;
        // On a loop the first turn only warms the filter up with the end of the buffer.
        const int turns = mLoop ? 2 : 1;
        for (int turn = 0; turn < turns; turn++)
        {
            // Writing on an earlier turn would filter the samples twice.
            const bool write = turn == turns - 1;
            for (int f = 0; f < mFrames; f++)
            {
                float& sample = mSamples[(size_t)f * mChannels + c];
                state += k * (sample - state);
                if (write)
                    sample = state;
            }
        }
    }
}

void SynthBuffer::FadeOut(int frames)
{
    if (frames > mFrames)
        frames = mFrames;
    for (int i = 0; i < frames; i++)
    {
        // Counts back from the end, so the very last frame gets a gain of 0.
        const float gain = (float)i / (float)frames;
        const int frame = mFrames - 1 - i;
        for (int c = 0; c < mChannels; c++)
            mSamples[(size_t)frame * mChannels + c] *= gain;
    }
}

float SynthBuffer::Peak() const
{
    float peak = 0.0f;
    for (float s : mSamples)
        peak = fmaxf(peak, fabsf(s));
    return peak;
}

void SynthBuffer::Scale(float gain)
{
    for (float& s : mSamples)
        s *= gain;
}

void SynthBuffer::NormalizePeak(float peak)
{
    const float current = Peak();
    if (current > 0.0f)
        Scale(peak / current);
}

std::vector<int16_t> SynthBuffer::ToPcm16() const
{
    std::vector<int16_t> pcm(mSamples.size());
    for (size_t i = 0; i < mSamples.size(); i++)
    {
        float v = roundf(mSamples[i] * 32767.0f);
        // Clamping before the cast keeps overshoots from leaving the 16-bit range; 0.5 becomes
        // 16384 and 1.5 becomes 32767.
        v = fminf(32767.0f, fmaxf(-32768.0f, v));
        pcm[i] = (int16_t)v;
    }
    return pcm;
}
