#pragma once
// How the master-server client reports a changed game list (receive thread).
#include "network/GameInfo.h"
#include <cstdint>
#include <map>

class MasterClientCallback
{
public:
    virtual ~MasterClientCallback() = default;
    virtual void gameListChanged(std::map<uint32_t, GameInfo> games) = 0;
};
