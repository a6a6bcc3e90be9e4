// Drives each shipped car on the test track and prints a digest of its whole
// simulated state every second: a change to the car model that should leave the
// results alone is checked by comparing the output before and after it.
// "exact" hashes every bit (a zero's sign too), "value" counts -0 as 0.
// `vehicle_trace SECONDS values` prints the state's numbers instead, to measure how far
// a change that moves the results moves them.
#include "../../tests/vehicle/TestTrack.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Folds a stream of doubles into two running hashes and also keeps the plain numbers. The hashes
// depend on the order of the Add calls, so two digests compare only if both were fed the same
// fields in the same order.
struct Digest
{
    uint64_t exact = 1469598103934665603ull, value = 1469598103934665603ull;
    std::vector<double> values;

    void Bytes(uint64_t& h, const void* p, size_t n)
    {
        // One xor and one multiply per byte; the unsigned product wraps at 64 bits, which is well
        // defined. The bytes are taken as they lie in memory, so digests depend on the machine's
        // byte order.
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Add(double d)
    {
        values.push_back(d);
        Bytes(exact, &d, sizeof d);
        // Both zeros compare equal to 0, so -0 is replaced by +0 here; a NaN compares unequal and
        // goes in with its own bits.
        double v = d == 0 ? 0.0 : d;
        Bytes(value, &v, sizeof v);
    }
    void Add(const Vec3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quat& q)
    {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    void Add(const Mat3& m)
    {
        for (auto& r : m.m)
            for (double d : r) Add(d);
    }
    void Add(const RotationalFrame& f)
    {
        Add(f.orientation);
        Add(f.angularMomentum);
        Add(f.angularVelocity);
        Add(f.WorldInvInertia());
        Add(f.Rotation());
        Add(f.oldTorque);
    }
    void Add(const TireState& t)
    {
        for (double d :
             {t.slip, t.slipAngle, t.slipNorm, t.slipAngleNorm, t.fxShare, t.combinedSlip, t.fyShare,
              t.combinedSlipAngle, t.friction, t.fx, t.fxMax, t.fxRaw, t.fy, t.fyMax, t.fyRaw, t.load})
            Add(d);
    }
};

// The order and the set of fields are part of the output: adding, removing or moving a line
// changes every digest, so output from before such an edit can no longer be compared.
Digest StateOf(const CARDYNAMICS& c)
{
    Digest d;
    d.Add(c.bodyLinear.position);
    d.Add(c.bodyLinear.momentum);
    d.Add(c.bodyLinear.previousForce);
    d.Add(c.bodyRotation);
    d.Add(c.camBounce.position);
    d.Add(c.camBounce.momentum);
    d.Add(c.engine.crank);
    d.Add(c.clutch.lastTorque);
    d.Add(c.smoothedRpm);
    d.Add(double(c.GetGear()));
    d.Add(c.chassisPosition);
    d.Add(c.chassisRotation);
    for (int i = 0; i < c.wheelCount; ++i)
    {
        const size_t k = size_t(i);
        const CarWheel& w = c.wheels[k];
        d.Add(w.spin);
        d.Add(w.tireState);
        d.Add(w.alignTorque);
        d.Add(w.camberAngle);
        d.Add(c.suspension[k].displacement);
        d.Add(c.suspension[k].velocity);
        d.Add(c.suspension[k].force);
        d.Add(c.wheelPosition[k]);
        d.Add(c.wheelOrientation[k]);
        d.Add(c.wheelVelocity[k]);
        const CollisionContact& cc = c.wheelContacts[k];
        d.Add(double(cc.depth));
        for (int j = 0; j < 3; ++j) d.Add(double(cc.position[j]));
        CarView v = c.GetView();
        d.Add(v.wheelPosition[k]);
        d.Add(v.wheelRotation[k]);
    }
    return d;
}

bool printValues = false;

void Drive(const char* car, int iterations, double slope, int seconds)
{
    TestTrack t(slope);
    t.cfg.dynamicsIter = iterations;
    if (!t.LoadCar(car))
    {
        std::printf("%s: does not load\n", car);
        return;
    }
    // The 0.5 rounds to the nearest whole number: a quotient of 159.99 gives 160, where plain
    // truncation would give 159 and shift every printed second.
    const int perSecond = int(1 / TestTrack::kTick + 0.5);
    for (int i = 0; i < seconds * perSecond; ++i)
    {
        // Ticks 0 to 799 are full throttle, 800 to 1599 full brake, 1600 to 2399 steering, then it
        // starts over. The last flag is on for ticks 1401 to 1499 of every 1500, so it falls into
        // different phases as the run goes on.
        int phase = (i / 800) % 3; // accelerating, braking and weaving, as the benchmark
        t.Tick(phase == 0 ? 1.f : 0.3f, phase == 1 ? 1.f : 0.f, phase == 2 ? 0.4f : 0.f, i % 1500 > 1400);
        if ((i + 1) % perSecond == 0)
        {
            Digest d = StateOf(*t.car);
            Vec3 p = t.car->GetPosition();
            if (printValues)
            {
                std::printf("%s iter %d slope %g t %3d values", car, iterations, slope, (i + 1) / perSecond);
                // 17 significant digits are enough to read back the same double; the %a of the
                // digest line below is exact too.
                for (double v : d.values) std::printf(" %.17g", v);
                std::printf("\n");
                continue;
            }
            std::printf("%s iter %d slope %g t %3d exact %016llx value %016llx pos %a %a %a\n", car,
                        iterations, slope, (i + 1) / perSecond, (unsigned long long)d.exact,
                        (unsigned long long)d.value, p.x, p.y, p.z);
        }
    }
}
} // namespace

// SECONDS has to be given for "values" to be seen, as it is the second argument. Text that is not
// a number gives 0 seconds, and then no states are printed. Each combination of car, iterations
// and slope starts on a fresh TestTrack, so no run affects the next.
int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    printValues = argc > 2 && std::strcmp(argv[2], "values") == 0;
    for (const char* car : {"HI", "ES", "V2", "HV", "SH", "SX"})
        for (int it : {10, 30})
            for (double slope : {0.0, 0.03}) Drive(car, it, slope, seconds);
    return 0;
}
