/*
 * Collects channel changes under the mutex and hands them out a batch at a time; changes raised by
 * a handler during delivery wait for the next deliverTo call.
 */
#include "GlobalActionQueue.h"

void GlobalActionQueue::onChannelChanged(ICS::Channel* channel, float currentValue, float previousValue)
{
    std::lock_guard<std::mutex> lock(mutex);
    changes.push_back({channel, currentValue, previousValue});
}

void GlobalActionQueue::deliverTo(ICS::ChannelListener& listener)
{
    std::vector<Change> now;
    {
        std::lock_guard<std::mutex> lock(mutex);
        now.swap(changes); // a handler may set off more actions
    }
    for (const Change& c : now) listener.onChannelChanged(c.channel, c.current, c.previous);
}
