/*
 * Turns short note lists into the interface jingles. A cue hands its notes, harmonic strengths,
 * decay time and peak to melody, which renders the notes with tone, sums them and sets the level
 * once at the end.
 */
#include "Recipes.h"
#include <vector>

namespace vlgen
{
namespace
{
const std::vector<float> BELL = {1.f, 0.35f, 0.12f, 0.05f};
// Only odd harmonics sound, at roughly 1, 1/3, 1/5 and 1/7, which approximates a square wave.
const std::vector<float> BUZZ = {1.f, 0.f, 0.33f, 0.f, 0.2f, 0.f, 0.14f};

struct Note
{
    // Pitch in hertz, then start and length in seconds; the note lists below rely on this order.
    float hz, at, len;
};

Signal melody(const std::vector<Note>& notes, const std::vector<float>& partials, float decay, float peak)
{
    Signal out;
    // mixInto lengthens out as needed, so the tune lasts until its latest note ends, and
    // overlapping notes form chords.
    for (const Note& n : notes)
        mixInto(out, tone(n.hz, n.len, partials, 0.004f, decay), 1.f, size_t(samples(n.at)));
    fadeEdges(out, 0.f, 0.02f);
    normalizePeak(out, peak);
    return out;
}

constexpr float C4 = 261.6f, E4 = 329.6f, G4 = 392.f, C5 = 523.3f, E5 = 659.3f, G5 = 784.f, A5 = 880.f,
                C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.f, C7 = 2093.f;
} // namespace

Signal hudCheckpoint()
{
    return melody({{A5, 0, 0.12f}, {E6, 0.08f, 0.25f}}, BELL, 0.08f, 0.55f);
}
Signal hudWrongCheckpoint()
{
    return melody({{180.f, 0, 0.16f}, {150.f, 0.18f, 0.3f}}, BUZZ, 0.2f, 0.5f);
}
Signal hudLap()
{
    return melody({{C6, 0, 0.15f}, {E6, 0.1f, 0.15f}, {G6, 0.2f, 0.4f}}, BELL, 0.12f, 0.55f);
}

Signal hudBestLap()
{
    return melody(
        {{C6, 0, 0.15f}, {E6, 0.09f, 0.15f}, {G6, 0.18f, 0.15f}, {C7, 0.27f, 0.6f}, {G6, 0.27f, 0.6f}}, BELL,
        0.2f, 0.6f);
}

Signal hudStage()
{
    // Starts 20 ms apart make the chord sound strummed.
    return melody({{C5, 0, 0.9f}, {E5, 0.02f, 0.9f}, {G5, 0.04f, 0.9f}}, BELL, 0.35f, 0.55f);
}
Signal hudFail()
{
    return melody({{G4, 0, 0.3f}, {E4, 0.25f, 0.3f}, {C4, 0.5f, 0.8f}}, {1.f, 0.2f}, 0.3f, 0.5f);
}

Signal hudWin(int place)
{
    if (place == 0)
        return melody({{C5, 0, 0.15f},
                       {E5, 0.13f, 0.15f},
                       {G5, 0.26f, 0.15f},
                       {C6, 0.4f, 1.2f},
                       {G5, 0.4f, 1.2f},
                       {E5, 0.4f, 1.2f}},
                      BELL, 0.5f, 0.6f);
    if (place == 1)
        return melody({{G4, 0, 0.15f}, {C5, 0.13f, 0.15f}, {E5, 0.26f, 0.9f}, {C5, 0.26f, 0.9f}}, BELL, 0.4f,
                      0.55f);
    // Any place other than 0 or 1 ends up here.
    return melody({{C5, 0, 0.2f}, {E5, 0.16f, 0.7f}}, BELL, 0.3f, 0.5f);
}
} // namespace vlgen
