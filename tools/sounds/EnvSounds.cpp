/*
 * Builds wind, jet, forest, desert and sea loops, mostly from filtered noise whose loudness and
 * colour drift. The layers are mixed first, then loopable blends the tail into the head and
 * shortens the signal, and normalizeRms comes last because the blend changes the level. Seeds are
 * fixed, so a run repeats the same sounds.
 */
#include "Recipes.h"
#include <cmath>

namespace vlgen
{
namespace
{
// Noise through a band that wanders with the gusts, louder as it rises.
Signal gusts(float seconds, float lowHz, float highHz, float q, float gustRate, uint32_t seed)
{
    Signal out = noise(seconds, seed);
    const Signal gust = slowRandom(seconds, gustRate, seed + 1);
    Biquad band = Biquad::bandpass(lowHz, q);
    for (size_t i = 0; i < out.size(); ++i)
    {
        // Retuning every 64 samples, about 1.5 ms, saves computing new coefficients for each one,
        // and the kept filter memory stops the steps from clicking.
        if (i % 64 == 0) band.retune(Biquad::bandpass(lowHz + (highHz - lowHz) * gust[i], q));
        out[i] = band.process(out[i]) * (0.35f + 0.65f * gust[i]);
    }
    return out;
}

Signal birdCall(float baseHz, uint32_t seed)
{
    Noise n(seed);
    Signal call;
    // The cast drops the fraction, so a draw of 0.5 gives 2 + 2 = 4 notes.
    const int notes = 2 + int(n.uniform() * 4);
    for (int k = 0; k < notes; ++k)
    {
        const float from = baseHz * (0.9f + 0.3f * n.uniform()), len = 0.05f + 0.07f * n.uniform();
        Signal s(samples(len));
        double phase = 0;
        for (size_t i = 0; i < s.size(); ++i)
        {
            const float t = float(i) / s.size();
            // The pitch arches up to 1.35 times its start at mid note; summing the phase keeps the
            // wave continuous while it bends.
            phase += 2 * M_PI * from * (1.f + 0.35f * std::sin(float(M_PI) * t)) / RATE;
            s[i] = float(std::sin(phase)) * std::sin(float(M_PI) * t);
        }
        // Appending 1323 samples past the current end leaves a 30 ms gap, also before the first
        // note.
        mixInto(call, s, 1.f, call.size() + size_t(samples(0.03f)));
    }
    return call;
}
} // namespace

Signal wind()
{
    Signal out = gusts(4.f, 250.f, 900.f, 0.9f, 0.8f, 201);
    Signal rush = noise(4.f, 203);
    filter(rush, Biquad::lowpass(300.f));
    mixInto(out, rush, 0.5f);
    Signal loop = loopable(out, 0.5f);
    normalizeRms(loop, 0.16f);
    return loop;
}

Signal boost()
{
    const float seconds = 1.5f;
    Signal out = noise(seconds, 211);
    filter(out, Biquad::lowpass(2200.f));
    filter(out, Biquad::highpass(70.f));
    Signal rumble = noise(seconds, 212);
    filter(rumble, Biquad::lowpass(140.f));
    mixInto(out, rumble, 2.5f);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.9f + 0.1f * std::sin(2 * float(M_PI) * 31.f * i / RATE);
    Signal loop = loopable(out, 0.15f);
    normalizeRms(loop, 0.18f);
    return loop;
}

Signal ambientForest()
{
    const float seconds = 8.f;
    Signal out = gusts(seconds, 300.f, 700.f, 0.7f, 0.4f, 221);
    gain(out, 0.6f);
    Noise n(222);
    for (int k = 0; k < 9; ++k)
    {
        const Signal call = birdCall(2600.f + 2000.f * n.uniform(), 230 + k);
        // Starts stay within the first 7 s, which leaves a call room to finish inside the 8 s.
        mixInto(out, call, 0.12f + 0.12f * n.uniform(), size_t(n.uniform() * (samples(seconds - 1.f))));
    }
    out.resize(samples(seconds));
    Signal loop = loopable(out, 0.6f);
    normalizeRms(loop, 0.08f);
    return loop;
}

Signal ambientDesert()
{
    Signal out = gusts(8.f, 400.f, 1300.f, 2.5f, 0.35f, 241); // whistling over sand
    Signal low = gusts(8.f, 120.f, 300.f, 0.7f, 0.5f, 243);
    mixInto(out, low, 0.8f);
    Signal loop = loopable(out, 0.6f);
    normalizeRms(loop, 0.08f);
    return loop;
}

Signal ambientSea()
{
    const float seconds = 9.f;
    Signal out = noise(seconds, 251);
    filter(out, Biquad::lowpass(1100.f));
    for (size_t i = 0; i < out.size(); ++i) // two waves breaking and drawing back
    {
        // A wave peaks at w = 0.36, about 1.6 s in, and is spent at w = 0.71; the min then holds
        // the floor of 0.25 until the next wave at 4.5 s.
        const float t = float(i) / RATE, w = std::fmod(t / 4.5f, 1.f);
        out[i] *= 0.25f + 0.75f * std::pow(std::sin(float(M_PI) * std::min(1.f, w * 1.4f)), 2.f);
    }
    Signal foam = noise(seconds, 252);
    filter(foam, Biquad::highpass(2500.f));
    mixInto(out, foam, 0.08f);
    Signal loop = loopable(out, 0.8f);
    normalizeRms(loop, 0.09f);
    return loop;
}
} // namespace vlgen
