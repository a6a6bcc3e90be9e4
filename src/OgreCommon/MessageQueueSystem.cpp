/*
 * Passes messages between queues as packed bytes. The sender collects them per destination without
 * a lock, and flushQueuedMessages appends each batch to its receiver under that receiver's mutex.
 * The receiver swaps two buffers, so handlers run without holding the lock.
 */
#include "MessageQueueSystem.h"
#include <cassert>
#include <cstring>

namespace Mq
{
namespace
{
struct Header
{
    uint32_t size, id;  // size includes the header
};
}  // namespace

void MessageQueueSystem::queueMessage(MessageQueueSystem* dst, uint32_t id, const void* data, uint32_t size)
{
    assert(dst && (data || size == 0));
    // Rounds header and data up to a multiple of 8: with 5 bytes of data, 8 + 5 + 7 = 20 becomes
    // 16.
    uint32_t total = (uint32_t(sizeof(Header)) + size + 7u) & ~7u;
    auto& buf = pending[dst];
    size_t at = buf.size();
    buf.resize(at + total, 0);
    Header h{total, id};
    std::memcpy(&buf[at], &h, sizeof h);
    if (size) std::memcpy(&buf[at + sizeof h], data, size);
}

void MessageQueueSystem::flushQueuedMessages()
{
    for (auto& [dst, buf] : pending)
        if (!buf.empty())
        {
            dst->receive(buf);
            buf.clear();
        }
}

void MessageQueueSystem::receive(const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(incomingMutex);
    incoming[0].insert(incoming[0].end(), bytes.begin(), bytes.end());
}

void MessageQueueSystem::processIncomingMessages()
{
    {
        std::lock_guard<std::mutex> lock(incomingMutex);
        incoming[0].swap(incoming[1]);
    }
    auto& buf = incoming[1];
    for (size_t at = 0; at + sizeof(Header) <= buf.size();)
    {
        Header h;
        std::memcpy(&h, &buf[at], sizeof h);
        if (h.size < sizeof h) break;  // a broken header would loop forever
        // The pointer leads into buf, which is cleared below, so a handler must copy what it wants
        // to keep.
        onMessage(h.id, &buf[at + sizeof h]);
        at += h.size;
    }
    buf.clear();
}
}  // namespace Mq
