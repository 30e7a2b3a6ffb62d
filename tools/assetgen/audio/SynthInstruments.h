#pragma once

#include <stdint.h>

#include "tools/assetgen/audio/SynthBuffer.h"

// The simple instruments the effects and tunes are played on. Times are in frames of the buffer's rate,
// pitches in Hz, levels linear; every note starts and ends at zero so nothing clicks.
class SynthInstruments
{
public:
    static const int kRate = 44100;

    // Equal-tempered pitch of a MIDI note (69 = A 440 Hz).
    static double NoteHz(double midi);

    // A plucked, piano-like note: decaying harmonics, the upper ones faster; `brightness` 0..1.
    static void Pluck(SynthBuffer& out, long start, double hz, double seconds, float level, float pan,
                      float brightness);
    // A warm pad note: detuned soft-saw voices spread across the stereo field, slow rise and fall.
    static void Pad(SynthBuffer& out, long start, long frames, double hz, float level, long attack, long release,
                    float brightness);
    // A round bass note: a sine with a little second and third harmonic.
    static void Bass(SynthBuffer& out, long start, long frames, double hz, float level);
    // A bell: inharmonic partials ringing out over `seconds`.
    static void Bell(SynthBuffer& out, long start, double hz, double seconds, float level, float pan);
    // A damped sine whose pitch glides from `fromHz` to `toHz` (a thud or a tap's body).
    static void DampedSine(SynthBuffer& out, long start, double fromHz, double toHz, double seconds, float level);
    // A burst of low-passed noise decaying over `seconds`; `seed` keeps it the same every run.
    static void NoiseBurst(SynthBuffer& out, long start, double seconds, float level, float cutoffHz, uint32_t seed);
};
