#pragma once
// The application holds at most one game client. A new one may bind the same
// port only once the old one is gone, and a join that fails leaves none behind,
// so that later single races do not run by network rules.
#include "network/P2PGameClient.h"
#include <functional>

// Deletes held, creates a client on port and runs begin on it (startLobby or
// connect). On any failure held is null and the error is thrown on.
void ReplaceGameClient(P2PGameClient*& held, GameClientCallback* callback, int port,
                       const std::function<void(P2PGameClient&)>& begin);
