/*
 * Checks that messages queued from one message system to another wait for the sender's flush, and
 * that the receiver then gets them in queueing order, each once.
 */
#include "OgreCommon/MessageQueueSystem.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
struct Sink : Mq::MessageQueueSystem
{
    std::vector<std::pair<uint32_t, uint32_t>> got;  // id, first payload word
    void onMessage(uint32_t id, const void* data) override
    {
        uint32_t v;
        // Copying the bytes puts no demand on the payload's alignment, but the message must carry
        // at least four of them.
        std::memcpy(&v, data, sizeof v);
        got.push_back({id, v});
    }
};
}  // namespace

TEST(MessageQueue, MessagesArriveInOrderAfterFlushOnly)
{
    Sink a, b;
    const uint32_t x = 7, y = 0xABCDEF01;
    a.queueMessage(&b, Mq::GAME_ENTITY_ADDED, &x, 4);  // 12 bytes, padded to 16
    a.queueMessage(&b, Mq::SDL_EVENT, &y, 4);
    b.processIncomingMessages();
    EXPECT_TRUE(b.got.empty());
    a.flushQueuedMessages();
    b.processIncomingMessages();
    ASSERT_EQ(b.got.size(), 2u);
    EXPECT_EQ(b.got[0], std::make_pair(uint32_t(Mq::GAME_ENTITY_ADDED), x));
    EXPECT_EQ(b.got[1], std::make_pair(uint32_t(Mq::SDL_EVENT), y));
    b.processIncomingMessages();
    EXPECT_EQ(b.got.size(), 2u);  // each message once
}
