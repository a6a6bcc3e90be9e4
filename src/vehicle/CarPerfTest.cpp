/*
 * Drives a performance test through three stages, one tick at a time: wait until the car rests,
 * accelerate until the speed levels off, brake to a stop. Each stage records into one shared state
 * and moves to the next by setting the stage number and restarting the clock. In that state a time
 * of 0 means "not yet measured". The last stage ends the run, then builds the report and saves the
 * figures; another thread can fetch the report under the mutex.
 */
#include "CarPerfTest.h"
#include "Car.h"
#include "GameSim.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include <cmath>

void PerfTestState::ClearMeasurements()
{
    const float c = clock;
    *this = PerfTestState();
    clock = c;
}

void CarPerfTest::Request(Settings& settings)
{
    settings.gui.track = Track;
    settings.gui.track_user = false;
    Begin();
}

void CarPerfTest::Begin()
{
    // The stage is reset before running is set, so a thread that sees the test running does not
    // find the last run's stage.
    stage = 0;
    running = true;
}

void CarPerfTest::Run(CAR& car, float dt, bool raceStarted)
{
    // From m/s to km/h, the unit of all the marks below.
    const float speed = float(car.dynamics.GetSpeedAbs() * 3.6);
    switch (stage.load())
    {
    case 0:
        Settle(car, raceStarted);
        break;
    case 1:
        Accelerate(car, speed);
        break;
    default:
        Brake(car, speed);
        break;
    }
    // Advanced after the stage, so a stage that zeroes the clock leaves it at dt for the next
    // tick's readings.
    st.clock += dt;
    st.prevSmoothSpeed = st.smoothSpeed;
}

void CarPerfTest::Settle(CAR& car, bool raceStarted)
{
    const CARDYNAMICS& d = car.dynamics;
    const int t = d.vehicleType;
    // These kinds hover, so they start with a count of four in place of wheel contacts. Other
    // kinds need each wheel on the ground with its suspension nearly still.
    int count = t == VT_Spaceship || t == VT_Drone || t == VT_Hovercar || t == VT_Hovercraft ? 4 : 0;
    for (int i = 0; i < d.wheelCount; ++i)
        if (d.wheelContacts[size_t(i)].object && std::fabs(d.suspension[size_t(i)].velocity) < 0.001) ++count;
    // Cleared on every waiting tick, so a new run starts without the last run's marks, smoothed
    // speeds or graph.
    st.ClearMeasurements();
    if (count == d.wheelCount && raceStarted)
    {
        stage = 1;
        st.clock = 0;
        st.testStartPos = d.refPosition;
    }
}

void CarPerfTest::Accelerate(CAR& car, float speed)
{
    const CARDYNAMICS& d = car.dynamics;
    // A quarter mile in metres, measured in a straight line from where the car settled.
    if (st.qmTime == 0 && (d.refPosition - st.testStartPos).Length() > 402.33599853515625)
    {
        st.qmTime = st.clock;
        st.qmSpeed = speed;
    }
    const Vec3 a = d.GetTotalAeroForce();
    // The signs are turned so that a force pointing backwards or down gives a positive figure.
    const float drag = float(-a.x), down = float(-a.z);
    struct Mark
    {
        float kmh;
        float *time, *down, *drag;
    } marks[4] = {{60, &st.time60, &st.down60, &st.drag60},
                  {100, &st.time100, &st.down100, &st.drag100},
                  {160, &st.time160, &st.down160, &st.drag160},
                  {200, &st.time200, &st.down200, &st.drag200}};
    for (auto& m : marks)
        if (speed >= m.kmh && *m.time == 0)
        {
            *m.time = st.clock;
            *m.down = down;
            *m.drag = drag;
            LogPerfLine(car, st.clock, speed);
            break; // one mark per tick
        }
    // Moves 2 % of the gap per tick, whatever dt is: from 90 towards 100 km/h it adds 0.2.
    st.smoothSpeed += (speed - st.smoothSpeed) * 0.02f;
    if (speed - st.lastGraphSpeed > 5)
    {
        st.lastGraphSpeed = speed;
        st.graphSpeeds.push_back(speed);
        st.graphTimes.push_back(st.clock);
    }
    // A smoothed rise below 0.01 means the speed is less than 0.5 km/h above its average. The
    // quarter mile must be done first, so a slow launch cannot end the stage.
    if (st.qmTime > 0 && st.smoothSpeed - st.prevSmoothSpeed < 0.01f)
    {
        stage = 2;
        st.topSpeed = speed;
        st.topTime = st.clock;
        LogPerfLine(car, st.clock, speed);
        st.graphSpeeds.push_back(speed);
        st.graphTimes.push_back(st.clock);
        st.clock = 0;
    }
}

void CarPerfTest::Brake(CAR& car, float speed)
{
    struct Mark
    {
        float kmh;
        float* time;
    } marks[3] = {{160, &st.stop160}, {100, &st.stop100}, {60, &st.stop60}};
    // Marks run from fast to slow, and each takes the clock once, on the first free tick at or
    // below its speed.
    for (auto& m : marks)
        if (speed <= m.kmh && *m.time == 0)
        {
            *m.time = st.clock;
            LogPerfLine(car, st.clock, speed);
            break;
        }
    // The running flag lets the end be handled once, even if further ticks arrive at standstill.
    if (speed <= 1 && running)
    {
        LogPerfLine(car, st.clock, speed);
        running = false;
        st.stopEnd = st.clock;
        st.clock = 0;
        Finish(car);
    }
}

void CarPerfTest::LogPerfLine(const CAR& car, float clock, float speed) const
{
    LogO(FloatToText(clock, 2, 5) + "s, " + FloatToText(speed, 1, 5) + " kmh, gear " +
         std::to_string(car.dynamics.GetGear()) + ", rpm " +
         FloatToText(float(int(car.dynamics.GetSmoothedRpm())), 0, 4));
}

void CarPerfTest::Finish(CAR& car)
{
    fig = ComputePerfFigures(car);
    const std::string text = PerfReportText(car.carName, fig, st);
    LogO(text);
    {
        // The text and its flag change together under the lock, as TakeReport may run on another
        // thread.
        std::lock_guard<std::mutex> lock(reportMutex);
        report = text;
        reportPending = true;
    }
    lastStatsPath = StatsPath(car);
    // For an unknown car or mode no file is written, but the report is already out.
    if (lastStatsPath.empty()) return;
    const std::string folder = lastStatsPath.substr(0, lastStatsPath.rfind('/'));
    PathManager::CreateDir(folder);
    if (!WritePerfStats(lastStatsPath, fig, st)) LogO("!Car stats not saved: " + lastStatsPath);
}

bool CarPerfTest::TakeReport(std::string& text)
{
    std::lock_guard<std::mutex> lock(reportMutex);
    // Each report is handed out once; until the next one the call returns false and leaves text
    // alone.
    if (!reportPending) return false;
    text = report;
    reportPending = false;
    return true;
}
