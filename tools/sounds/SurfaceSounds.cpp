/*
 * Makes tyre, suspension, water and mud sounds from filtered noise, sliding sines and scattered
 * grains. Three local helpers do the shared work of sprinkling bursts, varying the level and
 * sliding a tone. Loops end in loopable and then normalizeRms, while one-shots are cut to length,
 * faded and set by peak. That order matters, since mixing can lengthen a signal and crossfading
 * changes its level.
 */
#include "Recipes.h"
#include <algorithm>
#include <cmath>

namespace vlgen
{
namespace
{
// Short bursts of filtered noise scattered in time: stones, twigs, bubbles.
void scatterGrains(Signal& out, float perSecond, float minHz, float maxHz, float len, float level,
                   uint32_t seed)
{
    Noise n(seed);
    // A rate of 90 per second over 1.6 s gives 144 grains.
    const int count = int(perSecond * out.size() / RATE);
    for (int k = 0; k < count; ++k)
    {
        // The length varies from half to one and a half times len, and a seed per grain keeps the
        // bursts from repeating.
        Signal g = noise(len * (0.5f + n.uniform()), seed + 1000 + k);
        filter(g, Biquad::bandpass(minHz + (maxHz - minHz) * n.uniform(), 2.f));
        envelope(g, 0.0005f, len * 0.3f);
        // The start is drawn so that the whole grain fits and out doesn't grow. This needs out to
        // be longer than the grain, or the unsigned subtraction wraps.
        mixInto(out, g, level * (0.3f + 0.7f * n.uniform()),
                size_t(n.uniform() * (out.size() - g.size() - 1)));
    }
}

void modulate(Signal& s, const Signal& by, float depth)
{
    // With by in 0..1 the factor runs from 1 - depth to 1, so depth 0.6 gives 0.4 to 1. Samples
    // past the end of by stay as they are.
    for (size_t i = 0; i < s.size() && i < by.size(); ++i) s[i] *= 1.f - depth + depth * by[i];
}

Signal chirp(float fromHz, float toHz, float seconds, float decayTau)
{
    Signal s(samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = float(i) / s.size();
        // The phase is summed because the frequency changes per sample; taking the sine of
        // frequency times time would overshoot the target pitch.
        phase += 2 * M_PI * (fromHz + (toHz - fromHz) * t) / RATE;
        s[i] = float(std::sin(phase));
    }
    envelope(s, 0.002f, decayTau);
    return s;
}
} // namespace

Signal tireAsphalt()
{
    const float seconds = 1.6f;
    const Signal wander = slowRandom(seconds, 5.f, 11), level = slowRandom(seconds, 9.f, 12);
    Signal out(samples(seconds), 0.f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        // The pitch wanders between about 941 and 1019 Hz; the overtones use multiples of the same
        // phase, so they stay in tune.
        phase += 2 * M_PI * 980.f * (0.96f + 0.08f * wander[i]) / RATE;
        out[i] = (0.55f * float(std::sin(phase)) + 0.2f * float(std::sin(2 * phase)) +
                  0.08f * float(std::sin(3 * phase))) *
                 (0.6f + 0.4f * level[i]);
    }
    Signal rub = noise(seconds, 13);
    filter(rub, Biquad::bandpass(1600.f, 1.5f));
    mixInto(out, rub, 0.5f);
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.16f);
    return loop;
}

Signal tireGrass()
{
    const float seconds = 1.6f;
    Signal out = noise(seconds, 21);
    filter(out, Biquad::lowpass(1400.f));
    filter(out, Biquad::highpass(180.f));
    modulate(out, slowRandom(seconds, 14.f, 22), 0.6f);
    // Added after modulate, so the stalks keep their level while the rustle swells.
    scatterGrains(out, 90.f, 2500.f, 5000.f, 0.004f, 0.5f, 23); // snapping stalks
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.14f);
    return loop;
}

Signal tireGravel()
{
    const float seconds = 1.6f;
    Signal out = noise(seconds, 31);
    filter(out, Biquad::lowpass(350.f));
    gain(out, 0.6f);
    scatterGrains(out, 420.f, 1200.f, 4200.f, 0.006f, 1.f, 32);
    // Over 1.6 s this adds 96 long, low grains to the 672 short ones above.
    scatterGrains(out, 60.f, 300.f, 900.f, 0.02f, 1.2f, 33); // bigger stones thrown at the body
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.16f);
    return loop;
}

