#include "render/RenderQueue.h"
#include <gtest/gtest.h>
#include <set>

TEST(RenderQueue, KeepsOrderAndStaysUnderTheGui)
{
    for (int id = 1; id < 256; ++id)
    {
        EXPECT_LE(vl::render::RenderQueue(uint8_t(id - 1)), vl::render::RenderQueue(uint8_t(id))) << id;
        EXPECT_LT(vl::render::RenderQueue(uint8_t(id)), vl::render::GuiQueue) << id;
    }
}

TEST(RenderQueue, EveryQueueTheGameUsesIsItsOwn)
{
    // Scene, grounds, road edges, vegetation, trails, alpha objects, beams, particles, water, glass, HUD.
    const int used[] = {0, 5, 50, 70, 71, 72, 73, 74, 75, 76, 83, 84, 87, 108, 110, 209, 210, 211, 220, 221, 222, 223, 255};
    std::set<int> queues;
    for (int id : used) queues.insert(vl::render::RenderQueue(uint8_t(id)));
    EXPECT_EQ(queues.size(), std::size(used));
    EXPECT_EQ(vl::render::RenderQueue(50), 50);  // OGRE's default for objects given none
}

TEST(RenderQueue, RangesCoverTheSameQueues)
{
    // A pass over game queues 5 to 209 draws everything from the sky to the
    // last shadow caster and nothing of the water or the HUD.
    const int first = vl::render::RenderQueue(5), last = vl::render::RenderQueue(209);
    for (int id : {5, 70, 83, 110, 209}) EXPECT_TRUE(vl::render::RenderQueue(uint8_t(id)) >= first && vl::render::RenderQueue(uint8_t(id)) <= last);
    for (int id : {210, 221, 223}) EXPECT_GT(vl::render::RenderQueue(uint8_t(id)), last);
}
