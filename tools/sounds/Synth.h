#pragma once
// Small building blocks of the sound generator: noise, filters, envelopes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vlgen
{
constexpr int RATE = 44100;
using Signal = std::vector<float>;

class Noise // deterministic white noise in -1..1
{
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float next();
    float uniform() { return 0.5f * (next() + 1.f); } // 0..1

private:
    uint32_t state;
};

class Biquad // RBJ cookbook filters, direct form I
{
public:
    static Biquad lowpass(float hz, float q = 0.707f);
    static Biquad highpass(float hz, float q = 0.707f);
    static Biquad bandpass(float hz, float q); // 0 dB peak gain
    float process(float x);
    void retune(const Biquad& f); // new coefficients, same state: for sweeps

private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

int samples(float seconds);
Signal noise(float seconds, uint32_t seed);
void filter(Signal& s, Biquad f);
void gain(Signal& s, float g);
void mixInto(Signal& dst, const Signal& src, float g = 1.f, size_t at = 0);
void envelope(Signal& s, float attack, float decayTau); // exponential decay after the attack
void fadeEdges(Signal& s, float in, float out);
void normalizePeak(Signal& s, float peak);
void normalizeRms(Signal& s, float rms, float peakLimit = 0.9f);
Signal loopable(const Signal& s, float crossfade); // blends the tail into the head
Signal tone(float hz, float seconds, const std::vector<float>& partials, float attack, float decayTau);
Signal slowRandom(float seconds, float rateHz, uint32_t seed); // smooth 0..1 wandering
std::vector<int16_t> toPcm(const Signal& s);
} // namespace vlgen
