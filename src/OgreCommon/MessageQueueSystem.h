#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace Mq
{
// Message ids between a logic and a graphics system.
enum MessageId : uint32_t
{
    LOGICFRAME_FINISHED,
    GAME_ENTITY_ADDED,
    GAME_ENTITY_REMOVED,
    GAME_ENTITY_SCHEDULED_FOR_REMOVAL_SLOT,
    SDL_EVENT,
    NUM_MESSAGE_IDS
};

// Byte-buffer message queues to other systems. The game creates no logic
// system, so nothing is ever queued; the queues stay for the editor's sake.
class MessageQueueSystem
{
public:
    virtual ~MessageQueueSystem() = default;

    // Appends one message (header: total size rounded up to 8, id) for dst.
    void queueMessage(MessageQueueSystem* dst, uint32_t id, const void* data, uint32_t size);
    // Hands every pending message to its destination's receiving buffer.
    void flushQueuedMessages();
    // Takes the received messages and calls onMessage for each.
    void processIncomingMessages();

    virtual void onMessage(uint32_t id, const void* data) {}

private:
    void receive(const std::vector<uint8_t>& bytes);

    std::mutex incomingMutex;  // guards incoming[0], the receiving buffer
    std::map<MessageQueueSystem*, std::vector<uint8_t>> pending;
    std::vector<uint8_t> incoming[2];  // 0 receives, 1 is processed
};
}  // namespace Mq
