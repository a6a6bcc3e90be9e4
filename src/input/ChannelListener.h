#pragma once

namespace ICS
{
class Channel;

// Told when a channel's filtered value changes.
class ChannelListener
{
public:
    virtual ~ChannelListener() = default;
    virtual void onChannelChanged(Channel* channel, float currentValue, float previousValue) = 0;
};
} // namespace ICS
