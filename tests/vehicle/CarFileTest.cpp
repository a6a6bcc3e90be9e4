/*
 * Checks how a .car file becomes the car's dynamics data: axis conversion, required and optional
 * keys, bounds on values, drive layouts and different wheel counts. Most tests take the text of
 * base.car, change it with With, Without or WithWheels and pass it to LoadText, which writes it to
 * a scratch file, reads it and keeps the log. The edits search for exact pieces of the fixture's
 * text, so changing a value in base.car can break cases that seem unrelated. The last test reads
 * the shipped cars instead.
 */
#include "../common/LogCapture.h"
#include "../common/TempDir.h"
#include "vehicle/CarDynamics.h"
#include "vehicle/CarFile.h"
#include "vehicle/SimData.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>

namespace
{
std::string Base()
{
    return ReadAll(std::string(VL_TEST_DIR) + "/fixtures/base.car");
}

// Text edits of the base file.
std::string Without(std::string s, const std::string& keyLine)
{
    // Removes each line that starts with keyLine, in whatever section it stands, so a short key
    // can take out more than one. Adding the value narrows it, as in "area = 0.014". keyLine is
    // used as a regular expression, and the leading line break means the very first line of the
    // text can't match.
    return std::regex_replace(s, std::regex("\n" + keyLine + "[^\n]*"), "");
}
std::string With(std::string s, const std::string& from, const std::string& to)
{
    // Only the first match is replaced, so the order of sections in base.car decides which one is
    // edited. If the text isn't found the test fails here, but the load still goes on with the
    // unchanged text.
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

// Keeps the car, the result and the log lines together, so they can be checked after the scratch
// folder and the log capture are gone.
struct Loaded
{
    CARDYNAMICS car;
    bool ok = false;
    std::vector<std::string> log;
    bool Logged(const std::string& part) const
    {
        // A part of a line is enough, because messages can hold paths that change from run to run.
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

std::unique_ptr<Loaded> LoadText(const std::string& text, SimData* sim = nullptr)
{
    TempDir dir("carfile");
    WriteAll(dir.str("t.car"), text);
    // Held by pointer, so the car is filled in place and handed on without being copied or moved.
    auto r = std::make_unique<Loaded>();
    // Capturing starts before the file is parsed, so messages from the config reader are kept
    // along with those from ReadCarFile.
    LogCapture cap;
    CfgFile c;
    EXPECT_TRUE(c.Load(dir.str("t.car")));
    int n = 0;
    // The wheel count is set before the car is read, so that the per-wheel arrays have their size
    // when the sections fill them. A count outside 2 to 8 is ignored and the car keeps its
    // default, which is why "wheels = 9" ends with four.
    if (c.Get("wheels", n) && n >= 2 && n <= 8) r->car.SetWheelCount(n);
    double raise = 0;
    r->ok = ReadCarFile(r->car, sim, c, raise);
    r->log = cap.lines;
    return r;
}

struct Case
{
    const char* what;
    // A function rather than a finished string, so the edit runs inside the loop, where a failed
    // edit is reported under the case's name.
    std::function<std::string()> text;
    bool ok;
    const char* logLine;                           // expected in the log, or null
    // May be null; it is skipped when the load was refused.
    std::function<void(const CARDYNAMICS&)> check; // on a loaded car
};

// The engine of a loaded car over its whole rev range: every force a number.
void EngineForcesFinite(const CARDYNAMICS& c)
{
    // Goes 1000 rpm past the limiter, since the engine can overshoot it. The limit has to be
    // finite, or the loop would not end.
    for (double rpm = 0; rpm <= c.engine.rpmLimit + 1000; rpm += 250)
    {
        // A fresh copy for each speed, so no state carries over from the one before.
        CarEngine e = c.engine;
        e.throttle = 1;
        // From rpm to rad/s: 3000 rpm is about 314.
        e.SetAngularVelocity(rpm * M_PI / 30.0);
        e.ComputeForces();
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(std::isfinite(e.combustionTorque) && std::isfinite(e.frictionTorque)) << rpm;
    }
}
} // namespace

TEST(CarFile, ReaderRules)
{
    const Case cases[] = {
        {"version 2 positions are right, forward, up", Base, true, ":::* Time .car dynamics load:",
         [](const CARDYNAMICS& c)
         {
             // The file gives right, forward, up and the car stores forward, left, up. So x is the
             // file's second number and y is its first with the sign turned: -0.7, 1.2, -0.3
             // becomes 1.2, 0.7, -0.3.
             EXPECT_NEAR(c.wheels[0].position.x, 1.2, 1e-6);
             EXPECT_NEAR(c.wheels[0].position.y, 0.7, 1e-6);
             EXPECT_NEAR(c.wheels[0].position.z, -0.3, 1e-6);
             EXPECT_NEAR(c.engine.position.x, 1.0, 1e-6);
             EXPECT_NEAR(c.engine.position.y, -0.1, 1e-6);
         }},
        {"no version reads as 2", [] { return Without(Base(), "version"); }, true, nullptr,
         [](const CARDYNAMICS& c) { EXPECT_NEAR(c.wheels[0].position.x, 1.2, 1e-6); }},
        {"version 1 is stored as written", [] { return With(Base(), "version = 2", "version = 1"); }, true,
         nullptr, [](const CARDYNAMICS& c) { EXPECT_NEAR(c.wheels[0].position.x, -0.7, 1e-6); }},
        {"version 3 is refused", [] { return With(Base(), "version = 2", "version = 3"); }, false,
         ".car Error: Unsupported .car version: 3", nullptr},
        {"a missing required key stops the load", [] { return Without(Base(), "inertia"); }, false,
         "CFG Error: no parameter \"engine.inertia\"", nullptr},
        {"a missing required brake key", [] { return Without(Base(), "area = 0.014"); }, false,
         "brakes-rear.area", nullptr},
        {"one torque point is refused",
         [] {
             // Only torque-curve-00 is left, one point short of a curve.
             return Without(Without(Without(Base(), "torque-curve-01"), "torque-curve-02"),
                            "torque-curve-03");
         },
         false, ".car Error: You must define at least 2 torque curve points.", nullptr},
        {"a gap ends the torque curve", [] { return Without(Base(), "torque-curve-02"); }, true, nullptr,
         [](const CARDYNAMICS& c)
         {
             // (0,0) is not added: the first point is at 1000; 00, 01 and the end point
             EXPECT_EQ(c.engine.torqueCurve.Points().size(), 4u);
             // The clutch limit here is 1.5 times the highest torque on the curve. Without point
             // 02 the peak drops from 250 to 200, and the later point 03 doesn't count either,
             // because reading stops at the gap.
             EXPECT_NEAR(c.clutch.maxTorque, 1.5 * 200, 1e-6);
         }},
        {"a 0 rpm point numbered last takes the implicit point's place",
         [] { return With(Base(), "torque-curve-03 = 7000, 180", "torque-curve-03 = 7000, 180\ntorque-curve-04 = 0, 20"); },
         true, nullptr,
         [](const CARDYNAMICS& c)
         {
             // Points at 0, 1000, 3000, 5000 and 7000 plus the end point make six. Had the
             // implicit point been added as well, there would be two at 0 rpm and seven in all.
             EXPECT_EQ(c.engine.torqueCurve.Points().size(), 6u); // 0 .. 7000 and the end point
             EngineForcesFinite(c);
         }},
        {"absurd values are clamped, naming key, value and file",
         []
         {
             // Covers a huge number, infinity and nan, as each can slip through a different kind
             // of range check. The expected log line stops at the "/" that starts the file's path,
             // because the rest differs from run to run.
             std::string s = With(With(Base(), "rpm-limit = 7000", "rpm-limit = 1e30"), "start-rpm = 1000", "start-rpm = 1e30");
             s = With(With(s, "friction = 230", "friction = inf"), "anti-slip = 300", "anti-slip = 1e30");
             return With(s, "radius = 0.31", "radius = nan");
         },
         true, ".car Error: engine.rpm-limit value 1e30 out of 0..30000, set to 30000 in /",
         [](const CARDYNAMICS& c)
         {
             EXPECT_EQ(c.engine.rpmLimit, 30000);
             EXPECT_EQ(c.engine.friction, 1e4);
             double antiSlip = 0;
             // Taking the largest keeps the check independent of which differential the drive
             // layout uses.
             for (const auto& d : c.diffs) antiSlip = std::max(antiSlip, d.antiSlip);
             EXPECT_EQ(antiSlip, 1e5);
             // nan fails each comparison, so a plain min and max could let it through; here it has
             // to end up as 0.01.
             EXPECT_NEAR(c.wheels[0].radius, 0.01, 1e-9);
             EngineForcesFinite(c);
         }},
        {"torque-val-mul scales the curve and the clutch",
         [] { return With(Base(), "[ engine ]", "[ engine ]\ntorque-val-mul = 2"); }, true, nullptr,
         [](const CARDYNAMICS& c) { EXPECT_NEAR(c.clutch.maxTorque, 1.5 * 500, 1e-6); }},
        {"equal torque rpm would divide by zero",
         [] { return With(Base(), "torque-curve-02 = 5000", "torque-curve-02 = 3000"); }, false,
         ".car Error: Two torque curve points have the same rpm", nullptr},
        {"rpm limit 0 is refused", [] { return With(Base(), "rpm-limit = 7000", "rpm-limit = 0"); }, false,
         ".car Error: engine rpm-limit must be above 0.", nullptr},
        {"a turbo rpm range of 0 is refused",
         [] { return With(Base(), "[ clutch ]", "[ turbo ]\nrpm-min = 4000\nrpm-max = 4000\n[ clutch ]"); },
         false, ".car Error: turbo rpm-max must differ from rpm-min.", nullptr},
        {"a zero buoyancy box is refused",
         [] { return With(Base(), "[ engine ]", "[ collision ]\nbuoy_Mul = 0\n[ engine ]"); }, false,
         ".car Error: Buoyancy box sizes and buoy_Mul must be above 0.", nullptr},
        {"unknown drive text gives AWD, reading the shared differential",
         [] { return With(Base(), "drive = RWD", "drive = 4WD"); }, true, nullptr,
         [](const CARDYNAMICS& c)
         {
             EXPECT_EQ(c.drive, 15);
             // The ratio is read as a float, so it is compared with 4.2f. The double 4.2 differs
             // from it by more than EXPECT_DOUBLE_EQ allows.
             EXPECT_DOUBLE_EQ(c.diffs[2].finalDrive, 4.2f);
             // The front differential gets 1, so the final drive isn't applied a second time
             // behind the centre one.
             EXPECT_DOUBLE_EQ(c.diffs[0].finalDrive, 1.0);
         }},
        {"type is compared exactly",
         [] { return With(Base(), "drive = RWD", "drive = RWD\ntype = Spaceship"); }, true, nullptr,
         [](const CARDYNAMICS& c) { EXPECT_EQ(c.vehicleType, VT_Car); }},
        {"zero gears read no ratio", [] { return With(Base(), "gears = 2", "gears = 0"); }, true, nullptr,
         [](const CARDYNAMICS& c)
         {
             EXPECT_EQ(c.transmission.forwardGears, 0);
             // Reverse isn't part of "gears", so it is still there with none forward, and its
             // ratio must still be given.
             EXPECT_EQ(c.transmission.reverseGears, 1);
         }},
        {"reverse ratio stays required", [] { return Without(Base(), "gear-ratio-r"); }, false,
         "transmission.gear-ratio-r", nullptr},
        {"no shift delay means 0", [] { return Without(Base(), "shift-delay"); }, true, nullptr,
         [](const CARDYNAMICS& c) { EXPECT_EQ(c.shiftDelay, 0.0); }},
        {"hinge components clamp to 100",
         [] { return With(Base(), "hinge = -0.3, 1.2, -0.3", "hinge = 250, 1.2, -0.3"); }, true, nullptr,
         [](const CARDYNAMICS& c) { EXPECT_NEAR(c.suspension[0].hinge.y, -100, 1e-6); }},
        {"wheels 9 is ignored", [] { return With(Base(), "wheels = 4", "wheels = 9"); }, true, nullptr,
         [](const CARDYNAMICS& c) { EXPECT_EQ(c.wheelCount, 4); }},
        {"brake max pressure holds the bias", Base, true, nullptr,
         [](const CARDYNAMICS& c)
         {
             // The bias is already worked into the stored pressure: 3e6 becomes 1.8e6 at the front
             // and 1.2e6 at the rear. Code that uses maxPressure must not apply it again.
             EXPECT_NEAR(c.brakes[0].maxPressure, 3e6 * 0.6, 1);
             EXPECT_NEAR(c.brakes[3].maxPressure, 3e6 * 0.4, 1);
             EXPECT_EQ(c.brakes[0].handbrake, 0.0);
             EXPECT_NEAR(c.brakes[2].handbrake, 1.0, 1e-9);
         }},
        {"four wheels steer at the front", Base, true, nullptr,
         [](const CARDYNAMICS& c)
         {
             EXPECT_EQ(c.wheels[0].steer, 1.0);
             EXPECT_EQ(c.wheels[3].steer, 0.0);
             // The rear wheels take their own radius, unlike the 0.31 edited for the front in the
             // clamping case.
             EXPECT_NEAR(c.wheels[2].radius, 0.33, 1e-6);
             EXPECT_NEAR(c.wheels[2].inertia, 1.3, 1e-6);
         }},
        {"tire-both serves every axle",
         []
         {
             // The front and rear tire sections stay in the text, so 0.4 on each wheel shows that
             // tire-both wins over them.
             return With(Base(), "[ tire-front ]",
                         "[ tire-both ]\nradius = 0.4\nrolling-resistance = 0.01, 0\n[ tire-front ]");
         },
         true, nullptr,
         [](const CARDYNAMICS& c)
         {
             for (const auto& w : c.wheels) EXPECT_NEAR(w.radius, 0.4, 1e-6);
         }},
        {"centre layout ignores the shared differential",
         []
         {
             // The shared final drive and anti-slip are removed, so the values checked below can
             // only come from the three sections added at the end.
             std::string s = With(Without(Without(Base(), "final-drive"), "anti-slip = 300"), "drive = RWD",
                                  "drive = AWD");
             return s +
                    "[ diff-center ]\nfinal-drive = 3.7\nanti-slip = 500\n[ diff-rear ]\nanti-slip = 200\n"
                    "torque = 5\n[ diff-front ]\nanti-slip = 100\n";
         },
         true, nullptr,
         [](const CARDYNAMICS& c)
         {
             // Index 2 is the centre differential, 1 the rear and 0 the front.
             EXPECT_NEAR(c.diffs[2].finalDrive, 3.7, 1e-6);
             EXPECT_NEAR(c.diffs[1].antiSlip, 200, 1e-6);
             EXPECT_NEAR(c.diffs[0].antiSlipTorque, 5, 1e-6); // kept from the rear
             EXPECT_DOUBLE_EQ(c.diffs[0].finalDrive, 1.0);
         }},
    };
    for (const Case& k : cases)
    {
        // Names the case in each failure, as they all share the same lines below.
        SCOPED_TRACE(k.what);
        auto r = LoadText(k.text());
        EXPECT_EQ(r->ok, k.ok);
        if (k.logLine) EXPECT_TRUE(r->Logged(k.logLine)) << k.logLine;
        // A refused load can leave the car half filled, so its values are checked only after a
        // successful one.
        if (r->ok && k.check) k.check(r->car);
    }
}

namespace
{
// Adds wheel sections for wheels 4.. to the base car.
std::string WithWheels(int n)
{
    // Below five wheels only the count changes: the loop adds nothing, and the base file's four
    // wheel sections stay in the text.
    std::string s = With(Base(), "wheels = 4", "wheels = " + std::to_string(n));
    const char* names[] = {"RL2", "RR2", "RL3", "RR3"};
    // Even numbers are left wheels and odd ones right. i / 2 - 2 is 0 for wheels 4 and 5 and 1 for
    // 6 and 7, so the axles stand at -2.3 and -3.3. There are names for up to eight wheels.
    for (int i = 4; i < n; ++i)
        s += std::string("[ wheel-") + names[i - 4] + " ]\nposition = " + (i % 2 ? "0.7" : "-0.7") + ", " +
             std::to_string(-2.3 - (i / 2 - 2)) + ", -0.3\nroll-height = 0.9\nmass = 22\n";
    return s;
}
} // namespace

TEST(CarFile, SixWheelsNameTheirSections)
{
    // The third axle gets brake and tire sections of its own, but no suspension section, so that
    // it can be seen falling back to the rear one.
    std::string s = WithWheels(6) +
                    "[ brakes-rear2 ]\nfriction = 0.5\nmax-pressure = 3e6\nbias = 0.3\nradius = 0.12\n"
                    "area = 0.01\n[ tire-rear2 ]\nradius = 0.35\nrolling-resistance = 0.02, 0\n";
    auto r = LoadText(s);
    ASSERT_TRUE(r->ok);
    const CARDYNAMICS& c = r->car;
    EXPECT_EQ(c.wheelCount, 6);
    EXPECT_NEAR(c.brakes[4].friction, 0.5, 1e-6);             // brakes-rear2
    EXPECT_NEAR(c.wheels[5].radius, 0.35, 1e-6);              // tire-rear2
    EXPECT_NEAR(c.suspension[4].springConstant, 47000, 1e-6); // rear suspension
    EXPECT_NEAR(c.suspension[5].hinge.x, -1.2, 1e-6);         // rear hinge RR
    EXPECT_EQ(c.wheels[4].steer, 0.0);                        // only four-wheel cars steer by default
    // The tire-rear2 section sets no inertia, yet the wheel has the same 1.3 as the rear wheels of
    // the base car.
    EXPECT_NEAR(c.wheels[4].inertia, 1.3, 1e-6);
}

TEST(CarFile, OddWheelCountsSkipTheMissingWheel)
{
    // With an odd count the last axle has only its left wheel.
    for (int n : {3, 5, 7})
    {
        SCOPED_TRACE(n);
        std::string s = WithWheels(n);
        // A fifth wheel starts a third axle, which needs its own brake and tire sections even with
        // a single wheel on it.
        if (n >= 5)
            s += "[ brakes-rear2 ]\nfriction = 0.5\nmax-pressure = 3e6\nbias = 0.3\nradius = 0.12\narea = "
                 "0.01\n"
                 "[ tire-rear2 ]\nradius = 0.35\nrolling-resistance = 0.02, 0\n";
        // The seventh wheel starts a fourth axle, with the same needs.
        if (n >= 7)
            s += "[ brakes-rear3 ]\nfriction = 0.5\nmax-pressure = 3e6\nbias = 0.3\nradius = 0.12\narea = "
                 "0.01\n"
                 "[ tire-rear3 ]\nradius = 0.35\nrolling-resistance = 0.02, 0\n";
        auto r = LoadText(s);
        ASSERT_TRUE(r->ok);
        EXPECT_EQ(r->car.wheelCount, n);
        // The arrays must match the count exactly, with no spare entry for the missing partner.
        EXPECT_EQ(r->car.brakes.size(), size_t(n));
        EXPECT_EQ(r->car.suspension.size(), size_t(n));
        // steering and anti-roll pair the wheels; the odd last one has no partner
        r->car.SetSteering(0.5, 1.0);
        EXPECT_TRUE(std::isfinite(r->car.wheels[0].steerAngle));
    }
}

TEST(CarFile, UnknownFactorsFileLogsBothLines)
{
    SimData sim;
    // The first table reaches 2.0 at 0.2, so a factor of 2.0 there shows that it was used, while
    // 1.0 means no table applies.
    sim.springCurves = {{{0, 1.0}, {0.2, 2.0}}};
    sim.damperCurves = {{{0, 1.0}}};
    // Both maps know one name, so the lookup of "nothere" fails by name and not because the maps
    // are empty.
    sim.springMap["hard"] = 1;
    sim.damperMap["hard"] = 1;
    // Only the front suspension has a spring constant of 51000, so the factors-file line lands
    // there and the rear names no file.
    auto r = LoadText(
        With(Base(), "spring-constant = 51000", "spring-constant = 51000\nfactors-file = nothere"), &sim);
    ASSERT_TRUE(r->ok);
    EXPECT_TRUE(r->Logged(".car Error: Can't find suspension spring factors file: nothere"));
    EXPECT_TRUE(r->Logged(".car Error: Can't find suspension damper factors file: nothere"));
    EXPECT_NEAR(r->car.suspension[0].springFactors.Interpolate(0.2), 2.0, 1e-9); // the first table
    EXPECT_NEAR(r->car.suspension[2].springFactors.Interpolate(0.2), 1.0, 1e-9); // rear: none
}

// Every shipped car reads with each value inside its plausible range: the bounds
// never change a car someone made.
TEST(CarFile, ShippedCarsNeedNoBounding)
{
    // Counts the cars read, so a folder without .car files can't let the test pass unnoticed.
    int cars = 0;
    for (const char* mode : {"easy", "normal"})
        for (const auto& e : std::filesystem::directory_iterator(std::string(VL_SOURCE_DIR) + "/data/carsim/" + mode + "/cars"))
        {
            if (e.path().extension() != ".car") continue;
            SCOPED_TRACE(e.path().string());
            auto r = LoadText(ReadAll(e.path().string()));
            EXPECT_TRUE(r->ok);
            // " out of " is part of the message logged when a value is clamped. If that wording
            // changes, this check would pass without checking anything, so it has to change along
            // with it.
            EXPECT_FALSE(r->Logged(" out of ")) << "a shipped value was clamped";
            ++cars;
        }
    // The count covers both modes together, not each one.
    EXPECT_GE(cars, 6);
}
