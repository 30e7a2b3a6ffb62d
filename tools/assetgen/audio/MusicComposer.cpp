#include "tools/assetgen/audio/MusicComposer.h"

#include <assert.h>
#include <math.h>

#include "tools/assetgen/audio/SynthInstruments.h"

namespace
{
typedef SynthInstruments SI;

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
const int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
const int kLydian[7] = {0, 2, 4, 6, 7, 9, 11};
const int kBars = 8;
const int kEighthsPerBar = 8;

struct TuneStyle
{
    int mRoot; // MIDI note of the key's tonic, in the octave of middle C
    const int* mScale;
    int mTempo;         // quarter notes per minute
    int mChords[kBars]; // scale degree of each bar's chord
    uint32_t mSeed;
    float mBrightness; // the pluck's tone
    float mPadTone;
    bool mArpeggio; // soft chord arpeggio in eighths under the melody
};

const TuneStyle kStyles[MusicComposer::kTuneCount] = {
    {65, kMajor, 72, {0, 5, 3, 4, 0, 5, 1, 4}, 0x1A2B3C4Du, 0.55f, 0.55f, true},  // menu, F major
    {60, kMajor, 84, {0, 4, 5, 3, 0, 4, 3, 4}, 0x00C0FFEEu, 0.6f, 0.5f, false},   // C major
    {57, kMinor, 76, {0, 5, 2, 6, 0, 5, 3, 4}, 0x0BADCAFEu, 0.5f, 0.5f, true},    // A minor
    {62, kDorian, 80, {0, 3, 0, 3, 5, 6, 0, 4}, 0x5EED0003u, 0.5f, 0.45f, false}, // D dorian
    {55, kMajor, 90, {0, 2, 3, 4, 5, 3, 1, 4}, 0x5EED0004u, 0.6f, 0.5f, true},    // G major
    {64, kMinor, 70, {0, 3, 6, 2, 5, 3, 4, 4}, 0x5EED0005u, 0.45f, 0.55f, false}, // E minor
    {63, kLydian, 78, {0, 1, 0, 1, 5, 4, 3, 4}, 0x5EED0006u, 0.55f, 0.5f, true},  // E flat lydian
    {62, kMinor, 88, {0, 6, 5, 6, 0, 3, 4, 4}, 0x5EED0007u, 0.5f, 0.45f, false},  // D minor
};

// Melody rhythms of one bar as (start, length) in eighths; a length of 0 ends the list.
const int kRhythms[6][6][2] = {
    {{0, 2}, {2, 2}, {4, 3}, {7, 1}, {0, 0}},         {{0, 3}, {3, 1}, {4, 4}, {0, 0}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}, {0, 0}}, {{0, 4}, {4, 2}, {6, 2}, {0, 0}},
    {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {0, 0}},         {{2, 2}, {4, 2}, {6, 2}, {0, 0}},
};
const int kClosingRhythm[6][2] = {{0, 2}, {2, 2}, {4, 4}, {0, 0}};

struct Random
{
    uint32_t mState;
    explicit Random(uint32_t seed) : mState(seed ? seed : 1u) {}
    int Below(int n)
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return (int)(mState % (uint32_t)n);
    }
};

// MIDI note of a scale degree counted from the tonic (may be negative or beyond an octave).
int DegreeNote(const TuneStyle& style, int degree)
{
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return style.mRoot + 12 * octave + style.mScale[degree - 7 * octave];
}

// Moves a note by octaves into [low, low + 12).
int Fold(int note, int low)
{
    while (note < low)
        note += 12;
    while (note >= low + 12)
        note -= 12;
    return note;
}

bool IsChordTone(int degree, int chord)
{
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}
} // namespace

int MusicComposer::LoopFrames(int tune)
{
    assert(tune >= 0 && tune < kTuneCount);
    const double seconds = kBars * 4 * 60.0 / kStyles[tune].mTempo;
    return (int)lround(seconds * SI::kRate);
}