Signal suspensionBump(int variant)
{
    // Variant 0 hums at 46 Hz and variant 2 at 60 Hz, each with a second tone 1.6 times higher.
    const float seconds = 1.f, base = 46.f + 7.f * variant;
    Signal out(samples(seconds), 0.f);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / RATE;
        out[i] =
            0.6f * std::sin(2 * float(M_PI) * base * t) + 0.3f * std::sin(2 * float(M_PI) * base * 1.6f * t);
    }
    // The seed bases 41, 45 and 49 lie four apart, so variants 0 to 3 share no seed between
    // layers.
    Signal body = noise(seconds, 41 + variant);
    filter(body, Biquad::lowpass(220.f));
    mixInto(out, body, 1.6f);
    Signal rattle = noise(seconds, 45 + variant);
    filter(rattle, Biquad::bandpass(850.f + 120.f * variant, 3.f));
    modulate(rattle, slowRandom(seconds, 30.f, 49 + variant), 0.9f);
    mixInto(out, rattle, 0.6f);
    Signal loop = loopable(out, 0.12f);
    normalizeRms(loop, 0.22f);
    return loop;
}

Signal waterSplash(int size)
{
    const float s = float(size), seconds = 0.45f + 0.45f * s;
    Signal out = noise(seconds, 50 + size);
    Biquad sweep = Biquad::bandpass(3500.f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i)
    {
        // The band falls from 3500 towards 900 Hz over the splash, in steps of 64 samples.
        if (i % 64 == 0) sweep.retune(Biquad::bandpass(3500.f - 2600.f * float(i) / out.size(), 0.7f));
        out[i] = sweep.process(out[i]);
    }
    envelope(out, 0.004f, 0.1f + 0.09f * s);
    Signal burst = noise(0.08f, 55 + size);
    filter(burst, Biquad::highpass(500.f));
    envelope(burst, 0.001f, 0.02f);
    mixInto(out, burst, 0.8f);
    Noise n(57 + size);
    for (int k = 0; k < 10 * size; ++k) // bubbles rising as the water settles
    {
        const float hz = 350.f + 900.f * n.uniform();
        // Bubbles start at least 0.05 s before the end and last 0.03 s, so they fit.
        mixInto(out, chirp(hz, hz * 1.6f, 0.03f, 0.01f), 0.15f,
                size_t(samples(0.05f + n.uniform() * (seconds - 0.1f))));
    }
    if (size > 1) mixInto(out, chirp(90.f, 50.f, 0.25f, 0.08f), 0.5f); // the whump of a big wave
    out.resize(samples(seconds));
    fadeEdges(out, 0.f, 0.05f);
    normalizePeak(out, 0.45f + 0.12f * s);
    return out;
}

Signal mudSplash()
{
    const float seconds = 0.7f;
    Signal out = noise(seconds, 61);
    filter(out, Biquad::lowpass(650.f));
    envelope(out, 0.006f, 0.12f);
    mixInto(out, chirp(200.f, 85.f, 0.16f, 0.06f), 0.7f, size_t(samples(0.02f)));
    mixInto(out, chirp(140.f, 240.f, 0.08f, 0.03f), 0.4f, size_t(samples(0.3f))); // suction pop
    out.resize(samples(seconds));
    fadeEdges(out, 0.f, 0.05f);
    normalizePeak(out, 0.6f);
    return out;
}

Signal mudChurn()
{
    const float seconds = 1.6f;
    Signal out = noise(seconds, 71);
    filter(out, Biquad::lowpass(420.f));
    modulate(out, slowRandom(seconds, 10.f, 72), 0.8f);
    Noise n(73);
    for (int k = 0; k < 14; ++k)
    {
        const float hz = 90.f + 120.f * n.uniform();
        // Starts lie in the first 1.5 s, so a 0.06 s chirp ends before the 1.6 s are over.
        mixInto(out, chirp(hz, hz * 1.5f, 0.06f, 0.02f), 0.3f, size_t(n.uniform() * samples(seconds - 0.1f)));
    }
    out.resize(samples(seconds));
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.16f);
    return loop;
}

Signal waterSpray()
{
    const float seconds = 1.6f;
    Signal out = noise(seconds, 81);
    filter(out, Biquad::bandpass(1500.f, 0.5f));
    filter(out, Biquad::highpass(300.f));
    // The shallow depth keeps the spray between 0.65 and full level.
    modulate(out, slowRandom(seconds, 7.f, 82), 0.35f);
    scatterGrains(out, 120.f, 2000.f, 6000.f, 0.003f, 0.25f, 83); // droplets
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.15f);
    return loop;
}
} // namespace vlgen
