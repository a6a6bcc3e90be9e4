// Any bytes as a .car file: the simulation's read, then the engine over its
// rev range must give numbers, never NaN.
#include "FuzzInput.h"
#include "common/config/CfgFile.h"
#include "vehicle/CarDynamics.h"
#include "vehicle/CarFile.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    CfgFile cfg;
    cfg.Load(vl::fuzz::WriteInput(data, size, "in.car"));
    CARDYNAMICS car;
    int n = 0;
    if (cfg.Get("wheels", n) && n >= 2 && n <= 8) car.SetWheelCount(n);
    double raise = 0;
    if (!ReadCarFile(car, nullptr, cfg, raise)) return 0;
    for (double rpm = 0; rpm <= car.engine.rpmLimit + 1000; rpm += 500)
    {
        CarEngine e = car.engine;
        e.throttle = 1;
        e.SetAngularVelocity(rpm * M_PI / 30.0);
        e.ComputeForces();
        if (!std::isfinite(e.combustionTorque) || !std::isfinite(e.frictionTorque))
        {
            std::fprintf(stderr, "engine torque not a number at %g rpm\n", rpm);
            std::abort();
        }
    }
    return 0;
}
