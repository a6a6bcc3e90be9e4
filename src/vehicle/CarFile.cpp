#include "CarFile.h"
#include "CarDynamics.h"
#include "common/config/CfgFile.h"

bool ReadCarFile(CARDYNAMICS& car, SimData* sim, CfgFile& cfg, double& startRaise)
{
    car.LoadCollision(cfg);
    if (!car.Load(sim, cfg)) return false;
    float offset = 0;
    cfg.Get("collision.start-offsetY", offset);
    startRaise = double(offset) - 0.4 + double(car.comOfsH);
    return true;
}
