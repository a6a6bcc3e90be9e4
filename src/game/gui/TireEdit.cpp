/*
 * Steps one tire coefficient per call while a single edit key is held and graphs_type is 8 or 9.
 * App::UpdateTireEdit finds the tire under the first car's first wheel, changes the chosen
 * coefficient with the tireedit helpers and rebuilds the slip tables before the simulation goes
 * on.
 */
#include "game/gui/TireEdit.h"
#include "game/app/App.h"
#include "game/app/keys/AppKeysGui.h"
#include "game/car/CarModel.h"
#include "common/settings/Settings.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <cmath>

namespace tireedit
{
int Direction(bool inc, bool dec)
{
    return inc == dec ? 0 : inc ? 1 : -1;
}

double Step(double v, int dir, bool shift, bool ctrl)
{
    const double mul = shift ? 0.2 : ctrl ? 4.0 : 1.0;
    // At v = 100 a plain step adds 101 * 0.005 = 0.505; the added 1 lets a coefficient of 0 move
    // too.
    return v + (std::fabs(v) + 1.0) * mul * 0.005 * dir;
}

std::vector<double>& Coefficients(CarTire& tire, int set)
{
    // In C++ -1 % 3 is -1, so 3 is added and the remainder taken again, giving 2.
    switch (((set % Sets) + Sets) % Sets)
    {
    case 1: return tire.b;
    case 2: return tire.c;
    default: return tire.a;
    }
}
} // namespace tireedit

bool App::UpdateTireEdit()
{
    if (!pSet || !(pSet->graphs_type == 8 || pSet->graphs_type == 9)) return false;
    if (cars.empty() || Keys()->Visible(KeysGui::WndTweak)) return false;
    const int dir = tireedit::Direction(keyTireInc, keyTireDec);
    if (dir == 0) return true;
    CAR* car = cars.front()->car;
    if (!car || !gameSim || car->dynamics.wheelContacts.empty()) return true;

    // Tires belong to the surfaces: the one under the first wheel is edited, for
    // every wheel on it. The simulation reads it, so it changes between passes.
    const CarTire* used = car->dynamics.wheelContacts.front().surface->tire;
    // The contact gives only a const pointer, so the same tire is looked up by address in the
    // simulation's own list, where it can be changed.
    for (CarTire& tire : gameSim->data.tires)
    {
        if (&tire != used) continue;
        const bool held = !loading;
        if (held) simLoop.BeginLoading(pSet->thread_sleep);
        std::vector<double>& list = tireedit::Coefficients(tire, tireEditSet);
        const int i = tireEditIndex[size_t(((tireEditSet % 3) + 3) % 3)];
        if (i >= 0 && size_t(i) < list.size()) list[size_t(i)] = tireedit::Step(list[size_t(i)], dir, shiftHeld, ctrlHeld);
        tire.BuildSlipTables(20);
        if (held) simLoop.EndLoading();
        tireGraphsDirty = 1;
        break;
    }
    return true;
}
