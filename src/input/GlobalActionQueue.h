#pragma once
#include "ChannelListener.h"
#include <mutex>
#include <vector>

// Listens on the global action channels and keeps what changed, so the owner's
// handler runs later, once the input mutex is released.
class GlobalActionQueue : public ICS::ChannelListener
{
public:
    void onChannelChanged(ICS::Channel* channel, float currentValue, float previousValue) override;
    void deliverTo(ICS::ChannelListener& listener); // in arrival order, then empty

private:
    struct Change
    {
        ICS::Channel* channel;
        float current, previous;
    };
    std::mutex mutex; // guards changes only; never held while delivering
    std::vector<Change> changes;
};
