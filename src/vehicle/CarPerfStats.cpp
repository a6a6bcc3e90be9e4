/*
 * Works out a car's engine and chassis figures and puts them, with the measured run, into a text
 * report and an XML file. The figures are sampled from the car's dynamics once, and both writers
 * take that same set, so report and file agree. The engine multiplier stays a separate field that
 * the writers apply to torque and bhp. Measured times come from the test state, which must be
 * complete before either writer runs.
 */
#include "Car.h"
#include "CarStatsFile.h"
#include "CarPerfTest.h"
#include "SimNames.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include <tinyxml2.h>
#include <cmath>

namespace
{
std::string F(float v, int decimals, int width)
{
    return FloatToText(v, decimals, width, ' ');
}
std::string T(float v)
{
    return vl::FloatText(v);
}

// One line of the acceleration table: the time to reach a speed, with the downforce and drag at
// that moment.
std::string MarkLine(const char* label, float time, float down, float drag)
{
    return std::string("Time [s] ") + label + " kmh:  " + F(time, 2, 5) + "  down " + F(down, 0, 4) +
           "  drag " + F(drag, 0, 4) + "\n";
}
} // namespace

std::string CarPerfTest::StatsPath(const CAR& car) const
{
    // Without settings the mode is taken as "normal" and the path lies under the user's data.
    const Settings* s = car.pSet;
    const std::string mode = s ? s->game.sim_mode : "normal";
    // Both names become part of the path, so an unknown one gives an empty string, which the
    // caller takes as "write no file".
    if (!simnames::IsKnownSimMode(mode) || !simnames::IsKnownCar(mode, car.carName))
    {
        LogO("!Car stats: not a known car or sim mode: " + car.carName + " " + mode);
        return "";
    }
    return CarStatsFile(s && s->dev_keys ? PathManager::DataDir : PathManager::UserDataDir + "/data", mode,
                        car.carName);
}

// Needs at least one wheel, as the first and last are read for the axle positions.
PerfFigures ComputePerfFigures(const CAR& car)
{
    const CARDYNAMICS& d = car.dynamics;
    PerfFigures f;
    // Samples the full-throttle curve every 10 rpm, so a peak is found to within that step. The
    // limit itself is not sampled.
    for (int rpm = int(d.engine.startRpm); rpm < d.engine.rpmLimit; rpm += 10)
    {
        const double tq = d.engine.TorqueAt(1.0, rpm);
        // Torque times angular speed, in kW: 300 N m at 5000 rpm is 300 * 523.6 * 0.001, about 157
        // kW.
        const double pw = tq * 2 * M_PI * rpm / 60 * 0.001;
        if (tq > f.maxTorque) f.maxTorque = float(tq), f.torqueRpm = float(rpm);
        if (pw > f.maxPower) f.maxPower = float(pw), f.powerRpm = float(rpm);
    }
    // From kW to horsepower: 157 kW gives about 210.5 bhp.
    f.bhp = f.maxPower * 1.341f;
    f.mul = float(d.engine.realPowTqMul);
    f.mass = d.GetMass();
    // Per tonne and from bhp without mul: 210.5 bhp in a 1400 kg car gives about 150.
    f.ratio = f.bhp / (f.mass * 0.001f);
    const float l0 = float(d.wheels.front().position.x), ln = float(d.wheels.back().position.x);
    f.whf = l0;
    f.whr = ln;
    f.frontPercent = float(d.FrontWeightPercent(d.wheelCount - 1));
    for (int i = 0; i < 3; ++i)
    {
        f.com[i] = float(d.centerOfMass[i]);
        // Only the diagonal of the inertia matrix is kept, one moment per body axis.
        f.inertia[i] = float(d.bodyRotation.inertia.m[i][i]);
    }
    return f;
}

std::string PerfReportText(const std::string& carName, const PerfFigures& f, const PerfTestState& s)
{
    std::string r;
    r += "Car:  " + carName + "\n";
    r += "Center of mass [m] L,W,H:  " + F(f.com[0], 3, 5) + ", " + F(f.com[1], 3, 5) + ", " +
         F(f.com[2], 3, 5) + "\n";
    r += "Mass [kg]:  " + F(f.mass, 0, 4) + "\n";
    r += "---\n";
    // The value with the multiplier comes first, the plain engine value follows in brackets.
    r += "Max torque [Nm]:  " + F(f.maxTorque * f.mul, 1, 5) + " (" + F(f.maxTorque, 1, 5) + ") at " +
         F(f.torqueRpm, 0, 4) + " rpm\n";
    r += "Max power  [bhp]:  " + F(f.bhp * f.mul, 1, 5) + " (" + F(f.bhp, 1, 5) + ") at " +
         F(f.powerRpm, 0, 4) + " rpm\n";
    r += "Ratio [bhp/tonne]:  " + F(f.ratio, 1, 5) + "\n";
    r += "Top speed: " + F(s.topSpeed, 1, 5) + " kmh  at time:  " + F(s.topTime, 1, 4) + " s\n";
    r += "------\n";
    r += MarkLine("0.. 60", s.time60, s.down60, s.drag60);
    r += MarkLine("0..100", s.time100, s.down100, s.drag100);
    // A car that never got this fast has no mark, and its zeros would read as a real time, so the
    // line is left out.
    if (s.topSpeed >= 160) r += MarkLine("0..160", s.time160, s.down160, s.drag160);
    if (s.topSpeed >= 200) r += MarkLine("0..200", s.time200, s.down200, s.drag200);
    r += "---\n";
    r += "1/4 mile (402m) time:  " + F(s.qmTime, 2, 5) + " at " + F(s.qmSpeed, 2, 5) + " kmh\n";
    // The brake marks are clock readings since braking began, so a stop time is the end minus the
    // mark: a mark at 1.2 s and an end at 5.7 s give 4.50. A car that starts braking below 160
    // gets that mark on the first brake tick, so its figure covers the whole stop.
    r += "Stop time 160..0 kmh:  " + F(s.stopEnd - s.stop160, 2, 5) + "\n";
    r += "Stop time 100..0 kmh:  " + F(s.stopEnd - s.stop100, 2, 5) + "\n";
    r += "Stop time  60..0 kmh:  " + F(s.stopEnd - s.stop60, 2, 5) + "\n";
    return r;
}

