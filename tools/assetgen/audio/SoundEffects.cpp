/*
 * Builds each short effect by mixing synthesised notes and noise into a new one-shot mono buffer.
 * Frames fixes the length first, Render strikes the instruments into a buffer of that length, and
 * some cases then filter or echo the mix. A shared ending fades and normalises the result, so the
 * levels inside a case set only the balance between its voices, not the final loudness.
 */
#include "tools/assetgen/audio/SoundEffects.h"

#include <assert.h>

#include "tools/assetgen/audio/SynthInstruments.h"
#include "tools/assetgen/audio/WavWriter.h"

namespace
{
typedef SynthInstruments SI;

long At(double seconds)
{
    // Truncates to whole frames: 0.16 seconds becomes 7056.
    return (long)(seconds * SI::kRate);
}
} // namespace

int SoundEffects::Frames(int effect)
{
    switch (effect)
    {
    case kWarning: return At(0.7);
    case kButtonClick: return At(0.09);
    // With 1017 samples in a block this is 3051 frames, about 69 ms.
    case kNumberFoundAgain: return 3 * WavWriter::kAdpcmSamplesPerBlock;
    case kLevelEnd: return At(1.9);
    case kNumberFound: return At(0.9);
    case kMiss: return At(0.4);
    default: assert(!"unknown effect"); return 0;
    }
}

SynthBuffer SoundEffects::Render(int effect)
{
    const int frames = Frames(effect);
    const double seconds = (double)frames / SI::kRate;
    SynthBuffer out(frames, 1, false);
    switch (effect)
    {
    case kWarning:
        // Two soft strikes of one bell, the second quieter: a pulse, not an alarm.
        SI::Bell(out, 0, SI::NoteHz(81), 0.65, 0.6f, 0.0f);
        SI::Bell(out, At(0.12), SI::NoteHz(81), 0.5, 0.25f, 0.0f);
        out.LowPass(6000.0f, SI::kRate);
        break;
    case kButtonClick:
        // A hollow body ringing briefly under a short knock of noise.
        SI::DampedSine(out, 0, 1250.0, 980.0, seconds, 0.7f);
        SI::DampedSine(out, 0, 2600.0, 2400.0, seconds * 0.5, 0.25f);
        SI::NoiseBurst(out, 0, 0.012, 0.5f, 3500.0f, 11u);
        break;
    case kNumberFoundAgain:
        SI::DampedSine(out, 0, 1500.0, 1400.0, 0.05, 0.6f);
        SI::NoiseBurst(out, 0, 0.008, 0.3f, 2500.0f, 23u);
        out.LowPass(3000.0f, SI::kRate);
        break;
    case kLevelEnd:
    {
        // C major climbing two octaves, the last note held and crowned by a bell.
        static const int kNotes[6] = {72, 76, 79, 84, 88, 91};
        // Each note starts 0.11 s after the one before and lasts to the end of the buffer, so the
        // sixth starts at 0.55 s and rings for 1.35 s.
        for (int i = 0; i < 6; i++)
            SI::Pluck(out, At(0.11 * i), SI::NoteHz(kNotes[i]), seconds - 0.11 * i, 0.55f, 0.0f, 0.55f);
        SI::Bell(out, At(0.55), SI::NoteHz(96), seconds - 0.55, 0.18f, 0.0f);
        out.Echo(At(0.16), 0.3f, 0.25f);
        break;
    }
    case kNumberFound:
        SI::Bell(out, 0, SI::NoteHz(88), seconds, 0.5f, 0.0f);
        SI::Bell(out, At(0.09), SI::NoteHz(95), seconds - 0.09, 0.5f, 0.0f);
        out.LowPass(9000.0f, SI::kRate);
        break;
    case kMiss:
        SI::DampedSine(out, 0, 150.0, 55.0, seconds, 0.9f);
        SI::NoiseBurst(out, 0, 0.06, 0.35f, 400.0f, 37u);
        out.LowPass(900.0f, SI::kRate);
        break;
    default: assert(!"unknown effect"); break;
    }
    // The fade comes first because it can lower the loudest sample; normalising afterwards still
    // lands the peak on kPeak.
    out.FadeOut(SI::kRate / 100);
    out.NormalizePeak(kPeak);
    return out;
}
