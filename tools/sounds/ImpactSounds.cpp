/*
 * Synthesizes a one-shot crash and two metal friction loops. The crash stacks a thump, noise,
 * ringing tones and, for hard hits, small fragments, with one strength value steering length,
 * decay and loudness. The loops layer noise with steady tones and finish with loopable and
 * normalizeRms.
 */
#include "Recipes.h"
#include <cmath>

namespace vlgen
{
Signal crash(int strength)
{
    // Strength 12 gives i = 1 and 1.4 s; strength 1 gives about 0.08 and 0.39 s.
    const float i = float(strength) / 12.f, seconds = 0.3f + 1.1f * i;
    Signal out(samples(seconds), 0.f);

    // the body panel's thump, falling in pitch
    Signal thump(samples(0.4f));
    double phase = 0;
    for (size_t k = 0; k < thump.size(); ++k)
    {
        phase += 2 * M_PI * (95.f - 50.f * float(k) / thump.size()) / RATE;
        thump[k] = float(std::sin(phase));
    }
    envelope(thump, 0.002f, 0.06f + 0.1f * i);
    mixInto(out, thump, 0.9f);

    Signal crunch = noise(seconds, 100 + strength);
    filter(crunch, Biquad::bandpass(900.f + 600.f * i, 0.6f));
    envelope(crunch, 0.001f, 0.04f + 0.16f * i);
    mixInto(out, crunch, 1.2f);

    // sheet metal rings on inharmonic partials
    const float partials[] = {437.f, 1123.f, 1710.f, 2480.f, 3320.f};
    Noise n(120 + strength);
    for (float hz : partials)
    {
        // tone only makes whole multiples of its pitch, so an inharmonic ring needs one
        // single-partial call per frequency.
        Signal ring =
            tone(hz * (0.95f + 0.1f * n.uniform()), seconds, {1.f}, 0.001f, 0.08f + 0.35f * i * n.uniform());
        mixInto(out, ring, 0.12f + 0.18f * i);
    }
    if (strength > 6) // glass and small parts falling after a heavy hit
    {
        for (int k = 0; k < strength * 3; ++k)
        {
            Signal bit = tone(2500.f + 3500.f * n.uniform(), 0.05f, {1.f, 0.3f}, 0.0005f, 0.012f);
            // The latest start is 0.12 s before the end, so a 0.05 s bit still fits.
            mixInto(out, bit, 0.15f * n.uniform(), size_t(samples(0.08f + n.uniform() * (seconds - 0.2f))));
        }
    }
    // At strength 1 the 0.4 s thump has stretched out past its 0.39 s, so it is cut back before
    // the end is faded.
    out.resize(samples(seconds));
    fadeEdges(out, 0.f, 0.05f);
    normalizePeak(out, 0.4f + 0.45f * i);
    return out;
}

Signal scrape()
{
    const float seconds = 1.5f;
    Signal out = noise(seconds, 131);
    filter(out, Biquad::bandpass(2400.f, 1.4f));
    const Signal rough = slowRandom(seconds, 45.f, 132);
    for (size_t k = 0; k < out.size(); ++k) out[k] *= 0.3f + 0.7f * rough[k];
    // A 100 s decay is nearly flat over 1.5 s, so the loop doesn't pulse.
    mixInto(out, tone(1830.f, seconds, {1.f}, 0.001f, 100.f), 0.08f);
    mixInto(out, tone(2910.f, seconds, {1.f}, 0.001f, 100.f), 0.05f);
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.15f);
    return loop;
}

Signal screech()
{
    const float seconds = 1.2f;
    const Signal wobble = slowRandom(seconds, 8.f, 141);
    Signal out(samples(seconds), 0.f);
    double a = 0, b = 0;
    for (size_t k = 0; k < out.size(); ++k)
    {
        // Both tones share w, which keeps their pitch ratio fixed.
        const float w = 1.f + 0.02f * (wobble[k] - 0.5f);
        a += 2 * M_PI * 3100.f * w / RATE;
        b += 2 * M_PI * 4350.f * w / RATE;
        out[k] = 0.5f * float(std::sin(a)) + 0.25f * float(std::sin(b));
    }
    Signal grit = noise(seconds, 142);
    filter(grit, Biquad::bandpass(3600.f, 2.f));
    mixInto(out, grit, 0.6f);
    Signal loop = loopable(out, 0.12f);
    normalizeRms(loop, 0.13f);
    return loop;
}
} // namespace vlgen
