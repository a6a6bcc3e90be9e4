// The App's network clients: who may change them while the simulation reads
// them, and the car states handed over after each simulation pass.
#include "game/app/App.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include "game/car/CarModel.h"
#include "vehicle/Car.h"
#include <algorithm>
#include "vehicle/GameSim.h"

void App::SetGameClient(P2PGameClient* client)
{
    P2PGameClient* old;
    {
        // the simulation thread uses the client inside its pass, under this lock
        std::lock_guard<std::mutex> lock(physicsMutex);
        old = gameClient;
        gameClient = client;
    }
    delete old; // waits for its threads: none of its callbacks runs after this
}

void App::DeleteNetClients()
{
    netMode = 0;
    SetGameClient(nullptr);
    MasterClient* master = masterClient;
    masterClient = nullptr;
    delete master;
}

void App::ExchangeNetCars()
{
    P2PGameClient* c = gameClient;
    if (!c || c->getState() != P2PGameClient::GAME) return;
    for (const auto& m : cars) // the first local car speaks for this machine
        if (m && m->type == CMT_Local && m->car)
        {
            CarState own;
            m->car->FillNetState(own);
            own.progress = uint8_t(std::clamp(m->trackPercent.load(), 0.f, 100.f) * 255.f / 100.f);
            c->setLocalCarState(own);
            break;
        }
    const int ownId = c->getOwnId();
    for (const auto& [id, state] : c->getReceivedCarStates())
    {
        // the local player drives car 0; the player with id 0 drives the car of the own id
        const int index = id == 0 ? ownId : id;
        if (index <= 0 || index >= int(cars.size()) || !cars[size_t(index)]->car) continue;
        CarModel& m = *cars[size_t(index)];
        if (m.car->ApplyNetState(state)) m.trackPercent = state.progress * 100.f / 255.f;
    }
}
