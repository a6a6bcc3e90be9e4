/*
 * Clamps the file's numbers before either reader sees them; startRaise is written only when the
 * load succeeds.
 */
#include "CarFile.h"
#include "CarDynamics.h"
#include "CarFileBounds.h"
#include "common/config/CfgFile.h"

bool ReadCarFile(CARDYNAMICS& car, SimData* sim, CfgFile& cfg, double& startRaise)
{
    BoundCarFile(cfg);
    car.LoadCollision(cfg);
    if (!car.Load(sim, cfg)) return false;
    float offset = 0;
    cfg.Get("collision.start-offsetY", offset);
    startRaise = double(offset) - 0.4 + double(car.comOfsH);
    return true;
}
