/*
 * Supplies the signal tools that the sound recipes combine: seeded noise, filters, level and shape
 * control, mixing, looping and conversion to 16-bit samples. Signals are plain float vectors at
 * RATE, mostly changed in place, and values beyond 1 are kept until toPcm clamps them. Randomness
 * comes from Noise alone, so equal seeds give equal output.
 */
#include "Synth.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace vlgen
{
float Noise::next()
{
    // Xorshift never leaves zero, so the state has to be nonzero. Below, a state of 2^31 maps to
    // 0.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.f - 1.f;
}

namespace
{
struct Coeffs
{
    float w, cs, alpha;
};
Coeffs coeffs(float hz, float q)
{
    // Frequencies are capped at 19845 Hz, short of half the rate, where sin(w) reaches zero and
    // alpha with it.
    const float w = 2.f * float(M_PI) * std::min(hz, RATE * 0.45f) / RATE;
    return {w, std::cos(w), std::sin(w) / (2.f * q)};
}
} // namespace

Biquad Biquad::lowpass(float hz, float q)
{
    const auto c = coeffs(hz, q);
    // Dividing by a0 here saves process a sixth coefficient.
    const float a0 = 1 + c.alpha;
    Biquad f;
    f.b0 = (1 - c.cs) / 2 / a0, f.b1 = (1 - c.cs) / a0, f.b2 = f.b0;
    f.a1 = -2 * c.cs / a0, f.a2 = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::highpass(float hz, float q)
{
    const auto c = coeffs(hz, q);
    const float a0 = 1 + c.alpha;
    Biquad f;
    f.b0 = (1 + c.cs) / 2 / a0, f.b1 = -(1 + c.cs) / a0, f.b2 = f.b0;
    f.a1 = -2 * c.cs / a0, f.a2 = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::bandpass(float hz, float q)
{
    const auto c = coeffs(hz, q);
    const float a0 = 1 + c.alpha;
    Biquad f;
    f.b0 = c.alpha / a0, f.b1 = 0, f.b2 = -c.alpha / a0;
    f.a1 = -2 * c.cs / a0, f.a2 = (1 - c.alpha) / a0;
    return f;
}

float Biquad::process(float x)
{
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values shift first, or the previous x1 and y1 would be lost.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
}

void Biquad::retune(const Biquad& f)
{
    b0 = f.b0, b1 = f.b1, b2 = f.b2, a1 = f.a1, a2 = f.a2;
}

int samples(float seconds)
{
    return int(seconds * RATE + 0.5f);
}

Signal noise(float seconds, uint32_t seed)
{
    Noise n(seed);
    Signal s(samples(seconds));
    for (float& v : s) v = n.next();
    return s;
}

void filter(Signal& s, Biquad f)
{
    // f is a copy, so the caller's filter keeps its state.
    for (float& v : s) v = f.process(v);
}

void gain(Signal& s, float g)
{
    for (float& v : s) v *= g;
}

void mixInto(Signal& dst, const Signal& src, float g, size_t at)
{
    // dst grows but is never cut: 100 samples with 20 mixed in at 90 become 110.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += g * src[i];
}

void envelope(Signal& s, float attack, float decayTau)
{
    // At least one attack sample avoids a division by zero and makes sample 0 silent.
    const int a = std::max(1, samples(attack));
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = float(i) / RATE;
        s[i] *= int(i) < a ? float(i) / a : std::exp(-(t - attack) / decayTau);
    }
}

void fadeEdges(Signal& s, float in, float out)
{
    // Fades are capped at the signal's length; a zero length skips its loop and so the division.
    const size_t a = std::min(s.size(), size_t(samples(in))), b = std::min(s.size(), size_t(samples(out)));
    for (size_t i = 0; i < a; ++i) s[i] *= float(i) / a;
    for (size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= float(i) / b;
}

void normalizePeak(Signal& s, float peak)
{
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0) gain(s, peak / m);
}

void normalizeRms(Signal& s, float rms, float peakLimit)
{
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    const float now = float(std::sqrt(sum / std::max<size_t>(1, s.size())));
    if (now > 0) gain(s, rms / now);
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // The peak limit wins over rms: a peak of 1.2 against 0.9 scales by 0.75, so an rms of 0.16
    // ends at 0.12.
    if (m > peakLimit) gain(s, peakLimit / m);
}

Signal loopable(const Signal& s, float crossfade)
{
    const size_t x = size_t(samples(crossfade));
    assert(s.size() > 2 * x);
    // The result is shorter by the crossfade, and its first sample equals s[out.size()], the
    // natural successor of its last.
    Signal out(s.begin(), s.end() - long(x));
    for (size_t i = 0; i < x; ++i)
    {
        const float t = float(i) / x; // equal power keeps the level through the seam
        out[i] = s[i] * std::sin(t * float(M_PI) / 2) + s[out.size() + i] * std::cos(t * float(M_PI) / 2);
    }
    return out;
}

Signal tone(float hz, float seconds, const std::vector<float>& partials, float attack, float decayTau)
{
    Signal s(samples(seconds));
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = double(i) / RATE;
        float v = 0;
        for (size_t k = 0; k < partials.size(); ++k)
            v += partials[k] * float(std::sin(2 * M_PI * hz * (k + 1) * t));
        s[i] = v;
    }
    envelope(s, attack, decayTau);
    fadeEdges(s, 0.f, 0.01f);
    return s;
}

Signal slowRandom(float seconds, float rateHz, uint32_t seed)
{
    Noise n(seed);
    Signal s(samples(seconds));
    const int step = std::max(1, int(RATE / rateHz));
    float a = n.uniform(), b = n.uniform();
    for (size_t i = 0; i < s.size(); ++i)
    {
        // At 5 Hz a new target comes every 8820 samples; the smooth curve is flat at both ends, so
        // segments join without a kink.
        if (i % step == 0) a = b, b = n.uniform();
        const float t = float(i % step) / step, smooth = t * t * (3 - 2 * t);
        s[i] = a + (b - a) * smooth;
    }
    return s;
}

std::vector<int16_t> toPcm(const Signal& s)
{
    // Clamping stops loud samples from wrapping round, and the scale of 32767 treats both signs
    // alike.
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(s[i], -1.f, 1.f) * 32767.f));
    return out;
}
} // namespace vlgen
