// A network race on the HUD: the finish places of every car, the wait for the
// other players and the newest chat lines, in the message box; the results list
// of the network end window.
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/gui/CGui.h"
#include "game/gui/NetChatText.h"
#include "common/log/Log.h"
#include "game/hud/Hud.h"
#include "common/gui/MultiList2.h"
#include "common/settings/Settings.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
// Replaces MyGUI's #{...} tags with the text of the current language.
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
constexpr int LinePasses = 10; // places updates before the older chat line goes
} // namespace

// Time adds up over the calls until 0.2 s have passed, so the places, the message and the chat
// ageing advance at most five times a second.
void App::UpdateNetHud(float dt)
{
    netPlacesAcc += dt;
    if (netPlacesAcc < 0.2f || !hud || !gameSim) return;
    const std::vector<HudCar>& hc = hud->race.cars;
    const HudSimValues::Values sim = hudSim.Read();
    if (netPlaceCars.size() != cars.size()) netPlaceCars.assign(cars.size(), NetPlaceCar{});
    size_t n = 0;
    for (size_t i = 0; i < cars.size() && i < hc.size(); ++i)
    {
        const CarModel& m = *cars[i];
        if (!m.IsPlayer()) continue;
        // Players are packed without gaps: with a player, a ghost and a player in cars, entries 0
        // and 1 come from cars 0 and 2.
        NetPlaceCar& p = netPlaceCars[n++];
        const auto it = std::find(gameSim->cars.begin(), gameSim->cars.end(), m.car);
        // The lap timer index is the car's position in the simulation's own list, which need not
        // match i. A car not found there gets -1 and a total time of 0.
        const int timer = m.car && it != gameSim->cars.end() ? int(it - gameSim->cars.begin()) : -1;
        p.timerIndex = timer;
        p.lapsDone = hc[i].times.lapsDone;
        p.bestLap = hc[i].times.bestLap;
        p.totalTime = timer >= 0 && timer < sim.count ? sim.cars[size_t(timer)].lapsTotal : 0.f;
        p.nick = m.nickName;
        p.colour = m.colour;
    }
    netPlaceCars.resize(n);

    NetPlaceWords w;
    w.finished = Tr("#{FinishedCommaPlace}");
    if (gameSim->lapTimer.hold) w.waiting = Tr("#{NetWaitingForOthers}");
    if (gui)
    {
        // The lines are copied before they age, so a line still shows on the pass that moves or
        // clears it. Starting at age 0, a new line is msg2 for passes 1 to 10, then msg1 for
        // passes 11 to 20, unless another arrives.
        std::lock_guard<std::mutex> lock(gui->netMutex);
        w.msg1 = gui->netRaceLineOld, w.msg2 = gui->netRaceLine;
        if (!gui->netRaceLine.empty() && ++gui->netRaceLineAge >= LinePasses)
        {
            gui->netRaceLineOld = gui->netRaceLine;
            gui->netRaceLine.clear();
            gui->netRaceLineAge = 0.f;
        }
        else if (gui->netRaceLine.empty() && !gui->netRaceLineOld.empty() && ++gui->netRaceLineAge >= LinePasses)
            gui->netRaceLineOld.clear(), gui->netRaceLineAge = 0.f;
    }
    // the chat lines are plain already: '#' doubled by the network events
    std::vector<int> before(netPlaceCars.size());
    // Kept so that a place is logged once, when it changes: 0 to 2 writes a line, 2 to 2 on the
    // next pass does not.
    for (size_t i = 0; i < before.size(); ++i) before[i] = netPlaceCars[i].place;
    // Gets the whole time since the last update, not just this call's dt, which is why the sum is
    // cleared only afterwards.
    const NetPlaces r = UpdateNetPlaces(netPlaceCars, pSet->game.num_laps, netPlacesAcc, w);
    netPlacesAcc = 0.f;
    for (size_t i = 0; i < before.size(); ++i)
        if (netPlaceCars[i].place > 0 && netPlaceCars[i].place != before[i])
            LogO("== Netw place " + std::to_string(netPlaceCars[i].place) + " " + PlainNetText(netPlaceCars[i].nick));

    hud->ShowMessage(r.text, !guiShown);
    if (r.showEnd && mWndNetEnd) mWndNetEnd->setVisible(true);
    // The list is rebuilt only while its window is visible, which includes the pass that has just
    // opened it.
    if (gui && gui->listNetEnd && mWndNetEnd && mWndNetEnd->getVisible())
    {
        MyGUI::MultiList2* list = gui->listNetEnd;
        list->removeAllItems();
        for (const auto& row : r.rows)
        {
            list->addItem(row[0]);
            // addItem fills column 0 and appends, so the new row is the last one; the remaining
            // columns are set through its index.
            const size_t at = list->getItemCount() - 1;
            for (size_t c = 1; c < row.size(); ++c) list->setSubItemAt(c, at, row[c]);
        }
    }
}