// Does not create the folder, which must exist before the save; false means the file could not be
// written.
bool WritePerfStats(const std::string& path, const PerfFigures& f, const PerfTestState& s)
{
    tinyxml2::XMLDocument xml;
    tinyxml2::XMLElement* root = xml.NewElement("perf");
    xml.InsertEndChild(root);
    // Appends an empty element under the root and returns it for its attributes. The document owns
    // the elements, so nothing is freed here.
    auto add = [&](const char* name)
    {
        tinyxml2::XMLElement* e = xml.NewElement(name);
        root->InsertEndChild(e);
        return e;
    };
    tinyxml2::XMLElement* e = add("car");
    e->SetAttribute("mass", T(f.mass).c_str());
    e->SetAttribute(
        "inertia",
        (F(f.inertia[0], 0, 3) + " " + F(f.inertia[1], 0, 3) + " " + F(f.inertia[2], 0, 3)).c_str());
    e = add("com");
    e->SetAttribute("frontPercent", T(f.frontPercent).c_str());
    e->SetAttribute("pos", (F(f.com[0], 3, 5) + " " + F(f.com[1], 3, 5) + " " + F(f.com[2], 3, 5)).c_str());
    e->SetAttribute("whf", T(f.whf).c_str());
    e->SetAttribute("whr", T(f.whr).c_str());
    e = add("torque");
    e->SetAttribute("max", T(f.maxTorque * f.mul).c_str());
    // The cast drops the fraction so that rpm is stored as a whole number.
    e->SetAttribute("rpm", std::to_string(unsigned(f.torqueRpm)).c_str());
    e->SetAttribute("mul", T(f.mul).c_str());
    e = add("power");
    e->SetAttribute("max", T(f.bhp * f.mul).c_str());
    e->SetAttribute("rpm", std::to_string(unsigned(f.powerRpm)).c_str());
    add("bhpPerTon")->SetAttribute("val", T(f.ratio).c_str());
    e = add("top");
    e->SetAttribute("speed", T(s.topSpeed).c_str());
    e->SetAttribute("time", T(s.topTime).c_str());
    e = add("quarterMile");
    e->SetAttribute("time", T(s.qmTime).c_str());
    e->SetAttribute("vel", T(s.qmSpeed).c_str());
    e = add("accel");
    e->SetAttribute("t60", T(s.time60).c_str());
    e->SetAttribute("t100", T(s.time100).c_str());
    // Left out, not written as 0, for a car that stayed at or below this speed; a reader must
    // expect the attribute to be absent.
    if (s.topSpeed > 160) e->SetAttribute("t160", T(s.time160).c_str());
    if (s.topSpeed > 200) e->SetAttribute("t200", T(s.time200).c_str());
    e = add("downForce");
    e->SetAttribute("d100", T(s.down100).c_str());
    if (s.topSpeed > 160) e->SetAttribute("d160", T(s.down160).c_str());
    if (s.topSpeed > 200) e->SetAttribute("d200", T(s.down200).c_str());
    e = add("stop");
    e->SetAttribute("s160", T(s.stopEnd - s.stop160).c_str());
    e->SetAttribute("s100", T(s.stopEnd - s.stop100).c_str());
    e->SetAttribute("s60", T(s.stopEnd - s.stop60).c_str());
    e = add("velGraph");
    // Times and speeds are two parallel lists; stopping at the shorter one keeps every point a
    // full pair.
    for (size_t i = 0; i < s.graphSpeeds.size() && i < s.graphTimes.size(); ++i)
    {
        tinyxml2::XMLElement* p = xml.NewElement("p");
        p->SetAttribute("t", F(s.graphTimes[i], 2, 4).c_str());
        p->SetAttribute("v", F(s.graphSpeeds[i], 1, 3).c_str());
        e->InsertEndChild(p);
    }
    return xml.SaveFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}