SynthBuffer MusicComposer::Render(int tune)
{
    assert(tune >= 0 && tune < kTuneCount);
    const TuneStyle& style = kStyles[tune];
    const int frames = LoopFrames(tune);
    SynthBuffer out(frames, 2, true);
    Random random(style.mSeed);
    const int eighths = kBars * kEighthsPerBar;
    // Frame of an eighth-note position, spread so the loop's length is exact.
    auto at = [&](int eighth) { return (long)((long long)eighth * frames / eighths); };
    const double eighthSeconds = 30.0 / style.mTempo;
    const long bar = at(kEighthsPerBar);

    for (int b = 0; b < kBars; b++)
    {
        const int chord = style.mChords[b];
        // Pad: root, third, fifth and a quiet seventh, folded into one octave for smooth voice leading.
        for (int voice = 0; voice < 4; voice++)
        {
            const int note = Fold(DegreeNote(style, chord + 2 * voice), 53);
            const float level = voice == 3 ? 0.1f : 0.18f;
            SI::Pad(out, at(b * kEighthsPerBar), bar, SI::NoteHz(note), level, bar * 2 / 5, bar / 2, style.mPadTone);
        }
        // Bass: the root on beats one and three, the fifth leading on into the next bar now and then.
        const int root = Fold(DegreeNote(style, chord), 36);
        SI::Bass(out, at(b * kEighthsPerBar), at(4) - at(1) / 2, SI::NoteHz(root), 0.24f);
        const int second = (b % 2 == 1) ? Fold(DegreeNote(style, chord + 4), 36) : root;
        SI::Bass(out, at(b * kEighthsPerBar + 4), at(4) - at(1) / 2, SI::NoteHz(second), 0.21f);
        if (style.mArpeggio)
        {
            static const int kPattern[8] = {0, 2, 4, 7, 4, 2, 0, 2};
            for (int e = 0; e < kEighthsPerBar; e++)
            {
                const int note = Fold(DegreeNote(style, chord), 60) +
                                 (DegreeNote(style, chord + kPattern[e]) - DegreeNote(style, chord));
                SI::Pluck(out, at(b * kEighthsPerBar + e), SI::NoteHz(note), eighthSeconds * 2.5, 0.07f, -0.35f, 0.35f);
            }
        }
    }

    // Melody: a walk over the scale in the octave above middle C, landing on chord tones on the strong beats.
    int degree = 7 + 2 * random.Below(3);
    for (int b = 0; b < kBars; b++)
    {
        const int chord = style.mChords[b];
        const bool closing = b == kBars - 1;
        const int(*rhythm)[2] = closing ? kClosingRhythm : kRhythms[random.Below(6)];
        for (int n = 0; rhythm[n][1] != 0; n++)
        {
            const int start = rhythm[n][0];
            static const int kSteps[6] = {-2, -1, -1, 1, 1, 2};
            int next = degree + kSteps[random.Below(6)];
            if (start % 4 == 0)
            {
                // Strong beat: the nearest chord tone, searched outwards.
                for (int reach = 0; reach < 4; reach++)
                {
                    if (IsChordTone(next - reach, chord))
                    {
                        next -= reach;
                        break;
                    }
                    if (IsChordTone(next + reach, chord))
                    {
                        next += reach;
                        break;
                    }
                }
            }
            if (next < 4)
                next += 2;
            if (next > 13)
                next -= 2;
            degree = next;
            const double seconds = fmin(rhythm[n][1] * eighthSeconds + 0.8, 2.4);
            SI::Pluck(out, at(b * kEighthsPerBar + start), SI::NoteHz(DegreeNote(style, degree)), seconds, 0.3f, 0.15f,
                      style.mBrightness);
        }
    }

    // A dotted-eighth echo gives the room; the loop wraps it, so the seam carries the same echo as anywhere.
    out.Echo((int)at(3), 0.3f, 0.28f);
    out.LowPass(7000.0f, SI::kRate);
    out.NormalizePeak(kPeak);
    return out;
}
