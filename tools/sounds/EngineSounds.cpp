#include "Recipes.h"
#include <algorithm>
#include <cmath>

namespace vlgen
{
namespace
{
constexpr float CYL_BALANCE[4] = {1.f, 0.9f, 0.96f, 0.86f}; // uneven firing gives the engine its lope

// Impulses at each firing, shaped by resonances that scale with the rpm.
Signal firingPulses(float rpm, float seconds, uint32_t seed)
{
    const float fire = rpm / 30.f; // four cylinders, four strokes: two firings per turn
    Noise n(seed);
    Signal pulses(samples(seconds), 0.f);
    for (int k = 0;; ++k)
    {
        const float t = (k + 0.004f * n.next()) / fire;
        const size_t at = size_t(std::max(0.f, t) * RATE);
        if (at >= pulses.size()) break;
        pulses[at] += CYL_BALANCE[k % 4] * (1.f + 0.05f * n.next());
    }
    return pulses;
}
} // namespace

Signal engineLayer(float rpm)
{
    const float fire = rpm / 30.f, cycle = 120.f / rpm; // one full cycle: four firings
    const float xfade = 0.08f;
    const float seconds = std::max(1.f, std::round(1.2f / cycle)) * cycle + xfade;
    const Signal pulses = firingPulses(rpm, seconds, uint32_t(rpm));

    Signal out(pulses.size(), 0.f);
    auto band = [&](float hz, float q, float g)
    {
        Signal s = pulses;
        filter(s, Biquad::bandpass(hz, q));
        mixInto(out, s, g);
    };
    band(fire, 1.5f, 3.0f);       // the firing note
    band(fire * 0.5f, 2.f, 1.2f); // crank: every other firing differs
    band(fire * 2.f, 2.5f, 1.6f);
    band(fire * 3.f, 3.f, 0.9f);
    band(160.f + rpm * 0.02f, 1.2f, 2.0f); // exhaust pipe resonance
    band(700.f + rpm * 0.08f, 2.f, 0.6f);  // intake and valve clatter

    // combustion roar: noise that swells at every firing
    Signal roar = noise(seconds, uint32_t(rpm) + 7);
    filter(roar, Biquad::bandpass(900.f + rpm * 0.15f, 0.8f));
    for (size_t i = 0; i < roar.size(); ++i)
    {
        const float phase = std::fmod(float(i) / RATE * fire, 1.f);
        roar[i] *= std::exp(-phase * 4.f);
    }
    mixInto(out, roar, 0.05f + rpm * 0.00001f);

    filter(out, Biquad::lowpass(std::min(9000.f, 900.f + fire * 30.f)));
    filter(out, Biquad::highpass(25.f));
    // a little saturation, as a real exhaust compresses its own peaks
    normalizePeak(out, 1.f);
    for (float& v : out) v = std::tanh(2.2f * v);
    Signal loop = loopable(out, xfade);
    normalizeRms(loop, 0.22f, 0.85f);
    return loop;
}

Signal engineStart()
{
    const float seconds = 1.1f;
    Signal out(samples(seconds), 0.f);
    // starter whine with the slow compression strokes of the crank
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / RATE;
        const float crank = 0.6f + 0.4f * std::sin(2 * float(M_PI) * 9.f * t);
        out[i] = crank * (0.35f * std::sin(2 * float(M_PI) * 310.f * t) +
                          0.15f * std::sin(2 * float(M_PI) * 620.f * t));
    }
    Signal grind = noise(seconds, 31);
    filter(grind, Biquad::bandpass(1800.f, 1.f));
    mixInto(out, grind, 0.15f);
    // the engine catches: a few firings rising towards idle
    Signal caught = firingPulses(900.f, 0.5f, 5);
    filter(caught, Biquad::bandpass(60.f, 1.2f));
    gain(caught, 6.f);
    mixInto(out, caught, 1.f, size_t(samples(0.6f)));
    out.resize(samples(seconds));
    fadeEdges(out, 0.02f, 0.15f);
    normalizePeak(out, 0.6f);
    return out;
}

Signal turboLayer(float pitch)
{
    const float hz = 4200.f * pitch, seconds = 1.1f;
    Signal out(samples(seconds), 0.f);
    const Signal wobble = slowRandom(seconds, 6.f, uint32_t(pitch * 100));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        phase += 2 * M_PI * hz * (1.f + 0.006f * (wobble[i] - 0.5f)) / RATE;
        out[i] = 0.5f * float(std::sin(phase)) + 0.08f * float(std::sin(2 * phase));
    }
    Signal hiss = noise(seconds, 77);
    filter(hiss, Biquad::bandpass(hz * 1.4f, 1.1f));
    mixInto(out, hiss, 0.7f);
    Signal loop = loopable(out, 0.1f);
    normalizeRms(loop, 0.12f);
    return loop;
}
} // namespace vlgen
