/*
 * Synthesises notes one frame at a time and mixes them into the caller's buffer through AddPanned,
 * so overlapping notes sum and the buffer decides what happens past its end. The pitched
 * instruments add up sine partials, most of them from a Rotor, while the noise comes from a seeded
 * generator run through a filter. Each voice is shaped by Rise at its start and a matching fall at
 * its end. No state outlives a call, so notes can be added in any order, apart from float rounding
 * in the sums.
 */
#include "tools/assetgen/audio/SynthInstruments.h"

#include <math.h>

#include <vector>

namespace
{
const double kTwoPi = 6.283185307179586;

// A sine oscillator by rotation: one multiply-add pair per frame instead of a sin call.
struct Rotor
{
    // The point (mX, mY) sits on the unit circle at the current phase; mC and mS are the cosine
    // and sine of the angle turned each frame, 3.6 degrees for 441 Hz. The frequency is therefore
    // fixed for the life of the rotor.
    double mX, mY, mC, mS;
    Rotor(double hz, double phase)
        : mX(cos(phase)), mY(sin(phase)), mC(cos(kTwoPi * hz / SynthInstruments::kRate)),
          mS(sin(kTwoPi * hz / SynthInstruments::kRate))
    {
    }
    double Next()
    {
        const double value = mY;
        // The new x is held aside because the next line still needs the old mX.
        const double x = mX * mC - mY * mS;
        mY = mX * mS + mY * mC;
        mX = x;
        return value;
    }
};

// Raised-cosine rise over `frames` (1 past it).
double Rise(long at, long frames)
{
    // Also keeps a zero-length rise from dividing by zero.
    if (frames <= 0 || at >= frames)
        return 1.0;
    return 0.5 - 0.5 * cos(3.141592653589793 * (double)at / (double)frames);
}

// The tail of a note fades out over its last `frames` so a cut never clicks.
double Tail(long at, long total, long frames)
{
    const long left = total - at;
    if (left >= frames)
        return 1.0;
    // Runs the rise backwards: the last frame has one frame left, which gives a gain close to
    // zero.
    return Rise(left, frames);
}

uint32_t NextRandom(uint32_t& state)
{
    // A xorshift step; a state of zero would stay zero for good, so callers must start from
    // something else.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
} // namespace

double SynthInstruments::NoteHz(double midi)
{
    // Twelve steps double the pitch: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * pow(2.0, (midi - 69.0) / 12.0);
}

void SynthInstruments::Pluck(SynthBuffer& out, long start, double hz, double seconds, float level, float pan,
                             float brightness)
{
    const long total = (long)(seconds * kRate);
    const long attack = kRate / 250;
    const long tail = kRate / 20;
    const int harmonics = 8;
    for (int k = 1; k <= harmonics; k++)
    {
        // A touch of stiffness stretches the upper partials, as on a real string.
        const double partialHz = hz * k * sqrt(1.0 + 0.0004 * k * k);
        // Keeps partials below half the sample rate, where they would fold back as false tones.
        // They rise with k, so the remaining ones can be skipped too.
        if (partialHz > kRate * 0.45)
            break;
        const double amplitude = level * pow(brightness, k - 1) / pow((double)k, 1.1);
        // The decay is spread over the note's own length: the first harmonic falls to exp(-3.2),
        // about 4%, by the end however long the note is, and the eighth to exp(-20).
        const double decay = exp(-(1.6 + 1.2 * (k - 1)) / (seconds * kRate) * 2.0);
        Rotor rotor(partialHz, 0.0);
        double envelope = amplitude;
        for (long i = 0; i < total; i++)
        {
            const double value = rotor.Next() * envelope * Rise(i, attack) * Tail(i, total, tail);
            out.AddPanned(start + i, (float)value, pan);
            envelope *= decay;
        }
    }
}

void SynthInstruments::Pad(SynthBuffer& out, long start, long frames, double hz, float level, long attack, long release,
                           float brightness)
{
    static const double kDetuneCents[3] = {-6.0, 0.0, 7.0};
    static const float kPans[3] = {-0.7f, 0.0f, 0.7f};
    // The release is added after `frames`, so the note sounds longer than the length asked for.
    const long total = frames + release;
    // One envelope for every voice and harmonic of the note.
    std::vector<float> envelope((size_t)total);
    for (long i = 0; i < total; i++)
        envelope[(size_t)i] = (float)(Rise(i, attack) * (i < frames ? 1.0 : Rise(total - i, release)));
    for (int voice = 0; voice < 3; voice++)
    {
        // A cent is 1/1200 of an octave; at 440 Hz the voices lie near 438.5, 440 and 441.8 Hz and
        // beat slowly against each other.
        const double voiceHz = hz * pow(2.0, kDetuneCents[voice] / 1200.0);
        for (int k = 1; k <= 6; k++)
        {
            if (voiceHz * k > kRate * 0.4)
                break;
            const double amplitude = level / 3.0 * pow(brightness, k - 1) / k;
            // The phases differ by voice and harmonic so that the voices don't start aligned.
            // Starting away from zero makes no click because the envelope starts at zero.
            Rotor rotor(voiceHz * k, 0.37 * voice * k);
            for (long i = 0; i < total; i++)
                out.AddPanned(start + i, (float)(rotor.Next() * amplitude * envelope[(size_t)i]), kPans[voice]);
        }
    }
}

void SynthInstruments::Bass(SynthBuffer& out, long start, long frames, double hz, float level)
{
    static const double kHarmonics[3] = {1.0, 0.25, 0.08};
    const long attack = kRate / 60;
    const long tail = kRate / 12;
    // The factor per frame that brings `body` down to 0.6 after 0.8 seconds. The envelope is then
    // 0.6 + 0.4 * 0.6 = 0.84, and it never sinks below 0.6 before the tail, so a long note holds.
    const double sag = exp(log(0.6) / (0.8 * kRate));
    for (int k = 0; k < 3; k++)
    {
        Rotor rotor(hz * (k + 1), 0.0);
        double body = 1.0;
        for (long i = 0; i < frames; i++)
        {
            const double envelope = Rise(i, attack) * Tail(i, frames, tail) * (0.6 + 0.4 * body);
            out.AddPanned(start + i, (float)(rotor.Next() * level * kHarmonics[k] * envelope), 0.0f);
            body *= sag;
        }
    }
}

void SynthInstruments::Bell(SynthBuffer& out, long start, double hz, double seconds, float level, float pan)
{
    // Partials of a small bell relative to its strike note, with their levels and relative decay speeds.
    static const double kRatios[5] = {1.0, 2.0, 2.76, 4.07, 5.40};
    static const double kLevels[5] = {1.0, 0.45, 0.3, 0.15, 0.08};
    static const double kSpeeds[5] = {1.0, 1.6, 2.2, 3.0, 4.0};
    const long total = (long)(seconds * kRate);
    const long attack = kRate / 500;
    const long tail = kRate / 30;
    for (int p = 0; p < 5; p++)
    {
        if (hz * kRatios[p] > kRate * 0.45)
            break;
        Rotor rotor(hz * kRatios[p], 0.0);
        // By the end the lowest partial has dropped to exp(-4), about 2%, and the highest to
        // exp(-16), so the sound grows purer as it rings.
        const double decay = exp(-4.0 * kSpeeds[p] / (double)total);
        double envelope = level * kLevels[p];
        for (long i = 0; i < total; i++)
        {
            out.AddPanned(start + i, (float)(rotor.Next() * envelope * Rise(i, attack) * Tail(i, total, tail)), pan);
            envelope *= decay;
        }
    }
}

void SynthInstruments::DampedSine(SynthBuffer& out, long start, double fromHz, double toHz, double seconds, float level)
{
    const long total = (long)(seconds * kRate);
    const long attack = kRate / 1000;
    const long tail = kRate / 100 + 1;
    double phase = 0.0;
    for (long i = 0; i < total; i++)
    {
        const double t = (double)i / (double)total;
        // Most of the glide happens early: from 150 to 55 Hz, the pitch is already near 60 Hz at
        // the halfway point.
        const double hz = toHz + (fromHz - toHz) * exp(-6.0 * t);
        const double envelope = exp(-5.0 * t) * Rise(i, attack) * Tail(i, total, tail);
        out.AddPanned(start + i, (float)(sin(phase) * level * envelope), 0.0f);
        // The phase is summed frame by frame because the pitch moves; computing it from time and
        // the current pitch would make the wave jump.
        phase += kTwoPi * hz / kRate;
    }
}

void SynthInstruments::NoiseBurst(SynthBuffer& out, long start, double seconds, float level, float cutoffHz,
                                  uint32_t seed)
{
    const long total = (long)(seconds * kRate);
    const long attack = kRate / 2000 + 1;
    const double k = 1.0 - exp(-kTwoPi * cutoffHz / kRate);
    uint32_t state = seed ? seed : 0x9E3779B9u;
    double low = 0.0;
    double lower = 0.0;
    for (long i = 0; i < total; i++)
    {
        // The top 24 bits are scaled to -1 up to just under 1.
        const double white = (double)(NextRandom(state) >> 8) / (double)(1u << 24) * 2.0 - 1.0;
        // Two poles roll the hiss off into a soft rustle.
        low += k * (white - low);
        lower += k * (low - lower);
        const double t = (double)i / (double)total;
        const double envelope = exp(-6.0 * t) * Rise(i, attack) * Tail(i, total, kRate / 200 + 1);
        out.AddPanned(start + i, (float)(lower * level * envelope * 2.0), 0.0f);
    }
}
