// The App's network clients: who may change them while the simulation reads
// them, and the car states handed over after each simulation pass.
#include "game/app/App.h"
#include "network/MasterClient.h"
#include "network/P2PGameClient.h"
#include "vehicle/Car.h"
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
    if (!c || c->getState() != P2PGameClient::GAME || !gameSim || gameSim->cars.empty()) return;
    CarState own;
    c->setLocalCarState(gameSim->cars[0]->FillNetState(own));
    const int ownId = c->getOwnId();
    for (const auto& [id, state] : c->getReceivedCarStates())
    {
        // the local player drives car 0; the player with id 0 drives the car of the own id
        const int index = id == 0 ? ownId : id;
        if (index > 0 && index < int(gameSim->cars.size())) gameSim->cars[index]->ApplyNetState(state);
    }
}
