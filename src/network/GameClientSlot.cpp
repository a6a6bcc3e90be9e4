/*
 * Swaps the one game client for a new one, which held receives only after begin has returned
 * without throwing.
 */
#include "network/GameClientSlot.h"
#include <memory>

void ReplaceGameClient(P2PGameClient*& held, GameClientCallback* callback, int port,
                       const std::function<void(P2PGameClient&)>& begin)
{
    delete held;
    held = nullptr;
    auto client = std::make_unique<P2PGameClient>(callback, port);
    begin(*client);
    held = client.release();
}
