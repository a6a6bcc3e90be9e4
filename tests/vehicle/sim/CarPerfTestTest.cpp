/*
 * Runs the car performance test headless and checks its figures, its text report and its stats
 * file. The full runs start a track, hook RunPerfTestTick to the host's pose callback, call
 * Request and then repeat oneLoop until the running flag drops, with a cap on the passes. The
 * remaining tests set up the car or the results by hand and call the report, file, path and weight
 * functions directly, so they need no driving. Where a figure appears in several outputs, such as
 * the state, the XML file and the debug text, these have to agree.
 */
#include "SimFixture.h"
#include "../../common/LogCapture.h"
#include <gtest/gtest.h>
#include <sstream>
#include <tinyxml2.h>

namespace
{
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(CarPerfTest, RunsHeadlessOnFlatGroundAndWritesTheStats)
{
    SimFixture f;
    CAR* car = f.LoadCar();
    ASSERT_TRUE(car);
    f.sim->StartTrack(0.f, "", 1.f);
    // The test advances from this callback, so it has to be in place before the loop starts; the
    // lambda holds f by reference and f outlives the loop.
    f.host.onPoses = [&](float dt) { f.sim->RunPerfTestTick(dt); };
    f.sim->perfTest.Request(f.set);
    EXPECT_EQ(f.set.gui.track, "Test10-FlatPerf");
    EXPECT_TRUE(f.sim->perfTest.running);

    LogCapture log;
    int passes = 0;
    while (f.sim->perfTest.running && passes < 20000)
    {
        f.sim->oneLoop(0.001); // sped up: 16 ticks a pass
        ++passes;
    }
    ASSERT_FALSE(f.sim->perfTest.running) << "stage " << f.sim->perfTest.stage;
    EXPECT_EQ(f.sim->perfTest.stage, 2);

    std::string report;
    ASSERT_TRUE(f.sim->perfTest.TakeReport(report));
    EXPECT_FALSE(f.sim->perfTest.TakeReport(report)) << "handed over once";
    EXPECT_EQ(report.rfind("Car:  HI\n", 0), 0u);
    EXPECT_TRUE(Has(report, "Time [s] 0..100 kmh:  "));
    EXPECT_TRUE(Has(report, "Stop time  60..0 kmh:  "));
    EXPECT_EQ(report.back(), '\n');

    // the figures the dynamics data promise (the same car as the driving tests)
    const PerfTestState& s = f.sim->perfTest.st;
    const PerfFigures& fig = f.sim->perfTest.fig;
    EXPECT_GT(s.time100, 4.f);
    EXPECT_LT(s.time100, 8.f);
    EXPECT_LT(s.time60, s.time100);
    EXPECT_GT(s.topSpeed, 150.f);
    EXPECT_LT(s.topSpeed, 250.f);
    EXPECT_GT(s.qmTime, 10.f);
    EXPECT_LT(s.qmTime, 20.f);
    EXPECT_GT(s.stopEnd - s.stop100, 2.f); // about 3 s from 100 on asphalt
    EXPECT_LT(s.stopEnd - s.stop100, 5.f);
    EXPECT_NEAR(fig.mass, car->dynamics.GetMass(), 1e-3);
    EXPECT_GT(fig.frontPercent, 40.f);
    EXPECT_LT(fig.frontPercent, 70.f);
    // the stats file and the car's debug text give the same front weight share
    std::ostringstream dbg;
    car->dynamics.PrintDebugText(dbg, true, false, false, false);
    const std::string t = dbg.str();
    ASSERT_NE(t.find("fr% "), std::string::npos) << t;
    // stod starts 4 characters in, past the marker itself; 0.06 leaves room for rounding in the
    // text.
    EXPECT_NEAR(fig.frontPercent, std::stod(t.substr(t.find("fr% ") + 4)), 0.06) << t;
    // A second search for the peak in steps of 10 rpm, which the reported figure must match within
    // 1.0.
    double peak = 0;
    for (double rpm = car->dynamics.engine.startRpm; rpm < car->dynamics.engine.rpmLimit; rpm += 10)
        peak = std::max(peak, car->dynamics.engine.TorqueAt(1, rpm));
    EXPECT_NEAR(fig.maxTorque, peak, 1.0);
    EXPECT_GT(fig.powerRpm, fig.torqueRpm);
    ASSERT_GE(s.graphSpeeds.size(), 10u);
    for (size_t i = 1; i < s.graphSpeeds.size(); ++i) EXPECT_GE(s.graphTimes[i], s.graphTimes[i - 1]);
    int perfLines = 0;
    for (const auto& l : log.lines) perfLines += l.find(" kmh, gear ") != std::string::npos;
    EXPECT_GE(perfLines, 8); // marks, top speed, stop marks, end

    const std::string path = f.user.str("data/carsim/normal/cars/HI_stats.xml");
    EXPECT_EQ(f.sim->perfTest.lastStatsPath, path);
    tinyxml2::XMLDocument xml;
    ASSERT_EQ(xml.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = xml.RootElement();
    ASSERT_STREQ(root->Name(), "perf");
    EXPECT_NEAR(root->FirstChildElement("top")->FloatAttribute("speed"), s.topSpeed, 1e-3);
    EXPECT_NEAR(root->FirstChildElement("accel")->FloatAttribute("t100"), s.time100, 1e-4);
    // The attribute is written only above 160, so both sides are compared as booleans instead of
    // assuming which side of 160 the car reaches.
    EXPECT_EQ(root->FirstChildElement("accel")->Attribute("t160") != nullptr, s.topSpeed > 160);
    EXPECT_EQ(root->FirstChildElement("torque")->UnsignedAttribute("rpm"), unsigned(fig.torqueRpm));
    int points = 0;
    for (auto* p = root->FirstChildElement("velGraph")->FirstChildElement("p"); p;
         p = p->NextSiblingElement("p"))
        ++points;
    EXPECT_EQ(points, int(s.graphSpeeds.size()));

    // the car is the player's again, at normal speed
    f.host.channels[0][PlayerChannel::Throttle] = 1.f;
    f.sim->oneLoop(0.05);
    EXPECT_EQ(car->inputs[CarInput::HandBrake], 0.f);
    EXPECT_EQ(car->inputs[CarInput::Throttle], 1.f);
}

namespace
{
// The performance test driven to its end on the plane, the asphalt rolled on `tire`.
PerfTestState PerfRunOn(const std::string& tire)
{
    SimFixture f;
    SimData& d = f.sim->data;
    const auto t = d.tireMap.find(tire);
    EXPECT_NE(t, d.tireMap.end()) << tire;
    // EXPECT_NE does not stop the function, and the ASSERT macros need a void return, so a missing
    // tire is handled by hand before the iterator is used.
    if (t == d.tireMap.end()) return {};
    // The surface keeps its name and gets another tire; both map values count from 1. The pointer
    // leads into this fixture's own tire list and shares its lifetime.
    d.surfaces[size_t(d.surfaceMap["Asphalt"] - 1)].tire = &d.tires[size_t(t->second - 1)];
    EXPECT_TRUE(f.LoadCar());
    f.sim->StartTrack(0.f, "", 1.f);
    f.host.onPoses = [&](float dt) { f.sim->RunPerfTestTick(dt); };
    f.sim->perfTest.Request(f.set);
    for (int passes = 0; f.sim->perfTest.running && passes < 20000; ++passes) f.sim->oneLoop(0.001);
    EXPECT_FALSE(f.sim->perfTest.running) << tire;
    return f.sim->perfTest.st;
}
} // namespace

// A third of the friction: slower to 100, and longer to stop from it.
TEST(CarPerfTest, ATireOfLessGripMeasuresLongerStopsAndSlowerStarts)
{
    const PerfTestState asphalt = PerfRunOn("asphalt"), snow = PerfRunOn("snow");
    // stop100 is the time mark at 100 km/h during braking, so the difference is the time from
    // there to rest.
    const float stopAsphalt = asphalt.stopEnd - asphalt.stop100, stopSnow = snow.stopEnd - snow.stop100;
    EXPECT_GT(stopSnow, 1.5f * stopAsphalt) << stopAsphalt << " s on asphalt, " << stopSnow << " s on snow";
    EXPECT_GT(snow.time100, 1.5f * asphalt.time100);
    EXPECT_LE(snow.topSpeed, asphalt.topSpeed + 1.f) << "less grip never adds speed";
}

TEST(CarPerfTest, SlowCarsGetNoHighSpeedLines)
{
    struct Case
    {
        float top;
        // At exactly 160 the text line is present but the XML attribute is not: the report
        // includes the limit, the file wants more.
        bool line160, attr160;
    } cases[] = {{150.f, false, false}, {160.f, true, false}, {170.f, true, true}};
    SimFolders folders;
    for (const auto& c : cases)
    {
        PerfTestState s;
        s.topSpeed = c.top;
        s.time60 = 3, s.time100 = 6, s.time160 = 14;
        // No other stop mark is set here, and the 160..0 line comes out as the full 4.00 s,
        // whatever the top speed.
        s.stopEnd = 4;
        PerfFigures fig;
        fig.mass = 1200;
        const std::string r = PerfReportText("X", fig, s);
        EXPECT_EQ(Has(r, "0..160 kmh"), c.line160) << c.top;
        EXPECT_FALSE(Has(r, "0..200 kmh"));
        const std::string path = folders.user.str("X_stats.xml");
        ASSERT_TRUE(WritePerfStats(path, fig, s));
        tinyxml2::XMLDocument xml;
        ASSERT_EQ(xml.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement* accel = xml.RootElement()->FirstChildElement("accel");
        EXPECT_EQ(accel->Attribute("t160") != nullptr, c.attr160) << c.top;
        EXPECT_EQ(xml.RootElement()->FirstChildElement("downForce")->Attribute("d160") != nullptr, c.attr160);
        EXPECT_EQ(xml.RootElement()->FirstChildElement("downForce")->Attribute("d60"), nullptr);
        // stop times run from the start of braking
        EXPECT_TRUE(Has(r, "Stop time 160..0 kmh:   4.00\n")) << r;
    }
}

TEST(CarPerfTest, AnUnknownCarNameWritesNoStatsFile)
{
    SimFolders folders;
    Settings set;
    CarPerfTest t;
    CAR car;
    // StatsPath takes the car alone, so the settings reach it through this pointer; dev_keys below
    // switches the result to the data folder.
    car.pSet = &set;
    for (const char* name : {"../HI", "NoSuchCar", ""})
    {
        car.carName = name;
        EXPECT_EQ(t.StatsPath(car), "") << name;
    }
    car.carName = "HI";
    set.dev_keys = true;
    EXPECT_EQ(t.StatsPath(car), PathManager::DataDir + "/carsim/normal/cars/HI_stats.xml");
}

TEST(CarPerfTest, FrontWeightShareFollowsTheLeverRuleForUnevenAxles)
{
    // axles 1.5 m ahead of and 1.1 m behind the origin: the front carries less the further back the mass
    struct Case
    {
        // Front share = (com + 1.1) / (1.5 + 1.1): com 0 gives 1.1 / 2.6 = 42.31 percent, 0.2
        // gives 1.3 / 2.6 = 50, -0.5 gives 0.6 / 2.6 = 23.08, and 1.5, right over the front axle,
        // gives 100.
        double com, front;
    } cases[] = {{0.0, 42.31}, {0.2, 50.0}, {-0.5, 23.08}, {1.5, 100.0}};
    for (const Case& k : cases)
    {
        CAR car;
        CARDYNAMICS& d = car.dynamics;
        for (size_t w = 0; w < d.wheels.size(); ++w) d.wheels[w].position.x = w < 2 ? 1.5 : -1.1;
        d.centerOfMass.x = k.com;
        EXPECT_NEAR(ComputePerfFigures(car).frontPercent, k.front, 0.01) << k.com;
        std::ostringstream dbg;
        d.PrintDebugText(dbg, true, false, false, false);
        const std::string t = dbg.str();
        EXPECT_NEAR(std::stod(t.substr(t.find("fr% ") + 4)), k.front, 0.06) << t;
    }
}
